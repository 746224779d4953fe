/*
 * Runs the draw and the first trick of round 2, each page ending on its own trigger: the Stand
 * press, the end of the chain, or the throw of card 24. Pages 21 and 23 set their button action or
 * throw listener before the chain starts, and in each page a small Continue, shared by the finish
 * and the undo, clears up. Page 23 expects the player's hand to be blocked on entry, frees one
 * card, and blocks the hand again in its undo.
 */
#include "tutorial/pages/pages_21_23.h"

#include "tutorial/controllers/i_tutorial_controller.h"
#include "tutorial/model/basic_tutorial_references_holder.h"
#include "tutorial/pages/page_steps.h"
#include "tutorial/pages/seat_steps.h"
#include "tutorial/pages/tutorial_page_groups.h"

namespace kavrik::tutorial::pages {

using game::model::Card;

// --- Page 21 -----------------------------------------------------------------------------------

std::string Page21::TextBubble() const {
  return "<color=#DC3359><b>Stand</b></color> means you don't need to change any of your cards.";
}

std::string Page21Variant::TextBubble() const {
  return "Keep My Cards means you don't need to change any of your cards.";
}

void Page21::Execute() {
  TutorialPageCommand::Execute();
  if (auto* controller = SeatSteps::Controller(*ReferencesHolder()))
    controller->SetStandButtonAction(Guarded([this] { OnContinue(UserActionType::InteractiveClick); }));
  PageChain chain;
  chain.Wait(0.2F);
  chain.Do([this] {
    auto* controller = SeatSteps::Controller(*ReferencesHolder());
    if (controller == nullptr) return;
    controller->ShowStandOrDiscardTooltip(false);
    controller->ShowStand(true, false);
  });
  chain.Do([this] { PageSteps::DarkLayer(*ReferencesHolder(), true); });
  chain.Do([this] {
    const auto& holder = *ReferencesHolder();
    if (const auto& bubble = holder.SmallWomanView()) {
      bubble->HideButtons(views::ButtonType::All);
      bubble->Open(TextBubble(), nullptr);
    }
    // The Stand button is shown a second time, now with its second flag true, and what the call
    // returns is where the hand bobs.
    if (auto* controller = SeatSteps::Controller(holder))
      PageSteps::BobAtButton(holder, controller->ShowStand(true, true));
  });
  Run(chain);
}

void Page21::OnContinue(UserActionType userAction) {
  Continue();
  TutorialPageCommand::OnContinue(userAction);
}

void Page21::Continue() {
  const auto& holder = *ReferencesHolder();
  PageSteps::DarkLayer(holder, false);
  if (auto* controller = SeatSteps::Controller(holder)) controller->HideStand();
  SeatSteps::HideHand(holder);
}

void Page21::Undo() {
  Continue();
  OnUndoCompleted();
}

// --- Page 22 -----------------------------------------------------------------------------------

void Page22::Execute() {
  TutorialPageCommand::Execute();
  const auto& holder = *ReferencesHolder();
  myPlayerUiView_ = holder.MyPlayerUiView();
  otherPlayer1_ = holder.OtherPlayer1UiView();
  otherPlayer2_ = holder.OtherPlayer2UiView();
  // Seat 3 folded on page 20 and shows nothing.
  PageChain chain;
  // Pairs of seat and count, each after a 0.5 s wait: seat 0 shows 0 at 0.5 s, seat 1 shows 0 at
  // 1.0 s, seat 2 shows 2 at 1.5 s, and the page ends at 2.0 s.
  const std::pair<int, int> discards[] = {{0, 0}, {1, 0}, {2, 2}};
  for (const auto& [seat, count] : discards) {
    chain.Wait(CheckedWaitDuration);
    // The step runs after the loop has moved on, so seat and count are copied into the lambda;
    // references to them would dangle.
    chain.Do([this, seat = seat, count = count] {
      if (const auto hud = PageSteps::Hud(*ReferencesHolder(), seat)) hud->SetNumberOfDiscardedCards(count);
    });
  }
  chain.Wait(CheckedWaitDuration);
  chain.Do([this] { OnDirectContinue(); });
  Run(chain);
}

void Page22::OnDirectContinue() {
  // The counts are cleared before the page goes on, so they do not stay up during page 23's trick.
  Continue();
  DirectContinue(UserActionType::NonClick);
}

void Page22::Continue() { PageSteps::ResetSeatDisplays(*ReferencesHolder(), {0, 2, 1}); }

void Page22::Undo() {
  Continue();
  OnUndoCompleted();
}

void OldPage22::Execute() {
  TutorialPageCommand::Execute();
  DirectContinue(UserActionType::NonClick);
}

// --- Page 23 -----------------------------------------------------------------------------------

std::string Page23::TextBubble() const {
  return "You have a beating trump suit, Q<sprite=\"spritesheet_card_icons\" name=\"clubs\">.";
}

std::string Page23Variant::TextBubble() const {
  return "If you have a beating trump suit, Q<sprite=\"spritesheet_card_icons\" name=\"clubs\">, you must "
         "discard it.";
}

void Page23::Execute() {
  TutorialPageCommand::Execute();
  const auto& holder = *ReferencesHolder();
  // Index 4 must hold card 24: the turn and the lifted block go by this card, while
  // OnThrowCardEvent goes by ClubsQueenCardId, so another card here would leave the page waiting.
  // The hand needs at least five cards, or at() throws.
  clubsQueen_ = holder.Round2MyPlayerNewHandCards().at(4);
  throwListener_.Listen(holder, [this](const Card& card) { OnThrowCardEvent(card); });
  PageChain chain;
  chain.Do([this] {
    const auto& holder = *ReferencesHolder();
    // Seat 1's lead is the winning card until the player's trump lands.
    SeatSteps::SetWinnerCard(holder, LeadCardId);
    auto* table = SeatSteps::TutorialTable(holder);
    SeatSteps::Throw(holder, 1, LeadCardId);
    if (table != nullptr) table->HighlightCardView(Card(LeadCardId));
    SeatSteps::Throw(holder, 2, FollowCardId);
    if (table != nullptr) table->HighlightCardView(Card(FollowCardId));
  });
  chain.Wait(0.1F);
  chain.Do([this] {
    const auto& holder = *ReferencesHolder();
    PageSteps::DarkLayer(holder, true);
    if (const auto& deck = holder.MyPlayerDeck()) {
      deck->HighLightCards(holder.Round2MyPlayerNewHandCards());
      deck->StartTurn({*clubsQueen_});
    }
  });
  chain.Wait(1.0F);
  chain.Do([this] {
    const auto& holder = *ReferencesHolder();
    PageSteps::HandDragFromCard(holder, *clubsQueen_);
    // The block goes last, 1.1 s after the opponents' throws, so the queen stays blocked until the
    // hand shows the drag.
    if (const auto& view = holder.MyPlayerDeckView()) view->RemoveBlockCardEvents(*clubsQueen_);
  });
  chain.Do([this] {
    if (const auto& bubble = ReferencesHolder()->SmallWomanView()) {
      bubble->HideButtons(views::ButtonType::All);
      bubble->Open(TextBubble(), nullptr);
    }
  });
  Run(chain);
}

void Page23::OnThrowCardEvent(const Card& card) {
  // A different card leaves the page as it is, with the listener still on.
  if (card.Id() != ClubsQueenCardId) return;
  const auto& holder = *ReferencesHolder();
  if (holder.MyPlayerDeck()) holder.MyPlayerDeck()->EndTurn();
  // Replaces card 21 as the winner before TakeTrick gives the trick to seat 0.
  SeatSteps::SetWinnerCard(holder, ClubsQueenCardId);
  if (auto* table = SeatSteps::TutorialTable(holder)) table->HighlightCardView(card);
  PageChain chain;
  chain.Do([this] {
    const auto& holder = *ReferencesHolder();
    PageSteps::DarkLayer(holder, false);
    SeatSteps::HideHand(holder);
    if (auto* table = SeatSteps::TutorialTable(holder)) table->ResetHighlightCardViews();
  });
  // The cards lie on the table for one trick's duration before seat 0 takes them; a second one
  // passes before the page goes on.
  chain.Wait(model::BasicTutorialReferencesHolder::WaitForDurationOfTrick);
  chain.Do([this] { PageSteps::TakeTrick(*ReferencesHolder(), 0); });
  chain.Wait(model::BasicTutorialReferencesHolder::WaitForDurationOfTrick);
  chain.Do([this] { OnContinue(UserActionType::InteractiveClick); });
  Run(chain);
}

void Page23::OnContinue(UserActionType userAction) {
  Continue();
  TutorialPageCommand::OnContinue(userAction);
}

void Page23::Continue() { throwListener_.Stop(); }

void Page23::Undo() {
  Continue();
  PageChain chain;
  chain.Do([this] {
    const auto& holder = *ReferencesHolder();
    if (const auto& deck = holder.MyPlayerDeck()) {
      // Card 24 returns to index 4, the place Execute reads it from.
      deck->OnNewCardsAdded({ClubsQueenCardId}, std::vector<int>{4});
      // Passing the whole hand puts the queen, freed by Execute, back under the block with the
      // rest.
      if (deck->CardEventsBlocker())
        deck->CardEventsBlocker()->AddBlockCardEvents(holder.Round2MyPlayerNewHandCards());
    }
    PageSteps::ForceTrickCount(holder, 0, 0);
    // The opponents' cards went to the player's trick pile with card 24; taking the trick back
    // takes them off the table too, so running the page again throws each of them once.
    SeatSteps::TakeBackThrownCards(holder, {Card(LeadCardId), Card(FollowCardId), Card(ClubsQueenCardId)});
  });
  chain.Wait(1.0F);
  chain.Do([this] { OnUndoCompleted(); });
  Run(chain);
}

// --- Rows --------------------------------------------------------------------------------------

void AddPages21To23(TutorialPageTable& table) {
  // The variants of pages 21 and 23 change just the bubble's text; page 22 opens no bubble and has
  // one class.
  table.push_back(PageRow<Page21, Page21Variant>(21));
  table.push_back(PageRow<Page22>(22));
  table.push_back(PageRow<Page23, Page23Variant>(23));
}

}  // namespace kavrik::tutorial::pages
