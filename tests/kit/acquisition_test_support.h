// Shared by the user-acquisition tests: a track facade with fixed ids that records what it is
// given, a partner-toggle adapter that answers from a script (or holds its answer until told), a
// test clock for the tracker's back-off waits, and a log-capturing fixture that resets the engine
// and the attribution SDK.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/storage/in_memory_preferences.h"
#include "core/threading/immediate_thread_dispatcher.h"
#include "core/threading/task_util.h"
#include "kit/metrics/acquisition/apps_flyer_strategy.h"
#include "kit/metrics/acquisition/ua_tracker.h"
#include "platform/attribution/attribution_sdk.h"
#include "platform/engine/engine.h"
#include "platform/tasks/manual_timer_service.h"
#include "platform/tasks/task_completion_source.h"
#include "platform/tasks/timer_service.h"
#include "tests/kit/kit_test_util.h"

namespace kavrik::kit::acquisition::testing {

// Stands in for the track service. The ids are plain members that a test can change before use,
// and only LogTrackEvent keeps what it receives; the other overridden logging calls do nothing.
class FakeTrackFacade final : public external_facades::TrackServiceBase {
 public:
  using external_facades::TrackServiceBase::LogAssociate;
  void LogConversionValue(std::int32_t) override {}
  void LogIosAdNetworkAttributionRegistration() override {}
  void LogIosAppTrackingTransparencyConsent(const OptString&, const OptString&) override {}
  void LogIosAppTrackingTransparencyConsent(const OptString&) override {}
  std::int64_t CurrentAppLoadId() override { return appLoadId; }
  OptString CurrentVid() override { return vid; }
  OptString CurrentPlayerId() override { return playerId; }
  void LogEvent(const VTrackTaxonomy&) override {}
  void LogTrackEvent(const track::TrackEventPtr& event) override { events.push_back(event); }

  std::int64_t appLoadId = 4242;
  // Lies inside the accepted VID range, so by default the strategy has a customer id.
  OptString vid = std::string("30000000000");
  OptString playerId = std::string("777");
  std::vector<track::TrackEventPtr> events;
};

// Answers each request with the next scripted result (the last one repeats); with `hold` the
// answer waits until Release.
class ScriptedToggleAdapter final : public IMMPToggleConfigAdapterBase {
 public:
  platform::Task<MMPToggleConfigResult> GetMMPToggleConfigAsync() override {
    // Counted before the answer is chosen, so held requests count as well.
    ++calls;
    if (hold) {
      // The completion source stays in the list and its task remains pending until Release.
      held_.emplace_back();
      return held_.back().Task();
    }
    return platform::Task<MMPToggleConfigResult>::FromResult(Next());
  }
  void Release() {
    // The list is moved out before any source completes. Completing one may run the waiting code
    // at once, and a new request from there would add to held_ while it is being walked.
    auto pending = std::move(held_);
    held_.clear();
    for (auto& source : pending) source.TrySetResult(Next());
  }
  static MMPToggleConfigResult Failed(const std::string& message = "offline") {
    return MMPToggleConfigResult::Failure(message);
  }

  // Without a script every request fails, which is what the retry and cache tests rely on.
  std::vector<MMPToggleConfigResult> script{Failed()};
  int calls = 0;
  bool hold = false;

 private:
  MMPToggleConfigResult Next() {
    // Copied out before the erase below destroys the original. The script must hold at least one
    // result; since the last one is never removed, front() then stays valid.
    MMPToggleConfigResult next = script.front();
    if (script.size() > 1) script.erase(script.begin());
    return next;
  }
  std::vector<platform::TaskCompletionSource<MMPToggleConfigResult>> held_;
};

// Holds the fakes that the tests hand to strategies and trackers. The engine, the SDK, the timer
// service and the dispatcher factory are process-wide, so they are set for each test and put back
// afterwards.
class AcquisitionTest : public kit::testing::KitLogTest {
 protected:
  void SetUp() override {
    KitLogTest::SetUp();
    platform::Engine::Instance().ResetForTests();
    platform::AttributionSdk::Set(sdk_);
    // Dispatched work runs immediately, so tests can check a result right after the call that
    // caused it.
    core::threading::TaskUtil::SetThreadDispatcherFactory(
        [] { return std::make_shared<core::threading::ImmediateThreadDispatcher>(); });
  }
  void TearDown() override {
    // Undoes SetUp before the base class finishes; anything left set would reach the next test.
    core::threading::TaskUtil::SetThreadDispatcherFactory(nullptr);
    platform::AttributionSdk::Set(nullptr);
    platform::Engine::Instance().ResetForTests();
    KitLogTest::TearDown();
  }

  AppsFlyerSettingsPtr Settings(int bound = 500) {
    AppsFlyerSettingsBuilder builder("Hl9GCaulvuf1c0M4a07Nnu", "", false, bound, true);
    builder.VarloGameId = "5011";
    builder.GameBundleVersion = "1043";
    return builder.Build();
  }

  std::shared_ptr<platform::ManualTimerService> clock_ = std::make_shared<platform::ManualTimerService>();
  // Has to be declared after clock_: members are initialised in this order and destroyed in
  // reverse, so the clock exists before it becomes the default and outlives that role.
  platform::ScopedDefaultTimerService scopedClock_{clock_};
  std::shared_ptr<platform::RecordingAttributionSdk> sdk_ =
      std::make_shared<platform::RecordingAttributionSdk>();
  std::shared_ptr<core::InMemoryPreferences> prefs_ = std::make_shared<core::InMemoryPreferences>();
  std::shared_ptr<FakeTrackFacade> facade_ = std::make_shared<FakeTrackFacade>();
};

}  // namespace kavrik::kit::acquisition::testing
