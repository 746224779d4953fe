// Frame order, Start/Update scheduling, enabling, hook failures and delayed Invoke.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine_test_fixture.h"
#include "platform/engine/engine_time.h"

namespace kavrik::platform {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Runs a routine from Awake and destroys its object (end of frame) in the second Update.
class FrameOrderProbe : public Probe {
 public:
  using Probe::Probe;

 protected:
  void Awake() override {
    Probe::Awake();
    // The routine runs at once up to its first yield, so "routine begins" lands in the journal
    // before OnEnable.
    StartCoroutine(Steps());
  }
  void Update() override {
    Probe::Update();
    // Destroy only marks the object here: the rest of this frame, with LateUpdate and the
    // end-of-frame routines, still runs before OnDisable and OnDestroy.
    if (++updates_ == 2) Engine::Instance().Destroy(GetSceneObject());
  }

 private:
  // Yielding nullptr resumes after the Update hooks of a following frame, and WaitForEndOfFrame
  // resumes after LateUpdate of the same frame. The last yield waits for a third frame, but the
  // object is destroyed at the end of the second, so its final note must not appear.
  Enumerator Steps() {
    Note("routine begins");
    co_yield nullptr;
    Note("routine after Update");
    co_yield WaitForEndOfFrame{};
    Note("routine at end of frame");
    co_yield nullptr;
    Note("routine next frame");
    co_yield WaitForEndOfFrame{};
    Note("routine at second end of frame");
    co_yield nullptr;
    Note("routine never resumes");
  }

  int updates_ = 0;
};

TEST_F(EngineTest, HooksRoutinesAndDestroyRunInFrameOrder) {
  journal.clear();
  engine().CreateSceneObject("A").AddComponent<FrameOrderProbe>(journal, "A");
  EXPECT_THAT(journal, ElementsAre("A:Awake", "A:routine begins", "A:OnEnable"));

  journal.clear();
  engine().Step(0.1);
  EXPECT_THAT(journal, ElementsAre("A:Start", "A:Update", "A:routine after Update", "A:LateUpdate",
                                   "A:routine at end of frame"));

  journal.clear();
  engine().Step(0.1);
  EXPECT_THAT(journal, ElementsAre("A:Update", "A:routine next frame", "A:LateUpdate",
                                   "A:routine at second end of frame", "A:OnDisable", "A:OnDestroy"));

  journal.clear();
  // A third frame proves that neither hooks nor the suspended routine survive the destruction.
  engine().Step(0.1);
  EXPECT_THAT(journal, IsEmpty());
  EXPECT_EQ(engine().SceneObjectCount(), 0u);
}

// Creates a new object with a probe during its first Update.
class Spawner : public Probe {
 public:
  using Probe::Probe;
  // Must be set before the first frame, because Update dereferences it without a check.
  Journal* journal = nullptr;

 protected:
  void Update() override {
    Probe::Update();
    if (!spawned_) Engine::Instance().CreateSceneObject("B").AddComponent<Probe>(*journal, "B");
    spawned_ = true;
  }

 private:
  bool spawned_ = false;
};

TEST_F(EngineTest, StartRunsOnceAndObjectsMadeDuringAFrameBeginNextFrame) {
  journal.clear();
  engine().CreateSceneObject("A").AddComponent<Spawner>(journal, "A")->journal = &journal;
  journal.clear();

  engine().Step(0.1);
  // B is created in the middle of the Update pass. It gets Awake and OnEnable at once, but neither
  // Start, Update nor LateUpdate in this frame.
  EXPECT_THAT(journal, ElementsAre("A:Start", "A:Update", "B:Awake", "B:OnEnable", "A:LateUpdate"));
  journal.clear();
  engine().Step(0.1);
  // Pending Start hooks run before the Update pass, so B:Start comes ahead of A:Update although A
  // is older.
  EXPECT_THAT(journal, ElementsAre("B:Start", "A:Update", "B:Update", "A:LateUpdate", "B:LateUpdate"));
  journal.clear();
  engine().Step(0.1);
  EXPECT_THAT(journal, ElementsAre("A:Update", "B:Update", "A:LateUpdate", "B:LateUpdate"));
}

TEST_F(EngineTest, EnabledFlagGatesStartUpdateAndPairsEnableWithDisable) {
  journal.clear();
  SceneObject& object = engine().CreateSceneObject("A");
  Probe* probe = object.AddComponent<Probe>(journal, "A");
  // AddComponent has already run Awake and OnEnable, so disabling now gives the matching
  // OnDisable, and the Step adds nothing, not even Start.
  probe->SetEnabled(false);
  engine().Step(0.1);
  EXPECT_THAT(journal, ElementsAre("A:Awake", "A:OnEnable", "A:OnDisable"));
  EXPECT_FALSE(probe->IsActiveAndEnabled());

  journal.clear();
  probe->SetEnabled(false);  // no change, no hook
  probe->SetEnabled(true);
  engine().Step(0.1);
  // The component is already enabled, so this adds no second OnEnable, and Start is not repeated
  // in the next frame.
  probe->SetEnabled(true);
  engine().Step(0.1);
  EXPECT_THAT(journal,
              ElementsAre("A:OnEnable", "A:Start", "A:Update", "A:LateUpdate", "A:Update", "A:LateUpdate"));
  EXPECT_TRUE(probe->IsActiveAndEnabled());
}

// Throws from the one hook it is told to.
class Thrower : public Component {
 public:
  explicit Thrower(std::string hook) : hook_(std::move(hook)) {}

