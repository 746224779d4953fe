/*
 * Makes either tutorial controller through one shared template, so the two operations differ only
 * in the controller type and the operation name they pass on. The references holder is moved down
 * the whole chain into Make.
 */
#include "tutorial/controllers/tutorial_controller_factory.h"

#include <string_view>
#include <utility>

#include "app/controllers/controller.h"
#include "app/controllers/controller_factory.h"
#include "tutorial/controllers/tutorial_controller.h"

namespace kavrik::tutorial::controllers {

namespace {

template <typename T>
std::shared_ptr<ITutorialController> Build(std::string_view operation,
                                           std::shared_ptr<model::BasicTutorialReferencesHolder> holder) {
  auto* factory = app::controllers::ControllerFactory::Required("ControllerFactory", operation);
  // The holder is a by-value parameter, so this return drops the reference it was given. A caller
  // has to test the result before using it, as TutorialFactory::OnTutorialCreated does.
  if (factory == nullptr) return nullptr;
  return app::controllers::Controller::Make<T>(factory->Listener(), std::move(holder));
}

}  // namespace

std::shared_ptr<ITutorialController> TutorialControllerFactory::CreateBasicTutorialController(
    std::shared_ptr<model::BasicTutorialReferencesHolder> referencesHolder) {
  return Build<BasicTutorialController>("CreateBasicTutorialController", std::move(referencesHolder));
}

std::shared_ptr<ITutorialController> TutorialControllerFactory::CreateVariantTutorialController(
    std::shared_ptr<model::BasicTutorialReferencesHolder> referencesHolder) {
  return Build<VariantTutorialController>("CreateVariantTutorialController", std::move(referencesHolder));
}

}  // namespace kavrik::tutorial::controllers
