/*
 * Checks when tweens move, loop, call back and end. Each test makes tweens on local floats or on
 * transforms, steps the engine by hand with chosen frame lengths, and then reads the values, the
 * callback journal or the console text. A tween's setters and getters hold references to those
 * locals, so a tween must be finished, killed or reset before its local goes away. Most step
 * lengths are binary fractions such as 0.25, which add up without rounding.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/engine_time.h"
#include "tween_test_fixture.h"

namespace kavrik::platform {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

using TweenTiming = TweenTest;

TEST_F(TweenTiming, FrozenTimeHoldsScaledTweensWhileUnscaledOnesRun) {
  struct Case {
    const char* name;
    double engineScale;
    double tweenScale;
  };
  // Each case stops one of the two clocks and leaves the other at normal speed; either alone must
  // freeze the scaled tween.
  for (const Case& c : {Case{"tween time scale 0", 1.0, 0.0}, Case{"engine time scale 0", 0.0, 1.0}}) {
    SCOPED_TRACE(c.name);
    float scaled = 0.0f;
    float unscaled = 0.0f;
    auto frozen = Linear(scaled, 1.0f, 1.0);
    auto running = Linear(unscaled, 1.0f, 1.0);
    // Puts this tween on unscaled time, so neither scale touches it.
    running->SetUpdate(true);
    Time::Instance().SetTimeScale(c.engineScale);
    manager().SetTimeScale(c.tweenScale);
    Step(0.5);
    EXPECT_EQ(scaled, 0.0f);
    // A frame that brings the tween no time does not start it, so OnStart would not have run
    // either.
    EXPECT_FALSE(frozen->HasStarted());
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
    Step(0.5);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(unscaled, 1.0f);
    EXPECT_FALSE(running->IsActive());
    // Both scales go back to 1 for the thaw and for the next case.
    Time::Instance().SetTimeScale(1.0);
    manager().SetTimeScale(1.0);
    // The second spent frozen is not caught up: 0.25 s gives 0.25, not 1.
    Step(0.25);
    EXPECT_FLOAT_EQ(scaled, 0.25f);  // thawed, it goes on from where it stood
    // Only a quarter played, the tween would otherwise go on writing to scaled after this
    // iteration ends.
    frozen->Kill();
  }
}

TEST_F(TweenTiming, OwnTimeScaleAndDelay) {
  float fast = 0.0f;
  float late = 0.0f;
  // The returned pointer is dropped and the tween still runs, so callers need not hold one. At
  // double speed, 0.25 s plays half of its one second.
  Linear(fast, 1.0f, 1.0)->SetTimeScale(2.0);
  auto delayed = Linear(late, 1.0f, 1.0);
  delayed->SetDelay(0.5).OnStart(
      [this] { journal.push_back("started at " + std::to_string(Time::Instance().ElapsedTime())); });
  Step(0.25);
  EXPECT_FLOAT_EQ(fast, 0.5f);
  EXPECT_EQ(late, 0.0f);
  EXPECT_TRUE(journal.empty());
  Step(0.5);
  EXPECT_EQ(fast, 1.0f);
  EXPECT_FLOAT_EQ(late, 0.25f);  // the delay's leftover counts: 0.75 s in, 0.25 s played
  EXPECT_THAT(journal, ElementsAre("started at 0.750000"));
  // Elapsed leaves out the delay: 0.75 - 0.5 = 0.25.
  EXPECT_DOUBLE_EQ(delayed->Elapsed(), 0.25);
}

// Makes a tween in its Update: the tween must wait for the next frame.
class TweenMaker : public Component {
 public:
  explicit TweenMaker(float& value) : value_(value) {}
  std::shared_ptr<Tweener> made;

 protected:
  void Update() override {
    // The null check makes a single tween, in the first Update, however many frames follow.
    if (made == nullptr) made = TweenTest::Linear(value_, 1.0f, 1.0);
  }

 private:
  float& value_;
};

TEST_F(TweenTiming, TweenMadeDuringAFrameFirstMovesInTheNextWithItsWholeDelta) {
  float warmUp = 0.0f;
  Linear(warmUp, 1.0f, 10.0);
  Step(0.1);  // the manager's driver runs from now on
  float value = 0.0f;
  auto* maker = engine().CreateSceneObject("maker").AddComponent<TweenMaker>(value);
  Step(0.1);  // the maker's Update makes the tween; the driver's LateUpdate follows
  ASSERT_NE(maker->made, nullptr);
  EXPECT_EQ(value, 0.0f);
  EXPECT_FALSE(maker->made->HasStarted());
  // The value reaches 0.2, not 0.3: the frame in which the tween was made adds nothing, and this
  // one counts in full.
  Step(0.2);
  EXPECT_FLOAT_EQ(value, 0.2f);
}

TEST_F(TweenTiming, FramesWithoutTimeDoNotStep) {
  float value = 0.0f;
  auto tween = Linear(value, 1.0f, 0.0);
  Watch(*tween, "t");
  // Even a tween of zero length, which any real step would finish, stays unstarted in an empty
  // frame.
  Step(0.0);
  EXPECT_TRUE(journal.empty());
  Step(0.1);
  EXPECT_EQ(value, 1.0f);  // no length: done in its first step
  EXPECT_THAT(journal, ElementsAre("t:Start", "t:Update", "t:StepComplete", "t:Complete", "t:Kill"));
}

TEST_F(TweenTiming, LoopTypes) {
  struct Case {
    const char* name;
    LoopType type;
    int loops;
    double at;
    float expected;
    int loopEnds;
  };
  // Reading the table: a yoyo at 1.25 is a quarter into its way back, so 0.75. An incremental
  // tween at 2.5 has two loops behind it plus half of the third, so 2.5. In an endless yoyo,
  // counting from 0, loop 10 runs forward and loop 11 backward.
  const Case cases[] = {
      {"restart, second loop", LoopType::Restart, 2, 1.25, 0.25f, 1},
      {"yoyo, coming back", LoopType::Yoyo, 2, 1.25, 0.75f, 1},
      {"yoyo, back at the start when done", LoopType::Yoyo, 2, 2.5, 0.0f, 2},
      {"incremental, third loop", LoopType::Incremental, 3, 2.5, 2.5f, 2},
      {"incremental, done", LoopType::Incremental, 3, 4.0, 3.0f, 3},
      {"endless yoyo, an even loop", LoopType::Yoyo, Tween::kInfiniteLoops, 10.25, 0.25f, 10},
      {"endless yoyo, an odd loop", LoopType::Yoyo, Tween::kInfiniteLoops, 11.25, 0.75f, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float value = 0.0f;
    int loopEnds = 0;
    Linear(value, 1.0f, 1.0)->SetLoops(c.loops, c.type).OnStepComplete([&] { ++loopEnds; });
    // Takes quarter-second steps up to c.at; the 1e-9 margin prevents an extra step from rounding.
    // Rows that run past the end, such as 2.5 s of a two-second yoyo, also show that a finished
    // tween stays put and counts no more loop ends.
    for (double t = 0.0; t < c.at - 1e-9; t += 0.25) Step(0.25);
    EXPECT_NEAR(value, c.expected, 1e-5f);
    EXPECT_EQ(loopEnds, c.loopEnds);
    manager().ResetForTests();  // before `value` goes
  }
}

TEST_F(TweenTiming, OneStepPastSeveralLoopsRunsEachLoopEnd) {
  float value = 0.0f;
  std::vector<float> atLoopEnds;
  auto tween = Linear(value, 1.0f, 0.1);
  tween->SetLoops(5, LoopType::Incremental).OnStepComplete([&] { atLoopEnds.push_back(value); });
  // At 0.1 s a loop, this one step passes three loop ends and stops half-way through the fourth.
  // OnStepComplete sees the value at each end, and the third time it is 3.
  Step(0.35);
  EXPECT_EQ(atLoopEnds.size(), 3u);
  EXPECT_NEAR(atLoopEnds[2], 3.0f, 1e-5f);
  EXPECT_NEAR(value, 3.5f, 1e-4f);
  EXPECT_EQ(tween->CompletedLoops(), 3);
}

TEST_F(TweenTiming, CallbacksOfOneTweenInOrderWithTheValueAlreadySet) {
  float value = 0.0f;
  auto tween = Linear(value, 1.0f, 0.5);
  tween->SetLoops(2, LoopType::Restart)
      .OnStart([&] { journal.push_back("Start " + std::to_string(value)); })
      .OnUpdate([&] { journal.push_back("Update " + std::to_string(value)); })
      .OnStepComplete([&] { journal.push_back("StepComplete " + std::to_string(value)); })
      .OnComplete([&] { journal.push_back("Complete " + std::to_string(value)); })
      .OnKill([&] { journal.push_back("Kill"); });
  Step(0.25);
  // From 0.25 to 0.75 s, across the loop end at 0.5 s. The tween first updates to 1 and reports
  // the loop, then updates again to 0.5 within the second loop, so one frame gives two updates.
  Step(0.5);
  // From 0.75 to 1.25 s, past the end at 1 s: the leftover is dropped, and Complete comes before
  // Kill.
  Step(0.5);
  EXPECT_THAT(journal, ElementsAre("Start 0.000000", "Update 0.500000", "Update 1.000000",
                                   "StepComplete 1.000000", "Update 0.500000", "Update 1.000000",
                                   "StepComplete 1.000000", "Complete 1.000000", "Kill"));
  EXPECT_FALSE(tween->IsActive());
}

TEST_F(TweenTiming, KillWithAndWithoutCompleting) {
  float kept = 0.0f;
  float completed = 0.0f;
  auto a = Linear(kept, 1.0f, 1.0);
  auto b = Linear(completed, 1.0f, 1.0);
  b->SetLoops(3, LoopType::Yoyo);
  Watch(*a, "a");
  Watch(*b, "b");
  Step(0.5);
  // Drops the entries of the first step, so that the journal shows only what the two kills cause.
  journal.clear();
  a->Kill();
  b->Kill(true);
  EXPECT_FLOAT_EQ(kept, 0.5f);
  EXPECT_EQ(completed, 1.0f);  // three yoyo loops end at the end value
  EXPECT_THAT(journal, ElementsAre("a:Kill", "b:Update", "b:StepComplete", "b:Update", "b:StepComplete",
                                   "b:Complete", "b:Kill"));
  // A further step proves that the killed tween no longer writes its value.
  Step(0.5);
  EXPECT_FLOAT_EQ(kept, 0.5f);
  EXPECT_EQ(manager().ActiveCount(), 0u);
  a->Kill();  // harmless on a dead tween
}

TEST_F(TweenTiming, KillByTargetWithAndWithoutCompleting) {
  SceneObject& card = engine().CreateSceneObject("card");
  SceneObject& other = engine().CreateSceneObject("other");
  Transform& transform = card.GetTransform();
  auto move = Tweens::LocalMove(transform, {10, 0, 0}, 1.0);
  auto scale = Tweens::Scale(transform, 2.0f, 1.0);
  auto untouched = Tweens::LocalMove(other.GetTransform(), {5, 0, 0}, 1.0);
  // Only the move is made linear, as its half-way position is the one checked as a number.
  move->SetEase(Ease::Linear);
  Step(0.5);
  EXPECT_TRUE(manager().IsTweening(transform));
  EXPECT_EQ(manager().Kill(card), 0);  // the scene object is another target than its transform
  // Returns how many tweens were killed, here the move and the scale. Without completing, the card
  // stays half-way, at x = 5.
  EXPECT_EQ(manager().Kill(transform, false), 2);
  EXPECT_FLOAT_EQ(transform.LocalPosition().x, 5.0f);
  EXPECT_FALSE(manager().IsTweening(transform));
  EXPECT_TRUE(untouched->IsActive());
  // Completing first puts the other object at its end position, wherever its ease had it at half
  // time.
  EXPECT_EQ(manager().Kill(other.GetTransform(), true), 1);
  EXPECT_EQ(other.GetTransform().LocalPosition().x, 5.0f);
}

TEST_F(TweenTiming, CompleteEndsAtTheLastLoopOrTheCurrentEndlessOne) {
  float finite = 0.0f;
  float endless = 0.0f;
  auto a = Linear(finite, 1.0f, 1.0);
  a->SetLoops(4, LoopType::Yoyo);
  auto b = Linear(endless, 1.0f, 1.0);
  b->SetLoops(Tween::kInfiniteLoops, LoopType::Incremental);
  // Both tweens are now in their third loop, and the endless one stands at 2.5.
  Step(2.5);
  a->Complete();
  // An endless tween has no last loop, so Complete goes to the end of the loop under way and then
  // ends the tween.
  b->Complete();
  EXPECT_EQ(finite, 0.0f);   // four yoyo loops end where they began
  EXPECT_EQ(endless, 3.0f);  // the current (third) loop's end
  EXPECT_FALSE(a->IsActive());
  EXPECT_FALSE(b->IsActive());
}

TEST_F(TweenTiming, PausePlayRewindAndRestart) {
  float value = 0.0f;
  auto tween = Linear(value, 1.0f, 1.0);
  int starts = 0;
  tween->SetDelay(0.5).OnStart([&] { ++starts; });
  // 0.75 s less the 0.5 s delay leaves 0.25 s played.
  Step(0.75);
  tween->Pause();
  Step(0.5);
  EXPECT_FLOAT_EQ(value, 0.25f);
  EXPECT_FALSE(tween->IsPlaying());
  tween->Play();
  Step(0.25);
  EXPECT_FLOAT_EQ(value, 0.5f);
  // Rewind puts the start value back and also pauses, which is why the full second below moves
  // nothing.
  tween->Rewind();
  EXPECT_EQ(value, 0.0f);
  EXPECT_FALSE(tween->IsPlaying());
  Step(1.0);
  EXPECT_EQ(value, 0.0f);
  tween->Restart(false);  // without the delay
  Step(0.25);
  EXPECT_FLOAT_EQ(value, 0.25f);
  // OnStart runs again after Restart, but not when Play resumes a paused tween.
  EXPECT_EQ(starts, 2);
}

TEST_F(TweenTiming, CallbacksThatKillOrCompleteTheirTweenEndTheStep) {
  float a = 0.0f;
  float b = 0.0f;
  auto killer = Linear(a, 1.0f, 1.0);
  Watch(*killer, "killer");
  // Replaces the OnUpdate that Watch installed rather than adding to it, so the journal holds a
  // single "killer:Update". The OnStart below works the same way.
  killer->OnUpdate([&] {
    journal.push_back("killer:Update");
    // Nothing follows but the Kill callback: no loop end and no completion. The value written
    // before this update, 0.5, stays.
    killer->Kill();
  });
  auto completer = Linear(b, 1.0f, 1.0);
  Watch(*completer, "completer");
  completer->OnStart([&] {
    journal.push_back("completer:Start");
    // Complete from within OnStart jumps to the end, so b reaches 1 in a step that would have
    // played only half.
    completer->Complete();
  });
  Step(0.5);
  EXPECT_THAT(journal, ElementsAre("killer:Start", "killer:Update", "killer:Kill", "completer:Start",
                                   "completer:Update", "completer:StepComplete", "completer:Complete",
                                   "completer:Kill"));
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_EQ(b, 1.0f);
}

TEST_F(TweenTiming, TweensKilledOrMadeByCallbacksDuringTheStep) {
  float first = 0.0f;
  float second = 0.0f;
  float third = 0.0f;
  std::shared_ptr<Tweener> made;
  // Made before b, and so stepped first; its OnComplete can still stop b in the same frame.
  auto a = Linear(first, 1.0f, 0.5);
  auto b = Linear(second, 1.0f, 1.0);
  a->OnComplete([&] {
    b->Kill();
    made = Linear(third, 1.0f, 1.0);
  });
  Step(0.5);
  EXPECT_EQ(first, 1.0f);
  EXPECT_EQ(second, 0.0f);  // killed before its turn in the frame
  EXPECT_EQ(third, 0.0f);   // made during the step: waits for the next frame
  Step(0.25);
  EXPECT_FLOAT_EQ(third, 0.25f);
}

TEST_F(TweenTiming, ExceptionsOfCallbacksAreLoggedAndOfSettersKillTheTween) {
  float value = 0.0f;
  auto noisy = Linear(value, 1.0f, 1.0);
  // A throwing callback costs only a log entry: the tween plays on and reaches 0.5 after two
  // steps.
  noisy->OnUpdate([] { throw std::runtime_error("callback failure"); });
  int calls = 0;
  int kills = 0;
  auto broken = Tweens::To<float>([] { return 0.0f; },
                                  [&](float) {
                                    ++calls;
                                    // A throwing setter ends its tween at the first failure, so
                                    // the second step does not call it again. OnKill does not run
                                    // on this path, and kills stays 0.
                                    throw std::runtime_error("setter failure");
                                  },
                                  1.0f, 1.0);
  broken->OnKill([&] { ++kills; });
  Step(0.25);
  Step(0.25);
  EXPECT_FLOAT_EQ(value, 0.5f);
  EXPECT_TRUE(noisy->IsActive());
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(kills, 0);
  EXPECT_FALSE(broken->IsActive());
  EXPECT_THAT(ConsoleText(), HasSubstr("callback failure"));
  EXPECT_THAT(ConsoleText(), HasSubstr("setter failure"));
}

TEST_F(TweenTiming, InvalidSettingsAreRefusedAndLogged) {
  float value = 0.0f;
  // A negative duration is replaced by 0 and the tween is still created.
  auto tween = Linear(value, 1.0f, -1.0);
  // Each refused value leaves the setting at its default, and the chain carries on, since the
  // setters report by logging rather than by throwing.
  tween->SetDelay(-1.0).SetLoops(0).SetTimeScale(-2.0);
  // NaN makes every ordered comparison false, so a plain test for "less than 0" would let it
  // through.
  manager().SetTimeScale(std::nan(""));
  EXPECT_EQ(tween->Duration(), 0.0);
  EXPECT_EQ(tween->Delay(), 0.0);
  EXPECT_EQ(tween->Loops(), 1);
  EXPECT_EQ(tween->TimeScale(), 1.0);
  EXPECT_EQ(manager().TimeScale(), 1.0);
  EXPECT_THAT(ConsoleText(), HasSubstr("Tween duration must be a finite value of 0 or more, not -1"));
  EXPECT_THAT(ConsoleText(), HasSubstr("Tween loops must be 1 or more, or -1, not 0"));
}

}  // namespace
}  // namespace kavrik::platform
