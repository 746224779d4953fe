#include "ads/debugmenu/vade_cell.h"

#include "platform/engine/scene_object.h"
#include "platform/ui/button.h"

namespace kavrik::ads::debugmenu {

void VADECell::Awake() {
  if (auto* button = GetSceneObject().GetComponent<platform::Button>()) {
    button->OnClick().Subscribe([this] { OnCellSelectionButtonPushed(); });
  }
}

}  // namespace kavrik::ads::debugmenu
