/*
 * Runs three kinds of screen cover through one cycle: Show makes the view visible and starts the
 * opening motion, Hide starts the closing one, and the end of a motion is passed to the
 * controller. The tile cover leaves timing to an animator, whose cues come back by method name;
 * the other two run a tween and report from its completion callback. Those two keep the running
 * tween in a field and kill it before starting another, so a replaced motion does not report its
 * end.
 */
#include "meta/views/transition_ui_views.h"

#include "app/audio/audio_manager.h"
#include "app/controllers/i_controller.h"
#include "platform/tween/ease.h"
#include "platform/tween/tweens.h"

namespace kavrik::meta {

namespace {

void PlaySound(app::audio::SoundType sound) {
  // Without an existing audio manager the sound is skipped and the transition goes on.
  if (auto* audio = app::audio::AudioManager::ExistingInstance()) audio->PlaySfx(sound, false);
}

}  // namespace

// ---- Tile ----

void TileTransitionUiView::Initialize() {
  MonoUiView::Initialize();
  // The animation cues reach these handlers by string, so both names must match the cues exactly,
  // or the controller would never hear that a motion ended.
  RegisterMethod("OnOpenAnimationEnded", std::function<void()>([this] { OnOpenAnimationEnded(); }));
  RegisterMethod("OnCloseAnimationEnded", std::function<void()>([this] { OnCloseAnimationEnded(); }));
}

void TileTransitionUiView::Show() {
  Highlight();
  SetVisible(true);
  if (platform::Animator* animator = animator_.Get()) animator->SetTrigger(Open);
  PlaySound(app::audio::SoundType::ChipsTransitionIn);
}

void TileTransitionUiView::Hide() {
  // The closing animation has to be seen, so the view stays visible until the close cue arrives.
  SetVisible(true);
  if (platform::Animator* animator = animator_.Get()) animator->SetTrigger(Close);
  PlaySound(app::audio::SoundType::ChipsTransitionOut);
}

void TileTransitionUiView::OnOpenAnimationEnded() {
  if (auto controller = ViewController()) controller->OnOpenAnimationEnded();
}

void TileTransitionUiView::OnCloseAnimationEnded() {
  // Hidden before the controller is told, so that a Show made from its callback is not undone
  // afterwards.
  SetVisible(false);
  if (auto controller = ViewController()) controller->OnCloseAnimationEnded();
}

// ---- Image ----

void ImageTransitionUiView::StopFade() {
  if (fade_ != nullptr) {
    // The field is emptied before Kill, so a call back into the view finds no fade to stop, while
    // the local keeps the tween alive.
    const auto fade = std::move(fade_);
    fade_ = nullptr;
    fade->Kill();
  }
}

void ImageTransitionUiView::Fade(float alpha, double duration, bool opening) {
  StopFade();
  platform::CanvasGroup* group = canvasGroup_.Get();
  // The callback may run after the view is destroyed, so it holds an ObjectRef instead of a bare
  // this.
  const platform::ObjectRef<ImageTransitionUiView> self(this);
  auto ended = [self, opening] {
    ImageTransitionUiView* view = self.Get();
    if (view == nullptr) return;
    // Cleared before the controller is called, since that call may start a new fade whose handle
    // must not be wiped.
    view->fade_ = nullptr;
    if (!opening) view->SetVisible(false);
    if (auto controller = view->ViewController()) {
      opening ? controller->OnOpenAnimationEnded() : controller->OnCloseAnimationEnded();
    }
  };
  // With nothing to fade, the end is reported at once, inside Show or Hide, so the controller is
  // not left waiting.
  if (group == nullptr) {
    ended();
    return;
  }
  const platform::ObjectRef<platform::CanvasGroup> target(group);
  // Starts from the present alpha: a Hide at 0.4 runs from 0.4 to 0 and still takes the full 0.5
  // s.
  fade_ = platform::Tweens::To([target] { return target.Get() != nullptr ? target.Get()->Alpha() : 0.0f; },
                               [target](float value) {
                                 if (platform::CanvasGroup* g = target.Get()) g->SetAlpha(value);
                               },
                               alpha, duration);
  fade_->SetTarget(platform::TweenTarget(*group))
      .SetEase(platform::Ease::OutCirc)
      .OnComplete(std::move(ended));
}

void ImageTransitionUiView::Show() {
  Highlight();
  SetVisible(true);
  Fade(1.0f, TransitionOpenDuration, true);
}

void ImageTransitionUiView::Hide() {
  SetVisible(true);
  Fade(0.0f, TransitionCloseDuration, false);
}

void ImageTransitionUiView::ForceCloseAnimation() {
  // Stopped first, so the close end is reported once, from here.
  StopFade();
  SetVisible(false);
  if (auto controller = ViewController()) controller->OnCloseAnimationEnded();
}

void ImageTransitionUiView::Release() {
  StopFade();
  MonoUiView::Release();
}

// ---- Plain fade ----

void TransitionUiView::Fade(platform::Color to, bool opening) {
  platform::Image* image = image_.Get();
  const platform::ObjectRef<TransitionUiView> self(this);
  auto ended = [self, opening] {
    TransitionUiView* view = self.Get();
    if (view == nullptr) return;
    view->tween_ = nullptr;
    if (!opening) view->SetVisible(false);
    if (auto controller = view->ViewController()) {
      opening ? controller->OnOpenAnimationEnded() : controller->OnCloseAnimationEnded();
    }
  };
  if (image == nullptr) {
    ended();
    return;
  }
  const platform::ObjectRef<platform::Image> target(image);
  tween_ = platform::Tweens::To(
      [target] { return target.Get() != nullptr ? target.Get()->GetColor() : platform::Color{}; },
      [target](platform::Color value) {
        if (platform::Image* i = target.Get()) i->SetColor(value);
      },
      to, FadeDuration);
  tween_->SetTarget(platform::TweenTarget(*image))
      .SetEase(platform::Ease::OutExpo)
      .OnComplete(std::move(ended));
}

void TransitionUiView::Show() {
  Highlight();
  SetVisible(true);
  if (tween_ != nullptr) tween_->Kill();
  // An opening starts from clear even when it interrupts a hide, unlike the image cover, which
  // continues from its present alpha.
  if (platform::Image* image = image_.Get()) image->SetColor(fadeOut_);
  Fade(fadeIn_, true);
}

void TransitionUiView::Hide() {
  // A hide at alpha 0.6 of a running show fades from 0.6 to 0; with no tween playing, the image is
  // first set to full black so the fade starts from 1.
  if (tween_ != nullptr && tween_->IsPlaying()) {
    // Turn the running show around from where it stands: only the close end is reported.
    tween_->Kill();
  } else if (platform::Image* image = image_.Get()) {
    image->SetColor(fadeIn_);
  }
  Fade(fadeOut_, false);
}

void TransitionUiView::ForceCloseAnimation() {
  if (tween_ != nullptr) {
    const auto tween = std::move(tween_);
    tween_ = nullptr;
    tween->Kill();
  }
  if (auto controller = ViewController()) controller->OnCloseAnimationEnded();
}

void TransitionUiView::Release() {
  // Killed before the base class releases the view, so no completion arrives afterwards.
  if (tween_ != nullptr) tween_->Kill();
  tween_ = nullptr;
  MonoUiView::Release();
}

}  // namespace kavrik::meta
