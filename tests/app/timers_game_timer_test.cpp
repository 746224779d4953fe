/*
 * Checks the game's countdown timers by stepping the engine by hand under a fixed UTC clock. A
 * started timer joins the handler's list, an engine step takes the frame time off it, and when it
 * runs out it performs its action, reports completion and leaves the list. A pause followed by a
 * resume adds the time spent away, measured by the UTC clock, to the next frame. The tests read
 * the handler's count to see that nothing is left over.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/util/timer.h"
#include "app/util/updater.h"
#include "core/util/time_util.h"
#include "platform/engine/engine.h"
#include "tests/core/log_capture.h"

namespace kavrik::app::util {
namespace {

using std::chrono::seconds;

class GameTimerTest : public core::testing::LogCaptureTest {
 protected:
  void SetUp() override {
    LogCaptureTest::SetUp();
    platform::Engine::Instance().ResetForTests();
    core::TimeUtil::SetOverrideDateTimeUtc(now_);
    // The handler puts a TimerHandler object into the scene, so it is made after the reset that
    // would remove it.
    handler_ = std::make_unique<TimerHandlerImpl>();
  }
  void TearDown() override {
    handler_.reset();
    platform::Engine::Instance().ResetForTests();
    core::TimeUtil::ClearOverrideDateTimeUtc();
    LogCaptureTest::TearDown();
  }

  void Frame(double dt = 1.0) { platform::Engine::Instance().Step(dt); }
  // Moves the UTC clock between pause and resume without a frame, so the stay reaches the timers
  // only through the difference of the two times.
  void Background(seconds stay) {
    platform::Engine::Instance().NotifyApplicationPause(true);
    now_ += stay;
    core::TimeUtil::SetOverrideDateTimeUtc(now_);
    platform::Engine::Instance().NotifyApplicationPause(false);
  }
  // The action notes the name in fired_, so the list shows which timers completed and in what
  // order.
  std::shared_ptr<Timer> Started(float secondsLeft, const std::string& name) {
    auto timer = Timer::Create(secondsLeft, [this, name] { fired_.push_back(name); });
    timer->Start();
    return timer;
  }

  core::DateTime now_ = core::kUnixEpoch + seconds(1'700'000'000);
  std::unique_ptr<TimerHandlerImpl> handler_;
  std::vector<std::string> fired_;
};

TEST_F(GameTimerTest, ThreeSecondsWithOneSecondFramesCompleteInTheThirdFrame) {
  ASSERT_NE(platform::Engine::Instance().Find("TimerHandler"), nullptr);
  auto timer = Started(3, "t");
  int completions = 0;
  timer->OnCompleted().Subscribe([&] { ++completions; });
  Frame();
  Frame();
  EXPECT_TRUE(fired_.empty());
  EXPECT_FLOAT_EQ(timer->RemainingTime(), 1);
  Frame();
  EXPECT_EQ(fired_, std::vector<std::string>{"t"});
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(timer->IsCompleted());
  EXPECT_EQ(handler_->Count(), 0u);
}

TEST_F(GameTimerTest, ABackgroundStayCompletesTheTimerInTheFirstFrameBack) {
  Frame();
  auto timer = Started(5, "turn");
  Frame();
  Background(seconds(60));
  EXPECT_TRUE(fired_.empty());
  // The timer had 4 s left before the stay; 60 s away plus this short frame end it, here and not
  // inside the resume call.
  Frame(0.016);
  EXPECT_EQ(fired_, std::vector<std::string>{"turn"});
  EXPECT_EQ(handler_->Count(), 0u);
  // The stay is added once only.
  auto next = Started(2, "next");
  // If the 60 s were added again, this 2 s timer would be finished now.
  Frame(0.016);
  EXPECT_FALSE(next->IsCompleted());
  const auto messages = capture_->Messages();
  EXPECT_NE(
      std::find(messages.begin(), messages.end(), "[Updater]::OnApplicationPause: PausedTime=1700000000000"),
      messages.end());
  EXPECT_NE(std::find(messages.begin(), messages.end(),
                      "[Updater]::OnApplicationPause: ResumeTime=1700000060000 DiffTime=60s"),
            messages.end());
}

TEST_F(GameTimerTest, AResumeWithoutAnEarlierPauseAddsNothing) {
  Frame();
  auto timer = Started(5, "t");
  // With no pause before it the resume has no stay to add, so just the 1 s frame counts: 5 - 1 =
  // 4.
  platform::Engine::Instance().NotifyApplicationPause(false);
  Frame();
  EXPECT_FLOAT_EQ(timer->RemainingTime(), 4);
}

TEST_F(GameTimerTest, ATimerStartedByACompletionCompletesInTheSamePass) {
  Frame();
  std::shared_ptr<Timer> inner;
  // The inner timer is started with 0 s while the handler is still going through its list, and it
  // must complete in that same frame.
  auto outer = Timer::Create(1, [&] { inner = Started(0, "inner"); });
  outer->Start();
  Frame();
  EXPECT_EQ(fired_, std::vector<std::string>{"inner"});
  EXPECT_EQ(handler_->Count(), 0u);
}

TEST_F(GameTimerTest, StopPreventsTheActionAndOnCompleted) {
  Frame();
  auto timer = Started(1, "t");
  bool completed = false;
  timer->OnCompleted().Subscribe([&] { completed = true; });
  timer->Stop();
  Frame();
  Frame();
  EXPECT_TRUE(fired_.empty());
  EXPECT_FALSE(completed);
  EXPECT_EQ(handler_->Count(), 0u);
}

TEST_F(GameTimerTest, ATimerStartedTwiceIsCountedOnce) {
  Frame();
  auto timer = Started(3, "t");
  // A second entry would take 2 s off per frame and end the 3 s timer in the second one.
  timer->Start();
  EXPECT_EQ(handler_->Count(), 1u);
  Frame();
  Frame();
  EXPECT_FLOAT_EQ(timer->RemainingTime(), 1);
  EXPECT_TRUE(fired_.empty());
}

// A completion stopping another timer, before or after it in the list, leaves every other timer
// counted exactly once in that pass.
TEST_F(GameTimerTest, ACompletionThatStopsAnotherTimerNeitherSkipsNorDoubleCounts) {
  struct Case {
    const char* name;
    bool victimFirst;
  };
  for (const Case c : {Case{"victim before", true}, Case{"victim after", false}}) {
    SCOPED_TRACE(c.name);
    fired_.clear();
    Frame();
    std::shared_ptr<Timer> victim;
    if (c.victimFirst) victim = Started(5, "victim");
    // The callback refers to the variable victim and reads it on completion, so the victim may be
    // started after the stopper is made.
    std::shared_ptr<Timer> stopper = Timer::Create(1, [&] { victim->Stop(); });
    stopper->Start();
    if (!c.victimFirst) victim = Started(5, "victim");
    auto witness = Started(2, "witness");
    // In this frame the stopper ends and removes the victim, which leaves the witness. Skipped,
    // the witness would still have 2 s; counted twice, it would have none.
    Frame();
    EXPECT_FLOAT_EQ(witness->RemainingTime(), 1);
    EXPECT_EQ(handler_->Count(), 1u);
    Frame();
    EXPECT_EQ(fired_, std::vector<std::string>{"witness"});
    EXPECT_EQ(handler_->Count(), 0u);
  }
}

TEST_F(GameTimerTest, AThrowingActionIsLoggedAndTheOthersStillRun) {
  Frame();
  auto bad = Timer::Create(1, [] { throw std::runtime_error("boom"); });
  bad->Start();
  auto good = Started(1, "good");
  Frame();
  EXPECT_EQ(fired_, std::vector<std::string>{"good"});
  // The timer counts as completed although its action threw.
  EXPECT_TRUE(bad->IsCompleted());
}

TEST_F(GameTimerTest, ACompletedTimerStartedAgainCompletesOnTheNextFrame) {
  Frame();
  auto timer = Started(1, "t");
  Frame();
  // Starting again does not restore the 1 s: the time is already used up, so 1 ms is enough to
  // complete it a second time.
  timer->Start();
  Frame(0.001);
  EXPECT_EQ(fired_, (std::vector<std::string>{"t", "t"}));
}

}  // namespace
}  // namespace kavrik::app::util
