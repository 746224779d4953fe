// The view contracts of the sign-in screens, which the login views implement and the login
// controllers drive:
//
// - ILoginUiView: the first screen: the sign-in buttons and the login progress bar. ProgressBar sets
//   the value the bar eases towards; the view calls its ILoginController's
//   OnLoginSliderProgressCompleted once the bar passes 99%.
// - ISsoPrePromptPopupView: the single-sign-on offer naming the stored account; its two buttons
//   reach ISsoPrePromptPopupController.
//
// Each view reaches its controller through the IUiView controller it was given (held weakly), cast
// to the controller interface above. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "app/controllers/i_screen_controllers.h"
#include "app/views/i_ui_view.h"

namespace kavrik::login {

class ILoginUiView : public virtual app::views::IUiView {
 public:
  virtual void HideButtons() = 0;
  virtual void ShowButtons() = 0;
  virtual void HideBar() = 0;
  virtual void ShowBar() = 0;
  virtual void ProgressBar(int percentage) = 0;
};

class ISsoPrePromptPopupController : public virtual app::controllers::IController {
 public:
  virtual void OnLoginWithSsoPressed() = 0;
  virtual void OnClosePressed() = 0;
};

class ISsoPrePromptPopupView : public virtual app::views::IUiView {
 public:
  // `identifier` is shown as plain text, never as markup.
  virtual void SetIdentifier(const std::string& identifier) = 0;
};

}  // namespace kavrik::login
