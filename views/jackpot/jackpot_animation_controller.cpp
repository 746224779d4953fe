/*
 * Runs the jackpot's effects through two channels that new effects share. Arc and count changes
 * are coroutines that step by the frame's delta time, while shakes and clicks are tweens held in
 * shakeAnim_. PlayShakeAnimation, ClickAnimation and the opponent's winner effect first kill that
 * tween and stop the latest coroutines, so a count meant to run beside a shake must be started
 * after it. The winner effect sets isAnimating_, and OnWinningAnimationFinished clears it.
 */
#include "views/jackpot/jackpot_animation_controller.h"

#include <algorithm>
#include <utility>

#include "app/audio/audio_manager.h"
#include "app/reporting/logger.h"
#include "app/util/util.h"
#include "platform/engine/engine_time.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/yield_instruction.h"
#include "platform/tween/tweens.h"
#include "views/view_shakes.h"
#include "views/view_tweens.h"

namespace kavrik::views {

namespace {

using app::reporting::Logger;
using game::model::JackpotStatus;
using platform::Tweens;

constexpr double kShakeDuration = 0.6;
constexpr double kOpponentShakeDelay = 1.0;
constexpr double kOpponentShakeDuration = 1.0;
constexpr float kShakeStrength = 0.09f;
constexpr int kShakeVibrato = 20;
constexpr double kFullFlashDuration = 0.2;
// Even on purpose of the Yoyo loop, which reverses the fade each time: an even count ends at the
// alpha it began with, while an odd one would leave the halves transparent.
constexpr int kFullFlashLoops = 10;
constexpr float kClickScale = 0.94f;
constexpr double kClickDuration = 0.05;
constexpr const char* kFull = "Full";

}  // namespace

void JackpotAnimationController::Awake() {
  if (parts_.leftAmount != nullptr)
    leftAmountSpriteRenderer_ = parts_.leftAmount->GetComponent<platform::SpriteRenderer>();
  if (parts_.rightAmount != nullptr)
    rightAmountSpriteRenderer_ = parts_.rightAmount->GetComponent<platform::SpriteRenderer>();
  // The first arc change starts from here, whatever arc the material holds.
  currentAmountArc_ = parts_.amountMinArc;
}

float JackpotAnimationController::CurrentArc() const {
  const platform::SpriteRenderer* left = leftAmountSpriteRenderer_.Get();
  return left != nullptr ? left->Material().GetFloat(Arc2) : currentAmountArc_;
}

void JackpotAnimationController::SetArc(float arc) {
  for (platform::SpriteRenderer* half : {leftAmountSpriteRenderer_.Get(), rightAmountSpriteRenderer_.Get()}) {
    if (half != nullptr) half->Material().SetFloat(Arc2, arc);
  }
}

void JackpotAnimationController::ShowAmount(std::int64_t amount) {
  if (parts_.amountText != nullptr) parts_.amountText->SetText(app::Util::ChipFormat(amount, true));
}

void JackpotAnimationController::ShowAmountRatioChangeAnimation(float ratio) {
  // With the default parts a ratio of 0.5 gives 0.05 + 0.5 x 0.95 = 0.525, and a very small ratio
  // still shows at least 0.05. Exactly 0 takes the empty arc, so an empty jackpot shows no sliver.
  const float base = ratio == 0.0f ? parts_.amountEmptyArc : parts_.amountMinArc;
  const float target = base + std::clamp(ratio, 0.0f, 1.0f) * (parts_.amountFullArc - base);
  amountRatioUpdateCoroutine_ = StartCoroutine(RatioUpdate(target));
}

platform::Enumerator JackpotAnimationController::RatioUpdate(float target) {
  double elapsed = 0.0;
  while (true) {
    const float t = static_cast<float>(std::clamp(elapsed, 0.0, 1.0));
    // currentAmountArc_ stays fixed during the move and takes the target at the end. Updating it
    // each frame would make every step start from a moved origin and bend the straight move into a
    // curve.
    SetArc(currentAmountArc_ + t * (target - currentAmountArc_));
    if (elapsed >= 1.0) break;
    co_yield nullptr;
    elapsed += platform::Time::Instance().DeltaTime();
  }
  currentAmountArc_ = target;
  SetArc(target);
}

void JackpotAnimationController::ShowAmountChangeAnimation(std::int64_t target, std::int64_t current,
                                                           JackpotStatus jackpotStatus) {
  amountUpdateCoroutine_ = StartCoroutine(AmountUpdate(target, current, jackpotStatus));
}

platform::Enumerator JackpotAnimationController::AmountUpdate(std::int64_t target, std::int64_t current,
                                                              JackpotStatus status) {
  double elapsed = 0.0;
  const double from = static_cast<double>(current);
  const double change = static_cast<double>(target) - from;
  while (elapsed < AmountAnimationDuration) {
    const double t = std::clamp(elapsed / AmountAnimationDuration, 0.0, 1.0);
    // The cast drops the fraction: counting from 1000 to 0, the text shows 750 after 0.25 s. The
    // exact target is written after the loop, so rounding never reaches the final text.
    ShowAmount(static_cast<std::int64_t>(from + t * change));
    co_yield nullptr;
    elapsed += platform::Time::Instance().DeltaTime();
  }
  if (status == JackpotStatus::Default) {
    ShowAmount(target);
  } else {
    PlayFull(target);
  }
}

// Both halves flash alike, but the right one alone carries the callback that replaces "Full" with
// the amount, so this happens once. Without a right half the amount shows at once.
void JackpotAnimationController::PlayFull(std::int64_t target) {
  if (parts_.amountText != nullptr) parts_.amountText->SetText(kFull);
  platform::SpriteRenderer* left = leftAmountSpriteRenderer_.Get();
  platform::SpriteRenderer* right = rightAmountSpriteRenderer_.Get();
  if (left != nullptr)
    FadeTo(*left, 0.0f, kFullFlashDuration)->SetLoops(kFullFlashLoops, platform::LoopType::Yoyo);
  // The flash is not kept in shakeAnim_, so KillShake does not end it and it can outlive this
  // component; the callback therefore checks the reference first.
  const platform::ObjectRef<JackpotAnimationController> self(this);
  if (right == nullptr) {
    ShowAmount(target);
    return;
  }
  FadeTo(*right, 0.0f, kFullFlashDuration)
      ->SetLoops(kFullFlashLoops, platform::LoopType::Yoyo)
      .OnComplete([self, target] {
        if (JackpotAnimationController* controller = self.Get()) controller->ShowAmount(target);
      });
}

void JackpotAnimationController::KillShake() {
  // Moved out before the kill, so shakeAnim_ is already free if anything run by the kill starts a
  // new effect.
  std::shared_ptr<platform::Tween> shake = std::move(shakeAnim_);
  shakeAnim_.reset();
  if (shake) shake->Kill(false);
}

void JackpotAnimationController::StopCoroutines() {
  // The handles know the most recently started routine of each kind, so an earlier one that still
  // runs goes on to its end.
  if (amountUpdateCoroutine_.IsRunning()) StopCoroutine(amountUpdateCoroutine_);
  if (amountRatioUpdateCoroutine_.IsRunning()) StopCoroutine(amountRatioUpdateCoroutine_);
}

void JackpotAnimationController::PlayShakeAnimation(std::function<void()> onCompleted) {
  KillShake();
  StopCoroutines();
  if (parts_.jackpot == nullptr) {
    // The callback still runs without a jackpot transform, because the view's win sequence
    // continues from it.
    if (onCompleted) onCompleted();
    return;
  }
  auto shake =
      ShakeScale(parts_.jackpot, {kShakeDuration, kShakeStrength, kShakeVibrato, parts_.shakeRandomness});
  if (onCompleted) shake->OnComplete(std::move(onCompleted));
  shakeAnim_ = shake;
}

void JackpotAnimationController::PlayWinnerAnimation(bool opponent, platform::Vector3 position) {
  // Stays set until OnWinningAnimationFinished; meanwhile the view ignores presses on the jackpot.
  isAnimating_ = true;
  if (parts_.animator != nullptr) parts_.animator->SetEnabled(true);
  // Set before the animator plays, so the bolt already points at the winning seat when the
  // animation shows it.
  if (parts_.lightning != nullptr) parts_.lightning->SetEndPosition(position);
  if (opponent) {
    // Ends a running shake or count before the delayed shake takes over shakeAnim_. The local
    // player's win has no second shake and leaves them alone.
    KillAnimation();
    if (parts_.jackpot != nullptr) {
      auto shake = ShakeScale(parts_.jackpot,
                              {kOpponentShakeDuration, kShakeStrength, kShakeVibrato, parts_.shakeRandomness},
                              kOpponentShakeDelay);
      shake->OnComplete([] {
        app::audio::AudioManager::Instance().PlaySfx(app::audio::SoundType::JackpotOpponent, false);
      });
      shakeAnim_ = shake;
    }
  }
  // Layer 0 at normalized time 0 starts the state from its beginning, even if the animator is
  // already in it.
  if (parts_.animator != nullptr)
    parts_.animator->Play(opponent ? JackpotWinningOpponent : JackpotWinning, 0, 0.0f);
}

void JackpotAnimationController::OnWinningAnimationFinished() {
  if (parts_.animator != nullptr) parts_.animator->SetEnabled(false);
  isAnimating_ = false;
  Logger::Debug("[JackpotAnimationController]::OnWinningAnimationFinished");
}

void JackpotAnimationController::ClickAnimation() {
  KillAnimation();
  if (parts_.content == nullptr) return;
  // A click killed halfway leaves the content between 0.94 and 1, so each press starts again from
  // full size.
  parts_.content->SetLocalScale(platform::Vector3::One());
  auto click = Tweens::NewSequence();
  click->Append(
      Tweens::Scale(*parts_.content, kClickScale, kClickDuration)->SetEase(platform::Ease::InOutCirc));
  click->Append(Tweens::Scale(*parts_.content, 1.0f, kClickDuration));
  // Shares the slot with the shakes, so the next shake or click kills this one.
  shakeAnim_ = click;
}

void JackpotAnimationController::KillAnimation() {
  KillShake();
  StopCoroutines();
  Logger::Debug("[JackpotAnimationController]::KillAnimation");
}

void JackpotAnimationController::Clear() {
  KillAnimation();
  if (parts_.animator != nullptr) parts_.animator->SetEnabled(false);
}

}  // namespace kavrik::views
