/*
 * Adds closing on an outside tap to the base class's opening step, which runs first.
 */
#include "app/controllers/outside_clickable_controller.h"

#include <memory>

#include "app/views/widgets/outside_click/outside_click_handler.h"
#include "core/logging/log.h"
#include "platform/engine/component.h"

namespace kavrik::app::controllers {

void OutsideClickableController::OnOpened() {
  Controller::OnOpened();
  // The cast also gives null for a null view, so a missing view and one that is no component take
  // the same path.
  auto* component = dynamic_cast<platform::Component*>(UiView());
  if (component == nullptr) {
    core::Log<OutsideClickableController>::Warn(
        "[OutsideClickWithController]::OnOpened: UiView is null. Not selected MonoUiView.");
    return;
  }
  std::weak_ptr<Controller> self = weak_from_this();
  OutsideClickHelper::Select(&component->GetSceneObject(), [self] {
    if (auto controller = self.lock()) controller->Close();
  });
}

}  // namespace kavrik::app::controllers
