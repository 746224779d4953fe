// MonoUiView: the root of every view on a UI canvas (screens, popups, panels, transitions, the
// blocker, loading views). The plain view reports the end of Show and Hide to its controller in
// the same call; views with animations override Show and Hide and report when they end.
//
// GameBlockerView: a full-screen input shield that its owner shows and hides directly; it never
// reports to a controller. LoadingView: the loading overlay's view.
//
// InLineLoadingView: a spinner placed inside another view's rectangle. SetParent makes it a child
// of that rectangle with zero anchored position and offsets, so it covers the parent whatever its
// offsets were. Show shows it as the plain view does, then spins the asset's
// ImageRotationSequenceAnimator for the set duration with an in-out bounce; an asset without the
// spinner is one Error line on Show and the view shows still.
//
// Release hands the view's scene object back to the asset loader, which destroys it; nothing of
// the view may be used afterwards. Components owned by their scene object; main thread only.
#pragma once

#include <memory>

#include "app/views/i_ui_view.h"
#include "platform/engine/component.h"

namespace kavrik::platform {
class SceneObject;
class RectTransform;
}  // namespace kavrik::platform

namespace kavrik::app {
class ImageRotationSequenceAnimator;
}  // namespace kavrik::app

namespace kavrik::app::views {

class MonoUiView : public platform::Component, public virtual IUiView {
 public:
  void SetController(std::weak_ptr<controllers::IController> controller) override;
  void Initialize() override;
  void Show() override;
  void Hide() override;
  void Highlight() override;
  void BringToBack() override;
  void Release() override;

 protected:
  platform::SceneObject* ViewObject() const { return sceneObject_; }
  platform::RectTransform* RectTm() const { return rectTm_; }
  std::shared_ptr<controllers::IController> ViewController() const { return controller_.lock(); }
  void SetVisible(bool visible);

 private:
  platform::SceneObject* sceneObject_ = nullptr;
  platform::RectTransform* rectTm_ = nullptr;
  std::weak_ptr<controllers::IController> controller_;
};

class GameBlockerView : public MonoUiView {
 public:
  void Show() override { SetVisible(true); }
  void Hide() override { SetVisible(false); }
};

class LoadingView : public MonoUiView, public ILoadingView {};

class InLineLoadingView : public MonoUiView, public IInLineLoadingView {
 public:
  // The asset's spinner.
  void SetImageRotationSequenceAnimator(ImageRotationSequenceAnimator* animator) {
    imageRotationSequenceAnimator_ = animator;
  }
  void SetDuration(float durationSeconds) override { duration_ = durationSeconds; }
  void SetParent(platform::RectTransform& parent) override;
  void Show() override;

 private:
  ImageRotationSequenceAnimator* imageRotationSequenceAnimator_ = nullptr;
  float duration_ = 0.0f;
};

}  // namespace kavrik::app::views
