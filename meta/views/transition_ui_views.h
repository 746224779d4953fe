// The three full-screen covers a transition controller shows between two screens. Each reports to
// its controller: the open end (OnOpenAnimationEnded) once the screen is covered, the close end
// (OnCloseAnimationEnded) once it is uncovered; ForceCloseAnimation reports the close end at once.
//
// - TileTransitionUiView: its animator plays the tiles in on the "Open" trigger and out on
//   "Close"; the clips end on the cues "OnOpenAnimationEnded" and "OnCloseAnimationEnded", which
//   report the ends (the close end also hides the view). Plays ChipsTransitionIn / ChipsTransitionOut.
// - ImageTransitionUiView: fades its canvas group to 1 over 1.0 s (open) and to 0 over 0.5 s
//   (close), both out-circ; the close end hides the view.
// - TransitionUiView: fades its image from clear to black over 0.3 s (out-expo). A hide while the
//   show still fades turns the fade around from where it stands, so that passage reports only
//   the close end, never the open end.
//
// Scene parts are set by the prefab builder (lobby_view_assets.h); a missing part makes the view
// report its end at once. Components owned by their scene object; main thread only.
#pragma once

#include <memory>

#include "app/views/i_ui_view.h"
#include "app/views/mono_ui_view.h"
#include "platform/engine/math.h"

namespace kavrik::platform {
class Animator;
class CanvasGroup;
class Image;
class Tween;
}  // namespace kavrik::platform

namespace kavrik::meta {

// What the three views share: telling the controller about either end.
class TransitionViewBase : public app::views::MonoUiView, public app::views::ITransitionView {
 public:
  void OnOpenAnimationEnded();
  // Hides the view, then reports the close end.
  void OnCloseAnimationEnded();
};

class TileTransitionUiView final : public TransitionViewBase {
 public:
  static constexpr const char* Open = "Open";
  static constexpr const char* Close = "Close";

  platform::Animator* animator = nullptr;

  void Initialize() override;
  void Show() override;
  void Hide() override;
  void ForceCloseAnimation() override { OnCloseAnimationEnded(); }
};

class ImageTransitionUiView final : public TransitionViewBase {
 public:
  static constexpr float TransitionOpenDuration = 1.0f;
  static constexpr float TransitionCloseDuration = 0.5f;

  platform::CanvasGroup* canvasGroup = nullptr;

  void Show() override;
  void Hide() override;
  void ForceCloseAnimation() override;
  void Release() override;

 private:
  void Fade(float alpha, float duration, void (ImageTransitionUiView::*onEnd)());
  void StopFade();

  std::shared_ptr<platform::Tween> _tween;
};

class TransitionUiView final : public TransitionViewBase {
 public:
  static constexpr float FadeDuration = 0.3f;
  static constexpr platform::Color FadeIn{0.0f, 0.0f, 0.0f, 1.0f};
  static constexpr platform::Color FadeOut{0.0f, 0.0f, 0.0f, 0.0f};

  platform::Image* image = nullptr;

  void Show() override;
  void Hide() override;
  // Reports the close end at once; the view stays as it is.
  void ForceCloseAnimation() override;
  void Release() override;

  bool IsFading() const;

 private:
  void Fade(platform::Color to, void (TransitionViewBase::*onEnd)());
  void StopFade();

  std::shared_ptr<platform::Tween> _tween;
};

}  // namespace kavrik::meta
