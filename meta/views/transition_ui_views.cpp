#include "meta/views/transition_ui_views.h"

#include <functional>

#include "app/audio/audio_manager.h"
#include "app/audio/sound_type.h"
#include "app/controllers/i_controller.h"
#include "platform/anim/animator.h"
#include "platform/engine/object.h"
#include "platform/tween/ease.h"
#include "platform/tween/tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"

namespace kavrik::meta {

using app::audio::AudioManager;
using app::audio::SoundType;

void TransitionViewBase::OnOpenAnimationEnded() {
  if (auto controller = ViewController()) controller->OnOpenAnimationEnded();
}

void TransitionViewBase::OnCloseAnimationEnded() {
  SetVisible(false);
  if (auto controller = ViewController()) controller->OnCloseAnimationEnded();
}

// --- Tiles ---------------------------------------------------------------------------------------

void TileTransitionUiView::Initialize() {
  MonoUiView::Initialize();
  RegisterMethod("OnOpenAnimationEnded", std::function<void()>([this] { OnOpenAnimationEnded(); }));
  RegisterMethod("OnCloseAnimationEnded", std::function<void()>([this] { OnCloseAnimationEnded(); }));
}

void TileTransitionUiView::Show() {
  Highlight();
  SetVisible(true);
  AudioManager::Instance().PlaySfx(SoundType::ChipsTransitionIn, false);
  if (animator == nullptr) {
    OnOpenAnimationEnded();
    return;
  }
  animator->SetTrigger(Open);
}

void TileTransitionUiView::Hide() {
  SetVisible(true);
  AudioManager::Instance().PlaySfx(SoundType::ChipsTransitionOut, false);
  if (animator == nullptr) {
    OnCloseAnimationEnded();
    return;
  }
  animator->SetTrigger(Close);
}

// --- Image ---------------------------------------------------------------------------------------

void ImageTransitionUiView::Show() {
  Highlight();
  SetVisible(true);
  Fade(1.0f, TransitionOpenDuration, &ImageTransitionUiView::OnOpenAnimationEnded);
}

void ImageTransitionUiView::Hide() {
  SetVisible(true);
  Fade(0.0f, TransitionCloseDuration, &ImageTransitionUiView::OnCloseAnimationEnded);
}

void ImageTransitionUiView::ForceCloseAnimation() {
  StopFade();
  OnCloseAnimationEnded();
}

void ImageTransitionUiView::Release() {
  StopFade();
  MonoUiView::Release();
}

void ImageTransitionUiView::Fade(float alpha, float duration, void (ImageTransitionUiView::*onEnd)()) {
  StopFade();
  if (canvasGroup == nullptr) {
    (this->*onEnd)();
    return;
  }
  platform::CanvasGroup* group = canvasGroup;
  auto tween = platform::Tweens::To([group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); },
                                    alpha, duration);
  tween->SetEase(platform::Ease::OutCirc);
  tween->SetTarget(platform::TweenTarget(*group));
  tween->OnComplete([self = platform::ObjectRef<ImageTransitionUiView>(this), onEnd] {
    if (ImageTransitionUiView* view = self.Get()) (view->*onEnd)();
  });
  _tween = tween;
}

void ImageTransitionUiView::StopFade() {
  if (_tween) _tween->Kill();
  _tween.reset();
}

// --- Plain fade ----------------------------------------------------------------------------------

void TransitionUiView::Show() {
  Highlight();
  SetVisible(true);
  if (image != nullptr) image->SetColor(FadeOut);
  Fade(FadeIn, &TransitionViewBase::OnOpenAnimationEnded);
}

void TransitionUiView::Hide() {
  // A running show is turned around from where it stands: its open end never comes.
  Fade(FadeOut, &TransitionViewBase::OnCloseAnimationEnded);
}

void TransitionUiView::ForceCloseAnimation() {
  StopFade();
  if (auto controller = ViewController()) controller->OnCloseAnimationEnded();
}

void TransitionUiView::Release() {
  StopFade();
  MonoUiView::Release();
}

bool TransitionUiView::IsFading() const { return _tween && _tween->IsPlaying(); }

void TransitionUiView::Fade(platform::Color to, void (TransitionViewBase::*onEnd)()) {
  StopFade();
  if (image == nullptr) {
    (this->*onEnd)();
    return;
  }
  platform::Image* target = image;
  auto tween = platform::Tweens::To([target] { return target->GetColor(); },
                                    [target](platform::Color c) { target->SetColor(c); }, to, FadeDuration);
  tween->SetEase(platform::Ease::OutExpo);
  tween->SetTarget(platform::TweenTarget(*target));
  tween->OnComplete([self = platform::ObjectRef<TransitionUiView>(this), onEnd] {
    if (TransitionUiView* view = self.Get()) (view->*onEnd)();
  });
  _tween = tween;
}

void TransitionUiView::StopFade() {
  if (_tween) _tween->Kill();
  _tween.reset();
}

}  // namespace kavrik::meta
