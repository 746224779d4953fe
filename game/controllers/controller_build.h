// Builds a game controller with the process-wide controller factory's listener, so that the
// controllers handler tracks it like every other screen; without a controller factory: an Error
// line naming `operation` and nullptr. Main thread only.
#pragma once

#include <memory>
#include <string_view>

#include "app/controllers/controller.h"
#include "app/controllers/controller_factory.h"

namespace kavrik::game::controllers {

template <typename T>
std::shared_ptr<T> BuildWithFactoryListener(std::string_view operation) {
  auto* factory = app::controllers::ControllerFactory::Required("ControllerFactory", operation);
  if (factory == nullptr) return nullptr;
  return app::controllers::Controller::Make<T>(factory->Listener());
}

}  // namespace kavrik::game::controllers
