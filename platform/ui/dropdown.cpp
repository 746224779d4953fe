/*
 * Holds the option list and the selected index, and pushes the matching text to the caption label.
 * The index must fit the list, or be 0 when the list is empty, because RefreshShownValue uses it
 * as a subscript without a check.
 */
#include "platform/ui/dropdown.h"

#include <algorithm>

#include "platform/ui/text_label.h"

namespace kavrik::platform {

Dropdown::Dropdown(const Dropdown& other)
    : Cloneable(other),
      options_(other.options_),
      value_(other.value_),
      interactable_(other.interactable_),
      caption_(other.caption_) {}

void Dropdown::RemapReferences(const CloneMap& map) { map.Remap(caption_); }

int Dropdown::Clamp(int value) const {
  if (options_.empty()) return 0;
  // With 3 options, 7 becomes 2 and -4 becomes 0. An empty list has to return earlier, since
  // std::clamp needs its upper bound not below its lower one.
  return std::clamp(value, 0, static_cast<int>(options_.size()) - 1);
}

void Dropdown::ClearOptions() {
  options_.clear();
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
  // Appending cannot push the index out of range; the refresh matters when the list was empty and
  // the caption blank.
  options_.insert(options_.end(), options.begin(), options.end());
  RefreshShownValue();
}

void Dropdown::SetValue(int value) {
  const int clamped = Clamp(value);
  if (clamped == value_) return;
  value_ = clamped;
  RefreshShownValue();
  onValueChanged_.Raise(value_);
}

void Dropdown::SetValueWithoutNotify(int value) {
  value_ = Clamp(value);
  RefreshShownValue();
}

bool Dropdown::Select(int index) {
  if (!interactable_ || !IsActiveAndEnabled()) return false;
  // Checked here because SetValue would clamp a bad index to a neighbouring option instead of
  // refusing it.
  if (index < 0 || index >= static_cast<int>(options_.size())) return false;
  SetValue(index);
  return true;
}

void Dropdown::SetCaptionText(TextLabel* caption) {
  caption_ = caption;
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  TextLabel* caption = caption_.Get();
  if (caption == nullptr) return;
  caption->SetText(options_.empty() ? std::string() : options_[static_cast<std::size_t>(value_)]);
}

}  // namespace kavrik::platform
