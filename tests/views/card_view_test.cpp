// The card and chip views as the pools hand them out: tap counting, side and alpha rules, the
// trump glow's timeline, reset after a bob, the face images' bounds and the chip's reset.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/tween/tween_values.h"
#include "platform/ui/event_data.h"
#include "views/cards/card_view.h"
#include "views/cards/card_view_pool.h"
#include "views/chips/chip_view.h"
#include "views_test_fixture.h"

namespace kavrik::views::testing {
namespace {

// Puts a pooled card view through pointer events, side and alpha writes, the glow, the bob and a
// reset, and checks what each leaves on the renderers, the transform and the listener. The fixture
// fills the card pool, takes one view and gives it card 12. This listener turns callbacks into an
// ordered list of names, so the tests can compare whole sequences of reports. Animation advances
// as a test steps frames, so the glow and bob checks depend on the frames run before them. The
// last test exercises the pools through their handlers.
class RecordingListener : public ICardEventListener {
 public:
  void OnCardViewClicked(CardView*) override { calls.push_back("Clicked"); }
  void OnBeginDrag(CardView*, platform::Vector3) override { calls.push_back("BeginDrag"); }
  void OnDrag(CardView*, platform::Vector3) override { calls.push_back("Drag"); }
  void OnEndDrag(CardView*, platform::Vector3) override { calls.push_back("EndDrag"); }
  void OnDoubleTap(CardView*) override { calls.push_back("DoubleTap"); }
  void OnDown(CardView*, platform::Vector3 world) override {
    calls.push_back("Down");
    lastWorld = world;
  }
  void OnUp(CardView*) override { calls.push_back("Up"); }
  void OnTouch(CardView*, platform::Vector3) override { calls.push_back("Touch"); }

