// Toggle: an on/off UI control. A click (or Press) flips it while it is interactable and enabled on
// an active object. SetIsOn changes the state and raises OnValueChanged with the new state when it
// differs; SetIsOnWithoutNotify changes it silently (for code that shows a stored value).
//
// A clone copies the state and the interactable flag, not the listeners. Owned by its scene object;
// main thread only.
#pragma once

#include "platform/assets/cloneable.h"
#include "platform/common/event.h"
#include "platform/ui/event_handlers.h"

namespace kavrik::platform {

class Toggle final : public Cloneable<Toggle>, public IPointerClickHandler {
 public:
  Toggle() = default;
  Toggle(const Toggle& other) : Cloneable(other), isOn_(other.isOn_), interactable_(other.interactable_) {}

  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on) { isOn_ = on; }
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  // True when the press was taken (the state flipped).
  bool Press();
  void OnPointerClick(PointerEventData& eventData) override;

  Event<bool>& OnValueChanged() { return onValueChanged_; }

 private:
  bool isOn_ = true;
  bool interactable_ = true;
  Event<bool> onValueChanged_;
};

}  // namespace kavrik::platform
