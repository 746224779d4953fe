// IController: what views and the controllers handler call on a controller; IControllerListener:
// what every controller reports to its one listener (the controllers handler).
//
// Callbacks are parameterless actions and may be empty. Main thread only.
#pragma once

#include <functional>

namespace kavrik::app::controllers {

class Controller;

using Action = std::function<void()>;

class IController {
 public:
  virtual ~IController() = default;

  // Reported by the view when its show / hide animation has ended.
  virtual void OnOpenAnimationEnded() = 0;
  virtual void OnCloseAnimationEnded() = 0;
  virtual void Open(Action onOpenedCb = {}) = 0;
  virtual void Close(Action onClosedCb = {}) = 0;
  virtual void OnSubControllerClosed(Controller& subController) = 0;
  // Closes at once: no animation, no callbacks.
  virtual void ForceToClose() = 0;
  virtual void Clear() = 0;
  virtual bool IsActive() const = 0;
  virtual bool IsAutoClear() const = 0;
};

// Every controller reaches its listener with a reference to itself; the listener may keep it (the
// controller is always owned by a shared_ptr, see Controller::Make).
class IControllerListener {
 public:
  virtual ~IControllerListener() = default;

  virtual void OnControllerCreated(Controller& controller) = 0;
  virtual void OnControllerCleared(Controller& controller) = 0;
  virtual void OnControllerOpened(Controller& controller) = 0;
  virtual void OnControllerClosed(Controller& controller) = 0;
  virtual void OnControllerOpenedAsSub(Controller& subController, Controller& controller) = 0;
  virtual void OnLogout(bool fromLoginView) = 0;
  virtual void OnLoginWithNewAccount(bool fromLoginView) = 0;
};

}  // namespace kavrik::app::controllers
