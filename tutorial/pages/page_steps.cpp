/*
 * Gives the tutorial pages stateless helpers for the table, the seats, the pointing hand and the
 * dark layer, all reached through the holder passed in. Seat, SeatView, Hud and CardPosition turn
 * a table position or a card into a deck, a view or a point, and log what they cannot find. The
 * other helpers build on these lookups or on the holder itself and skip a part that is missing, so
 * a page need not check first. Nothing is kept between calls.
 */
#include "tutorial/pages/page_steps.h"

#include "app/reporting/logger.h"
#include "game/model/deck.h"
#include "tutorial/controllers/i_tutorial_controller.h"
#include "tutorial/model/basic_tutorial_references_holder.h"
#include "views/cards/card_view.h"

namespace kavrik::tutorial::pages {

using app::reporting::Logger;

// A holder without a decks model and a position without a deck end the same way, with one logged
// error and nullptr, so callers test the result.
std::shared_ptr<game::model::Deck> PageSteps::Seat(const Holder& holder, int tablePosition) {
  auto deck = holder.DecksModel() ? holder.DecksModel()->Get(tablePosition) : nullptr;
  if (!deck) Logger::Error("[PageSteps]::Seat: no deck at table position {0}", tablePosition);
  return deck;
}

std::shared_ptr<views::IBasicTutorialPlayerUiView> PageSteps::SeatView(const Holder& holder,
                                                                       int tablePosition) {
  const auto& tableView = holder.Table() ? holder.Table()->TableView() : nullptr;
  // The cast also yields null for a seat view that is not a tutorial one, so that case shares its
  // log line with a missing table view and a missing seat view.
  auto seat = std::dynamic_pointer_cast<views::IBasicTutorialPlayerUiView>(
      tableView ? tableView->GetPlayerUiView(tablePosition) : nullptr);
  if (!seat)
    Logger::Error("[PageSteps]::SeatView: no tutorial seat view at table position {0}", tablePosition);
  return seat;
}

std::shared_ptr<game::tables::IPlayerUiView> PageSteps::Hud(const Holder& holder, int tablePosition) {
  const auto& tableView = holder.Table() ? holder.Table()->TableView() : nullptr;
  // No cast is made here, so this also returns seat views that SeatView turns down.
  auto hud = tableView ? tableView->GetPlayerUiView(tablePosition) : nullptr;
  if (!hud) Logger::Error("[PageSteps]::Hud: no seat view at table position {0}", tablePosition);
  return hud;
}

platform::Vector3 PageSteps::CardPosition(const Holder& holder, const game::model::Card& card) {
  const auto& deckView = holder.MyPlayerDeckView();
  kavrik::views::CardView* view = deckView ? deckView->GetCardView(card) : nullptr;
  if (view == nullptr) {
    Logger::Error("[PageSteps]::CardPosition: card {0} has no view in the hand", card.Id());
    // With zero as the fallback, PointAtCard places the hand at `margin` and HandDragFromCard runs
    // from the origin to the origin.
    return platform::Vector3::Zero();
  }
  return view->Transform().Position();
}

void PageSteps::HandDragFromCard(const Holder& holder, const game::model::Card& card) {
  const auto& hand = holder.HandView();
  if (!hand) return;
  hand->SetDragPosition(CardPosition(holder, card), platform::Vector3::Zero(), HandDragAngle,
                        HandDragDuration, platform::LoopType::Restart);
  hand->Show(game::tables::HandAnimType::None);
}

void PageSteps::PointAtCard(const Holder& holder, const game::model::Card& card, platform::Vector3 margin,
                            float angle) {
  const auto& hand = holder.HandView();
  if (!hand) return;
  // Place and angle are set before Show, so the hand is already at the card when it is told to
  // appear.
  hand->SetPosition(CardPosition(holder, card) + margin);
  hand->SetRotation(angle);
  hand->Show(game::tables::HandAnimType::Pressed);
}

void PageSteps::BobAtButton(const Holder& holder, platform::Vector3 buttonPosition) {
  const auto& hand = holder.HandView();
  if (!hand) return;
  // Start and end are the same point, unlike in HandDragFromCard, and Yoyo runs back and forth
  // where Restart would jump to the start.
  hand->SetDragPositionWithBtnMargin(buttonPosition, buttonPosition, ButtonHandAngle, ButtonHandDuration,
                                     platform::LoopType::Yoyo);
  hand->Show(game::tables::HandAnimType::None);
}

void PageSteps::TakeTrick(const Holder& holder, int tablePosition) {
  // The trick is recorded with the single card Card(0), not with the cards that were played. The
  // deck, the table view and the hand are each skipped on their own if missing.
  if (const auto deck = Seat(holder, tablePosition)) deck->AddTrick({game::model::Card(0)});
  if (holder.Table() && holder.Table()->TableView())
    holder.Table()->TableView()->TricksAddedToDeck(tablePosition, {});
  if (holder.MyPlayerDeck()) holder.MyPlayerDeck()->ResetHighLightCards();
}

views::ICardEventsBlocker* PageSteps::CardBlocker(const Holder& holder) {
  return holder.MyPlayerDeck() ? holder.MyPlayerDeck()->CardEventsBlocker() : nullptr;
}

void PageSteps::DarkLayer(const Holder& holder, bool on) {
  auto* controller = holder.BasicTutorialController();
  if (controller == nullptr) {
    Logger::Error("[PageSteps]::DarkLayer: there is no tutorial controller");
    return;
  }
  if (on) {
    controller->ShowDarkLayer();
  } else {
    controller->HideDarkLayer();
  }
}

void PageSteps::ResetSeatDisplays(const Holder& holder, std::initializer_list<int> tablePositions) {
  // A seat without a tutorial view is logged by SeatView and passed over; the seats after it are
  // still reset.
  for (const int position : tablePositions)
    if (const auto view = SeatView(holder, position)) view->HideSpeechBalloon();
}

void PageSteps::ForceTrickCount(const Holder& holder, int tablePosition, int count) {
  const auto deck = Seat(holder, tablePosition);
  // The two tutorial deck types are tried in turn. Casting a null deck gives null, so a missing
  // deck falls through both branches and is not logged again here, as Seat has already reported
  // it.
  if (auto* player = dynamic_cast<model::BasicTutorialPlayerDeck*>(deck.get())) {
    player->ForceTrickCount(count);
  } else if (auto* remote = dynamic_cast<model::BasicTutorialRemoteDeck*>(deck.get())) {
    remote->ForceTrickCount(count);
  } else if (deck) {
    Logger::Error("[PageSteps]::ForceTrickCount: the deck at table position {0} is not the tutorial's",
                  tablePosition);
  }
  // The counter on screen is set separately from the deck, even when the deck was missing or of
  // another type.
  if (const auto seat = SeatView(holder, tablePosition)) seat->ForceTrickCount(count);
}

}  // namespace kavrik::tutorial::pages
