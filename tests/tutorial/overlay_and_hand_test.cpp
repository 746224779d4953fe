// The tutorial overlay over the real hand skin, its decision panels and the lifting of elements
// above its dark layer (checked in the renderer's drawing order), and the pointing hand's motions
// as the tweens step with the frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/draw_list.h"
#include "platform/ui/sorting_group.h"
#include "tests/tutorial/tutorial_views_fixture.h"
#include "tutorial/views/tutorial_ui_view.h"
#include "tutorial/views/tutorial_utils.h"
#include "views/cards/card_view.h"
#include "views/seats/hand_view.h"
#include "views/seats/player_deck_skin_view.h"
#include "views/seats/player_deck_view.h"

namespace kavrik::tutorial::views::testing {
namespace {

using app::testing::LogLevel;
using app::views::UiViewOperation;
using platform::Vector3;

// Checks the tutorial overlay and the pointing hand as time is stepped by hand. OverlayTest gives
// the overlay a real hand skin, from whose info bar the panels take their places, and judges
// lifting both by the canvases' sorting settings and by the order in which the renderer would
// draw. HandTest sets a path or a place first, starts it with Show, and samples the position after
// some frames. Positions are compared axis by axis within 0.001, because computed and tweened
// floats rarely match exactly.
bool Near(Vector3 a, Vector3 b) {
  return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f && std::abs(a.z - b.z) < 1e-3f;
}

class OverlayTest : public TutorialViewsTest {
 protected:
  void SetUp() override {
    TutorialViewsTest::SetUp();
    overlay = LoadUi<IBasicTutorialUiView, TutorialUiView>(UiViewOperation::CreateBasicTutorialUiView);
    skin = kavrik::views::testing::LoadView<kavrik::views::PlayerDeckSkinView>(
        app::views::ObjectName::PlayerDeckSkinView, &Frames);
    ASSERT_NE(overlay, nullptr);
    ASSERT_NE(skin, nullptr);
    // Set away from the origin, so that a place taken from the info bar can be told from one left
    // at zero.
    skin->GetSceneObject().GetTransform().SetPosition({0.5f, -3.0f, 0.0f});
    // The panels are put in use and set up with the controller (none here).
    overlay->SetTutorialController(nullptr);
  }
  void TearDown() override {
    // The overlay goes first because it may still hold a pointer to the skin that does not own it.
    if (overlay != nullptr) overlay->Release();
    if (skin != nullptr) skin->Clear();
    Frames(1);
    TutorialViewsTest::TearDown();
  }
  // The index of `object`'s item in the drawing order, or -1.
  static int DrawIndex(const platform::SceneObject& object) {
    // Collected anew at each call, so an index holds only until the sorting or the active objects
    // change; compare indexes taken with nothing changed in between.
    const auto items = platform::DrawList::Collect(platform::DrawList::Purpose::Render);
    const auto found = std::find_if(items.begin(), items.end(), [&object](const platform::DrawItem& item) {
      return item.object == &object;
    });
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
  }

