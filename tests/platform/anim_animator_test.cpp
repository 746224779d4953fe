// The animator on the headless engine: states started by triggers, bools and Play, clip cues
// delivered to the object's registered methods on the frame that reaches them, speed and enable.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine_test_fixture.h"
#include "platform/anim/animator.h"
#include "platform/engine/engine_time.h"

namespace kavrik::platform {
namespace {

// At this step a cue at t seconds is due on frame t * 60 of its clip, for example 0.5 on frame 30.
constexpr double kFrame = 1.0 / 60.0;

// Records which cue arrived on which frame.
class CueProbe : public Component {
 public:
  explicit CueProbe(std::vector<std::string>& cues) : cues_(cues) {}
  void Listen(const std::string& method) {
    // The cue's name and the frame number are joined when the cue arrives, so a cue seen on frame
    // 30 is stored as "OnOpened@30". The tests compare these strings whole or by their prefix.
    RegisterMethod(method, [this, method] {
      cues_.push_back(method + "@" + std::to_string(Time::Instance().FrameCount()));
    });
  }

 private:
  // Belongs to the fixture; it has to outlive any call to the registered methods.
  std::vector<std::string>& cues_;
};

// Builds two layers. In Base, Idle waits for the Open trigger, Open moves on to Closed when its
// clip ends, and Claim is reached through Play. Glow loops by itself. Clip lengths and cue times
// are in seconds: Open lasts 0.5 and has its cue at 0.5, the very end.
std::shared_ptr<AnimatorController> PanelController() {
  auto controller = std::make_shared<AnimatorController>();
  AnimatorState idle{
      "Idle", {1.0, true, {}}, {{"Open", {{AnimatorCondition::Kind::Trigger, "Open"}}, false}}};
  // No conditions, and true for exit time: the move to Closed waits for the end of the clip, so
  // the cue at that end is still delivered first.
  AnimatorState open{"Open", {0.5, false, {{0.5, "OnOpened"}}}, {{"Closed", {}, true}}};
  AnimatorState closed{"Closed", {0.2, false, {{0.0, "OnClosedStart"}}}, {}};
  AnimatorState claim{"Claim", {1.0, false, {{0.1, "Early"}, {0.2, "Late"}}}, {}};
  AnimatorState shown{"Shown", {1.0, true, {}}, {}};
  // The last list belongs to the layer, not to a state: Shown is entered from whatever state is
  // current once Visible is true.
  controller->layers.push_back({"Base",
                                "Idle",
                                {idle, open, closed, claim, shown},
                                {{"Shown", {{AnimatorCondition::Kind::IfTrue, "Visible"}}, false}}});
  controller->layers.push_back({"Glow", "Dim", {{"Dim", {1.0, true, {{0.25, "Pulse"}}}, {}}}, {}});
  controller->triggers = {"Open"};
  controller->bools = {{"Visible", false}};
  return controller;
}

class AnimatorTest : public EngineTest {
 protected:
  // The probe sits on the same object as the animator, because cues are delivered to methods
  // registered on that object. The base SetUp runs first, since engine() is used right after it.
  void SetUp() override {
    EngineTest::SetUp();
    SceneObject& object = engine().CreateSceneObject("Panel");
    probe = object.AddComponent<CueProbe>(cues);
    for (const char* cue : {"OnOpened", "OnClosedStart", "Early", "Late", "Pulse"}) probe->Listen(cue);
    animator = object.AddComponent<Animator>();
    animator->SetController(PanelController());
  }
  void Frames(int count) { Steps(count, kFrame); }

