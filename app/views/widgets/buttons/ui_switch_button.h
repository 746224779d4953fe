// UiSwitchButton: the sliding on/off switch of the settings screens.
//
// The indicator sits at its authored x when off and at the mirrored x when on; the "on" and "off"
// background rectangles take the full size or zero width to match. A tap (pointer down) toggles
// with animation over animationDuration; IsOn and Toggle(value, false) set it at once. Setting
// IsOn to the current value changes nothing and calls nothing. The value callback is one
// replaceable callback, called after every Toggle.
//
// Tweens target the indicator and both rectangles, so they die with them; Clear completes them.
// Main thread only.
#pragma once

#include <functional>

#include "platform/engine/component.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace kavrik::app {

class UiSwitchButton : public platform::Component, public platform::IPointerDownHandler {
 public:
  void OnPointerDown(platform::PointerEventData& eventData) override;
  void OnTogglePressed() { Toggle(!isOn_, true); }
  void Toggle(bool value, bool animate);
  bool IsOn() const { return isOn_; }
  void SetIsOn(bool value);
  void ValueChanged(std::function<void(bool)> callback) { onValueChanged_ = std::move(callback); }
  void Clear();

  platform::Image* backgroundImage = nullptr;
  platform::RectTransform* toggleIndicator = nullptr;
  platform::RectTransform* onBackgroundRect = nullptr;
  platform::RectTransform* offBackgroundRect = nullptr;
  platform::SceneObject* switchOnImage = nullptr;
  platform::SceneObject* switchOffImage = nullptr;
  float animationDuration = 0.2f;

 protected:
  void Awake() override;

 private:
  void Move(bool on, bool animate);
  void SetSize(platform::RectTransform* rect, platform::Vector2 size, bool animate);

  float indicatorOnX_ = 0;
  float indicatorOffX_ = 0;
  float backgroundWidth_ = 0;
  float backgroundHeight_ = 0;
  bool isOn_ = false;
  std::function<void(bool)> onValueChanged_;
};

}  // namespace kavrik::app
