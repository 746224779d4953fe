#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "kit/metrics/analytics/analytics_hooks.h"
#include "kit/metrics/analytics/analytics_sampler.h"
#include "tests/core/log_capture.h"

namespace kavrik::kit::analytics {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;

class AnalyticsHooksTest : public core::testing::LogCaptureTest {
 protected:
  std::size_t Logged(const std::string& fragment) const {
    std::size_t count = 0;
    for (const auto& message : capture_->Messages()) count += message.find(fragment) != std::string::npos;
    return count;
  }
  AnalyticsHooks hooks_;
};

TEST_F(AnalyticsHooksTest, ListenersReceiveTheRaisedFieldsWithTheHooksAsSender) {
  struct Case {
    const char* name;
    std::function<void(AnalyticsHooks&, std::string&)> subscribe;
    std::function<void(AnalyticsHooks&)> raise;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"level up",
       [](AnalyticsHooks& h, std::string& seen) {
         h.LevelUp().Subscribe([&](AnalyticsHooksBase& sender, const LevelUpEventArgs& e) {
           seen = (&sender == &h ? "hooks:" : "other:") + e.Level;
         });
       },
       [](AnalyticsHooks& h) { h.RaiseLevelUp("7"); }, "hooks:7"},
      {"count",
       [](AnalyticsHooks& h, std::string& seen) {
         h.Count().Subscribe([&](AnalyticsHooksBase&, const CountEventArgs& e) {
           seen = e.Counter + "=" + std::to_string(e.Value) + "/" + e.Parameters.at(1);
         });
       },
       [](AnalyticsHooks& h) {
         h.RaiseCountPerformed("chips", 3, {"a", "b"});
       },
       "chips=3/b"},
      {"discarded recorded event",
       [](AnalyticsHooks& h, std::string& seen) {
         h.DiscardedRecordedEvent().Subscribe([&](AnalyticsHooksBase&, const DiscardedRecordedEventArgs& e) {
           seen = e.EventName + (e.Discarded ? " discarded " : " kept ") + std::to_string(e.Duration.count());
         });
       },
       [](AnalyticsHooks& h) { h.RaiseDiscardedRecordedEvent(GamePhase::InGame, "", "load", "x"); },
       "load discarded 0"},
      {"missing code flow",
       [](AnalyticsHooks& h, std::string& seen) {
         h.MissingCodeFlow().Subscribe([&](AnalyticsHooksBase&, const MissingCodeFlowEventArgs& e) {
           seen = e.CodeFlowName + (e.State == CodeFlowState::Missing ? " Missing" : " other") +
                  (e.CodeFlowInfo ? " info" : " no info");
         });
       },
       [](AnalyticsHooks& h) { h.RaiseMissingCodeFlow(GamePhase::InMainMenu, "u", "login", ""); },
       "login Missing no info"},
      {"economy action",
       [](AnalyticsHooks& h, std::string& seen) {
         h.GameEconomyAction().Subscribe([&](AnalyticsHooksBase&, const GameEconomyActionEventArgs& e) {
           seen = e.Currency + " " + e.CategoryAndFeaturePath + " " +
                  std::to_string(e.PaidAmountIfMixedSpend.value());
         });
       },
       [](AnalyticsHooks& h) {
         h.RaiseGameEconomyAction("chips", "store/bonus", GameEconomy::MixedSpend, 10, 90, 4.0);
       },
       "chips store/bonus 4.000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnalyticsHooks hooks;
    std::string seen;
    c.subscribe(hooks, seen);
    c.raise(hooks);
    EXPECT_EQ(seen, c.expected);
  }
}

TEST_F(AnalyticsHooksTest, AThrowingListenerIsLoggedStopsThatRaiseAndNeverReachesTheCaller) {
  std::vector<std::string> calls;
  hooks_.LevelUp().Subscribe([&](AnalyticsHooksBase&, const LevelUpEventArgs&) {
    calls.push_back("first");
    throw std::runtime_error("listener broke");
  });
  hooks_.LevelUp().Subscribe(
      [&](AnalyticsHooksBase&, const LevelUpEventArgs&) { calls.push_back("second"); });
  hooks_.AppStarted().Subscribe(
      [&](AnalyticsHooksBase&, const AppStartedEventArgs&) { calls.push_back("started"); });

  EXPECT_NO_THROW(hooks_.RaiseLevelUp("2"));
  hooks_.RaiseAppStarted();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "started"}));
  EXPECT_EQ(Logged("LevelUp() failed"), 1u);
}

