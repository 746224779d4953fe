// Dropdown: a UI list of text options with one selected by index (Value). Setting the value clamps
// it into the options (0 with none) and raises OnValueChanged with the new index when it changed;
// SetValueWithoutNotify changes it silently. Select(index) is the player's choice from the opened
// list: refused (false) while not interactable or not enabled on an active object, or for an index
// outside the options; choosing the selected option again raises nothing. The caption label, when
// set, shows the selected option's text (RefreshShownValue, run on every change).
//
// Clearing the options keeps the value at 0 without notice. A clone copies the options, the value
// and the interactable flag, not the listeners; a caption inside the cloned tree is remapped.
// Owned by its scene object; main thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/assets/cloneable.h"
#include "platform/common/event.h"
#include "platform/engine/object.h"
#include "platform/ui/text_label.h"

namespace kavrik::platform {

class Dropdown final : public Cloneable<Dropdown> {
 public:
  Dropdown() = default;
  Dropdown(const Dropdown& other);
  void RemapReferences(const CloneMap& map) override;

  const std::vector<std::string>& Options() const { return options_; }
  void ClearOptions();
  void AddOptions(const std::vector<std::string>& options);
  int Value() const { return value_; }
  void SetValue(int value);
  void SetValueWithoutNotify(int value);
  bool Select(int index);
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  TextLabel* CaptionText() const { return caption_.Get(); }
  void SetCaptionText(TextLabel* caption);
  void RefreshShownValue();

  Event<int>& OnValueChanged() { return onValueChanged_; }

 private:
  int Clamp(int value) const;

  std::vector<std::string> options_;
  int value_ = 0;
  bool interactable_ = true;
  ObjectRef<TextLabel> caption_;
  Event<int> onValueChanged_;
};

}  // namespace kavrik::platform
