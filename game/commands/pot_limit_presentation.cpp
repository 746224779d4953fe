/*
 * Chains the pot-limit steps through view callbacks that share one immutable copy of the
 * presentation, so its data lives until the last callback is released. PlayPotLimitPresentation
 * starts the chain; OnHoleOpened and OnChipsInJackpot follow as their animations report back.
 */
#include "game/commands/pot_limit_presentation.h"

#include <utility>

#include "app/reporting/logger.h"
#include "game/model/jackpot.h"

namespace kavrik::game::commands {

using app::reporting::Logger;

namespace {

model::JackpotStatus StatusOf(const std::weak_ptr<model::Jackpot>& jackpot) {
  const auto alive = jackpot.lock();
  return alive ? alive->JackpotStatus() : model::JackpotStatus::Default;
}

void OnChipsInJackpot(const PotLimitPresentation& p) {
  if (const auto jackpot = p.jackpot.lock()) jackpot->PlayShakeAndAmountUpdateAnimation();
  const auto view = p.tableView;
  // Not tied to `running`, since afterChipsLanded may finish the command before the hole has
  // closed.
  view->ShowPotLimitCloseHoleAnimationForWinner([view] { view->StopPotLimitBackgroundAnimation(); });
  if (p.afterChipsLanded) p.afterChipsLanded();
}

void OnHoleOpened(const std::shared_ptr<const PotLimitPresentation>& p) {
  const auto& view = p->tableView;
  view->ShowStatusText(tables::TableStatus::ExceededAmount, false, p->exceededPotAmount, p->exceededStatusTime);
  view->SetPotTitle(tables::PotTitle::Pot);
  view->SetPot(p->currentPot);
  view->PlayChipAnimationPotHoleToJackpot(StatusOf(p->jackpot), [p] {
    if (p->running()) OnChipsInJackpot(*p);
  });
}

}  // namespace

// Does not test exceededPotAmount: the caller decides whether there is a limit to present.
// `running` is called without a null check and must be set; afterChipsLanded may be empty.
void PlayPotLimitPresentation(PotLimitPresentation presentation) {
  const auto p = std::make_shared<const PotLimitPresentation>(std::move(presentation));
  const auto& view = p->tableView;
  Logger::Debug("{0}::PlayPotLimitAnimation", p->logTag);
  view->HideStatusText();
  view->SetPotTitle(tables::PotTitle::PotLimit);
  view->PlayPotLimitBackgroundAnimation(nullptr);
  Logger::Debug("{0}::PlayPotLimitAnimation: JackpotAmount: {1}", p->logTag, p->jackpotAmount);
  if (const auto jackpot = p->jackpot.lock()) jackpot->SetAmountAndLimit(p->jackpotAmount, true);
  view->ShowPotLimitOpenHoleAnimation([p] {
    if (p->running()) OnHoleOpened(p);
  });
}

}  // namespace kavrik::game::commands
