/*
 * Turns pointer clicks into OnClick through Press, so clicks and calls from code pass the same
 * checks.
 */
#include "platform/ui/button.h"

#include "platform/engine/scene_object.h"
#include "platform/ui/text_label.h"

namespace kavrik::platform {

bool Button::Press() {
  if (!interactable_ || !IsActiveAndEnabled()) return false;
  onClick_.Raise();
  return true;
}

void Button::OnPointerClick(PointerEventData& /*eventData*/) { Press(); }

TextLabel* Button::Caption() const {
  const Transform& transform = GetTransform();
  // Starts at the children, so a label on the button's own object does not count.
  for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
    if (auto* label = transform.GetChild(i)->GetSceneObject().GetComponentInChildren<TextLabel>(true)) {
      return label;
    }
  }
  return nullptr;
}

}  // namespace kavrik::platform
