/*
 * Creates the decision controllers by passing a concrete type and the operation's name, used for
 * the error line, to BuildWithFactoryListener. The results are returned as interfaces, so callers
 * don't depend on the concrete classes, and they must be ready for nullptr.
 */
#include "game/controllers/decision_controller_factory.h"

#include "game/controllers/check_or_fold_controller.h"
#include "game/controllers/controller_build.h"
#include "game/controllers/stand_or_discard_controller.h"

namespace kavrik::game::controllers {

std::shared_ptr<ICheckOrFoldController> DecisionControllerFactory::CreateCheckOrFoldController() {
  return BuildWithFactoryListener<CheckOrFoldController>("CreateCheckOrFoldController");
}

std::shared_ptr<IStandOrDiscardController> DecisionControllerFactory::CreateDiscardCardController() {
  return BuildWithFactoryListener<StandOrDiscardController>("CreateDiscardCardController");
}

std::shared_ptr<ICheckOrFoldController> DecisionControllerFactory::CreateVariantCheckOrFoldController() {
  return BuildWithFactoryListener<VariantCheckOrFoldController>("CreateVariantCheckOrFoldController");
}

// Returns the wider variant interface, because callers also need the glow effects and button
// positions, which IStandOrDiscardController doesn't have.
std::shared_ptr<IVariantStandOrDiscardController>
DecisionControllerFactory::CreateVariantDiscardCardController() {
  return BuildWithFactoryListener<VariantStandOrDiscardController>("CreateVariantDiscardCardController");
}

// Differs from the other check-or-fold controllers only in the panel its LoadView requests.
std::shared_ptr<ICheckOrFoldController>
DecisionControllerFactory::CreateVariantPracticeGameCheckOrFoldController() {
  return BuildWithFactoryListener<VariantPracticeGameCheckOrFoldController>(
      "CreateVariantPracticeGameCheckOrFoldController");
}

}  // namespace kavrik::game::controllers
