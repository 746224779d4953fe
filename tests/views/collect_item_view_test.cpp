// The pooled reward item: its sprite above its trails above its particles on one sorting layer,
// the effects of the item's own type, and the clean state it is given back to the pool in.
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/sorting_layers.h"
#include "views/items/collect_item_view.h"
#include "views/view_assets.h"
#include "views_test_fixture.h"

namespace kavrik::views::testing {
namespace {

// Builds a reward item directly on a scene object and checks how its sprite, trails and particles
// are ordered, lit by item type and reset. The fixture collects the effects of the two child
// objects by index, and the tests rely on that order: trail 0 belongs to chips and trail 1 to
// tickets. One sorting order given to the view spreads to its renderers, one step lower for trails
// and two for particles.
class CollectItemViewTest : public ViewsTest {
 protected:
  void SetUp() override {
    ViewsTest::SetUp();
    root_ = &platform::Engine::Instance().CreateSceneObject("RewardItem");
    // Building puts the view component on the root, so the view can be fetched only after this
    // call.
    BuildCollectItemView(*root_);
    view_ = root_->GetComponent<CollectItemView>();
    ASSERT_NE(view_, nullptr);
    view_->Initialize();
    // The loop below indexes children 0 and 1, so the count is settled first.
    ASSERT_EQ(root_->GetTransform().ChildCount(), 2U);
    for (std::size_t i = 0; i < 2; ++i) {
      platform::SceneObject& effect = root_->GetTransform().GetChild(i)->GetSceneObject();
      particles_.push_back(effect.GetComponent<platform::ParticleSystem>());
      trails_.push_back(effect.GetComponent<platform::TrailRenderer>());
    }
  }
  // Renderers are compared by layer id, so the name is looked up first.
  static int Layer(const char* name) { return platform::SortingLayers::Instance().NameToId(name); }

  platform::SceneObject* root_ = nullptr;
  CollectItemView* view_ = nullptr;
  std::vector<platform::ParticleSystem*> particles_;
  std::vector<platform::TrailRenderer*> trails_;
};

TEST_F(CollectItemViewTest, SortingPutsTheSpriteAboveItsTrailsAboveItsParticles) {
  view_->SetSortingLayer("UI", 50);
  EXPECT_EQ(view_->SpriteRenderer()->SortingOrder(), 50);
  EXPECT_EQ(view_->SpriteRenderer()->SortingLayerId(), Layer("UI"));
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(trails_[i]->SortingOrder(), 49);
    EXPECT_EQ(particles_[i]->SortingOrder(), 48);
    EXPECT_EQ(trails_[i]->SortingLayerId(), Layer("UI"));
    EXPECT_EQ(particles_[i]->SortingLayerId(), Layer("UI"));
  }
}

TEST_F(CollectItemViewTest, ATicketLightsOnlyItsOwnTrailAndKeepsNoFramesToStop) {
  ASSERT_TRUE(view_->SetSprite(ItemType::Tickets));
  view_->PlayParticle();
  EXPECT_FALSE(trails_[0]->Enabled());
  EXPECT_TRUE(trails_[1]->Enabled());
  // The animator is switched on by hand, so that StopAnimation would visibly turn it off if it
  // acted on a ticket.
  view_->SpriteSequenceAnimator()->SetEnabled(true);
  view_->StopAnimation();
  EXPECT_TRUE(view_->SpriteSequenceAnimator()->Enabled()) << "only a chip's frames stop";

  // The same view changes type here, so the ticket's trail, still lit, must go out as the chip's
  // lights up.
  ASSERT_TRUE(view_->SetSprite(ItemType::Chips));
  view_->PlayParticle();
  EXPECT_TRUE(trails_[0]->Enabled());
  EXPECT_FALSE(trails_[1]->Enabled());
  view_->StopAnimation();
  EXPECT_FALSE(view_->SpriteSequenceAnimator()->Enabled());
  // Unlike PlayParticle, this leaves both trails off, whatever type was set last.
  view_->ResetEffects();
  EXPECT_FALSE(trails_[0]->Enabled());
  EXPECT_FALSE(trails_[1]->Enabled());
}

TEST_F(CollectItemViewTest, ResetLeavesATransparentItemAtTheOriginOnTheDefaultLayer) {
  platform::Transform& transform = view_->Transform();
  transform.SetPosition({30.0f, -4.0f, 2.0f});
  transform.SetLocalScale({10.0f, 10.0f, 10.0f});
  view_->SpriteRenderer()->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
  view_->SetSortingLayer("Game", 50);
  view_->Reset();
  EXPECT_EQ(transform.Position(), platform::Vector3::Zero());
  EXPECT_EQ(transform.LocalScale(), platform::Vector3::One());
  // With zero alpha, a reset item stays invisible until its colour is set again.
  EXPECT_FLOAT_EQ(view_->SpriteRenderer()->GetColor().a, 0.0f);
  // The item rests on "UI" at order -1, having been moved to "Game" above; its trails follow at -2
  // and its particles at -3.
  EXPECT_EQ(view_->SpriteRenderer()->SortingLayerId(), Layer("UI"));
  EXPECT_EQ(view_->SpriteRenderer()->SortingOrder(), -1);
  EXPECT_EQ(trails_[0]->SortingOrder(), -2);
  EXPECT_EQ(particles_[1]->SortingOrder(), -3);
}

}  // namespace
}  // namespace kavrik::views::testing
