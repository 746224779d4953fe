// The metrics packages as the client's container builds them: their container decorators hear the
// service client's first Ready (the analytics' user-authenticated step, the metrics core's install
// trigger), the application lifecycle and the kit's heartbeat.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/storage/engine_preferences.h"
#include "core/util/time_util.h"
#include "kit/common/service_session.h"
#include "kit/common/services_common_package.h"
#include "kit/metrics/analytics/analytics_hooks.h"
#include "kit/metrics/analytics/analytics_service.h"
#include "kit/metrics/vtrack/vtrack_package.h"
#include "tests/client/client_fixture.h"

namespace kavrik::client {
namespace {

using testing::ClientStartUp;

TEST_F(ClientStartUp, TheMetricsHearTheFirstReadyTheLifecycleAndTheHeartBeat) {
  Start();
  const auto provider = Provider();
  const auto vtrack = std::dynamic_pointer_cast<kit::metrics::vtrack::VTrackPackage>(
      provider->Get<kit::metrics::vtrack::VTrackPackageBase>());
  ASSERT_NE(vtrack, nullptr);
  EXPECT_TRUE(vtrack->SharedState()->HasStarted);
  const auto analytics = provider->Get<kit::analytics::AnalyticsServiceBase>();
  ASSERT_TRUE(analytics->SessionId().has_value());

  auto& hooks = *provider->Get<kit::analytics::AnalyticsHooksBase>();
  int authenticated = 0;
  int heartBeats = 0;
  int paused = 0;
  hooks.UserAuthenticated().Subscribe(
      [&](kit::analytics::AnalyticsHooksBase&, const kit::analytics::UserAuthenticatedEventArgs& e) {
        authenticated += e.Snid == kit::Snid::Facebook ? 1 : 100;
      });
  hooks.HeartBeat().Subscribe([&](kit::analytics::AnalyticsHooksBase&, const auto&) { ++heartBeats; });
  hooks.AppPaused().Subscribe([&](kit::analytics::AnalyticsHooksBase&, const auto&) { ++paused; });
  ASSERT_TRUE(StepUntil([&] { return heartBeats > 0; }));

  // Ready comes with the session and again with each new token; only the first reaches the metrics.
  const auto client = provider->Get<kit::ServicesCommonPackageBase>()->Client();
  auto session = std::make_shared<kit::ServiceSession>("pw", kit::Vid(std::int64_t{77}), kit::Snid::Facebook,
                                                       kit::Snuid(std::string("fb-1")));
  session->SetToken(std::string("token-1"), core::TimeUtil::CurrentDateTime() + std::chrono::hours(1));
  client->SetSession(session);
  ASSERT_TRUE(StepUntil([&] { return authenticated > 0; }));
  const std::string marker =
      "Varlo_VDK_20_Services_Track_Install_Facebook_" + std::to_string(provider->Device()->GetClientId());
  EXPECT_EQ(core::EnginePreferences().GetString(marker), "1");
  core::EnginePreferences().DeleteKey(marker);
  session->SetToken(std::string("token-2"), core::TimeUtil::CurrentDateTime() + std::chrono::hours(1));
  ASSERT_TRUE(StepUntil([&] { return heartBeats > 5; }));
  EXPECT_EQ(authenticated, 1);
  EXPECT_EQ(core::EnginePreferences().GetString(marker), "");  // no second install trigger

  provider->Pause(true);
  EXPECT_EQ(paused, 1);
  provider->Pause(false);
  provider->OnAppShutdown();
  EXPECT_FALSE(vtrack->SharedState()->HasStarted);
  EXPECT_FALSE(analytics->SessionId().has_value());
}

}  // namespace
}  // namespace kavrik::client
