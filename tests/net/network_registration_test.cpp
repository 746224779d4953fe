// Registration of the networking foundation in the container, and the package objects.
#include <gtest/gtest.h>

#include "core/container/vdk_settings.h"
#include "net/foundation/net_package.h"
#include "net/foundation/net_registrations.h"
#include "net/foundation/net_status.h"
#include "net/foundation/web_client_no_op.h"
#include "tests/net/web_test_fixture.h"

namespace kavrik::net {
namespace {

// Builds containers from the networking registrations and checks which client and status they hand
// out, then builds the package objects directly to check incomplete parts and disposal. The casts
// to concrete types matter because the package and container return base types.
class NetworkRegistrationTest : public testing::WebTest {};

TEST_F(NetworkRegistrationTest, CoreNetAloneGivesTheNoOpClientAndTheActiveCheckStatus) {
  core::VdkBuilder builder(std::make_shared<core::VdkSettings>("app", "1.0"));
  builder.Register<VdkDependencyCoreNet>();
  const auto vdk = builder.Build(true);
  const auto package = vdk->Get<NetPackageBase>();
  ASSERT_NE(package, nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<WebClientNoOp>(package->WebClient()), nullptr);
  const auto status = std::dynamic_pointer_cast<NetStatus>(package->NetStatus());
  ASSERT_NE(status, nullptr);
  // The package and the container must share one status, or listeners on one would miss changes
  // made through the other.
  EXPECT_EQ(status, vdk->Get<NetStatusBase>());
  EXPECT_EQ(package->Settings()->DefaultTimeoutTimeSpan(), std::chrono::seconds(15));
  EXPECT_NE(package->TransportFactory(), nullptr);
}

TEST_F(NetworkRegistrationTest, TheEngineRegistrationReplacesTheClient) {
  core::VdkBuilder builder(std::make_shared<core::VdkSettings>("app", "1.0"));
  builder.Register<VdkDependencyCoreNetEngine>();
  const auto vdk = builder.Build(true);
  EXPECT_NE(std::dynamic_pointer_cast<EngineWebClient>(vdk->Get<WebClientBase>()), nullptr);
}

TEST_F(NetworkRegistrationTest, PackagesCheckTheirPartsAndDisposeTheStatusOnce) {
  const auto client = std::make_shared<WebClientNoOp>();
  const auto settings = NetSettings::Builder().Build();
  // One null part empties the whole package: the client and status passed in are valid, yet both
  // getters return null.
  const NetContainerPackage incomplete(client, settings,
                                       std::make_shared<NetStatus>(client, dispatcher_, settings), nullptr);
  EXPECT_EQ(incomplete.WebClient(), nullptr);
  EXPECT_EQ(incomplete.NetStatus(), nullptr);
  // This package takes no status and makes its own from the client, dispatcher and settings.
  NetPackage package(client, dispatcher_, settings, nullptr);
  const auto status = package.NetStatus();
  ASSERT_NE(std::dynamic_pointer_cast<NetStatus>(status), nullptr);
  int offline = 0;
  // Going online first gives disposal a state to leave. The first Dispose raises the offline
  // event, and the second must add nothing to the count.
  status->SetIsOnline(true);
  status->WentOffline().Subscribe([&] { ++offline; });
  package.Dispose();
  package.Dispose();
  EXPECT_EQ(offline, 1);
  EXPECT_FALSE(status->IsOnline());
}

}  // namespace
}  // namespace kavrik::net
