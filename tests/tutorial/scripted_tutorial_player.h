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
#pragma once

#include <algorithm>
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
      pressedPlayNow_ = completed;
      big_->btnRight->onClick.Invoke();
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
    small_->btnRight->onClick.Invoke();
    return true;
  }

  bool PressLeft() {
    small_->btnLeft->onClick.Invoke();
    return true;
  }

  bool ThrowPlayableCard() {
    for (auto* view : hand_->CardViews()) {
      if (view->GetCard() && !hand_->CheckCardBlocked(*view->GetCard())) {
        hand_->OnDoubleTap(view);
        return true;
      }
    }
    return false;
  }

  bool DiscardShown() const {
    const auto* panel = overlay_->discardCardsUiView;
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
      hand_->OnCardViewClicked(view);
      return true;
    }
    overlay_->discardCardsUiView->OnDiscardButtonPressed();
    overlay_->discardCardsUiView->OnStandButtonPressed();
    return true;
  }

  bool PressCheck() {
    const auto* check = overlay_->checkOrFoldUiView;
    if (check == nullptr || !check->GetSceneObject().ActiveInHierarchy()) return false;
    overlay_->checkOrFoldUiView->OnCheckButtonPressed();
    return true;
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

  std::set<int> backs_;
  std::set<int> replays_;
};

}  // namespace kavrik::tutorial::testing
