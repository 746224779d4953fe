// UserInfoUpdateCommand: the start of a new round at the table: the new-round sound, every
// taking-part seat's ante flying into the pot, and, when the pot went over its limit, the excess
// flowing into the jackpot. The table queues one for each user-info-update response, with the pot
// excess it knew then (-1: none).
//
// Only a table that showed a round result (a seat in the Winner state, or a seated HUD in None)
// opens the pot hole for the antes; otherwise the pot is set and the command completes inside
// Execute. Users waiting for the next round, users no seat holds and seats that tied or went
// Kavrik fly no ante. The antes start together; the presentation goes on once, when the hole has
// closed after them. A round start in which no ante flies completes with a Warn once the hole has
// opened, so the queue never waits on a flight that was not started.
//
// Forcing or terminating it completes it; animations already asked of the view are left to end on
// their own. View callbacks hold the command weakly.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "game/commands/pot_command_base.h"
#include "net/protocol/hand_messages.h"

namespace kavrik::game::commands {

class UserInfoUpdateCommand final : public PotCommandBase {
 public:
  static constexpr float kExceededStatusTime = 4.0F;
  static constexpr int kAnteChipCount = 1;

  UserInfoUpdateCommand(const std::shared_ptr<model::Table>& table,
                        const std::shared_ptr<model::Jackpot>& jackpot,
                        std::shared_ptr<tables::ITableView> tableView,
                        std::shared_ptr<net::protocol::UserInfoUpdateResponse> response,
                        std::int64_t exceededPotAmount);

 protected:
  void LogExecute() const override;
  void Play() override;
  void OnCommandCompleted() override;

 private:
  using Action = tables::ITableView::Action;
  void PlayAntes();
  void AfterAntes();

  std::shared_ptr<net::protocol::UserInfoUpdateResponse> response_;
  std::size_t userCount_ = 0;
};

}  // namespace kavrik::game::commands
