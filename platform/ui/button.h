// Button: a UI control the player presses. While it is interactable and enabled on an active
// object, a pointer click on it (or Press, for code and tests) raises OnClick once; otherwise a
// press does nothing. Its caption is the text label of its first child that has one (Caption),
// nullptr for a button without caption.
//
// A clone copies the interactable flag, not the listeners. Owned by its scene object; main thread
// only.
#pragma once

#include "platform/assets/cloneable.h"
#include "platform/common/event.h"
#include "platform/ui/event_handlers.h"

namespace kavrik::platform {

class TextLabel;

class Button final : public Cloneable<Button>, public IPointerClickHandler {
 public:
  Button() = default;
  Button(const Button& other) : Cloneable(other), interactable_(other.interactable_) {}

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  // True when the press was taken (and OnClick raised).
  bool Press();
  void OnPointerClick(PointerEventData& eventData) override;
  TextLabel* Caption() const;

  Event<>& OnClick() { return onClick_; }

 private:
  bool interactable_ = true;
  Event<> onClick_;
};

}  // namespace kavrik::platform
