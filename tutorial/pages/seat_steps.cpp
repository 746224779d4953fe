/*
 * Carries out single actions on a seat or the table for the tutorial's pages, and keeps a page's
 * subscription to the player's throws. The static helpers hold no state: each looks up its target
 * through the holder at the moment of the call and does nothing if it is missing, so a chain of
 * steps keeps going. CardThrowListener does keep state, a weak link to the deck and a token, which
 * Listen sets together and Stop clears together.
 */
#include "tutorial/pages/seat_steps.h"

#include <utility>

#include "app/reporting/logger.h"
#include "tutorial/controllers/i_tutorial_controller.h"
#include "tutorial/model/basic_tutorial_references_holder.h"
#include "tutorial/pages/page_steps.h"

namespace kavrik::tutorial::pages {

using app::reporting::Logger;

void SeatSteps::ForceChips(const Holder& holder, int tablePosition, std::int64_t amount) {
  if (const auto seat = PageSteps::SeatView(holder, tablePosition)) seat->ForceChipAmount(amount);
}

// The badge goes on through the seat's Hud, while ResetGameState goes through its SeatView, so the
// two depend on different objects being there.
void SeatSteps::UpdateGameState(const Holder& holder, int tablePosition,
                                game::tables::PlayerGameState state) {
  if (const auto hud = PageSteps::Hud(holder, tablePosition)) hud->UpdatePlayerGameState(state);
}

void SeatSteps::ResetGameState(const Holder& holder, int tablePosition, game::tables::PlayerGameState state) {
  if (const auto seat = PageSteps::SeatView(holder, tablePosition)) seat->ResetPlayerGameState(state);
}

// The result can be nullptr even though the error is logged, so a caller has to check it.
controllers::ITutorialController* SeatSteps::Controller(const Holder& holder) {
  auto* controller = holder.BasicTutorialController();
  if (controller == nullptr) Logger::Error("[SeatSteps]::Controller: no tutorial controller is registered.");
  return controller;
}

void SeatSteps::SetWinnerCard(const Holder& holder, int cardId) {
  // The reference binds to the temporary made by the conditional and keeps it alive to the end of
  // the function, so the view can be used on the next line.
  const auto& tableView = holder.Table() ? holder.Table()->TableView() : nullptr;
  if (tableView) tableView->SetWinnerCard(cardId);
}

void SeatSteps::Throw(const Holder& holder, int tablePosition, int cardId) {
  if (const auto deck = PageSteps::Seat(holder, tablePosition)) deck->ThrowCard(cardId);
}

void SeatSteps::TakeBackThrownCards(const Holder& holder, const std::vector<game::model::Card>& cards) {
  if (holder.Table()) holder.Table()->TakeBackThrownCards(cards);
}

void SeatSteps::HideHand(const Holder& holder) {
  if (holder.HandView()) holder.HandView()->Hide();
}

void SeatSteps::SetPot(const Holder& holder, std::int64_t pot) {
  if (holder.Table()) holder.Table()->SetPot(pot);
}

views::IBasicTutorialTableView* SeatSteps::TutorialTable(const Holder& holder) {
  return holder.Table() ? holder.Table()->TutorialTableView() : nullptr;
}

void CardThrowListener::Listen(const SeatSteps::Holder& holder,
                               std::function<void(const game::model::Card&)> onThrown) {
  // Stopping first keeps one subscription per listener when a page is run again. It also means
  // that a missing deck leaves the listener empty rather than tied to an older deck.
  Stop();
  const auto& deck = holder.MyPlayerDeck();
  if (!deck) {
    Logger::Error("[CardThrowListener]::Listen: the player deck is missing.");
    return;
  }
  // The deck is kept weakly, so a page that listens does not prolong the deck's life.
  deck_ = deck;
  token_ = deck->OnThrowCardEvent().Subscribe(std::move(onThrown));
}

void CardThrowListener::Stop() {
  // Token 0 means not subscribed, which makes repeated calls harmless: the page's clean-up, Undo
  // and the destructor may each call Stop. If the deck is already gone there is no event left to
  // leave, and only the members are cleared.
  if (token_ == 0) return;
  if (const auto deck = deck_.lock()) deck->OnThrowCardEvent().Unsubscribe(token_);
  token_ = 0;
  deck_.reset();
}

}  // namespace kavrik::tutorial::pages
