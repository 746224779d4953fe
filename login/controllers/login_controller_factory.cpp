/*
 * Looks up the process-wide controller factory and builds the offer popup on its listener, handing
 * the caller's callbacks, identifier and preferences on by move.
 */
#include "login/controllers/login_controller_factory.h"

#include <utility>

#include "app/controllers/controller_factory.h"

namespace kavrik::login {

std::shared_ptr<SsoPrePromptPopupController> LoginControllerFactory::CreateSsoPrePromptPopupController(
    app::controllers::Action onSsoLogin, app::controllers::Action onPopupClosed,
    std::optional<std::string> identifier, std::shared_ptr<core::PreferencesBase> preferences) {
  auto* factory =
      app::controllers::ControllerFactory::Required("ControllerFactory", "CreateSsoPrePromptPopupController");
  // Has to precede the Listener() call, which dereferences the pointer; callers must therefore
  // handle a null popup.
  if (factory == nullptr) return nullptr;
  return app::controllers::Controller::Make<SsoPrePromptPopupController>(
      factory->Listener(), std::move(onSsoLogin), std::move(onPopupClosed), std::move(identifier),
      std::move(preferences));
}

}  // namespace kavrik::login