  TutorialUiView* overlay = nullptr;
  kavrik::views::PlayerDeckSkinView* skin = nullptr;
};

TEST_F(OverlayTest, TheButtonsOfThePanelsLieBesideTheInfoBar) {
  // With no info bar to measure from, the overlay answers with this far-off place instead of
  // failing.
  EXPECT_TRUE(Near(overlay->OnShowStand(false, false), {9999.0f, 9999.0f, 9999.0f})) << "no skin view yet";
  EXPECT_TRUE(Near(overlay->OnShowDiscard(false, false), {9999.0f, 9999.0f, 9999.0f}));
  // The deleter does nothing: the pointer only lends the skin to the overlay, and dropping the
  // last reference must not delete a view that the fixture still clears.
  overlay->SetPlayerDeckSkinView(std::shared_ptr<game::tables::IPlayerDeckSkinView>(skin, [](auto*) {}));
  const Vector3 infoBar = skin->GetInfoBarWorldPosition();
  const Vector3 margin{1.2f, 0.0f, 0.0f};
  // Stand lies 1.2 units to the left, Discard and Check or Fold 1.2 to the right. An info bar at x
  // = 0.5 would put them at -0.7 and 1.7.
  EXPECT_TRUE(Near(overlay->OnShowStand(false, false), infoBar - margin));
  EXPECT_TRUE(Near(overlay->OnShowDiscard(false, false), infoBar + margin));
  EXPECT_TRUE(Near(overlay->OnShowCheckOrFold(false, false), infoBar + margin));
}

TEST_F(OverlayTest, ALiftedButtonDrawsAboveTheDarkLayerUntilItIsReset) {
  overlay->SetPlayerDeckSkinView(std::shared_ptr<game::tables::IPlayerDeckSkinView>(skin, [](auto*) {}));
  overlay->OnShowDarkLayer();
  overlay->OnShowDiscard(true, true);
  Run(0.5);
  BasicTutorialDiscardCardsUiView& panel = *overlay->discardCardsUiView;
  ASSERT_TRUE(panel.GetSceneObject().ActiveSelf());
  platform::SceneObject& dark = *overlay->goDarkLayer;
  platform::SceneObject& discard = panel.btnRight->GetSceneObject();
  platform::SceneObject& stand = panel.btnLeft->GetSceneObject();
  EXPECT_TRUE(panel.canvasGoDiscardButton->OverrideSorting());
  EXPECT_EQ(panel.canvasGoDiscardButton->SortingOrder(), kLiftedButtonOrder);
  // The three constants form one order, so a change to any of them has to keep the lifted button
  // strictly between the other two.
  EXPECT_GT(kLiftedButtonOrder, kavrik::views::CardView::SortingOrder) << "above the hand's lifted cards";
  EXPECT_LT(kLiftedButtonOrder, kavrik::views::PlayerDeckView::kDragSortingOrder) << "below a dragged card";
  EXPECT_EQ(panel.canvasGoDiscardButton->SortingLayerName(), "Tutorial");
  // An absent dark layer would give -1, and any drawn button would then pass as lifted above it.
  ASSERT_GE(DrawIndex(dark), 0);
  EXPECT_GT(DrawIndex(discard), DrawIndex(dark)) << "lifted";
  // Only the Discard button's own canvas overrides the sorting, so its neighbour in the same panel
  // stays covered.
  EXPECT_LT(DrawIndex(stand), DrawIndex(dark)) << "the panel itself stays under the dark layer";

  // Hiding happens in two stages: the button loses its lift inside this call, while the panel
  // stays active until the hide animation has run.
  overlay->OnHideDiscard();
  EXPECT_FALSE(panel.canvasGoDiscardButton->OverrideSorting());
  EXPECT_LT(DrawIndex(discard), DrawIndex(dark)) << "back with its panel";
  Run(0.5);
  EXPECT_FALSE(panel.GetSceneObject().ActiveSelf()) << "off at the end of the hide";
}

TEST_F(OverlayTest, TheStandAndCheckButtonsAndTheTooltip) {
  BasicTutorialDiscardCardsUiView& panel = *overlay->discardCardsUiView;
  // Switched off beforehand, so the later check proves that HighLightDiscardButton itself turns it
  // on.
  panel.btnRight->SetInteractable(false);
  // No skin view was given in this test, so lifting must work even when the panel's place is
  // unknown. Only Stand is lifted, not Discard.
  overlay->OnShowStand(true, true);
  EXPECT_TRUE(panel.canvasGoStandButton->OverrideSorting());
  EXPECT_FALSE(panel.canvasGoDiscardButton->OverrideSorting());
  panel.HighLightDiscardButton();
  EXPECT_TRUE(panel.btnRight->Interactable()) << "lifting Discard makes it answer";
  EXPECT_TRUE(panel.canvasGoStandOrSelect->OverrideSorting());
  overlay->ShowStandOrDiscardTooltip(true);
  EXPECT_TRUE(panel.goStandOrSelect->ActiveSelf());
  overlay->ShowStandOrDiscardTooltip(false);
  EXPECT_FALSE(panel.goStandOrSelect->ActiveSelf());
  overlay->SetEnableStandButton(false);
  EXPECT_FALSE(panel.btnLeft->ButtonEnabled());
  overlay->SetEnableDiscardButton(true);
  EXPECT_TRUE(panel.btnRight->ButtonEnabled());

  overlay->OnShowCheckOrFold(true, true);
  EXPECT_TRUE(overlay->checkOrFoldUiView->GetSceneObject().ActiveSelf());
  EXPECT_EQ(overlay->checkOrFoldUiView->canvasGoCheckButton->SortingOrder(), kLiftedButtonOrder);
  overlay->OnHideCheckOrFold();
  EXPECT_FALSE(overlay->checkOrFoldUiView->canvasGoCheckButton->OverrideSorting());
  Run(0.5);
  EXPECT_FALSE(overlay->checkOrFoldUiView->GetSceneObject().ActiveSelf());
}

TEST_F(OverlayTest, TheDarkLayerTheExitButtonAndThePageNumber) {
  EXPECT_FALSE(overlay->goDarkLayer->ActiveSelf());
  overlay->OnShowDarkLayer();
  EXPECT_TRUE(overlay->goDarkLayer->ActiveSelf());
  overlay->OnHideDarkLayer();
  EXPECT_FALSE(overlay->goDarkLayer->ActiveSelf());
  overlay->ShowExitButton();
  EXPECT_TRUE(overlay->goButtonExit->ActiveSelf());
  overlay->HideExitButton();
  EXPECT_FALSE(overlay->goButtonExit->ActiveSelf());
  // SetUp passed a null controller, and the overlay has to take this call without one: the number
  // is dropped and the label stays off.
  overlay->SetPageNumber("12");
  EXPECT_EQ(overlay->txtPageNumber->Text(), "") << "no controller shows page numbers";
  EXPECT_FALSE(overlay->txtPageNumber->GetSceneObject().ActiveSelf());
}

TEST_F(OverlayTest, TheVariantOverlayUsesItsOwnStandOrDiscardPanel) {
  auto* variant =
      LoadUi<IBasicTutorialUiView, VariantTutorialUiView>(UiViewOperation::CreateVariantTutorialUiView);
  ASSERT_NE(variant, nullptr);
  ASSERT_NE(variant->variantBasicTutorialDiscardCardsUiView, nullptr);
  // The variant leaves the basic field null and fills its own, so code that serves both overlays
  // has to ask DiscardCardsUiView() and not read the field.
  EXPECT_EQ(variant->discardCardsUiView, nullptr);
  variant->SetTutorialController(nullptr);
  EXPECT_EQ(variant->DiscardCardsUiView(),
            static_cast<IBasicTutorialDiscardCardsUiView*>(variant->variantBasicTutorialDiscardCardsUiView));
  // Loaded by this test alone; TearDown knows only `overlay`, so the variant is released here.
  variant->Release();
}

TEST_F(OverlayTest, TheHighlightHelpersRefuseMissingElements) {
  struct Case {
    const char* name;
    void (*call)();
    const char* error;
  };
  const Case cases[] = {
      {"lift no canvas",
       [] { TutorialUtils::HighLightUiElement(static_cast<platform::Canvas*>(nullptr), 2, "Tutorial"); },
       "[TutorialUtils]::HighLightUiElement: Canvas is null."},
      {"lift no group",
       [] {
         TutorialUtils::HighLightUiElement(static_cast<platform::SortingGroup*>(nullptr), 2, "Tutorial");
       },
       "[TutorialUtils]::HighLightUiElement: SortingGroup is null."},
      {"reset no group",
       [] { TutorialUtils::ResetHighLightUiElement(static_cast<platform::SortingGroup*>(nullptr)); },
       "[TutorialUtils]::ResetHighLightUiElement: SortingGroup is null."},
      {"reset no canvas",
       [] { TutorialUtils::ResetHighLightUiElement(static_cast<platform::Canvas*>(nullptr)); },
       "[TutorialUtils]::ResetHighLightUiElement: Canvas is null."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.call();
    // The four messages differ in method or element, so an entry logged by an earlier case cannot
    // satisfy a later one.
    EXPECT_TRUE(log_->Has(LogLevel::Error, c.error));
  }
}

class HandTest : public TutorialViewsTest {
 protected:
  void SetUp() override {
    TutorialViewsTest::SetUp();
    hand = kavrik::views::testing::LoadView<kavrik::views::HandView>(app::views::ObjectName::Hand, &Frames);
    ASSERT_NE(hand, nullptr);
  }
  void TearDown() override {
    if (hand != nullptr) hand->Clear();
    Frames(1);
    TutorialViewsTest::TearDown();
  }
  // Reads the object's own transform, so a motion is judged by where the hand really is and not by
  // how its tween was set up.
  Vector3 At() const { return hand->GetSceneObject().GetTransform().Position(); }

  kavrik::views::HandView* hand = nullptr;
};

TEST_F(HandTest, OverAButtonTheHandBobsBetweenTwoAndOneUnitsAbove) {
  const Vector3 button{1.5f, -2.0f, 0.0f};
  // For the button at (1.5, -2) the hand starts at about (1.17, 0) and comes down to (1.17, -1), a
  // third of a unit to the left throughout.
  const Vector3 base = button + Vector3{-1.0f / 3.0f, 2.0f, 0.0f};
  const Vector3 target = button + Vector3{-1.0f / 3.0f, 1.0f, 0.0f};
  EXPECT_FALSE(hand->GetSceneObject().ActiveSelf()) << "it starts hidden";
  // Start and end are the same point; the whole travel comes from the margins of 2 and 1 units.
  // One leg takes 1.5 s, and Yoyo plays the next one backwards, so the hand is back at `base`
  // after 3 s.
  hand->SetDragPositionWithBtnMargin(button, button, 145.0f, 1.5f, platform::LoopType::Yoyo);
  EXPECT_TRUE(Near(At(), base));
  Run(0.5);
  EXPECT_TRUE(Near(At(), base)) << "the motion waits for Show";
  hand->Show(game::tables::HandAnimType::None);
  Run(1.5, 0.01);
  EXPECT_TRUE(Near(At(), target));
  Run(1.5, 0.01);
  EXPECT_TRUE(Near(At(), base)) << "and back";
  // Comparing the turned up vector avoids the two signs of a quaternion. At 145 degrees it is
  // about (-0.57, -0.82).
  const Vector3 up = hand->GetSceneObject().GetTransform().Rotation() * Vector3{0.0f, 1.0f, 0.0f};
  const Vector3 want = platform::Quaternion::Euler(0.0f, 0.0f, 145.0f) * Vector3{0.0f, 1.0f, 0.0f};
  EXPECT_TRUE(Near(up, want)) << "turned 145 degrees";
}

TEST_F(HandTest, HideThenShowShowsAStillHand) {
  hand->SetDragPosition({0.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f});
  hand->Show(game::tables::HandAnimType::None);
  Run(0.5, 0.01);
  // Half-way through the 1 s drag from x = 0 to x = 2. The bounds are wide so that the easing does
  // not matter, only that the hand has left the start and not reached the end.
  EXPECT_GT(At().x, 0.2f) << "under way";
  EXPECT_LT(At().x, 1.95f) << "the short form takes 1 s";
  hand->Hide();
  // Hide throws the motion away and does not pause it, so the next Show has nothing to resume;
  // moving again takes a new SetDragPosition.
  EXPECT_EQ(hand->DragSequence(), nullptr);
  const Vector3 stopped = At();
  hand->Show(game::tables::HandAnimType::Pressed);
  // As long as the whole drag, so a motion that had survived Hide would have carried the hand away
  // from `stopped`.
  Run(1.0, 0.01);
  EXPECT_TRUE(hand->GetSceneObject().ActiveSelf());
  EXPECT_TRUE(Near(At(), stopped));
}

TEST_F(HandTest, ShowPlaysTheGestureInPlace) {
  struct Case {
    game::tables::HandAnimType type;
    const char* state;
  };
  // None is not an absence of animation here: it stands for the "Idle" state.
  const Case cases[] = {{game::tables::HandAnimType::Pressed, "Pressed"},
                        {game::tables::HandAnimType::Release, "Release"},
                        {game::tables::HandAnimType::Click, "Click"},
                        {game::tables::HandAnimType::None, "Idle"}};
  auto* animator = hand->GetSceneObject().GetComponent<platform::Animator>();
  ASSERT_NE(animator, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    hand->Hide();
    // Puts the animator back to its start, so that the state left by the previous gesture cannot
    // pass for this one's.
    animator->Rebind();
    hand->SetPosition({1.0f, 1.0f, 0.0f});
    hand->Show(c.type);
    // The state is read after a frame, once the animator has had an update in which to act on
    // Show.
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), c.state);
    // SetPosition gives a place without a path, so the gesture plays there and Show starts no
    // travel.
    EXPECT_TRUE(Near(At(), {1.0f, 1.0f, 0.0f}));
  }
}

}  // namespace
}  // namespace kavrik::tutorial::views::testing
