/*
 * Drives small visual effects on sprites, images and transforms in three ways. The alpha fade and
 * the image cycle advance in Update by the frame's delta time, the sprite sequence runs as a
 * coroutine that waits between frames, and the spin is handed to the tween library as an endless
 * loop. The sorting part only copies stored settings to its renderer.
 */
#include "app/views/widgets/animators.h"

#include "platform/engine/engine_time.h"
#include "platform/engine/transform.h"
#include "platform/engine/yield_instruction.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite_renderer.h"

namespace kavrik::app {

void SpriteAlphaLooper::Update() {
  const float change = static_cast<float>(platform::Time::Instance().DeltaTime()) / duration_;
  alpha_ += rising_ ? change : -change;
  // Clamping at each end also flips the direction. The initial state, alpha 0 and falling,
  // therefore turns to rising on the first update that takes time.
  if (alpha_ > 1.0f) {
    alpha_ = 1.0f;
    rising_ = false;
  } else if (alpha_ < 0.0f) {
    alpha_ = 0.0f;
    rising_ = true;
  }
  if (spRenderer_ == nullptr) return;
  platform::Color color = spRenderer_->GetColor();
  color.a = alpha_;
  spRenderer_->SetColor(color);
}

void SpriteSequenceAnimator::Play() { sequenceRoutine_ = StartCoroutine(Sequence()); }

float SpriteSequenceAnimator::Step() const {
  const SpriteAnimation& a = spriteAnimation_;
  if (!a.UseDurationFrameRate) return a.FrameRate;
  // With Duration 1, LoopCount 2 and 5 sprites, a step is 1 / 10 = 0.1 s.
  return a.Duration / static_cast<float>(a.LoopCount * static_cast<int>(a.Sprites.size()));
}

platform::Enumerator SpriteSequenceAnimator::Sequence() {
  SpriteAnimation& a = spriteAnimation_;
  // Without sprites, or with a step that cannot advance the timer, nothing can be shown.
  const float step = a.Sprites.empty() ? 0.0f : Step();
  if (!(step > 0.0f)) co_return;
  float timer = 0.0f;
  std::size_t frame = 0;
  float duration = a.Duration;
  while (timer < duration) {
    // The wait comes first, so the first sprite appears one step after Play. With Duration 1 and a
    // step of 0.25, four frames are shown and the fourth raises CompleteCallback.
    co_yield platform::WaitForSeconds{step};
    timer += step;
    if (a.SpriteRenderer != nullptr) a.SpriteRenderer->SetSprite(a.Sprites[frame]);
    a.OnMiddleCallback.Raise();
    if (a.EndlessLoop) {
      // Moving the end along with the timer keeps the loop condition true.
      duration += step;
    } else if (timer >= duration) {
      a.CompleteCallback.Raise();
      co_return;
    }
    frame = (frame + 1) % a.Sprites.size();
  }
}

void SpriteSequenceAnimator::StopAnimation() {
  if (!sequenceRoutine_.IsRunning()) return;
  StopCoroutine(sequenceRoutine_);
  sequenceRoutine_ = {};
  const SpriteAnimation& a = spriteAnimation_;
  if (a.SpriteRenderer != nullptr && !a.Sprites.empty()) a.SpriteRenderer->SetSprite(a.Sprites.front());
}

void ImageSequenceAnimator::Update() {
  // A zero interval would never leave the loop below.
  if (sprites_.empty() || !(fps_ > 0.0f)) return;
  currentDeltaTime_ += platform::Time::Instance().DeltaTime();
  // At 0.25 s per frame, a 0.6 s update advances two sprites and carries 0.1 s over.
  while (currentDeltaTime_ >= fps_) {
    currentDeltaTime_ -= fps_;
    index_ = (index_ + 1) % static_cast<int>(sprites_.size());
    if (image_ != nullptr) image_->SetSprite(sprites_[static_cast<std::size_t>(index_)]);
  }
}

void ImageRotationSequenceAnimator::OnEnable() {
  if (autoStart_) StartRotate(durationForAutoStart_, platform::Ease::Linear);
}

void ImageRotationSequenceAnimator::StartRotate(float duration, platform::Ease ease) {
  if (imageTransform_ == nullptr || !(duration > 0.0f)) return;
  // Each loop turns by -1 around z in 0.1 / duration seconds: 0.5 gives 0.2 s a loop, 1.0 gives
  // 0.1 s and spins twice as fast.
  platform::Tweens::Rotate(*imageTransform_, {0.0f, 0.0f, -1.0f}, 0.1 / duration, platform::RotateMode::Fast)
      ->SetLoops(-1, platform::LoopType::Incremental)
      .SetEase(ease);
}

// The values are stored even without a renderer, and OnEnable applies them again.
void SortingLayerExposer::SetSorting(std::string sortingLayerName, int sortingOrder) {
  sortingLayerName_ = std::move(sortingLayerName);
  sortingOrder_ = sortingOrder;
  Apply();
}

void SortingLayerExposer::Apply() {
  if (renderer_ == nullptr) return;
  renderer_->SetSortingLayerName(sortingLayerName_);
  renderer_->SetSortingOrder(sortingOrder_);
}

}  // namespace kavrik::app
