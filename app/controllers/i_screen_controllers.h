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
  // With `onLoginOpened` the account changed elsewhere and the screen is opened again; without, the
  // change happened on the open login screen, which signs in with the new account at once.
  virtual void OnLoginWithNewAccount(Action onLoginOpened = {}) = 0;

  // The login screen's buttons and its progress bar.
  virtual void OnGuestLoginPressed() = 0;
  virtual void OnFeedbackPressed() = 0;
  virtual void OnSignWithEmailPressed() = 0;
  virtual void OnFacebookLoginPressed() = 0;
  virtual void OnSiwaPressed() = 0;
  // The bar has passed 99%: the next screen opens.
  virtual void OnLoginSliderProgressCompleted() = 0;
};

}  // namespace kavrik::app::controllers
