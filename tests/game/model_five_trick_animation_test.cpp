// The five-trick counter flight: the counter leaves its HUD above the table, the particle plays
// at half a second, and at the flight's end the completion runs and the counter is back, hidden.
#include <gtest/gtest.h>

#include <cmath>

#include "game/model/five_trick_animation.h"
#include "platform/assets/prefab.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace kavrik::game::model {
namespace {

using platform::Engine;
using platform::SceneObject;

// Plays the counter's flight on a small scene in fixed frames of 0.02 s and looks at it between
// them. The fixture builds a table with a HUD, a counter and the counter's background, and Play
// sends that background to (300, 400). The tests then follow its parent, position and visibility,
// along with the particle's plays and the completions, through a full flight, a killed one and one
// without a counter.
class CountingParticle final : public IParticleEffect {
 public:
  void Play() override { ++plays; }
  int plays = 0;
};

class FiveTrickAnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Instance().ResetForTests();
    table_ = &Engine::Instance().CreateSceneObject("Table");
    table_->AddComponent<platform::Canvas>();  // the screen's root canvas
    hud_ = &platform::CreateChild(*table_, "Hud");
    counter_ = &platform::CreateChild(*hud_, "Counter");
    bgObject_ = &platform::CreateChild(*counter_, "CounterBg");
    // The background has a canvas of its own, and it is this canvas whose sorting order the flight
    // raises to 20.
    bgObject_->AddComponent<platform::Canvas>();
    bg_ = bgObject_->AddComponent<platform::Image>();
    text_ = platform::CreateChild(*bgObject_, "Text").AddComponent<platform::Image>();
    counter_->GetTransform().SetPosition({10, 20, 0});
    bgObject_->SetActive(false);
    Run(0.02);  // the root canvas lays the table out
    // Read after the layout frame, as a position taken earlier might not be the one the counter
    // comes back to.
    start_ = bgObject_->GetTransform().Position();
  }
  void TearDown() override {
    // Stops the animations while the scene objects they move still exist; the engine reset comes
    // after.
    controller_.KillAnimations();
    Engine::Instance().ResetForTests();
  }
  void Run(double seconds) {
    // Counts down in whole frames, so Run(0.4) makes 20 steps. The small threshold keeps a
    // rounding remainder from adding one more.
    for (double left = seconds; left > 1e-9; left -= 0.02) Engine::Instance().Step(0.02);
  }
  void Play() {
    controller_.PlayAnimation(FiveTrickAnimationData(bg_, text_, &particle_), 300, 400, 0,
                              [this] { ++completions_; });
  }

  SceneObject* table_ = nullptr;
  SceneObject* hud_ = nullptr;
  SceneObject* counter_ = nullptr;
  SceneObject* bgObject_ = nullptr;
  platform::Image* bg_ = nullptr;
  platform::Image* text_ = nullptr;
  CountingParticle particle_;
  FiveTrickAnimationController controller_;
  int completions_ = 0;
  platform::Vector3 start_;
};

TEST_F(FiveTrickAnimationTest, TheCounterFliesAboveTheTableAndComesBackHidden) {
  Play();
  // No frame has run yet: the move to the table, the showing and the sorting order happen inside
  // PlayAnimation.
  EXPECT_EQ(bgObject_->GetTransform().Parent(), &table_->GetTransform());
  EXPECT_TRUE(bgObject_->ActiveSelf());
  EXPECT_EQ(bgObject_->GetComponent<platform::Canvas>()->SortingOrder(), 20);
  Run(0.4);
  EXPECT_EQ(particle_.plays, 0);
  // Brings the time to 0.6 s, so the particle must have played between 0.4 s and here.
  Run(0.2);
  EXPECT_EQ(particle_.plays, 1);
  Run(0.6);  // 1.2 s: still flying
  EXPECT_EQ(completions_, 0);
  EXPECT_NEAR(bgObject_->GetTransform().Position().x, 300.0f, 5.0f);
  EXPECT_NEAR(bgObject_->GetTransform().Position().y, 400.0f, 40.0f);
  // At 1.5 s in all the flight is over, which places its end after 1.2 s.
  Run(0.3);
  EXPECT_EQ(completions_, 1);
  EXPECT_FALSE(bgObject_->ActiveSelf());
  EXPECT_EQ(bgObject_->GetTransform().Parent(), &counter_->GetTransform());
  EXPECT_FLOAT_EQ(bgObject_->GetTransform().Position().x, start_.x);
  EXPECT_FLOAT_EQ(bgObject_->GetTransform().Position().y, start_.y);
}

TEST_F(FiveTrickAnimationTest, KilledAnimationsLeaveTheCounterWhereItIsWithoutCompleting) {
  Play();
  Run(0.9);
  controller_.KillAnimations();
  const float x = bgObject_->GetTransform().Position().x;
  // Reaches 2.4 s in all, well past the 1.5 s by which an undisturbed flight has completed.
  Run(1.5);
  EXPECT_EQ(completions_, 0);
  EXPECT_EQ(bgObject_->GetTransform().Parent(), &table_->GetTransform());
  EXPECT_FLOAT_EQ(bgObject_->GetTransform().Position().x, x);
  // Together these two checks prove that the kill came in mid-flight; at either end the unchanged
  // x would prove nothing.
  EXPECT_GT(std::abs(x - start_.x), 1.0f);  // it had started to fly
  EXPECT_GT(std::abs(x - 300.0f), 1.0f);    // and had not arrived
}

TEST_F(FiveTrickAnimationTest, WithoutACounterTheCompletionRunsAtOnce) {
  controller_.PlayAnimation(FiveTrickAnimationData(nullptr, text_, &particle_), 1, 2, 3,
                            [this] { ++completions_; });
  EXPECT_EQ(completions_, 1);
  // Long enough for the particle to have played in a normal flight, so a count of zero shows that
  // none was started.
  Run(1.0);
  EXPECT_EQ(particle_.plays, 0);
}

}  // namespace
}  // namespace kavrik::game::model
