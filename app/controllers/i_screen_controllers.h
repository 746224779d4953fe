// The screens the controllers handler drives itself: the transition screen (built without a
// listener, so it never enters the handler's lists) and the login screen. Their controllers belong
// to the login subsystem; the shell knows them only through these interfaces.
#pragma once

#include "app/controllers/i_controller.h"

namespace kavrik::app::controllers {

class ITransitionController : public virtual IController {};

class ILoginController : public virtual IController {
 public:
  // Logs in again and reopens the right screen.
  virtual void OnReconnect() = 0;
  // `onLoginOpened` runs once the login screen is open.
  virtual void OnLogout(Action onLoginOpened) = 0;
  virtual void OnLoginWithNewAccount(Action onLoginOpened = {}) = 0;
};

}  // namespace kavrik::app::controllers