  std::vector<std::string> cues;
  CueProbe* probe = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, TriggerOpensAndTheEndCueFiresOnceOnTheFrameThatReachesIt) {
  animator->SetTrigger("Open");
  Frames(29);
  EXPECT_TRUE(std::find(cues.begin(), cues.end(), "OnOpened@30") == cues.end());
  // Makes 60 frames in all. Open ends on frame 30, Closed starts on 31 and its 0.2 seconds run out
  // about 12 frames later; with no transition of its own it stays current.
  Frames(31);
  std::vector<std::string> opened;
  for (const auto& cue : cues)
    if (cue.rfind("OnOpened", 0) == 0) opened.push_back(cue);
  EXPECT_EQ(opened, std::vector<std::string>{"OnOpened@30"});
  EXPECT_FALSE(animator->IsTriggerSet("Open")) << "the transition consumes its trigger";
  EXPECT_EQ(animator->CurrentStateName(), "Closed") << "the exit-time transition follows the clip's end";
  EXPECT_NE(std::find(cues.begin(), cues.end(), "OnClosedStart@31"), cues.end())
      << "a cue at 0 fires on entry";
}

TEST_F(AnimatorTest, PlayFromANormalisedTimeSkipsEarlierCues) {
  // Claim lasts one second, so normalised time equals seconds here. The start lies past Early at
  // 0.1 and short of Late at 0.2; after three frames the time is 0.198, so Late is due on the
  // fourth and not before.
  animator->Play("Claim", 0, 0.148f);
  EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.148f);
  Frames(4);  // 0.148 + 4/60 = 0.2147
  std::vector<std::string> base;
  // Keeps the Glow layer's cues out of the comparison, which is about layer 0.
  for (const auto& cue : cues)
    if (cue.rfind("Pulse", 0) != 0) base.push_back(cue);
  EXPECT_EQ(base, std::vector<std::string>{"Late@4"});
}

TEST_F(AnimatorTest, SpeedZeroHoldsAndADisabledAnimatorCallsNothing) {
  struct Case {
    const char* name;
    bool disable;
  };
  for (const Case& c : {Case{"speed 0", false}, Case{"disabled", true}}) {
    SCOPED_TRACE(c.name);
    cues.clear();
    // Both rounds use one animator, and the Open trigger has an effect just in Idle, so each round
    // has to start over from there.
    animator->Rebind();
    animator->SetTrigger("Open");
    // One frame takes the transition into Open. Left running, the clip would reach OnOpened after
    // half a second, well within the 120 frames that follow.
    Frames(1);
    if (c.disable) {
      animator->SetEnabled(false);
    } else {
      animator->SetSpeed(0.0f);
    }
    const float held = animator->NormalizedTime();
    Frames(120);
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), held);
    EXPECT_EQ(std::count_if(cues.begin(), cues.end(),
                            [](const std::string& s) { return s.rfind("OnOpened", 0) == 0; }),
              0);
    // Undoes whichever of the two holds this round used, so the next round starts at normal speed
    // and enabled.
    animator->SetSpeed(1.0f);
    animator->SetEnabled(true);
  }
}

TEST_F(AnimatorTest, LayersRunApartAndBoolsAndUnknownNamesBehave) {
  // The index is the order in which the layers were pushed, Base 0 and Glow 1; an unknown name
  // gives -1.
  EXPECT_EQ(animator->GetLayerIndex("Glow"), 1);
  EXPECT_EQ(animator->GetLayerIndex("Nope"), -1);
  Frames(60);  // the glow layer loops once a second with a cue at 0.25
  EXPECT_EQ(std::count(cues.begin(), cues.end(), "Pulse@15"), 1);
  animator->SetBool("Visible", true);
  Frames(1);
  EXPECT_EQ(animator->CurrentStateName(0), "Shown");
  // Unknown state and trigger names are reported on the console and leave the current state as it
  // was; nothing is thrown.
  animator->Play("Missing", "Base");
  animator->SetTrigger("Missing");
  EXPECT_EQ(animator->CurrentStateName(0), "Shown");
  EXPECT_NE(ConsoleText().find("no state \"Missing\""), std::string::npos);
  EXPECT_NE(ConsoleText().find("no trigger \"Missing\""), std::string::npos);
}

}  // namespace
}  // namespace kavrik::platform
