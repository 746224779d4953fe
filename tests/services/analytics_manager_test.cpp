/*
 * Raises analytics hooks by hand and checks what an AnalyticsManager makes of them: its flags, its
 * load time and the user data it passes to a recording service. The manager subscribes when it is
 * constructed, so each test calls Make() before raising a hook. Clock and user data are read
 * through lambdas over fixture fields, so a test moves time or changes the data by plain
 * assignment.
 */
#include "services/tracking/analytics_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "tests/services/tracking_test_support.h"

namespace kavrik::services::tracking {
namespace {

using namespace std::chrono_literals;
namespace analytics = kit::analytics;

using UserDataRecorder = tests::RecordingAnalyticsService;

class HooksAndService final : public analytics::AnalyticsPackageBase {
 public:
  std::shared_ptr<analytics::AnalyticsServiceBase> AnalyticsService() const override { return service; }
  std::shared_ptr<analytics::AnalyticsHooksBase> AnalyticsHooks() const override { return hooks; }
  // With neither sampler nor telemetry, the manager has to work on hooks and service alone.
  std::shared_ptr<analytics::AnalyticsSamplerBase> AnalyticsSampler() const override { return nullptr; }
  std::shared_ptr<analytics::AnalyticsTelemetryBase> AnalyticsTelemetry() const override { return nullptr; }
  std::shared_ptr<UserDataRecorder> service = std::make_shared<UserDataRecorder>();
  std::shared_ptr<analytics::AnalyticsHooks> hooks = std::make_shared<analytics::AnalyticsHooks>();
};

class AnalyticsManagerTest : public testing::Test {
 protected:
  AnalyticsManager Make() {
    return AnalyticsManager(
        package, [this] { return userData; }, [this] { return now; });
  }
  std::shared_ptr<HooksAndService> package = std::make_shared<HooksAndService>();
  std::string userData = "1.2.3:High:480:480";
  // Not zero on purpose of the zero check: a load time measured from an unset start point would
  // come out as 100 s.
  std::chrono::steady_clock::time_point now{100s};
};

TEST_F(AnalyticsManagerTest, LoadTimeRunsFromAppStartedToStartInteractiveAndEachHookCountsOnce) {
  auto manager = Make();
  package->hooks->RaiseAppStarted();
  now += 2500ms;
  package->hooks->RaiseStartInteractive("s1");
  // If the repeated hooks counted, the load time would change: to 12.5 s from a new end alone, or
  // to 0 from a new start and end.
  now += 10s;
  package->hooks->RaiseAppStarted();
  package->hooks->RaiseStartInteractive("s1");
  package->hooks->RaiseUserAuthenticated(kit::Snid{});

  EXPECT_EQ(manager.LoadTime(), 2500ms);
  EXPECT_TRUE(manager.AppStarted());
  EXPECT_TRUE(manager.StartInteractive());
  EXPECT_TRUE(manager.UserAuthenticated());
  EXPECT_EQ(package->service->set, std::vector<std::string>{"1.2.3:High:480:480"});
}

TEST_F(AnalyticsManagerTest, StartInteractiveBeforeAppStartedLeavesTheLoadTimeZero) {
  auto manager = Make();
  package->hooks->RaiseStartInteractive("s1");
  EXPECT_EQ(manager.LoadTime(), std::chrono::steady_clock::duration::zero());
  EXPECT_FALSE(manager.AppStarted());
  EXPECT_TRUE(manager.StartInteractive());
}

TEST_F(AnalyticsManagerTest, FrameTimeReportsSetTheUserDataOnlyWhenItChanged) {
  auto manager = Make();
  package->hooks->RaiseTrackFrameTime(analytics::GamePhase{}, "", 16.0);
  package->hooks->RaiseTrackFrameTime(analytics::GamePhase{}, "", 17.0);
  // The second report carried unchanged data and sent nothing; this change makes the third one
  // send, hence two entries for three reports.
  userData = "1.2.3:High:480:320";
  package->hooks->RaiseTrackFrameTime(analytics::GamePhase{}, "", 18.0);
  EXPECT_EQ(package->service->set, (std::vector<std::string>{"1.2.3:High:480:480", "1.2.3:High:480:320"}));
}

TEST_F(AnalyticsManagerTest, DisposeRemovesEveryHandlerAndASecondDisposeDoesNothing) {
  {
    // The inner scope also runs the destructor on the disposed manager before the handler checks.
    auto manager = Make();
    manager.Dispose();
    manager.Dispose();
    package->hooks->RaiseAppStarted();
    package->hooks->RaiseTrackFrameTime(analytics::GamePhase{}, "", 16.0);
    EXPECT_FALSE(manager.AppStarted());
  }
  EXPECT_FALSE(package->hooks->AppStarted().HasHandlers());
  EXPECT_FALSE(package->hooks->TrackFrameTime().HasHandlers());
  EXPECT_TRUE(package->service->set.empty());
}

}  // namespace
}  // namespace kavrik::services::tracking