TEST_F(AnalyticsHooksTest, AfterDisposalRaisesReportAndCallNobody) {
  int calls = 0;
  hooks_.AppStarted().Subscribe([&](AnalyticsHooksBase&, const AppStartedEventArgs&) { ++calls; });
  hooks_.Dispose();
  hooks_.RaiseAppStarted();
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Logged("AnalyticsHooks was already disposed when calling RaiseAppStarted()"), 1u);
}

class AnalyticsSamplerTest : public AnalyticsHooksTest {};

TEST_F(AnalyticsSamplerTest, WithoutListenersTheDefaultAnswers) {
  for (const bool fallback : {true, false}) {
    SCOPED_TRACE(fallback);
    AnalyticsSampler sampler(fallback);
    EXPECT_EQ(sampler.ShouldTrackLevelUp(), fallback);
    EXPECT_EQ(sampler.ShouldTrackCount("chips", {"a"}), fallback);
    EXPECT_EQ(sampler.ShouldTrackFrameTime(GamePhase::InGame, "u"), fallback);
  }
  EXPECT_FALSE(AnalyticsSampler().ShouldTrackPushNotification());
}

TEST_F(AnalyticsSamplerTest, EachListenerSeesTheAnswerSoFarAndTheLastOneDecides) {
  AnalyticsSampler sampler(true);
  std::vector<std::string> seen;
  sampler.GameEconomyAction().Subscribe([&](AnalyticsSamplerBase&, GameEconomyActionSamplerEventArgs& e) {
    seen.push_back(e.Currency + " " + e.CategoryAndFeaturePath + (e.Tracked ? " yes" : " no"));
    e.Tracked = false;
  });
  sampler.GameEconomyAction().Subscribe([&](AnalyticsSamplerBase&, GameEconomyActionSamplerEventArgs& e) {
    seen.push_back(e.Tracked ? "yes" : "no");
    e.Tracked = true;
  });
  EXPECT_TRUE(sampler.ShouldTrackGameEconomyAction("chips", "store/bonus"));
  EXPECT_EQ(seen, (std::vector<std::string>{"chips store/bonus yes", "no"}));

  // A lone "no" holds; the other questions keep the default.
  sampler.LevelUp().Subscribe([](AnalyticsSamplerBase&, LevelUpSamplerEventArgs& e) { e.Tracked = false; });
  EXPECT_FALSE(sampler.ShouldTrackLevelUp());
  EXPECT_TRUE(sampler.ShouldTrackFtueCompleted());
}

TEST_F(AnalyticsSamplerTest, AThrowingListenerReachesTheAskingReport) {
  AnalyticsSampler sampler(true);
  sampler.Count().Subscribe(
      [](AnalyticsSamplerBase&, CountSamplerEventArgs&) { throw std::runtime_error("no"); });
  EXPECT_THROW(sampler.ShouldTrackCount("chips", {}), std::runtime_error);
}

TEST_F(AnalyticsSamplerTest, AfterDisposalTheDefaultAnswersAndTheCallIsReported) {
  AnalyticsSampler sampler(true);
  int asked = 0;
  sampler.LevelUp().Subscribe([&](AnalyticsSamplerBase&, LevelUpSamplerEventArgs& e) {
    ++asked;
    e.Tracked = false;
  });
  sampler.Dispose();
  EXPECT_TRUE(sampler.ShouldTrackLevelUp());
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(Logged("AnalyticsSampler was already disposed when calling ShouldTrackLevelUp()"), 1u);
}

}  // namespace
}  // namespace kavrik::kit::analytics
