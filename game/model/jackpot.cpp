/*
 * Keeps the jackpot's amount, limit and status and passes each change on to the view. Server
 * responses all end in SetAmountAndLimit, which works out the status from the old amount before
 * storing the new one; the play methods then use that stored status. Resets and dealer wins go
 * there through queued work, while a five-trick win calls it directly and then starts the winner's
 * animation. The view may be absent, so each use of it is guarded.
 */
#include "game/model/jackpot.h"

#include <string>

#include "app/reporting/logger.h"
#include "game/model/deck.h"
#include "game/model/queued_work.h"
#include "net/socket/game_service.h"

namespace kavrik::game::model {

using app::reporting::Logger;
using net::protocol::JackpotResetResponse;
using net::protocol::JackpotWinnerAsADealerOutputResponse;
using net::protocol::JackpotWinnerResponse;
using net::socket::GameService;

// The object must already be held by a shared_ptr when a response arrives, because two of the
// handlers call shared_from_this. A null view is logged and the amounts are still tracked.
Jackpot::Jackpot(std::shared_ptr<tables::IJackpotView> jackpotView) : jackpotView_(std::move(jackpotView)) {
  if (!jackpotView_) Logger::Error("[Jackpot]::Jackpot: JackpotView is null.");
  auto& service = GameService::Instance();
  service.RegisterForResponse(this, &Jackpot::OnJackpotResetResponse);
  service.RegisterForResponse(this, &Jackpot::OnJackpotWinnerAsADealerOutputResponse);
  service.RegisterForResponse(this, &Jackpot::OnJackpotWinnerResponse);
}

Jackpot::~Jackpot() { Unregister(); }

void Jackpot::Unregister() {
  auto& service = GameService::Instance();
  service.UnregisterForResponse(this, &Jackpot::OnJackpotResetResponse);
  service.UnregisterForResponse(this, &Jackpot::OnJackpotWinnerAsADealerOutputResponse);
  service.UnregisterForResponse(this, &Jackpot::OnJackpotWinnerResponse);
}

// Queued work may still run after this while the object lives; it then updates the amount and
// status but shows nothing.
void Jackpot::Clear() {
  Unregister();
  if (jackpotView_) jackpotView_->Clear();
  jackpotView_ = nullptr;  // released with its scene object
}

void Jackpot::SetAmountAndLimit(std::int64_t amount, std::int64_t limit, bool updateAfterAnimation) {
  // An equal amount is only logged: the limit may have changed, and the status and view are still
  // refreshed.
  if (amount == amount_) {
    Logger::Debug("[Jackpot]::SetAmountAndLimit: CurrentAmount: {0} NewAmount: {1} are equal..", amount_,
                  amount);
  }
  // Stored first, because SetStatus compares against limit_ and must see the new value.
  limit_ = limit;
  // Must run before amount_ is overwritten, since SetStatus reads the old amount from it. On the
  // first amount there is no old value to compare with, so the status is kept.
  if (!AmountIsInitValue()) jackpotStatus_ = SetStatus(amount);
  amount_ = amount;
  // Divided as float, so 250 of 1000 gives 0.25 and not an integer 0. The ratio is not capped:
  // 1200 of 1000 gives 1.2.
  const float ratio = static_cast<float>(amount) / static_cast<float>(limit);
  if (jackpotView_) jackpotView_->SetAmountAndRatio(amount, ratio, updateAfterAnimation);
  Logger::Info(
      "[Jackpot]::SetAmountAndLimit: JackpotStatus: {0} NewAmount: {1} NewRatio: {2} UpdateAfterAnimation: "
      "{3}",
      ToString(jackpotStatus_), amount, ratio, updateAfterAnimation ? "True" : "False");
}

// For responses that carry an amount but no limit; the last limit set stays in force.
void Jackpot::SetAmountAndLimit(std::int64_t amount, bool updateAfterAnimation) {
  SetAmountAndLimit(amount, limit_, updateAfterAnimation);
}

JackpotStatus Jackpot::SetStatus(std::int64_t updatedAmount) const {
  model::JackpotStatus status = model::JackpotStatus::Default;
  // The old amount is tested first. With a limit of 1000, going from 900 to 1000 gives WillFull,
  // from 1000 to 1100 gives Full, and from 500 to 900 gives Default.
  if (amount_ >= limit_) {
    status = model::JackpotStatus::Full;
  } else if (updatedAmount >= limit_) {
    status = model::JackpotStatus::WillFull;
  }
  Logger::Debug("[Jackpot]::SetStatus={0} | UpdatedJackpotAmount={1} Amount={2} Limit={3} ", ToString(status),
                updatedAmount, amount_, limit_);
  return status;
}

void Jackpot::SetRemainingTime(int remainingTime) {
  if (jackpotView_) jackpotView_->SetRemainingTime(remainingTime);
}

// Uses the status left by the latest SetAmountAndLimit, so set the amount before calling this.
void Jackpot::PlayShakeAndAmountUpdateAnimation() {
  if (jackpotView_) jackpotView_->PlayShakeAndAmountUpdateAnimation(jackpotStatus_);
}

// Null when there is no view, which includes any time after Clear; callers must check.
platform::Transform* Jackpot::GetJackpotTransformForChips() {
  return jackpotView_ ? jackpotView_->GetJackpotTransformForChips() : nullptr;
}

void Jackpot::TestJackpotAnimation() {
  if (jackpotView_) jackpotView_->TestJackpotAnimation();
}

void Jackpot::OnJackpotResetResponse(const std::shared_ptr<JackpotResetResponse>& response) {
  if (!response) return;
  const std::int64_t amount = response->UpdatedJackpotAmount;
  const int remainingTime = response->JackpotRemainingTime;
  // The two numbers are copied into the work, so it does not depend on the response when it runs
  // later.
  EnqueueFor<Jackpot>(
      shared_from_this(),
      [amount, remainingTime](Jackpot& jackpot) {
        jackpot.SetAmountAndLimit(amount, false);
        jackpot.SetRemainingTime(remainingTime);
        Logger::Debug(
            "[Jackpot]::OnJackpotResetResponseCommand: UpdatedJackpotAmount = {0} - JackpotRemainingTime = "
            "{1}",
            amount, remainingTime);
      },
      "[Jackpot]::OnJackpotResetResponse");
}

void Jackpot::OnJackpotWinnerAsADealerOutputResponse(
    const std::shared_ptr<JackpotWinnerAsADealerOutputResponse>& response) {
  if (!response || !response->Success()) return;
  const std::int64_t amount = response->UpdatedJackpotAmount;
  EnqueueFor<Jackpot>(
      shared_from_this(),
      [amount](Jackpot& jackpot) {
        Logger::Debug(
            "[Jackpot]::OnJackpotWinnerAsADealerOutputResponse: Execute => UpdatedJackpotAmount = " +
            std::to_string(amount));
        jackpot.SetAmountAndLimit(amount, true);
      },
      "[Jackpot]::OnJackpotWinnerAsADealerOutputResponse");
}

void Jackpot::OnJackpotWinnerResponse(const std::shared_ptr<JackpotWinnerResponse>& response) {
  if (!response || !response->Success()) return;
  // The view receives the new amount before the animation starts, and the amount stands even if
  // the animation is then skipped.
  SetAmountAndLimit(response->UpdatedJackpotAmount, true);
  PlayFiveTrickAnimationFor(*response);
  Logger::Debug("[Jackpot]::OnJackpotWinnerResponse: UpdatedJackpotAmount = {0}",
                response->UpdatedJackpotAmount);
}

void Jackpot::PlayFiveTrickAnimationFor(const JackpotWinnerResponse& response) {
  if (!response.GameUser) {
    Logger::Error("[Jackpot]::OnJackpotWinnerResponse: the response has no GameUser.");
    return;
  }
  if (!decks_) {
    Logger::Error("[Jackpot]::OnJackpotWinnerResponse: DecksModel is null.");
    return;
  }
  const std::int64_t uid = response.GameUser->Uid;
  // Finds the winner's seat by user id; the animation needs only whether it is an opponent's seat
  // and its table position.
  const std::shared_ptr<Deck> deck = decks_->Get(DecksModel::HasUser(uid));
  if (!deck) {
    Logger::Error("[Jackpot]::OnJackpotWinnerResponse: no deck holds the winner " + std::to_string(uid) +
                  ".");
    return;
  }
  if (jackpotView_) {
    jackpotView_->PlayFiveTrickWithShakeAndWinnerAnimation(
        JackpotAnimationData(deck->Opponent(), deck->TablePosition()));
  }
}

}  // namespace kavrik::game::model
