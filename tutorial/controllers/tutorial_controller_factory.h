// The controller factory's tutorial operations: the basic and the variant tutorial's controller
// over the tutorial table's references, each built with the process-wide controller factory's
// listener so that the controllers handler tracks it like every other screen. Each call builds a
// new controller; without a controller factory an operation logs an Error and returns nullptr.
// Main thread only.
#pragma once

#include <memory>

#include "tutorial/controllers/i_tutorial_controller.h"

namespace kavrik::tutorial::model {
class BasicTutorialReferencesHolder;
}

namespace kavrik::tutorial::controllers {

class TutorialControllerFactory {
 public:
  static std::shared_ptr<ITutorialController> CreateBasicTutorialController(
      std::shared_ptr<model::BasicTutorialReferencesHolder> referencesHolder);
  static std::shared_ptr<ITutorialController> CreateVariantTutorialController(
      std::shared_ptr<model::BasicTutorialReferencesHolder> referencesHolder);
};

}  // namespace kavrik::tutorial::controllers
