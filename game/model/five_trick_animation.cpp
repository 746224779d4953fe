/*
 * Plays the counter flight as five tween sequences that start together and are timed to match by
 * their delays. PlayAnimation stops any earlier run, lifts the background out of its HUD and
 * starts the fades, the scaling, the move and the particle. Only the move sequence carries a
 * completion, so it alone decides when the flight is over and the background goes home. The
 * sequences are kept in members so that KillAnimations can stop them.
 */
#include "game/model/five_trick_animation.h"

#include <string>
#include <utility>

#include "app/reporting/logger.h"
#include "platform/engine/scene_object.h"
#include "platform/tween/ease.h"
#include "platform/tween/tweens.h"
#include "platform/ui/canvas.h"

namespace kavrik::game::model {

using app::reporting::Logger;
using platform::Axis;
using platform::Ease;
using platform::Image;
using platform::Sequence;
using platform::Transform;
using platform::Tweens;

namespace {

// The getter and setter hold the image by plain reference, so it must stay alive until the tween
// ends or is killed.
platform::Tweens::TweenerPtr FadeOf(Image& image, float alpha, double duration) {
  return Tweens::Fade(
      image, [&image] { return image.GetColor(); },
      [&image](platform::Color color) { image.SetColor(color); }, alpha, duration);
}

}  // namespace

void FiveTrickAnimationController::PlayAnimation(const FiveTrickAnimationData& data, float x, float y,
                                                 float z, std::function<void()> onCompleted) {
  static_cast<void>(z);  // the flight stays in the HUD's plane
  Image* counterBg = data.CounterBg();
  if (!counterBg) {
    Logger::Error("[FiveTrickAnimationController]::PlayAnimation: CounterBg is null.");
    // The completion runs here as well, so a caller waiting for the end of the flight is not left
    // hanging.
    if (onCompleted) onCompleted();
    return;
  }
  KillAnimations();
  Transform& transform = counterBg->GetTransform();
  // Parent and position are read before the background is lifted, because the completion needs the
  // old values to put it back.
  Transform* const parent = transform.Parent();
  const platform::Vector3 position = transform.Position();
  // Three levels above the background, or null when the hierarchy is not that deep.
  Transform* const lifted = parent && parent->Parent() ? parent->Parent()->Parent() : nullptr;
  transform.SetParent(lifted, true);
  counterBg->GetSceneObject().SetActive(true);
  if (auto* canvas = counterBg->GetSceneObject().GetComponent<platform::Canvas>()) {
    canvas->SetSortingLayerName(std::string(CanvasSortingLayerName));
    canvas->SetSortingOrder(CanvasSortingOrder);
  }
  StartAlpha(sequenceAlphaCounterBg_, counterBg);
  StartAlpha(sequenceAlphaText_, data.Text());
  StartScale(transform);
  StartPosition(transform, x, y, [counterBg, parent, position, onCompleted = std::move(onCompleted)] {
    if (onCompleted) onCompleted();
    // Hidden before it is moved, so that the jump back into the HUD is not seen. The caller's
    // action has already run by then, with the background still active.
    counterBg->GetSceneObject().SetActive(false);
    Transform& back = counterBg->GetTransform();
    back.SetPosition(position);
    back.SetParent(parent, true);
  });
  StartParticle(data.Particle());
}

// Fades in over 0.1 s, waits 1.4 s and fades out from 1.5 s on, which leaves the image clear for
// the next fade-in. Without an image the sequence stays empty.
void FiveTrickAnimationController::StartAlpha(std::shared_ptr<Sequence>& sequence, Image* image) {
  sequence = Tweens::NewSequence();
  if (!image) return;
  sequence->Append(FadeOf(*image, 1.0f, 0.1));
  sequence->Append(FadeOf(*image, 0.0f, 0.083)->SetDelay(1.4).SetEase(Ease::InOutQuint));
}

void FiveTrickAnimationController::StartScale(Transform& counterBg) {
  sequenceScaleCounterBg_ = Tweens::NewSequence();
  Sequence& sequence = *sequenceScaleCounterBg_;
  sequence.Append(Tweens::Scale(counterBg, 0.65f, 0.1)->SetEase(Ease::InSine).SetDelay(0.06));
  // These pulses end at about 0.49 s (0.06 + 0.1 + 4 x 0.083), just before the move starts at 0.5
  // s. The swell and the final shrink end at about 1.32 s, close to the end of the move.
  for (const float scale : {0.5f, 0.65f, 0.5f, 0.65f}) {
    sequence.Append(Tweens::Scale(counterBg, scale, 0.083)->SetEase(Ease::InSine));
  }
  sequence.Append(Tweens::Scale(counterBg, 1.5f, 0.166)->SetEase(Ease::OutCubic));
  sequence.Append(Tweens::Scale(counterBg, 0.5f, 0.5)->SetEase(Ease::InCubic).SetDelay(0.166));
}

// Both axes run from 0.5 s to 1.33 s but with different easing, so the path is a curve and not a
// straight line.
void FiveTrickAnimationController::StartPosition(Transform& counterBg, float x, float y,
                                                 std::function<void()> onCompleted) {
  sequencePositionCounterBg_ = Tweens::NewSequence();
  // Inserted at 0, not joined: a join would add the second delay to the first.
  sequencePositionCounterBg_->Insert(
      0.0, Tweens::Move(counterBg, Axis::X, x, 0.83)->SetEase(Ease::OutQuint).SetDelay(0.5));
  sequencePositionCounterBg_->Insert(
      0.0, Tweens::Move(counterBg, Axis::Y, y, 0.83)->SetEase(Ease::InOutQuint).SetDelay(0.5));
  sequencePositionCounterBg_->OnComplete(std::move(onCompleted));
}

void FiveTrickAnimationController::StartParticle(IParticleEffect* particle) {
  sequenceParticle_ = Tweens::NewSequence();
  // The same 0.5 s as the delay of the move, so the particle starts when the counter sets off.
  sequenceParticle_->AppendInterval(0.5);
  sequenceParticle_->AppendCallback([particle] {
    if (particle) particle->Play();
  });
}

void FiveTrickAnimationController::KillAnimations() {
  for (auto* sequence : {&sequenceAlphaCounterBg_, &sequenceAlphaText_, &sequenceParticle_,
                         &sequenceScaleCounterBg_, &sequencePositionCounterBg_}) {
    if (*sequence) (*sequence)->Kill(false);
    // Dropping the reference makes a second call harmless, such as the one from the destructor.
    sequence->reset();
  }
}

}  // namespace kavrik::game::model
