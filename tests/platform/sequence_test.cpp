#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tween_test_fixture.h"

namespace kavrik::platform {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

using SequenceTiming = TweenTest;

TEST_F(SequenceTiming, JoinedTweensWithTheSameDelayStartAtOneTwoAndThreeDelays) {
  // Four cards dealt with delay 0.15: the last card moves from 0.15 s, scales from 0.3 s and turns
  // from 0.45 s, each for 0.3 s, so the whole ends at 0.75 s.
  float move = 0.0f;
  float scale = 0.0f;
  float turn = 0.0f;
  auto sequence = Tweens::NewSequence();
  sequence->Join(Linear(move, 1.0f, 0.3)->SetDelay(0.15));
  sequence->Join(Linear(scale, 1.0f, 0.3)->SetDelay(0.15));
  sequence->Join(Linear(turn, 1.0f, 0.3)->SetDelay(0.15));
  bool done = false;
  sequence->OnComplete([&] { done = true; });
  EXPECT_DOUBLE_EQ(sequence->Duration(), 0.75);
  Step(0.3);
  EXPECT_FLOAT_EQ(move, 0.5f);
  EXPECT_EQ(scale, 0.0f);
  Step(0.15);
  EXPECT_FLOAT_EQ(move, 1.0f);
  EXPECT_FLOAT_EQ(scale, 0.5f);
  EXPECT_EQ(turn, 0.0f);
  Step(0.15);
  EXPECT_FLOAT_EQ(turn, 0.5f);
  EXPECT_FALSE(done);
  Step(0.15);
  EXPECT_EQ(turn, 1.0f);
  EXPECT_TRUE(done);
}

TEST_F(SequenceTiming, AppendInsertAndIntervalsPlaceTweensOnTheTimeline) {
  float a = 0.0f;
  float b = 0.0f;
  float c = 0.0f;
  float d = 0.0f;
  auto sequence = Tweens::NewSequence();
  sequence->Append(Linear(a, 1.0f, 0.5));                        // 0.0 .. 0.5
  sequence->Append(Linear(b, 1.0f, 0.5)->SetDelay(0.25));        // 0.75 .. 1.25
  sequence->AppendInterval(0.5);                                 // 1.25 .. 1.75
  sequence->Join(Linear(c, 1.0f, 0.5)->SetDelay(0.25));          // 1.5 .. 2.0
  sequence->Insert(0.25, Linear(d, 1.0f, 0.5)->SetDelay(0.25));  // 0.5 .. 1.0
  EXPECT_DOUBLE_EQ(sequence->Duration(), 2.0);
  struct Probe {
    double at;
    float a, b, c, d;
  };
  const Probe probes[] = {{0.25, 0.5f, 0, 0, 0}, {0.75, 1, 0, 0, 0.5f}, {1.0, 1, 0.5f, 0, 1},
                          {1.5, 1, 1, 0, 1},     {1.75, 1, 1, 0.5f, 1}, {2.0, 1, 1, 1, 1}};
  double now = 0.0;
  for (const Probe& probe : probes) {
    SCOPED_TRACE("at " + std::to_string(probe.at));
    Step(probe.at - now);
    now = probe.at;
    EXPECT_NEAR(a, probe.a, 1e-5f);
    EXPECT_NEAR(b, probe.b, 1e-5f);
    EXPECT_NEAR(c, probe.c, 1e-5f);
    EXPECT_NEAR(d, probe.d, 1e-5f);
  }
  EXPECT_FALSE(sequence->IsActive());
}

TEST_F(SequenceTiming, NestedCallbacksRunInTimeOrderWhetherFramesAreShortOrOneJumpsPastAll) {
  for (const double frame : {0.01, 0.5, 5.0}) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    journal.clear();
    float a = 0.0f;
    float b = 0.0f;
    auto sequence = Tweens::NewSequence();
    auto first = Linear(a, 1.0f, 0.2);
    auto second = Linear(b, 1.0f, 0.2);
    auto note = [this](const char* what) { return [this, what] { journal.push_back(what); }; };
    first->OnStart(note("first:Start")).OnComplete(note("first:Complete"));
    second->OnStart(note("second:Start")).OnComplete(note("second:Complete"));
    sequence->Append(first).AppendCallback(note("callback at 0.2")).Append(second);
    sequence->InsertCallback(0.1, note("callback at 0.1")).InsertCallback(0.3, note("callback at 0.3"));
    sequence->OnStart(note("sequence:Start"))
        .OnComplete(note("sequence:Complete"))
        .OnKill(note("sequence:Kill"));
    for (int i = 0; i < 100 && sequence->IsActive(); ++i) Step(frame);
    EXPECT_THAT(journal, ElementsAre("sequence:Start", "first:Start", "callback at 0.1", "first:Complete",
                                     "callback at 0.2", "second:Start", "callback at 0.3", "second:Complete",
                                     "sequence:Complete", "sequence:Kill"));
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
  }
}

