// Routines run by the engine: waits, nesting, stopping and failures.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine_test_fixture.h"
#include "platform/engine/engine_time.h"

namespace kavrik::platform {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Takes the wait as std::any so that one table can mix both wait types. It is passed by value
// because the coroutine frame must own it across the suspension; done is a reference and must
// outlive the routine.
Enumerator WaitThenMark(std::any wait, bool& done) {
  if (const auto* seconds = std::any_cast<WaitForSeconds>(&wait)) {
    co_yield *seconds;
  } else {
    // The pointer form of any_cast above gives null on another type, but this value form throws,
    // so a table row with a third type would fail loudly.
    co_yield std::any_cast<WaitForSecondsRealtime>(wait);
  }
  done = true;
}

TEST_F(EngineTest, TimeWaitsEndInTheFrameThatReachesThem) {
  struct Case {
    const char* name;
    std::any wait;
    double timeScale;
    double delta;
    int expectedFrames;
  };
  // The frame counts follow from the steps: at scale 0.5 a step of 0.25 counts as 0.125, so 1 s
  // takes 8 frames, while real time takes 1.0 / 0.25 = 4. Ten steps of 0.1 add up to slightly less
  // than 1.0 in doubles, yet the wait must still end in frame 10.
  const Case cases[] = {
      {"1 s scaled at scale 0.5 takes 2 s", WaitForSeconds{1.0}, 0.5, 0.25, 8},
      {"decimal steps reach the mark", WaitForSeconds{1.0}, 1.0, 0.1, 10},
      {"a zero wait still takes a frame", WaitForSeconds{0.0}, 1.0, 0.1, 1},
      {"real time ignores scale 0.5", WaitForSecondsRealtime{1.0}, 0.5, 0.25, 4},
      {"real time ignores scale 0", WaitForSecondsRealtime{0.5}, 0.0, 0.25, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine().ResetForTests();
    Time::Instance().SetTimeScale(c.timeScale);
    bool done = false;
    engine().CreateSceneObject("Host").AddComponent<Host>()->StartCoroutine(WaitThenMark(c.wait, done));
    // Stopping one frame short checks that the wait does not end early; the single step after it
    // checks that it does not end late.
    Steps(c.expectedFrames - 1, c.delta);
    EXPECT_FALSE(done);
    engine().Step(c.delta);
    EXPECT_TRUE(done);
  }
}

TEST_F(EngineTest, RealTimeWaitsEndOnTheFirstFrameAfterBackgroundTime) {
  bool done = false;
  engine().CreateSceneObject("Host").AddComponent<Host>()->StartCoroutine(
      WaitThenMark(WaitForSecondsRealtime{60.0}, done));
  // Moves the real-time clock without running a frame. Routines resume only within Step, and a
  // step of 0.0 is enough because the 60 s have already passed.
  Time::Instance().AdvanceRealtime(60.0);
  EXPECT_FALSE(done);  // no frame has run
  engine().Step(0.0);
  EXPECT_TRUE(done);
}

// WaitWhile gets the negated condition, so both branches wait for the same change from false to
// true. The lambdas refer to the caller's flag, which must live as long as the wait.
Enumerator Conditional(bool until, const bool& condition, int& resumedAtFrame) {
  if (until) {
    co_yield WaitUntil([&condition] { return condition; });
  } else {
    co_yield WaitWhile([&condition] { return !condition; });
  }
  resumedAtFrame = static_cast<int>(Time::Instance().FrameCount());
}

TEST_F(EngineTest, WaitUntilAndWaitWhileResumeInTheFrameTheConditionTurns) {
  for (const bool until : {true, false}) {
    SCOPED_TRACE(until ? "WaitUntil" : "WaitWhile");
    engine().ResetForTests();
    bool condition = false;
    int resumedAt = 0;
    engine().CreateSceneObject("Host").AddComponent<Host>()->StartCoroutine(
        Conditional(until, condition, resumedAt));
    Steps(3);
    // Zero means not resumed yet: the first step is frame 1, so no resumed routine can record 0.
    // The condition turns after 3 frames and frame 4 sees it.
    EXPECT_EQ(resumedAt, 0);
    condition = true;
    engine().Step(0.1);
    EXPECT_EQ(resumedAt, 4);
  }
}

// ready is taken by value, so the coroutine frame holds a share, and so does the predicate that
// captures it. The count falls back to the test's own share only when frame and predicate are both
// gone.
Enumerator AwaitShared(std::shared_ptr<bool> ready, bool& resumed) {
  // Named before the yield: GCC 12 destroys a capturing lambda built inside a co_yield operand twice.
  const auto isReady = [ready] { return *ready; };
  co_yield WaitUntil(isReady);
  resumed = true;
}

TEST_F(EngineTest, AWaitUntilPredicateHoldingSharedStateLetsItGoWhenTheRoutineEndsStopsOrLosesItsOwner) {
  enum class End { Predicate, Stop, DestroyOwner };
  struct Case {
    const char* name;
    End how;
    bool resumes;
  };
  const Case cases[] = {{"the predicate holds", End::Predicate, true},
                        {"stopped while waiting", End::Stop, false},
                        {"owner destroyed while waiting", End::DestroyOwner, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine().ResetForTests();
    SceneObject& object = engine().CreateSceneObject("Host");
    Host* host = object.AddComponent<Host>();
    const auto ready = std::make_shared<bool>(false);
    bool resumed = false;
    const RoutineHandle handle = host->StartCoroutine(AwaitShared(ready, resumed));
    Steps(2);
    ASSERT_TRUE(handle.IsRunning());
    // Proves that the waiting routine really holds the state; without this the later check for a
    // count of 1 could pass with nothing ever released.
    ASSERT_GT(ready.use_count(), 1);
    switch (c.how) {
      case End::Predicate:
        *ready = true;
        engine().Step(0.1);
        break;
      case End::Stop: host->StopCoroutine(handle); break;
      // The host is gone after this, so only the handle and the locals are used below.
      case End::DestroyOwner: engine().DestroyImmediate(object); break;
    }
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(resumed, c.resumes);
    EXPECT_EQ(ready.use_count(), 1);  // released at once, not at the next compaction
    Steps(2);
    // Still 1 after two more frames: later cleanup in the engine must not release the share a
    // second time.
    EXPECT_EQ(ready.use_count(), 1);
  }
}

// The plain yield makes the child last exactly one frame longer than its start.
Enumerator Child(Journal& journal) {
  journal.push_back("child starts");
  co_yield nullptr;
  journal.push_back("child resumes");
}

// Yielding an Enumerator makes it a nested routine: the parent stays suspended until the child
// ends. Neither entering a child nor returning from it costs a frame.
Enumerator Parent(Journal& journal) {
  journal.push_back("parent starts");
  co_yield Child(journal);
  journal.push_back("parent resumes frame " + std::to_string(Time::Instance().FrameCount()));
  co_yield Enumerator();  // an empty child: the parent goes straight on
  journal.push_back("parent ends");
}

TEST_F(EngineTest, ANestedRoutineRunsInlineAndItsParentResumesWhenItEnds) {
  journal.clear();
  const RoutineHandle handle =
      engine().CreateSceneObject("Host").AddComponent<Host>()->StartCoroutine(Parent(journal));
  // StartCoroutine runs the routine up to its first real pause before it returns, going down into
  // the child on the way.
  EXPECT_THAT(journal, ElementsAre("parent starts", "child starts"));
  engine().Step(0.1);
  EXPECT_THAT(journal, ElementsAre("parent starts", "child starts", "child resumes", "parent resumes frame 1",
                                   "parent ends"));
  EXPECT_FALSE(handle.IsRunning());
}

// Never ends by itself, so whatever stops it must come from outside. It counts once when started
// and once per frame.
Enumerator Ticker(int& ticks) {
  for (;;) {
    ++ticks;
    co_yield nullptr;
  }
}

TEST_F(EngineTest, RoutinesStopByHandleAllAtOnceOnDestroyAndOnDeactivateButNotOnDisable) {
  enum class Stop { Handle, All, Destroy, Deactivate, Disable };
  struct Case {
    const char* name;
    Stop how;
    bool keepsRunning;
  };
  // Deactivating the object stops its routines, while disabling only the component leaves them
  // running. Code that needs a routine to pause with the component must stop it itself.
  const Case cases[] = {{"handle", Stop::Handle, false},
                        {"all", Stop::All, false},
                        {"destroy", Stop::Destroy, false},
                        {"deactivate", Stop::Deactivate, false},
                        {"disable", Stop::Disable, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine().ResetForTests();
    SceneObject& object = engine().CreateSceneObject("Host");
    Host* host = object.AddComponent<Host>();
    int ticks = 0;
    const RoutineHandle handle = host->StartCoroutine(Ticker(ticks));
    engine().Step(0.1);
    // One tick from StartCoroutine and one from the step. Two more steps then give 4 if the
    // routine survived and leave 2 if it did not.
    ASSERT_EQ(ticks, 2);
    switch (c.how) {
      case Stop::Handle: host->StopCoroutine(handle); break;
      case Stop::All: host->StopAllCoroutines(); break;
      case Stop::Destroy: engine().DestroyImmediate(object); break;
      case Stop::Deactivate: object.SetActive(false); break;
      case Stop::Disable: host->SetEnabled(false); break;
    }
    Steps(2);
    EXPECT_EQ(handle.IsRunning(), c.keepsRunning);
    EXPECT_EQ(ticks, c.keepsRunning ? 4 : 2);
  }
}

TEST_F(EngineTest, StopCoroutineIgnoresAnotherComponentsRoutine) {
  SceneObject& object = engine().CreateSceneObject("Host");
  Host* owner = object.AddComponent<Host>();
  // Both components sit on the same object, which shows that a routine belongs to the component
  // that started it and not to the object.
  Host* stranger = object.AddComponent<Host>();
  int ticks = 0;
  const RoutineHandle handle = owner->StartCoroutine(Ticker(ticks));
  stranger->StopCoroutine(handle);
  stranger->StopAllCoroutines();
  EXPECT_TRUE(handle.IsRunning());
}

// Stops or destroys from inside its own routine step.
class SelfStopper : public Component {
 public:
  Journal journal;
  bool destroyObject = false;
  // Filled in by the test after StartCoroutine returns. The first step has run by then, so Run may
  // use the handle only after its first yield.
  RoutineHandle handle;

  // The coroutine works on the component through this, so the component must stay readable until
  // the current step is over, even when that step destroys it.
  Enumerator Run() {
    journal.push_back("step 1");
    co_yield nullptr;
    if (destroyObject) {
      Engine::Instance().DestroyImmediate(GetSceneObject());
    } else {
      StopCoroutine(handle);
    }
    journal.push_back("rest of step 2");  // the step still finishes
    co_yield nullptr;
    journal.push_back("never");
  }
};

TEST_F(EngineTest, ARoutineStoppedOrDestroyedFromItsOwnStepEndsAtItsNextYield) {
  for (const bool destroyObject : {false, true}) {
    SCOPED_TRACE(destroyObject ? "destroys its object" : "stops itself");
    engine().ResetForTests();
    SelfStopper* stopper = engine().CreateSceneObject("Host").AddComponent<SelfStopper>();
    stopper->destroyObject = destroyObject;
    const ObjectRef<SelfStopper> ref(stopper);
    stopper->handle = stopper->StartCoroutine(stopper->Run());
    // Copied out because the component, and the handle stored in it, may be gone after the step.
    const RoutineHandle handle = stopper->handle;
    journal.clear();
    engine().Step(0.1);
    // The component's journal can be read only while it lives. In the destroying case the
    // fixture's journal stays empty and its content is not checked.
    if (SelfStopper* alive = ref.Get()) journal = alive->journal;
    Steps(2);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(ref.IsAlive(), !destroyObject);
    if (!destroyObject) {
      EXPECT_THAT(journal, ElementsAre("step 1", "rest of step 2"));
    }
  }
}

// Succeeds on its first step and throws on its second, so the error comes up while the engine is
// running a frame and not inside StartCoroutine.
Enumerator Throws(int& steps) {
  ++steps;
  co_yield nullptr;
  throw std::runtime_error("routine broke");
}

Enumerator ThrowsInside(int& steps) {
  co_yield Throws(steps).Named("Inner");
  ++steps;  // never: the child's error ends the whole routine
}

// Fails when it is asked whether to wait, so the error comes from the instruction and not from the
// routine's own code.
class Failing final : public CustomYieldInstruction {
 public:
  bool KeepWaiting() override { throw std::runtime_error("instruction broke"); }
};

Enumerator WaitsOnFailing(int& steps) {
  co_yield std::make_shared<Failing>();
  ++steps;
}

TEST_F(EngineTest, ARoutinesErrorIsLoggedAndEndsOnlyThatRoutine) {
  SceneObject& object = engine().CreateSceneObject("Host");
  Host* host = object.AddComponent<Host>();
  int steps = 0;
  int ticks = 0;
  // The names given here appear in the log as the path "Outer > Inner", which tells a reader which
  // nested routine failed.
  const RoutineHandle failing = host->StartCoroutine(ThrowsInside(steps).Named("Outer"));
  const RoutineHandle waiting = host->StartCoroutine(WaitsOnFailing(steps));
  const RoutineHandle healthy = host->StartCoroutine(Ticker(ticks));
  Steps(3);
  // Only the increment before the inner yield runs; the lines after both failing yields are never
  // reached. The healthy routine still gets its start and three frames, 4 ticks.
  EXPECT_EQ(steps, 1);
  EXPECT_FALSE(failing.IsRunning());
  EXPECT_FALSE(waiting.IsRunning());
  EXPECT_TRUE(healthy.IsRunning());
  EXPECT_EQ(ticks, 4);
  EXPECT_THAT(ConsoleText(), HasSubstr("Exception: routine broke\nroutine Outer > Inner of "
                                       "kavrik::platform::Host on scene object \"Host\""));
  EXPECT_THAT(ConsoleText(), HasSubstr("Exception: instruction broke\n"));
}

TEST_F(EngineTest, StartCoroutineOnAnInactiveObjectIsRefused) {
  SceneObject& object = engine().CreateSceneObject("Sleeper");
  Host* host = object.AddComponent<Host>();
  object.SetActive(false);
  int ticks = 0;
  const RoutineHandle handle = host->StartCoroutine(Ticker(ticks));
  // A refusal throws nothing: the caller gets a handle that is not running, the body never starts,
  // so ticks stays 0, and the reason goes to the console.
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(ticks, 0);
  EXPECT_THAT(ConsoleText(),
              HasSubstr("Error: Coroutine couldn't be started because the scene object \"Sleeper\" "
                        "is inactive or destroyed"));
}

}  // namespace
}  // namespace kavrik::platform
