#include "app/controllers/controller_factory.h"

#include <utility>

#include "core/logging/log.h"

namespace kavrik::app::controllers {

ControllerFactory::ControllerFactory() { instance_ = this; }

ControllerFactory::~ControllerFactory() {
  if (instance_ == this) instance_ = nullptr;
}

DefaultControllerFactory::Builders& DefaultControllerFactory::Registered() {
  static Builders builders;
  return builders;
}

void DefaultControllerFactory::RegisterTileTransitionController(TransitionBuilder builder) {
  Registered().tileTransition = std::move(builder);
}

void DefaultControllerFactory::RegisterImageTransitionController(TransitionBuilder builder) {
  Registered().imageTransition = std::move(builder);
}

void DefaultControllerFactory::RegisterLoginController(LoginBuilder builder) {
  Registered().login = std::move(builder);
}

void DefaultControllerFactory::ResetForTests() { Registered() = {}; }

template <typename Builder, typename... Args>
auto DefaultControllerFactory::Build(const Builder& builder, std::string_view operation, Args&&... args)
    -> decltype(builder(std::forward<Args>(args)...)) {
  if (!builder) {
    core::Log<DefaultControllerFactory>::Error("[DefaultControllerFactory]::{0}: no builder is registered",
                                               operation);
    return nullptr;
  }
  return builder(std::forward<Args>(args)...);
}

std::shared_ptr<ITransitionController> DefaultControllerFactory::CreateTileTransitionController() {
  return Build(Registered().tileTransition, "CreateTileTransitionController");
}

std::shared_ptr<ITransitionController> DefaultControllerFactory::CreateImageTransitionController() {
  return Build(Registered().imageTransition, "CreateImageTransitionController");
}

std::shared_ptr<ILoginController> DefaultControllerFactory::CreateLoginController(
    std::shared_ptr<ITransitionController> transitionController) {
  return Build(Registered().login, "CreateLoginController", listener_, std::move(transitionController));
}

}  // namespace kavrik::app::controllers
