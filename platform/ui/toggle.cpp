/*
 * Flips an on/off state by click or code, storing the new state before listeners hear of it.
 */
#include "platform/ui/toggle.h"

namespace kavrik::platform {

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  onValueChanged_.Raise(on);
}

bool Toggle::Press() {
  if (!interactable_ || !IsActiveAndEnabled()) return false;
  SetIsOn(!isOn_);
  return true;
}

void Toggle::OnPointerClick(PointerEventData& /*eventData*/) { Press(); }

}  // namespace kavrik::platform
