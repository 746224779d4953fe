// The three covers between two screens. Show covers the screen and reports the open end to the
// controller, Hide uncovers it and reports the close end; ForceCloseAnimation reports the close
// end at once (a transition opened again while it still closes).
//
// - TileTransitionUiView: an animation player with the triggers "Open" and "Close"; the two
//   animations end with cues that call OnOpenAnimationEnded / OnCloseAnimationEnded. Chip sounds
//   on the way in and out.
// - ImageTransitionUiView: a fade group to alpha 1 over 1 s and back to 0 over 0.5 s, out-circ.
// - TransitionUiView: a black image faded in and out over 0.3 s, out-expo; a hide during a
//   running show turns the fade around and reports only the close end.
//
// Owned by their scene objects; main thread only.
#pragma once

#include <memory>

#include "app/views/mono_ui_view.h"
#include "platform/anim/animator.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/tween/tweener.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"

namespace kavrik::meta {

class TileTransitionUiView final : public app::views::MonoUiView, public app::views::ITransitionView {
 public:
  static constexpr const char* Open = "Open";
  static constexpr const char* Close = "Close";

  void SetAnimator(platform::Animator* animator) { animator_ = animator; }

  void Initialize() override;
  void Show() override;
  void Hide() override;
  void ForceCloseAnimation() override { OnCloseAnimationEnded(); }
  // The ends of the two animations (their cues).
  void OnOpenAnimationEnded();
  void OnCloseAnimationEnded();

 private:
  platform::ObjectRef<platform::Animator> animator_;
};

class ImageTransitionUiView final : public app::views::MonoUiView, public app::views::ITransitionView {
 public:
  static constexpr double TransitionOpenDuration = 1.0;
  static constexpr double TransitionCloseDuration = 0.5;

  void SetCanvasGroup(platform::CanvasGroup* group) { canvasGroup_ = group; }

  void Show() override;
  void Hide() override;
  void ForceCloseAnimation() override;
  void Release() override;

 private:
  void Fade(float alpha, double duration, bool opening);
  void StopFade();

  platform::ObjectRef<platform::CanvasGroup> canvasGroup_;
  std::shared_ptr<platform::Tweener> fade_;
};

class TransitionUiView final : public app::views::MonoUiView, public app::views::ITransitionView {
 public:
  static constexpr double FadeDuration = 0.3;

  void SetImage(platform::Image* image) { image_ = image; }

  void Show() override;
  void Hide() override;
  void ForceCloseAnimation() override;
  void Release() override;

 private:
  void Fade(platform::Color to, bool opening);

  platform::ObjectRef<platform::Image> image_;
  std::shared_ptr<platform::Tweener> tween_;
  platform::Color fadeIn_{0.0f, 0.0f, 0.0f, 1.0f};
  platform::Color fadeOut_{0.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace kavrik::meta
