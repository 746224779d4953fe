// ShowTrumpCommand: the trump card shown on the table, then taken back into a hand. A chain of two
// card moves: at once to the table's trump place (0.3 s), then, after 1 s, to the card's place in
// the hand (the move from 1 s to 1.3 s, the turn from 2 s to 2.3 s of that step), where it takes its
// card order and the completion runs. So the whole command lasts 2.6 s.
// Main thread only; shared-owned like every command.
#pragma once

#include "game/commands/card_motion_commands.h"
#include "game/commands/card_transform.h"
#include "game/commands/chain_command.h"

namespace kavrik::views {

class CardView;
class TableView;

class ShowTrumpCommand final : public game::commands::ChainCommand {
 public:
  static constexpr double kHandStepDelay = 1.0;

  ShowTrumpCommand(CardView* cardView, const TableView& tableView,
                   const game::commands::CardTransform& handTransform, int cardOrder,
                   game::commands::CardViewCallback onCompleted);
};

}  // namespace kavrik::views
