#include "game/controllers/decision_controller_factory.h"

#include <string_view>

#include "app/controllers/controller_factory.h"
#include "game/controllers/check_or_fold_controller.h"
#include "game/controllers/stand_or_discard_controller.h"

namespace kavrik::game::controllers {

namespace {

template <typename T>
std::shared_ptr<T> Build(std::string_view operation) {
  auto* factory = app::controllers::ControllerFactory::Required("ControllerFactory", operation);
  if (factory == nullptr) return nullptr;
  return app::controllers::Controller::Make<T>(factory->Listener());
}

}  // namespace

std::shared_ptr<ICheckOrFoldController> DecisionControllerFactory::CreateCheckOrFoldController() {
  return Build<CheckOrFoldController>("CreateCheckOrFoldController");
}

std::shared_ptr<IStandOrDiscardController> DecisionControllerFactory::CreateDiscardCardController() {
  return Build<StandOrDiscardController>("CreateDiscardCardController");
}

std::shared_ptr<ICheckOrFoldController> DecisionControllerFactory::CreateVariantCheckOrFoldController() {
  return Build<VariantCheckOrFoldController>("CreateVariantCheckOrFoldController");
}

std::shared_ptr<IVariantStandOrDiscardController> DecisionControllerFactory::CreateVariantDiscardCardController() {
  return Build<VariantStandOrDiscardController>("CreateVariantDiscardCardController");
}

std::shared_ptr<ICheckOrFoldController> DecisionControllerFactory::CreateVariantPracticeGameCheckOrFoldController() {
  return Build<VariantPracticeGameCheckOrFoldController>("CreateVariantPracticeGameCheckOrFoldController");
}

}  // namespace kavrik::game::controllers
