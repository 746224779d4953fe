/*
 * Checks a single TrackHooks from both sides: its three raise methods and the handlers subscribed
 * to its events. SubscribeAll turns each event into a short text in seen_, so one vector shows
 * which events arrived, in what order and with which values. Refused raises and throwing handlers
 * are read from the captured log instead.
 */
#include "kit/track/track_hooks.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/kit/kit_test_util.h"

namespace kavrik::kit::track {
namespace {

using testing::KitLogTest;

class TrackHooksTest : public KitLogTest {
 protected:
  // The test that expects refusals subscribes too; without handlers an empty seen_ would prove
  // nothing.
  void SubscribeAll() {
    hooks_.AppLoadIdInitialized().Subscribe([this](const TrackHooksBase& sender, const auto& args) {
      EXPECT_EQ(&sender, &hooks_);
      seen_.push_back("init:" + std::to_string(args.AppLoadId()));
    });
    hooks_.AppLoadIdRefreshed().Subscribe([this](const TrackHooksBase&, const auto& args) {
      seen_.push_back("refresh:" + std::to_string(args.AppLoadId()));
    });
    hooks_.TrackCallsGenerated().Subscribe([this](const TrackHooksBase&, const auto& args) {
      seen_.push_back(args.TrackType() + ":" + std::to_string(args.Count()));
    });
  }

  // GoogleTest builds a new fixture for each test, so the Dispose in one test cannot affect
  // another.
  TrackHooks hooks_;
  std::vector<std::string> seen_;
};

TEST_F(TrackHooksTest, RaisesReachTheirHandlersWithTheirValues) {
  SubscribeAll();
  hooks_.RaiseAppLoadIdInitialized(-7);
  hooks_.RaiseAppLoadIdRefreshed(9);
  hooks_.RaiseTrackCallsGenerated("count", 3);
  // One comparison covers delivery, values and order; -7 shows that a negative id keeps its sign.
  EXPECT_EQ(seen_, (std::vector<std::string>{"init:-7", "refresh:9", "count:3"}));
}

TEST_F(TrackHooksTest, RaisesAfterDisposeAreRefusedWithTheirText) {
  SubscribeAll();
  hooks_.Dispose();
  hooks_.RaiseAppLoadIdInitialized(1);
  hooks_.RaiseAppLoadIdRefreshed(2);
  hooks_.RaiseTrackCallsGenerated("count", 1);
  EXPECT_TRUE(seen_.empty());
  for (const char* op :
       {"RaiseAppLoadIdInitialized()", "RaiseAppLoadIdRefreshed()", "RaiseTrackCallsGenerated()"}) {
    SCOPED_TRACE(op);
    // Exactly one line per raise: neither silent nor logged twice.
    EXPECT_EQ(CountLogs(std::string("TrackHooks was already disposed when calling ") + op), 1u) << AllLogs();
  }
}

TEST_F(TrackHooksTest, AThrowingHandlerIsLoggedAndDoesNotReachTheRaiser) {
  // SubscribeAll is not used here, so the throwing handler is the one subscriber of each event.
  hooks_.AppLoadIdInitialized().Subscribe(
      [](const TrackHooksBase&, const AppLoadIdInitializedEventArgs&) { throw std::runtime_error("boom"); });
  hooks_.AppLoadIdRefreshed().Subscribe(
      [](const TrackHooksBase&, const AppLoadIdRefreshedEventArgs&) { throw std::runtime_error("boom"); });
  hooks_.TrackCallsGenerated().Subscribe(
      [](const TrackHooksBase&, const TrackCallsGeneratedEventArgs&) { throw std::runtime_error("boom"); });
  EXPECT_NO_THROW(hooks_.RaiseAppLoadIdInitialized(1));
  EXPECT_NO_THROW(hooks_.RaiseAppLoadIdRefreshed(1));
  EXPECT_NO_THROW(hooks_.RaiseTrackCallsGenerated("count", 1));
  for (const char* text :
       {"AppLoadIdInitialized() failed", "AppLoadIdRefreshed() failed", "TrackCallsGenerated() failed"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(CountLogs(text), 1u) << AllLogs();
  }
}

}  // namespace
}  // namespace kavrik::kit::track
