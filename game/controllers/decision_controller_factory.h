// The controller factory's decision operations: the check-or-fold and stand-or-discard controllers
// of each kind of game, built with the process-wide controller factory's listener so that the
// controllers handler tracks them like every other screen. Without a controller factory each
// operation logs an Error and returns nullptr. Main thread only.
#pragma once

#include <memory>

#include "game/controllers/decision_controllers.h"

namespace kavrik::game::controllers {

class DecisionControllerFactory {
 public:
  // Online game, practice game and tutorials.
  static std::shared_ptr<ICheckOrFoldController> CreateCheckOrFoldController();
  static std::shared_ptr<IStandOrDiscardController> CreateDiscardCardController();
  // The variant table (and the variant tutorial's stand or discard).
  static std::shared_ptr<ICheckOrFoldController> CreateVariantCheckOrFoldController();
  static std::shared_ptr<IVariantStandOrDiscardController> CreateVariantDiscardCardController();
  // The practice-variant game.
  static std::shared_ptr<ICheckOrFoldController> CreateVariantPracticeGameCheckOrFoldController();
};

}  // namespace kavrik::game::controllers