TEST_F(SequenceTiming, RestartLoopsReplayAndTheCompletionRunsWhenCompletedEarly) {
  // A background flash: to 0.23529 and back to 0, 0.16 s each, ten times.
  float alpha = 0.0f;
  auto sequence = Tweens::NewSequence();
  sequence->Append(Linear(alpha, 0.23529f, 0.16)).Append(Linear(alpha, 0.0f, 0.16));
  sequence->SetLoops(10);
  int loops = 0;
  int completions = 0;
  sequence->OnStepComplete([&] { ++loops; }).OnComplete([&] { ++completions; });
  EXPECT_DOUBLE_EQ(sequence->Duration(), 3.2);
  Step(0.32 * 3 + 0.08);
  EXPECT_NEAR(alpha, 0.23529f / 2, 1e-5f);
  EXPECT_EQ(loops, 3);
  sequence->Complete();
  EXPECT_EQ(alpha, 0.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(sequence->IsActive());
}

TEST_F(SequenceTiming, YoyoPlaysBackwardsWithoutNestedCallbacks) {
  float value = 0.0f;
  int starts = 0;
  auto sequence = Tweens::NewSequence();
  sequence->AppendInterval(0.5).Append(Linear(value, 1.0f, 0.5)->OnStart([&] { ++starts; }));
  sequence->SetLoops(3, LoopType::Yoyo);
  Step(0.75);
  EXPECT_FLOAT_EQ(value, 0.5f);
  Step(0.5);  // 0.25 into the backward loop: the timeline is at 0.75
  EXPECT_FLOAT_EQ(value, 0.5f);
  Step(0.5);  // back in the interval
  EXPECT_EQ(value, 0.0f);
  EXPECT_EQ(starts, 1);
  Step(1.0);  // forward again
  EXPECT_FLOAT_EQ(value, 0.5f);
  EXPECT_EQ(starts, 2);
}

TEST_F(SequenceTiming, KillStopsWhereItStandsAndKillWithCompleteRunsTheRest) {
  float a = 0.0f;
  float b = 0.0f;
  for (const bool complete : {false, true}) {
    SCOPED_TRACE(complete ? "with complete" : "without complete");
    journal.clear();
    a = b = 0.0f;
    auto sequence = Tweens::NewSequence();
    auto first = Linear(a, 1.0f, 1.0);
    auto second = Linear(b, 1.0f, 1.0);
    Watch(*first, "first");
    Watch(*second, "second");
    sequence->Append(first).Append(second).OnKill([this] { journal.push_back("sequence:Kill"); });
    Step(0.5);
    journal.clear();
    sequence->Kill(complete);
    if (complete) {
      EXPECT_EQ(a, 1.0f);
      EXPECT_EQ(b, 1.0f);
      EXPECT_THAT(journal, ElementsAre("first:Update", "first:StepComplete", "first:Complete", "second:Start",
                                       "second:Update", "second:Update", "second:StepComplete",
                                       "second:Complete", "sequence:Kill", "first:Kill", "second:Kill"));
    } else {
      EXPECT_FLOAT_EQ(a, 0.5f);
      EXPECT_EQ(b, 0.0f);
      EXPECT_THAT(journal, ElementsAre("sequence:Kill", "first:Kill", "second:Kill"));
    }
    EXPECT_FALSE(first->IsActive());
  }
}

TEST_F(SequenceTiming, RewindPutsTheStartValuesBackIncludingDelays) {
  float logo = 1.0f;
  float caption = 0.0f;
  auto sequence = Tweens::NewSequence();
  sequence->Join(Linear(logo, 0.0f, 0.5)).Join(Linear(caption, 1.0f, 0.5)->SetDelay(0.5));
  Step(0.75);
  EXPECT_FLOAT_EQ(caption, 0.5f);
  sequence->Rewind();
  EXPECT_EQ(logo, 1.0f);
  EXPECT_EQ(caption, 0.0f);
  Step(0.5);
  EXPECT_EQ(logo, 1.0f);  // a rewound tween stays paused
  sequence->Play();
  Step(0.25);
  EXPECT_FLOAT_EQ(logo, 0.5f);
}

TEST_F(SequenceTiming, SequencesNestAndTheirOwnDelayComesBeforeTheirStart) {
  float inner = 0.0f;
  float outer = 0.0f;
  auto child = Tweens::NewSequence();
  child->Append(Linear(inner, 1.0f, 0.5));
  auto parent = Tweens::NewSequence();
  parent->Append(child).Append(Linear(outer, 1.0f, 0.5));
  double startedAt = -1.0;
  parent->SetDelay(0.25).OnStart([&] { startedAt = Time::Instance().ElapsedTime(); });
  Step(0.5);
  EXPECT_DOUBLE_EQ(startedAt, 0.5);
  EXPECT_FLOAT_EQ(inner, 0.5f);
  Step(0.5);
  EXPECT_EQ(inner, 1.0f);
  EXPECT_FLOAT_EQ(outer, 0.5f);
}

TEST_F(SequenceTiming, ACallbackThatKillsItsSequenceEndsIt) {
  float later = 0.0f;
  auto sequence = Tweens::NewSequence();
  sequence->AppendCallback([&] { sequence->Kill(); }).Append(Linear(later, 1.0f, 0.5));
  Step(1.0);
  EXPECT_EQ(later, 0.0f);
  EXPECT_FALSE(sequence->IsActive());
}

TEST_F(SequenceTiming, BuildingIsRefusedOnceStartedOrForTweensItCannotHold) {
  float value = 0.0f;
  auto sequence = Tweens::NewSequence();
  auto running = Linear(value, 1.0f, 1.0);
  auto nested = Linear(value, 1.0f, 1.0);
  sequence->Append(nested);
  Step(0.1);
  auto late = Linear(value, 1.0f, 1.0);
  auto other = Tweens::NewSequence();
  other->Append(running).Append(nested).Append(other);
  sequence->Append(late);
  EXPECT_THAT(ConsoleText(), HasSubstr("Sequence::Append refused: the tween has already run"));
  EXPECT_THAT(ConsoleText(), HasSubstr("Sequence::Append refused: the tween is already in a sequence"));
  EXPECT_THAT(ConsoleText(), HasSubstr("Sequence::Append refused: a sequence cannot hold itself"));
  EXPECT_THAT(ConsoleText(), HasSubstr("Sequence::Append refused: the sequence has already started"));
  EXPECT_DOUBLE_EQ(other->Duration(), 0.0);
  nested->Kill();
  EXPECT_THAT(ConsoleText(), HasSubstr("Tween::Kill refused: the tween is nested in a sequence"));
  EXPECT_TRUE(nested->IsActive());
}

}  // namespace
}  // namespace kavrik::platform
