/*
 * Hands the controller factory three builders, whose bodies run when a screen is requested and not
 * during registration. The login builder keeps both service bundles alive through its captures;
 * the transition builders capture nothing.
 */
#include "login/controllers/login_controllers_registration.h"

#include <utility>

#include "app/controllers/controller_factory.h"
#include "app/controllers/controller_services.h"
#include "login/controllers/loading_controllers.h"
#include "login/controllers/login_controller.h"
#include "login/controllers/transition_controllers.h"

namespace kavrik::login {

void RegisterLoginControllers(std::shared_ptr<const LoginServices> services, LoginScreenServices screen) {
  using app::controllers::Controller;
  using app::controllers::DefaultControllerFactory;
  // Moved once into a shared const object, so login controllers built later share one set of
  // getters instead of copying the std::function members.
  auto screenServices = std::make_shared<const LoginScreenServices>(std::move(screen));
  DefaultControllerFactory::RegisterLoginController(
      [services = std::move(services), screenServices](
          app::controllers::IControllerListener* listener,
          std::shared_ptr<app::controllers::ITransitionController> transition)
          -> std::shared_ptr<app::controllers::ILoginController> {
        // Filled before Make, so both slots are already set while the login controller is being
        // constructed.
        auto& shell = app::controllers::ControllerServices::Instance();
        shell.loadingOverlay = LoadingController::Instance();
        shell.inLineLoading = InLineLoadingController::Instance();
        // The captured pointers are copied, not moved, which lets the builder run again.
        return Controller::Make<LoginController>(listener, std::move(transition), services, screenServices);
      });
  DefaultControllerFactory::RegisterTileTransitionController(
      []() -> std::shared_ptr<app::controllers::ITransitionController> {
        // Made with a null listener, unlike the login screen.
        return Controller::Make<TileTransitionController>(nullptr);
      });
  DefaultControllerFactory::RegisterImageTransitionController(
      []() -> std::shared_ptr<app::controllers::ITransitionController> {
        return Controller::Make<ImageTransitionController>(nullptr);
      });
}

}  // namespace kavrik::login
