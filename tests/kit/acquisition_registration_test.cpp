// The user-acquisition units in a real container: the tracker the package hands out, the first
// Ready starting its session once, the lifecycle, the analytics hooks reaching it, and the
// switch that leaves the partner out.
#include <gtest/gtest.h>

#include "core/container/vdk_builder.h"
#include "core/container/vdk_settings.h"
#include "core/threading/application_lifecycle.h"
#include "kit/common/service_client_base.h"
#include "kit/metrics/acquisition/ua_package.h"
#include "kit/metrics/acquisition/ua_registration.h"
#include "kit/metrics/analytics/analytics_hooks.h"
#include "kit/metrics/analytics/analytics_service.h"
#include "tests/kit/acquisition_test_support.h"

namespace kavrik::kit::acquisition::testing {
namespace {

// The application's side: its attribution settings and a recording wrapper.
struct Application {
  // Read inside the settings factory, so a test has to set it before Build. Both members are
  // static because the container creates the unit itself and the test has no instance to pass them
  // through.
  static inline bool disabled = false;
  // Shared between the strategy and the test, which reads from it what the partner was asked to
  // do.
  static inline std::shared_ptr<MockAppsFlyerWrapper> wrapper;
};

// Supplies the two things the package takes from the application: the attribution settings and the
// wrapper. Build(false) leaves this unit out to show the package without them.
class TestAppUnit final : public core::Vdk::Dependency<VdkDependencyMetricsUserAcquisition> {
 public:
  void Init(core::Vdk::Builder& builder) override {
    builder.SetFactory<AppsFlyerSettings>([](core::Vdk::Initializer&) {
      AppsFlyerSettingsBuilder settings("Hl9GCaulvuf1c0M4a07Nnu", "", false, 500, true);
      settings.VarloGameId = "5011";
      settings.GameBundleVersion = "1043";
      settings.ShouldDisableAppsFlyer = Application::disabled;
      return settings.Build();
    });
    // The return type is spelled out because the factory has to give the base pointer, while the
    // stored one points to the mock.
    builder.SetFactory<AppsFlyerWrapperBase>(
        [](core::Vdk::Initializer&) -> std::shared_ptr<AppsFlyerWrapperBase> {
          return Application::wrapper;
        });
  }
};

// Tests call Build to assemble the container, take the tracker from the package, and then drive it
// through other services of the same container: the client's Ready event, the analytics hooks and
// the lifecycle producer. What reached the partner is read from Application::wrapper.
class AcquisitionRegistrationTest : public AcquisitionTest {
 protected:
  void SetUp() override {
    AcquisitionTest::SetUp();
    // Statics outlive a test, so the switch and the recorded events are renewed before each one.
    Application::disabled = false;
    Application::wrapper = std::make_shared<MockAppsFlyerWrapper>();
  }
  void TearDown() override {
    // The container goes first, while the wrapper, the engine and the attribution SDK that its
    // services may still use are in place. The pointer is null when a test never reached Build.
    if (vdk_) vdk_->Dispose();
    vdk_.reset();
    Application::wrapper.reset();
    AcquisitionTest::TearDown();
  }
  void Build(bool withApplication = true) {
    core::VdkBuilder builder(std::make_shared<core::VdkSettings>("app-9", "1043"));
    builder.Register<VdkDependencyMetricsUserAcquisitionAnalytics>();
    builder.Register<VdkDependencyMetricsUserAcquisitionVTrack>();
    if (withApplication) builder.Register<TestAppUnit>();
    vdk_ = builder.Build(true);
  }
  // Gives null when the package's tracker is not a UATracker, which is why tests check the result
  // before using it.
  std::shared_ptr<UATracker> Tracker() {
    return std::dynamic_pointer_cast<UATracker>(vdk_->Get<UserAcquisitionPackageBase>()->Tracker());
  }
  std::unique_ptr<core::Vdk> vdk_;
};

TEST_F(AcquisitionRegistrationTest, TheFirstReadyStartsTheSessionOnce) {
  Build();
  const auto tracker = Tracker();
  ASSERT_NE(tracker, nullptr);
  ASSERT_EQ(tracker->Strategies().size(), 1u);
  EXPECT_EQ(tracker->Settings()->MMPToggleConfigMaxRetries, 3);
  // Enabling alone does not start the partner; the session is still to come, and here it comes
  // from Ready.
  tracker->Enable();

  const auto client = vdk_->Get<ServiceClientBase>();
  client->Ready().Raise(*client);
  // The second Ready must not open another session: the log line below is still counted once.
  client->Ready().Raise(*client);
  EXPECT_EQ(CountLogs("UATracker.StartTrackingSession() is called."), 1u);
  EXPECT_TRUE(Application::wrapper->TestAppsFlyerStarted);
  EXPECT_EQ(Application::wrapper->AppsFlyerEvents.front(), "af_dau");
}

TEST_F(AcquisitionRegistrationTest, HooksAndLifecycleReachTheTracker) {
  Build();
  const auto tracker = Tracker();
  // Started by hand instead of through Ready, so the hook events below go straight out and do not
  // wait in the strategy's queue.
  tracker->Enable();
  tracker->StartTrackingSession();
  auto hooks =
      std::dynamic_pointer_cast<analytics::AnalyticsHooks>(vdk_->Get<analytics::AnalyticsHooksBase>());
  ASSERT_NE(hooks, nullptr);
  (void)vdk_->Get<analytics::AnalyticsServiceBase>();
  // A reference to the live list: clearing it drops what the start itself sent, so the comparison
  // below covers just the five hook calls.
  auto& events = Application::wrapper->AppsFlyerEvents;
  events.clear();

  hooks->RaiseLevelUp("7");
  hooks->RaiseFtueCompleted();
  hooks->RaiseTutorialCompleted("intro");
  hooks->RaiseGameAction("level_reach_3", 1, {"a", "b"});
  hooks->RaiseUserAuthenticated(Snid::Facebook);
  // One event for each hook, in call order. A game action keeps its own name, while the other four
  // are mapped to partner names.
  EXPECT_EQ(events, (std::vector<std::string>{"af_level_achieved", "af_ftue_complete",
                                              "af_tutorial_completion", "level_reach_3", "af_login"}));

  const auto lifecycle = vdk_->Get<core::threading::IApplicationLifecycleProducer>();
  ASSERT_NE(lifecycle, nullptr);
  // Going to the background leaves a log line, and coming back sends af_app_open. Both are checked
  // after the pair of calls.
  lifecycle->Pause(true);
  lifecycle->Pause(false);
  EXPECT_EQ(events.back(), "af_app_open");
  EXPECT_EQ(CountLogs("OnApplicationPaused call successful."), 1u);
}

TEST_F(AcquisitionRegistrationTest, SwitchedOffThePackageRunsWithoutAPartner) {
  // Has to come before Build, since the settings factory reads it.
  Application::disabled = true;
  Build();
  const auto tracker = Tracker();
  EXPECT_TRUE(tracker->Strategies().empty());
  tracker->Enable();
  tracker->StartTrackingSession();
  // With no strategy left there is nobody to refuse the event, so the call counts as a success
  // although nothing is sent.
  EXPECT_TRUE(tracker->TrackLogin());
  EXPECT_FALSE(Application::wrapper->TestAppsFlyerStarted);
}

TEST_F(AcquisitionRegistrationTest, WithoutTheApplicationsSettingsThePartnerStaysOut) {
  // Missing settings do not break the container: the tracker still exists, with an empty strategy
  // list and a log line that says why.
  Build(false);
  const auto tracker = Tracker();
  ASSERT_NE(tracker, nullptr);
  EXPECT_TRUE(tracker->Strategies().empty());
  EXPECT_GE(CountLogs("AppsFlyerSettings are not registered"), 1u);
}

}  // namespace
}  // namespace kavrik::kit::acquisition::testing
