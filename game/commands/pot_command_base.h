// PotCommandBase: what the round start and the round end share: the table (held weakly, for seat
// lookups), the jackpot model (held weakly), the table view, the pot excess known when the
// response arrived (-1: none), and the pot-limit presentation that ends both when the pot went
// over its limit:
//   the pot titled "POT LIMIT" with its flashing background, the jackpot given its new figure
//   (revealed by its next animation), the pot hole opening, the exceeded-amount status, the pot
//   back to its title and `currentPot_`, 3 chips into the jackpot, then the jackpot's shake and
//   the hole's closing, whose end stops the flashing (even after the command completed); the
//   `afterExcess` step runs right after the closing is asked for, without waiting for it.
// Without a pot limit, PlayPotLimitOrComplete completes at once. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/commands/presentation_command.h"
#include "game/model/jackpot_types.h"
#include "game/tables/table_view.h"

namespace kavrik::game::model {
class Jackpot;
class Table;
}  // namespace kavrik::game::model

namespace kavrik::game::commands {

class PotCommandBase : public PresentationCommand {
 public:
  bool HasPotLimit() const { return exceededPotAmount_ != -1; }

 protected:
  using Action = tables::ITableView::Action;

  PotCommandBase(std::string logTag, const std::shared_ptr<model::Table>& table,
                 const std::shared_ptr<model::Jackpot>& jackpot,
                 std::shared_ptr<tables::ITableView> tableView, std::int64_t exceededPotAmount);

  void PlayPotLimitOrComplete(std::int64_t jackpotAmount, float exceededStatusTime, Action afterExcess);
  // The table position of the user's seat, -1 when no seat (or no table) holds the user.
  int TablePositionOf(std::int64_t uid) const;
  model::JackpotStatus CurrentJackpotStatus() const;
  // The jackpot's new figure, kept for its next animation.
  void UpdateJackpot(std::int64_t amount) const;

  const std::string logTag_;
  std::weak_ptr<model::Table> table_;
  std::weak_ptr<model::Jackpot> jackpot_;
  std::shared_ptr<tables::ITableView> tableView_;
  const std::int64_t exceededPotAmount_;
  std::int64_t currentPot_ = 0;

 private:
  void OnPotLimitHoleOpened();
  void OnPotLimitChipsInJackpot();

  float exceededStatusTime_ = 0.0F;
  Action afterExcess_;
};

}  // namespace kavrik::game::commands
