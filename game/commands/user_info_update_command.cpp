/*
 * Starts a round by flying the antes into the pot, or just sets the pot when no round result is on
 * show. Play stores the new pot and opens the hole, PlayAntes launches the flights, and their
 * shared continuation closes the hole and reaches AfterAntes, which deals with the excess. The
 * checks in Play cover the whole chain, so later steps use the view and TableInfo without testing
 * them again.
 */
#include "game/commands/user_info_update_command.h"

#include <utility>

#include "app/audio/audio_manager.h"
#include "app/reporting/logger.h"

namespace kavrik::game::commands {

using app::audio::AudioManager;
using app::audio::SoundType;
using app::reporting::Logger;
using tables::PlayerGameState;

UserInfoUpdateCommand::UserInfoUpdateCommand(const std::shared_ptr<model::Table>& table,
                                             const std::shared_ptr<model::Jackpot>& jackpot,
                                             std::shared_ptr<tables::ITableView> tableView,
                                             std::shared_ptr<net::protocol::UserInfoUpdateResponse> response,
                                             std::int64_t exceededPotAmount)
    : PotCommandBase("[UserInfoUpdateCommand]", table, jackpot, std::move(tableView), exceededPotAmount),
      response_(std::move(response)) {}

void UserInfoUpdateCommand::LogExecute() const { Logger::Debug("[UserInfoUpdateCommand]::Execute"); }

void UserInfoUpdateCommand::Play() {
  if (!tableView_ || !response_ || !response_->TableInfo) {
    Logger::Error("[UserInfoUpdateCommand]::Execute: TableView or TableInfo is null.");
    Complete();
    return;
  }
  AudioManager::Instance().PlaySfx(SoundType::NewRound, false);
  currentPot_ = response_->TableInfo->Pot;
  if (tableView_->HasWinnerPlayer() || tableView_->HasNonePlayer()) {
    Logger::Debug("[UserInfoUpdateCommand]::Execute: Has winner or none players..");
    const auto& users = response_->TableInfo->Users;
    userCount_ = users ? users->size() : 0;
    tableView_->ShowPotLimitOpenHoleAnimation(Then(&UserInfoUpdateCommand::PlayAntes));
    return;
  }
  tableView_->SetPot(currentPot_);
  Logger::Debug("[UserInfoUpdateCommand]::Execute: Has NOT winner and none players..");
  Complete();
}

void UserInfoUpdateCommand::OnCommandCompleted() {
  // Without this check a repeated completion would be dropped by the base but still logged below.
  if (IsCompleted()) return;
  QueueableCommand::OnCommandCompleted();
  Logger::Debug("[UserInfoUpdateCommand]::OnCommandCompleted");
}

void UserInfoUpdateCommand::PlayAntes() {
  AudioManager::Instance().PlaySfx(SoundType::PlayersAnte, false);
  // A pot of 900 with an excess of 100 shows 1000 while the antes fly; without an excess the -1
  // marker must not be added.
  tableView_->SetPot(currentPot_ + (HasPotLimit() ? exceededPotAmount_ : 0));
  const auto& users = response_->TableInfo->Users;
  const auto view = tableView_;
  const Action afterAntes = Then(&UserInfoUpdateCommand::AfterAntes);
  // The view keeps one pending continuation for the closing hole, so the step after the antes
  // runs once, when the last of them has landed.
  const Action closeHole = [view, afterAntes] { view->ShowPotLimitCloseHoleAnimationForKavrik(afterAntes); };
  int flights = 0;
  // The list is read again after the hole has opened, so the loop is bound both by the count taken
  // in Play and by the present size, and a null list gives no turns.
  for (std::size_t i = 0; users && i < userCount_ && i < users->size(); ++i) {
    const auto& user = (*users)[i];
    if (!user || user->IsWaitingForNextRoundToJoinGame) continue;
    const int position = TablePositionOf(user->Uid);
    // An unseated user has to be skipped before the seat's game state is asked for with that
    // position.
    if (position == -1) continue;
    const PlayerGameState state = tableView_->GetPlayerGameState(position);
    if (state == PlayerGameState::Tie || state == PlayerGameState::Kavrik) continue;
    tableView_->PlayChipAnimationDeckToPotHole(position, user->ChipsInTable, kAnteChipCount, closeHole);
    // Counts flights started rather than users, since a full list of skipped users would leave no
    // callback to carry the chain on.
    ++flights;
  }
  if (flights == 0) {
    // No landing would ever close the hole; going on keeps the queue moving.
    Logger::Warn("[UserInfoUpdateCommand]::PlayAntes: No ante flies, so the round start completes.");
    AfterAntes();
  }
}

void UserInfoUpdateCommand::AfterAntes() {
  PlayPotLimitOrComplete(response_->TableInfo->JackpotAmount, kExceededStatusTime,
                         Then(&UserInfoUpdateCommand::Complete));
}

}  // namespace kavrik::game::commands
