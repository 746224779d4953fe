// ScriptedTutorialPlayer: a player who goes through a running tutorial by touch alone, as the
// screen offers it: the big bubble's right answer ("YES", "CONTINUE", at the end "PLAY NOW"),
// the small bubble's Continue once its buttons show, a double tap on the one playable hand card
// while a turn is open, taps on the hand cards a discard asks for, and the overlay's Check, Stand
// and Discard buttons (which act only when a page armed them). With `backAndReplay` it also
// presses Back and then Replay once on every page that offers them, before going on.
//
// It acts at most once per Step and waits `pause` seconds of Step time between acts, as a person
// would. It never presses an exit button, and it waits at the closing bubble until AllowPlayNow. Shared by
// the whole-run test and the benchmark; no test framework. Main thread only.
//
// By default it calls the handlers a touch would reach; given Touches (UseTouches) it acts through
// them instead, with the finger on the screen: a tap on a button's or a card's object, a throw of a
// card. An act whose touch cannot land is tried again after the pause.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <utility>

#include "tutorial/controllers/tutorial_controller.h"
#include "tutorial/model/basic_tutorial_references_holder.h"
#include "tutorial/views/bubble_ui_views.h"
#include "tutorial/views/tutorial_panels.h"
#include "tutorial/views/tutorial_table_views.h"
#include "tutorial/views/tutorial_ui_view.h"
#include "views/cards/card_view.h"

namespace kavrik::tutorial::testing {

class ScriptedTutorialPlayer {
 public:
  struct Touches {
    // A tap where the object is seen; false when no finger can reach it there now.
    std::function<bool(platform::SceneObject&)> tap;
    // A throw of the card by touch (a drag up or a double tap); false when none can start.
    std::function<bool(kavrik::views::CardView&)> throwCard;
  };

  ScriptedTutorialPlayer(std::shared_ptr<controllers::TutorialController> controller,
                         views::TutorialUiView* overlay, bool backAndReplay, double pause = 0.4)
      : controller_(std::move(controller)), overlay_(overlay), backAndReplay_(backAndReplay), pause_(pause) {
    const auto& holder = controller_->ReferencesHolder();
    small_ = dynamic_cast<views::SmallWomanBubbleUiView*>(holder->SmallWomanView().get());
    big_ = dynamic_cast<views::BigWomanBubbleUiView*>(holder->BigWomanView().get());
    deck_ = holder->MyPlayerDeck();
    hand_ = dynamic_cast<views::BasicTutorialPlayerDeckView*>(holder->MyPlayerDeckView().get());
  }

  bool Ready() const {
    return small_ != nullptr && big_ != nullptr && deck_ && hand_ != nullptr && overlay_ != nullptr;
  }
  bool PressedPlayNow() const { return pressedPlayNow_; }
  // The player stops at the closing bubble until this is called; then presses its right button.
  void AllowPlayNow() { playNowAllowed_ = true; }
  void UseTouches(Touches touches) { touches_ = std::move(touches); }
  // The pages on which it pressed Back, and Replay.
  const std::set<int>& BackPages() const { return backs_; }
  const std::set<int>& ReplayPages() const { return replays_; }

  void Step(double seconds) {
    sinceAct_ += seconds;

    if (pressedPlayNow_ || sinceAct_ < pause_ || !Ready()) return;
    if (Act()) sinceAct_ = 0.0;
  }

 private:
  static bool Shown(const app::ScaleButton* button) {
    return button != nullptr && button->GetSceneObject().ActiveInHierarchy();
  }

  bool Act() {
    const bool completed = controller_->CommandExecutor().IsCompleted();
    if (completed && !playNowAllowed_) return false;
    if (big_->GetBubbleState() == views::BubbleState::Opened && Shown(big_->btnRight)) {
      if (!Press(*big_->btnRight)) return false;
      pressedPlayNow_ = completed;
      return true;
    }
    if (small_->GetBubbleState() == views::BubbleState::Opened && Shown(small_->btnRight))
      return OnSmallBubble();
    if (DiscardShown()) return Discard();
    if (deck_->IsTurnStarted()) return ThrowPlayableCard();
    return PressCheck();
  }

