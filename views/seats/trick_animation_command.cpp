/*
 * Builds the counter's pop from an outward step and a return step, each opened by a scale tween
 * that the flash and the vertical move join. A missing flash image leaves the rest of the pop
 * intact, while a missing rectangle makes Build return false. The new count is written through the
 * caller's callback once the steps have played.
 */
#include "views/seats/trick_animation_command.h"

#include "app/audio/audio_manager.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tweens.h"
#include "views/view_tweens.h"

namespace kavrik::views {

namespace {

using platform::Ease;
using platform::Tweens;

// The accessors hold an ObjectRef because the rectangle can be destroyed during the tween. Reads
// then give 0 and writes do nothing. x is read anew for each write, so only y is driven.
std::shared_ptr<platform::Tweener> MoveAnchoredY(platform::RectTransform& rect, float y, double duration) {
  const platform::ObjectRef<platform::RectTransform> target(rect);
  return Tweens::To<float>(
      [target] {
        const platform::RectTransform* r = target.Get();
        return r != nullptr ? r->AnchoredPosition().y : 0.0f;
      },
      [target](float value) {
        if (platform::RectTransform* r = target.Get())
          r->SetAnchoredPosition({r->AnchoredPosition().x, value});
      },
      y, duration);
}

}  // namespace

bool TrickAnimationCommand::Build(platform::Sequence& sequence) {
  platform::RectTransform* rect = trickAnimationData_.RectTm();
  if (rect == nullptr) return false;
  platform::Transform& transform = rect->GetTransform();
  // Both steps aim at absolute heights taken from this one reading: from 40 the counter rises to
  // 56 and returns to 40.
  const float y0 = rect->AnchoredPosition().y;
  platform::Image* flash = trickAnimationData_.CounterUpdateImage();

  sequence.Append(Tweens::Scale(transform, kGrowScale, kStepDuration)->SetEase(Ease::OutSine));
  if (flash != nullptr) sequence.Join(FadeTo(*flash, kFlashAlpha, kStepDuration));
  sequence.Join(MoveAnchoredY(*rect, y0 + kRise, kStepDuration)->SetEase(Ease::OutSine));
  sequence.Append(Tweens::Scale(transform, 1.0f, kStepDuration)->SetEase(Ease::OutSine));
  if (flash != nullptr) sequence.Join(FadeTo(*flash, 0.0f, kStepDuration));
  sequence.Join(MoveAnchoredY(*rect, y0, kStepDuration)->SetEase(Ease::OutSine));
  sequence.OnStart(
      [] { app::audio::AudioManager::Instance().PlaySfx(app::audio::SoundType::TrickReceive, false); });
  sequence.OnStepComplete(Weakly(&TrickAnimationCommand::OnPopPlayed));
  return true;
}

void TrickAnimationCommand::OnPopPlayed() {
  // The callback is optional, and calling an empty std::function would throw.
  if (trickAnimationData_.UpdateTrickCountText()) trickAnimationData_.UpdateTrickCountText()();
}

}  // namespace kavrik::views