  std::vector<std::string> calls;
  platform::Vector3 lastWorld;
};

class CardViewTest : public ViewsTest {
 protected:
  void SetUp() override {
    ViewsTest::SetUp();
    FillCardPool();
    card = CardViewPool::Instance().GetView(false);
    // A fatal failure in SetUp makes gtest skip the test body, so no test dereferences a null
    // card.
    ASSERT_NE(card, nullptr);
    card->SetCard(game::model::Card(12));
  }
  // Borrowed from the pool; the fixture never deletes it.
  CardView* card = nullptr;
};

TEST_F(CardViewTest, ClicksCountTowardsADoubleTapAndAThirdStartsOver) {
  RecordingListener listener;
  card->SetEventListener(&listener);
  platform::PointerEventData click;
  // At 72 pixels per world unit, (712 - 640) / 72 = 1.0, the x that lastWorld must show.
  click.position = {640.0f + 72.0f, 360.0f};  // one world unit right of the centre
  card->OnPointerClick(click);
  EXPECT_EQ(listener.calls, (std::vector<std::string>{"Clicked", "Down"}));
  EXPECT_NEAR(listener.lastWorld.x, 1.0f, 1e-4f);
  listener.calls.clear();
  card->OnPointerClick(click);
  // The second click reports DoubleTap in place of Down, so a listener gets one or the other after
  // Clicked.
  EXPECT_EQ(listener.calls, (std::vector<std::string>{"Clicked", "DoubleTap"}));
  listener.calls.clear();
  card->OnPointerClick(click);
  EXPECT_EQ(listener.calls, (std::vector<std::string>{"Clicked", "Down"})) << "the third click starts over";
  card->OnPointerDown(click);
  card->OnBeginDrag(click);
  card->OnDrag(click);
  card->OnEndDrag(click);
  // The list was not cleared after the third click, so its Clicked and Down are skipped here. A
  // pointer press reports Touch; Down comes from a click.
  EXPECT_EQ(std::vector<std::string>(listener.calls.begin() + 2, listener.calls.end()),
            (std::vector<std::string>{"Touch", "BeginDrag", "Drag", "EndDrag"}));
  card->RemoveEventListener();
  listener.calls.clear();
  card->OnPointerClick(click);
  card->OnPointerDown(click);
  EXPECT_TRUE(listener.calls.empty()) << "no listener, no reports";
}

TEST_F(CardViewTest, SideAlphaAndOrderWritesFollowTheirRules) {
  // The card is tilted by 30 degrees first to show that turning it over sets y to 180 and keeps
  // the z rotation.
  card->Transform().SetRotation(platform::Quaternion::Euler(0.0f, 0.0f, 30.0f));
  card->SetBack(true);
  const platform::Vector3 euler = platform::EulerAngles(card->Transform().Rotation());
  EXPECT_NEAR(euler.y, 180.0f, 1e-3f);
  EXPECT_NEAR(euler.z, 30.0f, 1e-3f);
  EXPECT_FALSE(card->ShadowRenderer()->Enabled());
  EXPECT_FLOAT_EQ(card->ShadowRenderer()->GetColor().a, CardView::kShadowAlpha);
  // 0.505 lies too near the current alpha to be written, while 0.6 below is far enough away to go
  // through.
  card->SetShadowAlpha(0.505f);
  EXPECT_FLOAT_EQ(card->ShadowRenderer()->GetColor().a, CardView::kShadowAlpha)
      << "within the tolerance: no write";
  card->SetShadowAlpha(0.6f);
  EXPECT_FLOAT_EQ(card->ShadowRenderer()->GetColor().a, 0.6f);
  card->SetSortingLayer(7);
  for (auto* renderer :
       {card->ShadowRenderer(), card->BackRenderer(), card->FrontRenderer(), card->GlowRenderer()})
    EXPECT_EQ(renderer->SortingOrder(), 7);
  card->ChangeCardViewLayer(CardView::AnimationSortingLayerName);
  EXPECT_EQ(card->FrontRenderer()->SortingLayerName(), "UI");
  card->SetGrayColor();
  EXPECT_FLOAT_EQ(card->BackRenderer()->GetColor().r, 0.5f);
  // The front renderer keeps the face of card 12 although the card lies on its back.
  EXPECT_EQ(card->FrontRenderer()->GetSprite()->Name(), "Card12");
}

TEST_F(CardViewTest, TheTrumpGlowLightsDimsAndLightsAgain) {
  card->StartTrumpCardAnimation(false);
  double elapsed = 0.0;
  // Times count from the start of the animation, and elapsed is shared between calls, so they must
  // be asked for in ascending order. The half step of 0.025 absorbs rounding in the sum:
  // glowAt(2.0) runs 40 frames of 0.05 s, and glowAt(2.5) runs ten more.
  const auto glowAt = [this, &elapsed](double seconds) {
    while (elapsed + 0.025 < seconds) {
      elapsed += 0.05;
      Frames(1, 0.05);
    }
    return card->GlowRenderer()->GetColor().a;
  };
  EXPECT_NEAR(glowAt(2.0), 0.0f, 1e-4f);
  EXPECT_NEAR(glowAt(2.5), 1.0f, 1e-4f);
  EXPECT_NEAR(glowAt(3.0), 1.0f, 1e-4f);
  EXPECT_NEAR(glowAt(3.5), 0.0f, 1e-4f);
  EXPECT_NEAR(glowAt(4.0), 1.0f, 1e-4f);
  EXPECT_NEAR(glowAt(6.0), 1.0f, 1e-4f) << "it stays lit";
  card->ResetTrumpCardAnimation();
  // Six more frames, 0.3 s after the reset, must bring the glow from full to nothing.
  EXPECT_NEAR(glowAt(6.3), 0.0f, 1e-4f);
}

TEST_F(CardViewTest, ResetStopsTheBobAndRestoresTheCard) {
  card->Transform().SetPosition({1.0f, 2.0f, 0.0f});
  card->PlayYoyoMoveAnimation();
  Frames(30);
  // After 30 frames the bob has lifted the card above its starting y of 2, so Reset meets a card
  // that has really moved.
  EXPECT_GT(card->Transform().LocalPosition().y, 2.0f);
  // Scale, layer and order are all moved off their resting values, so each check below proves that
  // Reset restored something.
  card->Transform().SetLocalScale({2.0f, 2.0f, 2.0f});
  card->ChangeCardViewLayer("Game");
  card->SetSortingLayer(12);
  card->Reset();  // what the pool does when it hands the card out again
  // A bob that survived Reset would move the card during these frames and break the exact position
  // check.
  Frames(60);
  EXPECT_FALSE(card->IsPlayingYoyoAnimation());
  EXPECT_EQ(card->Transform().Position(), (platform::Vector3{0.0f, 0.0f, 0.0f}));
  EXPECT_EQ(card->Transform().Rotation(), platform::Quaternion::Identity());
  EXPECT_EQ(card->LocalScale(), platform::Vector3::One());
  EXPECT_EQ(card->FrontRenderer()->SortingOrder(), CardView::SortingOrder);
  EXPECT_EQ(card->FrontRenderer()->SortingLayerName(), "Default");
}

TEST_F(CardViewTest, FaceImagesAreBoundedBothWays) {
  const auto holder = MakeCardSpriteHolder();
  // The valid ids are 0 to 51, so -1 and 52 sit just outside either end. A negative id gets the
  // same message as one that is too large.
  for (int id : {-1, 52, 1000}) {
    SCOPED_TRACE(id);
    try {
      holder->GetCardSprite(id);
      ADD_FAILURE() << "no error";
    } catch (const std::out_of_range& error) {
      EXPECT_STREQ(error.what(), "id > sprites.Count");
    }
  }
  EXPECT_EQ(holder->GetCardSprite(51)->Name(), "Card51");
  // A holder built without images has no back sprite, and asking for it must throw instead of
  // returning null.
  CardSpriteHolder empty;
  try {
    empty.GetBackCardSprite();
    ADD_FAILURE() << "no error";
  } catch (const std::logic_error& error) {
    EXPECT_STREQ(error.what(), "Card Back Sprite is null!");
  }
}

TEST_F(ViewsTest, ThePoolsHandOutResetChipsAndFreshHolders) {
  auto task = game::model::ChipViewPoolHandler::Instance()->InitializePool();
  // The pool fills asynchronously, so the task needs frames before it can be checked.
  Frames(3);
  ASSERT_TRUE(task.IsCompletedSuccessfully());
  ASSERT_NE(ChipViewPool::Instance().Holder(), nullptr);
  EXPECT_EQ(ChipViewPool::Instance().Holder()->Name(), "[ChipViewPool] - 0");
  ChipView* chip = ChipViewPool::Instance().GetView(false);
  ASSERT_NE(chip, nullptr);
  chip->SetSortingLayer("UI", 30);
  chip->SpriteRenderer()->SetColor({0.1f, 0.2f, 0.3f, 1.0f});
  chip->Transform().SetLocalScale({3.0f, 3.0f, 3.0f});
  chip->Clear();
  EXPECT_FALSE(chip->GetAnimator()->Enabled());
  chip->Reset();
  // A chip rests at a scale of 1.5, unlike a card, which Reset returns to 1.
  EXPECT_EQ(chip->LocalScale(), (platform::Vector3{1.5f, 1.5f, 1.5f}));
  EXPECT_EQ(chip->SpriteRenderer()->GetColor(), platform::Color::White());
  EXPECT_EQ(chip->SpriteRenderer()->SortingLayerName(), "Game");
  EXPECT_EQ(chip->SpriteRenderer()->SortingOrder(), -1);
  FillCardPool();
  // Releasing and filling again must make a new holder, which the number 1 in its name shows.
  game::model::CardViewPoolHandler::Instance()->Release();
  FillCardPool();
  EXPECT_EQ(CardViewPool::Instance().Holder()->Name(), "[CardViewPool] - 1");
}

}  // namespace
}  // namespace kavrik::views::testing
