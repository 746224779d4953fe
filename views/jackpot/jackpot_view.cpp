/*
 * Keeps the jackpot's shown and target values apart, so a new amount can wait until the animations
 * are over. SetAmountAndRatio either shows the values at once or stores them as targets, which
 * UpdateAmountAfterAnimation or HandleWinningAnimationFinished later plays and makes current. A
 * win runs as a chain: the five-trick flight, the shake, the winner animation, then two handlers
 * registered by name that empty the jackpot and refill it to the target. Delayed callbacks hold an
 * ObjectRef to the view and stop quietly once it is gone.
 */
#include "views/jackpot/jackpot_view.h"

#include <cmath>
#include <string>
#include <utility>

#include "app/audio/audio_manager.h"
#include "app/reporting/logger.h"
#include "app/util/util.h"
#include "core/text/format.h"
#include "game/model/game_events_handler.h"
#include "game/tables/table_view.h"
#include "platform/assets/asset_loader.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/yield_instruction.h"
#include "platform/ui/rect_transform.h"

namespace kavrik::views {

namespace {

using app::reporting::Logger;
using game::model::JackpotAnimationData;
using game::model::JackpotStatus;

// A ratio computed in floats may miss 1 by a little: 0.9995 still shows "Full", 0.998 shows the
// amount.
constexpr float kFullTolerance = 0.001f;
constexpr int kSecondsPerDay = 24 * 60 * 60;

}  // namespace

void JackpotView::SetParts(platform::TextLabel* amountText, platform::TextLabel* remainingTimeText,
                           JackpotAnimationController* animationController,
                           platform::Transform* jackpotTransformForChips) {
  amountText_ = amountText;
  remainingTimeText_ = remainingTimeText;
  animationController_ = animationController;
  jackpotTransformForChips_ = jackpotTransformForChips;
}

void JackpotView::Initialize() {
  MonoView::Initialize();
  fiveTrickAnimationController_ = std::make_unique<game::model::FiveTrickAnimationController>();
  // The handlers are found by these strings, so renaming one means changing every caller that uses
  // the name as well.
  RegisterMethod("HandlePlayShakeAndWinnerChipAnimation",
                 std::function<void()>([this] { HandlePlayShakeAndWinnerChipAnimation(); }));
  RegisterMethod("HandleWinningAnimationFinished",
                 std::function<void()>([this] { HandleWinningAnimationFinished(); }));
}

void JackpotView::SetTableView(std::shared_ptr<game::tables::ITableView> tableView) {
  tableView_ = std::move(tableView);
}

void JackpotView::SetBasicGameUiView(std::shared_ptr<game::tables::IBasicGameUiView> basicGameUiView) {
  gameUiView_ = std::move(basicGameUiView);
}

void JackpotView::SetPlayerViews(
    const std::vector<std::shared_ptr<game::tables::IPlayerUiView>>& playerViews) {
  playerViews_ = playerViews;
}

void JackpotView::SetAmountAndRatio(std::int64_t amount, float ratio, bool updateAfterAnimation) {
  updateAfterAnimation_ = updateAfterAnimation;
  // A ratio from a division by zero would pass through the arc arithmetic into the shader, so it
  // is replaced before it is stored as a target.
  if (!std::isfinite(ratio)) {
    Logger::Error(
        "[JackpotView]::SetAmountAndRatio: the ratio of {0} is not a number, so the arc shows empty.",
        amount);
    ratio = 0.0f;
  }
  targetAmount_ = amount;
  targetAmountRatio_ = ratio;
  // In the deferred case the current values stay as they are, since the later count starts from
  // currentAmount_.
  if (updateAfterAnimation) return;
  currentAmount_ = amount;
  currentAmountRatio_ = ratio;
  if (platform::TextLabel* text = AmountText())
    text->SetText(std::fabs(ratio - 1.0f) < kFullTolerance ? "Full" : app::Util::ChipFormat(amount, true));
  if (JackpotAnimationController* controller = AnimationController())
    controller->ShowAmountRatioChangeAnimation(ratio);
}

void JackpotView::SetRemainingTime(int remainingTime) {
  remainingTime_ = remainingTime;
  // Two countdowns would both lower remainingTime_ and make the clock run at double speed, so the
  // old one stops first.
  if (timerRoutine_.IsRunning()) StopCoroutine(timerRoutine_);
  timerRoutine_ = StartCoroutine(CountDown());
}

platform::Enumerator JackpotView::CountDown() {
  // A time of 0 or less writes nothing and leaves the text as it was.
  while (remainingTime_ >= 1) {
    if (platform::TextLabel* text = RemainingTimeText()) {
      // Whole days are dropped from the text: 90061 s is one day, one hour, one minute and one
      // second, and shows as 01:01:01.
      const int hours = (remainingTime_ % kSecondsPerDay) / 3600;
      const int minutes = (remainingTime_ / 60) % 60;
      const int seconds = remainingTime_ % 60;
      text->SetText(core::Format("{0:D2}:{1:D2}:{2:D2}", hours, minutes, seconds));
    }
    co_yield platform::WaitForSeconds{1.0};
    --remainingTime_;
  }
}

// Takes an index into playerViews_. The entry itself may be null, so callers check the result in
// either case.
std::shared_ptr<game::tables::IPlayerUiView> JackpotView::HudAt(int listIndex) const {
  if (listIndex < 0 || listIndex >= static_cast<int>(playerViews_.size())) {
    Logger::Error("[JackpotView]: no seat HUD at {0}.", listIndex);
    return nullptr;
  }
  return playerViews_[listIndex];
}

void JackpotView::TestJackpotAnimation() {
  // Cycles through positions 0 to 6, with 0 played as the local player's win and 1 to 6 as an
  // opponent's.
  if (index_ == 7) index_ = 0;
  opponent_ = index_ != 0;
  PlayFiveTrickWithShakeAndWinnerAnimation(JackpotAnimationData(opponent_, index_));
  ++index_;
}

void JackpotView::PlayFiveTrickWithShakeAndWinnerAnimation(const JackpotAnimationData& data) {
  // The local player's sound starts with the flight; an opponent's sound comes later, from the
  // controller, when its second shake completes.
  if (!data.WinnerPlayerOpponent)
    app::audio::AudioManager::Instance().PlaySfx(app::audio::SoundType::JackpotPlayer, false);
  const std::shared_ptr<game::tables::IPlayerUiView> hud = HudAt(data.WinnerPlayerPosition);
  platform::Vector3 target =
      jackpotTransformForChips_ ? jackpotTransformForChips_->Position() : platform::Vector3{};
  // The game UI's jackpot rect takes precedence over the chips' transform as the flight's target;
  // with neither, the target is the origin.
  if (gameUiView_ != nullptr) {
    if (platform::RectTransform* rect = gameUiView_->GetJackpotRectTransform())
      target = rect->GetTransform().Position();
  }
  const platform::ObjectRef<JackpotView> self(this);
  // The data is captured by value, because the caller's reference may be gone when the flight
  // ends.
  auto then = [self, data] {
    if (JackpotView* view = self.Get()) view->PlayShakeAndWinnerAnimation(data, nullptr);
  };
  // Without a seat HUD there is nothing to fly from, so the chain goes straight to the shake and
  // the win is still shown.
  if (hud == nullptr || fiveTrickAnimationController_ == nullptr) {
    then();
    return;
  }
  fiveTrickAnimationController_->PlayAnimation(hud->GetFiveTrickAnimationData(), target.x, target.y, target.z,
                                               std::move(then));
}

void JackpotView::PlayShakeAndWinnerAnimation(const JackpotAnimationData& data, Action onCompleted) {
  if (gameUiView_ != nullptr) gameUiView_->OnJackpotInfoPressed(false);
  // Kept until HandlePlayShakeAndWinnerChipAnimation runs it. A second win started before that
  // replaces it, and the first callback is then not run.
  onCompletedShakeAndWinnerAnimation_ = std::move(onCompleted);
  // The handlers called by name take no arguments, so the win's data reaches them through this
  // member.
  jackpotAnimationData_ = data;
  const platform::ObjectRef<JackpotView> self(this);
  auto winner = [self, data] {
    Logger::Debug("[JackpotView]::PlayShakeAndWinnerAnimation: OnCompleted ShakeAnim");
    if (JackpotView* view = self.Get()) view->PlayWinnerAnimation(data);
  };
  if (JackpotAnimationController* controller = AnimationController()) {
    // The winner animation starts from the shake's completion; without a controller it is called
    // directly, so the HUD's part of the win still plays.
    controller->PlayShakeAnimation(std::move(winner));
  } else {
    winner();
  }
}

void JackpotView::PlayWinnerAnimation(const JackpotAnimationData& data) {
  jackpotAnimationData_ = data;
  if (const auto hud = HudAt(data.WinnerPlayerPosition)) {
    hud->PlayJackpotOpponentAnimation();
    hud->SetJackpotLayer();
  }
  // Without a table view the lightning's end falls back to the origin.
  const platform::Vector3 seat =
      tableView_ ? tableView_->GetPlayerUiViewPosition(data.WinnerPlayerPosition) : platform::Vector3{};
  if (JackpotAnimationController* controller = AnimationController())
    controller->PlayWinnerAnimation(data.WinnerPlayerOpponent, seat);
}

void JackpotView::HandlePlayShakeAndWinnerChipAnimation() {
  // Called by name, this can arrive when no win has been stored, and then does nothing.
  if (!jackpotAnimationData_) return;
  // A copy, so the steps below keep using the same win even if one of them starts another and
  // replaces the member.
  const JackpotAnimationData data = *jackpotAnimationData_;
  JackpotAnimationController* controller = AnimationController();
  // Must come before the count and the arc below: PlayShakeAnimation stops the running coroutines
  // and would end both if it came after them.
  if (controller != nullptr) controller->PlayShakeAnimation(nullptr);
  if (tableView_) tableView_->PlayChipAnimationJackpotToDeck(data.WinnerPlayerPosition, nullptr);
  game::model::GameEventsHandler::Instance().OnFinishedJackpotWinAnimation(data);
  if (controller != nullptr) {
    // Counts down to 0 from the amount on display while the chips leave the jackpot.
    // currentAmount_ keeps its value until HandleWinningAnimationFinished sets it to the target.
    controller->ShowAmountChangeAnimation(0, currentAmount_, JackpotStatus::Default);
    controller->ShowAmountRatioChangeAnimation(0.0f);
  }
  for (const auto& hud : playerViews_) {
    // Matches the seat by its table position, not by its place in the list, and stops at the first
    // match.
    if (hud && hud->TablePosition() == data.WinnerPlayerPosition) {
      hud->PlayShakeAnimation();
      hud->UpdateChip(true);
      break;
    }
  }
  // Taken out and cleared before it runs, so the callback runs once and may itself start a new win
  // with its own callback.
  Action onCompleted = std::move(onCompletedShakeAndWinnerAnimation_);
  onCompletedShakeAndWinnerAnimation_ = nullptr;
  if (onCompleted) onCompleted();
  Logger::Debug("[JackpotView]::HandlePlayShakeAndWinnerChipAnimation: OnCompleted ShakeAndWinnerAnimation");
}

void JackpotView::HandleWinningAnimationFinished() {
  JackpotAnimationController* controller = AnimationController();
  if (controller != nullptr) controller->OnWinningAnimationFinished();
  updateAfterAnimation_ = true;
  currentAmount_ = targetAmount_;
  currentAmountRatio_ = targetAmountRatio_;
  if (controller != nullptr) {
    controller->ShowAmountRatioChangeAnimation(targetAmountRatio_);
    // Counts up from 0, because the chip handler has already emptied the display: a target of 500
    // passes 250 after half a second.
    controller->ShowAmountChangeAnimation(targetAmount_, 0, JackpotStatus::Default);
  }
  Logger::Debug(
      "[JackpotView]::ResetJackpotAmountAndRatioForAnte: updateAfterAnimation = {0} | tAmount: {1} tRation: "
      "{2} "
      "Change: 0-->TargetAmount: {3}",
      updateAfterAnimation_, targetAmount_, targetAmountRatio_, targetAmount_);
  // Clears the pending mark, since the targets are now shown; otherwise the next
  // UpdateAmountAfterAnimation would play the same change again.
  updateAfterAnimation_ = false;
  Logger::Debug("[JackpotView]::HandleWinningAnimationFinished: OnCompleted WinningAnimation");
}

void JackpotView::PlayShakeAndAmountUpdateAnimation(JackpotStatus jackpotStatus) {
  JackpotAnimationController* controller = AnimationController();
  // A full jackpot goes to the update without a shake, and so does a view without a controller, so
  // the pending values are still taken over.
  if (jackpotStatus == JackpotStatus::Full || controller == nullptr) {
    UpdateAmountAfterAnimation(jackpotStatus);
    return;
  }
  const platform::ObjectRef<JackpotView> self(this);
  controller->PlayShakeAnimation([self, jackpotStatus] {
    if (JackpotView* view = self.Get()) view->UpdateAmountAfterAnimation(jackpotStatus);
  });
}

void JackpotView::UpdateAmountAfterAnimation(JackpotStatus jackpotStatus) {
  // Plays a change if SetAmountAndRatio left one pending; otherwise the values are already on
  // display.
  if (updateAfterAnimation_) {
    if (JackpotAnimationController* controller = AnimationController()) {
      controller->ShowAmountRatioChangeAnimation(targetAmountRatio_);
      // The count needs the old currentAmount_ as its start, so the assignments come after it:
      // from 1000 to a target of 1500 the text runs through the values between. Assigned first, it
      // would count from 1500 to 1500.
      controller->ShowAmountChangeAnimation(targetAmount_, currentAmount_, jackpotStatus);
    }
    currentAmount_ = targetAmount_;
    currentAmountRatio_ = targetAmountRatio_;
  }
  updateAfterAnimation_ = false;
  Logger::Debug(
      "[JackpotView]::UpdateAmountAfterAnimation: JackpotStatus: {0} TargetAmount: {1} CurrentAmount: {2} "
      "UpdateAfterAnimation: {3}",
      game::model::ToString(jackpotStatus), targetAmount_, currentAmount_, updateAfterAnimation_);
}

void JackpotView::OnInfoPressed() {
  JackpotAnimationController* controller = AnimationController();
  // A click kills the running shake and stops the coroutines, which would cut a winner animation
  // short, so presses are ignored while one plays.
  if (controller != nullptr && !controller->IsAnimating()) {
    if (gameUiView_ != nullptr) gameUiView_->OnJackpotInfoPressed(true);
    controller->ClickAnimation();
  }
  Logger::Debug("[JackpotView]::OnInfoPressed");
}

void JackpotView::Clear() {
  // The flight, the controller's effects and the timer stop before the references they work with
  // are dropped.
  if (fiveTrickAnimationController_) fiveTrickAnimationController_->KillAnimations();
  if (JackpotAnimationController* controller = AnimationController()) controller->Clear();
  if (timerRoutine_.IsRunning()) StopCoroutine(timerRoutine_);
  tableView_.reset();
  gameUiView_.reset();
  playerViews_.clear();
  // Last, because giving back the instance can destroy this view along with its scene object.
  platform::AssetLoader::Instance().ReleaseInstance(GetSceneObject());
}

}  // namespace kavrik::views
