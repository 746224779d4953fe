// The controller factory's operation of the sign-in's own popup: the single-sign-on offer, built
// with the process-wide controller factory's listener so that the controllers handler tracks it
// like every other screen. Besides the two answers it takes what the offer shows and where it
// records that it was made (the facade's single-sign-on identifier, the preferences). Each call
// builds a new controller; without a controller factory it logs an Error and returns nullptr.
// Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/controllers/i_controller.h"
#include "core/storage/preferences_base.h"
#include "login/controllers/sso_pre_prompt_popup_controller.h"

namespace kavrik::login {

class LoginControllerFactory {
 public:
  static std::shared_ptr<SsoPrePromptPopupController> CreateSsoPrePromptPopupController(
      app::controllers::Action onSsoLogin, app::controllers::Action onPopupClosed,
      std::optional<std::string> identifier, std::shared_ptr<core::PreferencesBase> preferences);
};

}  // namespace kavrik::login