  bool OnSmallBubble() {
    const int page = controller_->CommandExecutor().PageId();
    if (backAndReplay_ && Shown(small_->btnLeft)) {
      const bool back = small_->GetLeftButtonState() == views::LeftButtonState::Back;
      if (back && backs_.insert(page).second) return PressLeft();
      if (!back && replays_.insert(page).second) return PressLeft();
      // Replay follows Back on the same bubble 1.5 s after it opened.
      if (back && replays_.count(page) == 0) return false;
    }
    return Press(*small_->btnRight);
  }

  bool PressLeft() { return Press(*small_->btnLeft); }

  bool Press(app::ScaleButton& button) {
    if (touches_.tap) return touches_.tap(button.GetSceneObject());
    button.onClick.Invoke();
    return true;
  }

  bool ThrowPlayableCard() {
    for (auto* view : hand_->CardViews()) {
      if (view->GetCard() && !hand_->CheckCardBlocked(*view->GetCard())) {
        if (touches_.throwCard) return touches_.throwCard(*view);
        hand_->OnDoubleTap(view);
        return true;
      }
    }
    return false;
  }

  // The stand-or-discard panel in use (the variant's in the variant tutorial).
  kavrik::views::StandOrDiscardUiView* DiscardPanel() const {
    return dynamic_cast<kavrik::views::StandOrDiscardUiView*>(overlay_->DiscardCardsUiView());
  }
  bool DiscardShown() const {
    const auto* panel = DiscardPanel();
    return panel != nullptr && panel->GetSceneObject().ActiveInHierarchy();
  }

  // A discard asks for the unblocked cards one by one, then the Discard button; a stand only for
  // the Stand button.
  bool Discard() {
    const auto& selected = deck_->GetSelectedCards();
    for (auto* view : hand_->CardViews()) {
      const auto& card = view->GetCard();
      if (!card || hand_->CheckCardBlocked(*card)) continue;
      if (std::find(selected.begin(), selected.end(), *card) != selected.end()) continue;
      if (touches_.tap) return touches_.tap(view->GetSceneObject());
      hand_->OnCardViewClicked(view);
      return true;
    }
    auto* panel = DiscardPanel();
    if (touches_.tap) {
      // The finger goes to the button the page lifted over the dark layer (Discard is the right one).
      const auto [discardCanvas, standCanvas] = DiscardButtonCanvases();
      const bool discard = Lifted(discardCanvas);
      const bool stand = Lifted(standCanvas);
      if (!discard && !stand) return false;
      app::DecisionButton* button = discard ? panel->btnRight : panel->btnLeft;
      return button != nullptr && touches_.tap(button->GetSceneObject());
    }
    panel->OnDiscardButtonPressed();
    panel->OnStandButtonPressed();
    return true;
  }

  bool PressCheck() {
    auto* check = overlay_->checkOrFoldUiView;
    if (check == nullptr || !check->GetSceneObject().ActiveInHierarchy()) return false;
    if (touches_.tap) return check->btnRight != nullptr && touches_.tap(check->btnRight->GetSceneObject());
    check->OnCheckButtonPressed();
    return true;
  }

  // The canvases that lift the panel's Discard and Stand buttons.
  std::pair<const platform::Canvas*, const platform::Canvas*> DiscardButtonCanvases() const {
    auto* panel = overlay_->DiscardCardsUiView();
    if (const auto* basic = dynamic_cast<views::BasicTutorialDiscardCardsUiView*>(panel))
      return {basic->canvasGoDiscardButton, basic->canvasGoStandButton};
    if (const auto* variant = dynamic_cast<views::VariantBasicTutorialDiscardCardsUiView*>(panel))
      return {variant->canvasGoDiscardButton, variant->canvasGoStandButton};
    return {nullptr, nullptr};
  }
  static bool Lifted(const platform::Canvas* canvas) {
    return canvas != nullptr && canvas->IsActiveAndEnabled() && canvas->OverrideSorting();
  }

  std::shared_ptr<controllers::TutorialController> controller_;
  views::TutorialUiView* overlay_;
  bool backAndReplay_;
  double pause_;
  views::SmallWomanBubbleUiView* small_ = nullptr;
  views::BigWomanBubbleUiView* big_ = nullptr;
  std::shared_ptr<model::BasicTutorialPlayerDeck> deck_;
  views::BasicTutorialPlayerDeckView* hand_ = nullptr;
  double sinceAct_ = 0.0;
  bool pressedPlayNow_ = false;
  bool playNowAllowed_ = false;
  Touches touches_;

  std::set<int> backs_;
  std::set<int> replays_;
};

}  // namespace kavrik::tutorial::testing
