// IUiView: what a controller drives of its UI view. Show and Hide play the view's animations and,
// when they end, report OnOpenAnimationEnded / OnCloseAnimationEnded to the controller set with
// SetController (a view with no controller only changes what is visible). Release gives the
// instance back to the asset loader; the view must not be used afterwards.
//
// The controller is held weakly: a view never keeps its controller alive. Main thread only.
#pragma once

#include <memory>

namespace kavrik::platform {
class RectTransform;
}

namespace kavrik::app::controllers {
class IController;
}

namespace kavrik::app::views {

class IUiView {
 public:
  virtual ~IUiView() = default;

  virtual void SetController(std::weak_ptr<controllers::IController> controller) = 0;
  // Called once by the loader right after instantiation.
  virtual void Initialize() = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  // Draws the view above / below its siblings.
  virtual void Highlight() = 0;
  virtual void BringToBack() = 0;
  virtual void Release() = 0;
};

// The loading overlay's view.
class ILoadingView : public virtual IUiView {};

// A spinner placed inside another view's rectangle for a given time.
class IInLineLoadingView : public virtual IUiView {
 public:
  virtual void SetDuration(float durationSeconds) = 0;
  // Makes the view a child of `parent`, covering it.
  virtual void SetParent(platform::RectTransform& parent) = 0;
};

// A full-screen cover between two screens. Show covers and reports the open end, Hide uncovers
// and reports the close end; ForceCloseAnimation ends a running close at once, reporting its end.
class ITransitionView : public virtual IUiView {
 public:
  virtual void ForceCloseAnimation() = 0;
};

}  // namespace kavrik::app::views
