// The four client parameters of every backend URL after the real start-up: the build information
// and the provider's device give them, a web login to the loopback backend carries them, and the
// seam walk names each one left empty.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "app/reporting/build_info.h"
#include "client/seams.h"
#include "core/device/device_enums.h"
#include "net/rest/web_url_builder.h"
#include "tests/client/sign_in_fixture.h"

namespace kavrik::client {
namespace {

using net::rest::ClientParameters;
using net::rest::WebUrlBuilder;

class ClientParametersTest : public testing::ClientSignIn {
 protected:
  // The query the build information and the provider's device make, in the builder's order.
  std::string ExpectedQuery() const {
    const auto device = Provider()->Device();
    return "client_build_number=" + app::reporting::BuildInfo::BuildNumber() +
           "&client_app_version=" + app::reporting::BuildInfo::Version() +
           "&client_id=" + std::to_string(device->GetClientId()) +
           "&client_platform=" + std::string(core::ToString(device->Platform()));
  }
};

TEST_F(ClientParametersTest, StartUpSetsThemAndTheWebLoginCarriesThem) {
  Start();
  ASSERT_FALSE(app::reporting::BuildInfo::BuildNumber().empty());
  ASSERT_FALSE(app::reporting::BuildInfo::Version().empty());
  EXPECT_NE(Provider()->Device()->GetClientId(), 0);
  const std::string query = ExpectedQuery();
  EXPECT_EQ(WebUrlBuilder("http://backend.test", "player/info").Build(),
            "http://backend.test/player/info?" + query);
  ASSERT_TRUE(StepUntil([&] { return !WebLogins().empty(); }));
  EXPECT_EQ(WebLogins().front().target, "/login?" + query);
}

TEST_F(ClientParametersTest, TheSeamWalkNamesEachParameterLeftEmpty) {
  withLoginScreen_ = false;
  Start();
  EXPECT_EQ(WarnUnsetSeams(composition_->Seams()), 2U) << "the login screen's two, and no parameter";
  ClientParameters set = std::exchange(ClientParameters::Current(), ClientParameters{});
  EXPECT_EQ(WarnUnsetSeams(composition_->Seams()), 2U + 4U);
  for (const char* name : {"ClientParameters.buildNumber", "ClientParameters.appVersion",
                           "ClientParameters.clientId", "ClientParameters.platform"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(Logged(std::string("seam left unset: ") + name));
  }
  ClientParameters::Current() = std::move(set);
}

}  // namespace
}  // namespace kavrik::client
