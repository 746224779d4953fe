// JackpotAnimationController: the jackpot display's effects, a component beside the jackpot view.
//   - the fill arc: the shader float "_Arc2" of both halves, moved over 1 s from the arc last
//     reached to base + ratio x (full - base), the base being the empty arc for a ratio of 0 and
//     the just-not-empty arc otherwise (ratio clamped to 0..1);
//   - the amount count: over 1 s the text shows the amount counted from the shown one to the
//     target in double precision over 64-bit amounts (so big jackpots neither wrap nor step
//     back), then the target; WillFull and Full first show "Full" and flash both halves ten times;
//   - the shake (0.6 s), the click (a press to 0.94 and back) and the winner animation: the
//     lightning strikes the winning seat and the animator plays "JackpotWinning" (the local
//     player) or "JackpotWinningOpponent" (after a second shake, with the opponent's sound).
//     A shake cued while another runs ends that one and starts from the jackpot's rest scale, to
//     which the jackpot returns when the last ends (views/view_shakes.h).
// A new arc or count does not stop an older one; stopping the routines stops the latest of each.
// Owned by its scene object; main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "game/model/jackpot_types.h"
#include "platform/anim/animator.h"
#include "platform/engine/component.h"
#include "platform/engine/enumerator.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/fx/particle_system.h"
#include "platform/tween/tween.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/ui/text_label.h"

namespace kavrik::views {

struct JackpotAnimationParts {
  float shakeRandomness = 90.0f;
  platform::Animator* animator = nullptr;
  platform::Transform* jackpot = nullptr;
  platform::Transform* content = nullptr;
  platform::TextLabel* amountText = nullptr;
  platform::SceneObject* leftAmount = nullptr;
  platform::SceneObject* rightAmount = nullptr;
  float amountFullArc = 1.0f;
  float amountEmptyArc = 0.0f;
  float amountMinArc = 0.05f;
  platform::LightningBolt* lightning = nullptr;
};

class JackpotAnimationController final : public platform::Component {
 public:
  static constexpr const char* JackpotWinning = "JackpotWinning";
  static constexpr const char* JackpotWinningOpponent = "JackpotWinningOpponent";
  static constexpr double AmountAnimationDuration = 1.0;
  static constexpr const char* Arc2 = "_Arc2";

  void SetParts(JackpotAnimationParts parts) { parts_ = parts; }
  const JackpotAnimationParts& Parts() const { return parts_; }

  void ShowAmountRatioChangeAnimation(float ratio);
  void ShowAmountChangeAnimation(std::int64_t target, std::int64_t current,
                                 game::model::JackpotStatus jackpotStatus);
  void PlayWinnerAnimation(bool opponent, platform::Vector3 position);
  void PlayShakeAnimation(std::function<void()> onCompleted);
  void ClickAnimation();
  void OnWinningAnimationFinished();
  void Clear();
  void KillAnimation();
  bool IsAnimating() const { return isAnimating_; }

  // Where the arc stands now (the left half's "_Arc2").
  float CurrentArc() const;

 protected:
  void Awake() override;

 private:
  platform::Enumerator RatioUpdate(float target);
  platform::Enumerator AmountUpdate(std::int64_t target, std::int64_t current,
                                    game::model::JackpotStatus status);
  void SetArc(float arc);
  void ShowAmount(std::int64_t amount);
  void PlayFull(std::int64_t target);
  void StopCoroutines();
  void KillShake();

  JackpotAnimationParts parts_;
  float currentAmountArc_ = 0.0f;
  platform::ObjectRef<platform::SpriteRenderer> leftAmountSpriteRenderer_;
  platform::ObjectRef<platform::SpriteRenderer> rightAmountSpriteRenderer_;
  platform::RoutineHandle amountUpdateCoroutine_;
  platform::RoutineHandle amountRatioUpdateCoroutine_;
  std::shared_ptr<platform::Tween> shakeAnim_;
  bool isAnimating_ = false;
};

}  // namespace kavrik::views
