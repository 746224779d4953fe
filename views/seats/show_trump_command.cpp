/*
 * Chains two moves of one card in the constructor, and hands the caller's callback and card order
 * to the second alone, so that they take effect at the hand.
 */
#include "views/seats/show_trump_command.h"

#include <memory>
#include <utility>

#include "views/cards/card_view.h"
#include "views/table/table_view.h"

namespace kavrik::views {

ShowTrumpCommand::ShowTrumpCommand(CardView* cardView, const TableView& tableView,
                                   const game::commands::CardTransform& handTransform, int cardOrder,
                                   game::commands::CardViewCallback onCompleted) {
  using game::commands::MoveAndRotateCardCommand;
  // The table place is read now, at construction, so the table view is not kept.
  Enqueue(std::make_shared<MoveAndRotateCardCommand>(
      cardView, tableView.GetTrumpCardTransform(), 0.0, [](game::model::ICardView*) {}, -1));
  Enqueue(std::make_shared<MoveAndRotateCardCommand>(cardView, handTransform, kHandStepDelay,
                                                     std::move(onCompleted), cardOrder));
}

}  // namespace kavrik::views