 protected:
  void Awake() override { ThrowIf("Awake"); }
  void OnEnable() override { ThrowIf("OnEnable"); }
  void Start() override { ThrowIf("Start"); }
  void Update() override { ThrowIf("Update"); }
  void LateUpdate() override { ThrowIf("LateUpdate"); }

 private:
  // Each override passes its own name, so only the hook chosen in the constructor throws and the
  // others do nothing.
  void ThrowIf(const std::string& hook) {
    if (hook == hook_) throw std::runtime_error("boom in " + hook);
  }
  std::string hook_;
};

TEST_F(EngineTest, HookExceptionIsLoggedAndTheFrameGoesOn) {
  for (const std::string hook : {"Awake", "OnEnable", "Start", "Update", "LateUpdate"}) {
    SCOPED_TRACE(hook);
    engine().ResetForTests();
    journal.clear();
    SceneObject& bad = engine().CreateSceneObject("Bad");
    // The component is returned even if its Awake or OnEnable threw; a failing hook does not undo
    // the creation.
    ASSERT_NE(bad.AddComponent<Thrower>(hook), nullptr);
    // One probe shares the object with the failing component and another sits on a second object,
    // so the journal shows that neither neighbour loses a hook.
    bad.AddComponent<Probe>(journal, "Same");
    engine().CreateSceneObject("Other").AddComponent<Probe>(journal, "Other");
    engine().Step(0.1);

    // Builds the expected entry: the exception's text, then on a new line the hook, the full type
    // name and the object's name.
    std::string logged = "Exception: boom in ";
    logged.append(hook).append("\n").append(hook).append(
        " of kavrik::platform::(anonymous namespace)::Thrower on scene object \"Bad\"");
    EXPECT_THAT(ConsoleText(), HasSubstr(logged));
    EXPECT_THAT(journal, ElementsAre("Same:Awake", "Same:OnEnable", "Other:Awake", "Other:OnEnable",
                                     "Same:Start", "Other:Start", "Same:Update", "Other:Update",
                                     "Same:LateUpdate", "Other:LateUpdate"));
  }
}

class Killable : public Component {
 public:
  int calls = 0;

 protected:
  void Awake() override {
    RegisterMethod("SafeKill", [this] {
      ++calls;
      // Destroys the object that owns this component while its own method is running, so the
      // counter is raised first and nothing here may touch a member afterwards.
      Engine::Instance().DestroyImmediate(GetSceneObject());
    });
    RegisterMethod("Count", [this] { ++calls; });
  }
};

TEST_F(EngineTest, InvokeCallsANamedMethodOnceTheScaledDelayHasPassed) {
  SceneObject& object = engine().CreateSceneObject("Runner");
  Killable* killable = object.AddComponent<Killable>();
  // After SafeKill the killable pointer is dangling, so the test asks this handle whether the
  // object still lives.
  ObjectRef<SceneObject> handle(object);
  Time::Instance().SetTimeScale(0.5);

  killable->Invoke("Count", 0.25);  // 0.125 s scaled per frame: due in the second frame
  engine().Step(0.25);
  EXPECT_EQ(killable->calls, 0);
  // Scaled time goes from 0.125 to 0.25 in this frame, which just reaches the delay; an exact
  // match counts as due.
  engine().Step(0.25);
  EXPECT_EQ(killable->calls, 1);

  killable->Invoke("SafeKill", 0.0);  // waits for the next frame even without delay
  EXPECT_TRUE(handle.IsAlive());
  engine().Step(0.25);
  EXPECT_FALSE(handle.IsAlive());
}

TEST_F(EngineTest, InvokeOfAnUnknownMethodWarnsAndADestroyedTargetIsDropped) {
  Killable* first = engine().CreateSceneObject("First").AddComponent<Killable>();
  SceneObject& second = engine().CreateSceneObject("Second");
  Killable* doomed = second.AddComponent<Killable>();
  first->Invoke("Missing", 0.0);
  // The call is already pending when its object is destroyed below. It has to be dropped silently,
  // which is why the console text must not mention "Count".
  doomed->Invoke("Count", 0.0);
  engine().DestroyImmediate(second);
  engine().Step(0.1);
  EXPECT_THAT(ConsoleText(), HasSubstr("Warning: Invoke: no method \"Missing\" is registered on "));
  EXPECT_EQ(ConsoleText().find("Count"), std::string::npos);
}

TEST_F(EngineTest, StepRefusesBadDeltasAndNestedCalls) {
  // Neither a negative delta nor NaN may start a frame, so the frame count stays at 0.
  engine().Step(-1.0);
  engine().Step(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(Time::Instance().FrameCount(), 0u);

  class Nester : public Component {
   protected:
    // Calls Step from within a running frame. The inner call is refused with a message and the
    // outer frame carries on, so exactly one frame is counted.
    void Update() override { Engine::Instance().Step(0.1); }
  };
  engine().CreateSceneObject("Nester").AddComponent<Nester>();
  engine().Step(0.1);
  EXPECT_EQ(Time::Instance().FrameCount(), 1u);
  EXPECT_THAT(ConsoleText(), HasSubstr("Engine::Step refused: called from inside an engine callback"));
}

}  // namespace
}  // namespace kavrik::platform
