/*
 * Presents the end of a round as a chain of view animations: steps return at once and leave their
 * successor with the view as a callback. The winner count picks the entry, and a single winner and
 * a tie both meet in AfterWinner. There the Kavrik list decides between completing and opening the
 * hole for the Kavrik chips, which leads on to the pot excess. Play checks the view and the
 * response once, and the later steps dereference both relying on that check.
 */
#include "game/commands/round_end_command.h"

#include <utility>

#include "app/audio/audio_manager.h"
#include "app/reporting/logger.h"
#include "game/commands/async_composite_command.h"
#include "game/commands/queueable_action_command.h"
#include "game/model/game_events_handler.h"
#include "game/model/jackpot.h"

namespace kavrik::game::commands {

using app::reporting::Logger;
using tables::TableStatus;

namespace {

std::size_t CountOf(const net::protocol::List<net::protocol::Record<net::protocol::GameUser>>& users) {
  return users ? users->size() : 0;
}

}  // namespace

RoundEndCommand::RoundEndCommand(const std::shared_ptr<model::Table>& table,
                                 const std::shared_ptr<model::Jackpot>& jackpot,
                                 std::shared_ptr<tables::ITableView> tableView,
                                 std::shared_ptr<net::protocol::RoundEndResponse> response,
                                 std::int64_t exceededPotAmount)
    : PotCommandBase("[RoundEndCommand]", table, jackpot, std::move(tableView), exceededPotAmount),
      response_(std::move(response)) {}

std::size_t RoundEndCommand::WinnerCount() const { return response_ ? CountOf(response_->Winners) : 0; }
std::size_t RoundEndCommand::KavrikCount() const { return response_ ? CountOf(response_->Kavriks) : 0; }

void RoundEndCommand::LogExecute() const { Logger::Debug("[RoundEndCommand]::Execute"); }

void RoundEndCommand::Play() {
  if (!tableView_ || !response_) {
    Logger::Error("[RoundEndCommand]::Execute: TableView or RoundEndResponse is null.");
    Complete();
    return;
  }
  const std::size_t winners = WinnerCount();
  if (winners == 1) {
    PlayWinnerAnimations();
  } else if (winners == 0) {
    // Nothing to present; holding the queue here would stall every later table animation.
    Logger::Warn("[RoundEndCommand]::Execute: No winners, so nothing is presented.");
    Complete();
  } else {
    // With a pot excess the tie text is not shown here; on the Kavrik path AfterExcess shows it
    // once the excess status is hidden.
    if (!HasPotLimit()) tableView_->ShowStatusText(TableStatus::Tie, false, 0, kStatusTime);
    AfterWinner();
  }
}

void RoundEndCommand::OnCommandCompleted() {
  // The base has the same check, but it would come too late: a repeated completion would already
  // have played the trump icon animation again.
  if (IsCompleted()) return;
  if (tableView_) {
    tableView_->PlayEndTrumpIconAnimation();
    tableView_->HideDealerIcon();
  }
  QueueableCommand::OnCommandCompleted();
  Logger::Debug("[RoundEndCommand]::OnCommandCompleted");
}

// --- One winner --------------------------------------------------------------------------------

void RoundEndCommand::PlayWinnerAnimations() {
  // WinnerCount was 1, so front() is valid, yet the record itself may be null; it then gives seat
  // -1 and an amount of 0.
  const auto& winner = response_->Winners->front();
  winnerPosition_ = winner ? TablePositionOf(winner->Uid) : -1;
  std::int64_t jackpotAmount = response_->UpdatedJackpotAmount;
  if (HasPotLimit()) {
    // The excess is held back from the jackpot at this point: an updated jackpot of 1500 with an
    // excess of 200 is passed on as 1300, while AfterKavrik uses the full 1500.
    jackpotAmount -= exceededPotAmount_;
    Logger::Debug(
        "[RoundEndCommand]::OnPlayWinnerAnimations: HasPotLimit - JackpotAmount: {0} ExceededPotAmount: {1} "
        "ResponseJackpotAmount: {2}",
        jackpotAmount, exceededPotAmount_, response_->UpdatedJackpotAmount);
  } else {
    Logger::Debug(
        "[RoundEndCommand]::OnPlayWinnerAnimations: Has NOT PotLimit - JackpotAmount: {0} "
        "ResponseJackpotAmount: {1}",
        jackpotAmount, response_->UpdatedJackpotAmount);
  }
  UpdateJackpot(jackpotAmount);
  tableView_->PlayPotLimitWinTextAnimation(winnerPosition_, winner ? winner->ChipsInTable : 0, nullptr);
  tableView_->ShowPotLimitOpenHoleAnimation(Then(&RoundEndCommand::OnWinnerHoleOpened));
}

// Starts two flights side by side. The one to the winner's seat carries the chain on through the
// closing hole; the one to the jackpot just updates the jackpot model, so the queue does not wait
// for it.
void RoundEndCommand::OnWinnerHoleOpened() {
  tableView_->SetPot(0);
  const auto view = tableView_;
  const Action afterWinner = Then(&RoundEndCommand::AfterWinner);
  tableView_->PlayChipAnimationPotHoleToDeck(
      winnerPosition_, [view, afterWinner] { view->ShowPotLimitCloseHoleAnimationForWinner(afterWinner); });
  std::weak_ptr<model::Jackpot> jackpot = jackpot_;
  tableView_->PlayChipAnimationPotHoleToJackpot(CurrentJackpotStatus(), [jackpot] {
    if (const auto alive = jackpot.lock()) alive->PlayShakeAndAmountUpdateAnimation();
  });
}

void RoundEndCommand::AfterWinner() {
  if (KavrikCount() > 0) {
    PlayKavrikAnimations();
  } else {
    Complete();
  }
}

// --- Kavriks -----------------------------------------------------------------------------------

void RoundEndCommand::PlayKavrikAnimations() {
  currentPot_ = response_->CurrentTablePotAmount;
  tableView_->ShowPotLimitOpenHoleAnimation(Then(&RoundEndCommand::OnKavrikHoleOpened));
}

void RoundEndCommand::OnKavrikHoleOpened() {
  // The excess is counted in while the hole is open: a table pot of 1000 with an excess of 200
  // shows 1200. The -1 that means no excess must stay out of the sum.
  tableView_->SetPot(currentPot_ + (HasPotLimit() ? exceededPotAmount_ : 0));
  const AvailablePlayers players = GetAvailablePlayers();
  if (!players.found) {
    Logger::Error("[RoundEndCommand]::OnPlayKavrikAnimations: NOT AvailableKavrikPlayers");
    // No flight exists to carry the closing step, so it is called directly; otherwise the hole
    // would stay open and the command would not go on.
    OnPlayKavrikCompletedAnimations();
    return;
  }
  auto composite = std::make_shared<AsyncCompositeCommand>();
  const auto view = tableView_;
  for (const AvailablePlayer& player : players.others) {
    composite->Add(std::make_shared<QueueableActionCommand>([view, player] {
      view->PlayChipAnimationDeckToPotHole(player.DeckIndex(), player.Chips(), kKavrikChipCount, nullptr);
    }));
  }
  // One flight carries the closing step, so it runs once: with players A, B and C, A and B fly
  // with a null callback and C closes the hole.
  const AvailablePlayer last = players.last;
  const Action closing = Then(&RoundEndCommand::OnPlayKavrikCompletedAnimations);
  composite->Add(std::make_shared<QueueableActionCommand>([view, last, closing] {
    view->PlayChipAnimationDeckToPotHole(last.DeckIndex(), last.Chips(), kKavrikChipCount, closing);
  }));
  composite->OnStarted().Subscribe([] { model::GameEventsHandler::Instance().OnStartedKavrikAnimation(); });
  kavrikFlights_ = composite;
  composite->Execute();
  app::audio::AudioManager::Instance().PlaySfx(app::audio::SoundType::PlayersKavrikChips, false);
  Logger::Debug("[RoundEndCommand]::OnPlayKavrikAnimations: AvailableKavrikPlayers");
}

RoundEndCommand::AvailablePlayers RoundEndCommand::GetAvailablePlayers() const {
  AvailablePlayers result;
  std::vector<AvailablePlayer> available;
  if (response_->Kavriks) {
    for (const auto& user : *response_->Kavriks) {
      if (!user) continue;
      const int position = TablePositionOf(user->Uid);
      const auto hud = tableView_->GetPlayerUiView(position);
      const std::int64_t currentChips = hud ? hud->GetCurrentChips() : -1;
      // A missing HUD reads as -1 chips, which would pass the non-zero test, so the HUD has to be
      // tested on its own.
      const bool condition = position != -1 && hud && currentChips != 0;
      Logger::Debug(
          "[RoundEndCommand]::GetAvailablePlayers: UserID: {0} - KavrikAnimCondition: {1} - CurrentChips: "
          "{2} - "
          "NewChips: {3}",
          user->Uid, condition, currentChips, user->ChipsInTable);
      if (condition) available.emplace_back(position, user->ChipsInTable);
    }
  }
  // When nobody qualifies, found stays false and last keeps its default, so a caller must test
  // found before it uses last.
  if (available.empty()) return result;
  result.last = available.back();
  available.pop_back();
  result.others = std::move(available);
  result.found = true;
  return result;
}

void RoundEndCommand::OnPlayKavrikCompletedAnimations() {
  Logger::Debug("[RoundEndCommand]::OnPlayKavrikCompletedAnimations");
  tableView_->ShowPotLimitCloseHoleAnimationForKavrik(Then(&RoundEndCommand::AfterKavrik));
}

void RoundEndCommand::AfterKavrik() {
  PlayPotLimitOrComplete(response_->UpdatedJackpotAmount, kStatusTime, Then(&RoundEndCommand::AfterExcess));
}

void RoundEndCommand::AfterExcess() {
  // Hiding comes first, because the other order would take away the tie text just shown for two or
  // more winners.
  tableView_->HideStatusText();
  if (HasTiePlayers()) tableView_->ShowStatusText(TableStatus::Tie, false, 0, kTieAfterExcessTime);
  Complete();
}

}  // namespace kavrik::game::commands
