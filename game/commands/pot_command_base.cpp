/*
 * Runs the pot-limit steps as a chain of view callbacks: PlayPotLimitOrComplete opens the hole,
 * OnPotLimitHoleOpened sends the chips, and OnPotLimitChipsInJackpot closes the hole and hands
 * over to the caller's step. The two later steps are wrapped in Then, so a command completed
 * meanwhile ends the chain there. The table and the jackpot are locked at each use, since either
 * may be gone by then.
 */
#include "game/commands/pot_command_base.h"

#include <utility>

#include "app/reporting/logger.h"
#include "game/model/jackpot.h"
#include "game/model/table.h"

namespace kavrik::game::commands {

using app::reporting::Logger;

PotCommandBase::PotCommandBase(std::string logTag, const std::shared_ptr<model::Table>& table,
                               const std::shared_ptr<model::Jackpot>& jackpot,
                               std::shared_ptr<tables::ITableView> tableView, std::int64_t exceededPotAmount)
    : logTag_(std::move(logTag)),
      table_(table),
      jackpot_(jackpot),
      tableView_(std::move(tableView)),
      exceededPotAmount_(exceededPotAmount) {}

int PotCommandBase::TablePositionOf(std::int64_t uid) const {
  const auto table = table_.lock();
  return table ? table->GetDeckTablePosition(uid) : -1;
}

model::JackpotStatus PotCommandBase::CurrentJackpotStatus() const {
  const auto jackpot = jackpot_.lock();
  return jackpot ? jackpot->JackpotStatus() : model::JackpotStatus::Default;
}

void PotCommandBase::UpdateJackpot(std::int64_t amount) const {
  if (const auto jackpot = jackpot_.lock()) jackpot->SetAmountAndLimit(amount, true);
}

void PotCommandBase::PlayPotLimitOrComplete(std::int64_t jackpotAmount, float exceededStatusTime,
                                            Action afterExcess) {
  // Only -1 means no excess; an excess of 0 would still play the whole presentation.
  if (!HasPotLimit()) {
    Complete();
    return;
  }
  // Kept in members because the view's callbacks carry no arguments to the later steps.
  exceededStatusTime_ = exceededStatusTime;
  afterExcess_ = std::move(afterExcess);
  Logger::Debug("{0}::PlayPotLimitAnimation", logTag_);
  tableView_->HideStatusText();
  tableView_->SetPotTitle(tables::PotTitle::PotLimit);
  tableView_->PlayPotLimitBackgroundAnimation(nullptr);
  Logger::Debug("{0}::PlayPotLimitAnimation: JackpotAmount: {1}", logTag_, jackpotAmount);
  UpdateJackpot(jackpotAmount);
  tableView_->ShowPotLimitOpenHoleAnimation(Then(&PotCommandBase::OnPotLimitHoleOpened));
}

void PotCommandBase::OnPotLimitHoleOpened() {
  tableView_->ShowStatusText(tables::TableStatus::ExceededAmount, false, exceededPotAmount_,
                             exceededStatusTime_);
  tableView_->SetPotTitle(tables::PotTitle::Pot);
  // Read only now, so a derived command has until the hole opens to set currentPot_.
  tableView_->SetPot(currentPot_);
  tableView_->PlayChipAnimationPotHoleToJackpot(CurrentJackpotStatus(),
                                                Then(&PotCommandBase::OnPotLimitChipsInJackpot));
}

void PotCommandBase::OnPotLimitChipsInJackpot() {
  if (const auto jackpot = jackpot_.lock()) jackpot->PlayShakeAndAmountUpdateAnimation();
  const auto view = tableView_;
  // Then would drop this callback once afterExcess has completed the command, and the background
  // would go on flashing; capturing the view itself avoids that.
  tableView_->ShowPotLimitCloseHoleAnimationForWinner([view] { view->StopPotLimitBackgroundAnimation(); });
  // Nothing on this path calls Complete, so afterExcess has to lead to it.
  const Action afterExcess = std::move(afterExcess_);
  if (afterExcess) afterExcess();
}

}  // namespace kavrik::game::commands
