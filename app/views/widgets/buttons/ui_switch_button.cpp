/*
 * Slides a two-state switch by moving an indicator and resizing two background rectangles. Each
 * change of state goes through Toggle, which stores the value, lets Move update the visuals and
 * then calls the callback. Move uses positions and sizes measured in Awake, so Awake has to run
 * first.
 */
#include "app/views/widgets/buttons/ui_switch_button.h"

#include "platform/tween/tween.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tweens.h"

namespace kavrik::app {

void UiSwitchButton::Awake() {
  if (toggleIndicator != nullptr) {
    const float x = toggleIndicator->AnchoredPosition().x;
    // An indicator authored at x = -30 rests at -30 when off and at 30 when on, so anchored x = 0
    // must be the middle of its travel.
    indicatorOnX_ = -x;
    indicatorOffX_ = x;
  }
  if (backgroundImage != nullptr) {
    if (auto* rect = backgroundImage->GetSceneObject().GetComponent<platform::RectTransform>()) {
      backgroundWidth_ = rect->SizeDelta().x;
      backgroundHeight_ = rect->SizeDelta().y;
    }
  }
}

void UiSwitchButton::OnPointerDown(platform::PointerEventData&) { Toggle(!isOn_, true); }

void UiSwitchButton::SetIsOn(bool value) {
  if (value != isOn_) Toggle(value, false);
}

// Does not compare with the current value, so repeating it still calls the callback. With
// animation the callback runs as the tweens start, and IsOn() already returns the new value.
void UiSwitchButton::Toggle(bool value, bool animate) {
  isOn_ = value;
  Move(value, animate);
  if (onValueChanged_) onValueChanged_(value);
}

void UiSwitchButton::Move(bool on, bool animate) {
  if (switchOnImage != nullptr) switchOnImage->SetActive(on);
  if (switchOffImage != nullptr) switchOffImage->SetActive(!on);
  // Only the width differs. For a 100 by 40 background, switching on gives the on rectangle 100 by
  // 40 and the off one 0 by 40.
  const platform::Vector2 full{backgroundWidth_, backgroundHeight_};
  const platform::Vector2 none{0, backgroundHeight_};
  SetSize(onBackgroundRect, on ? full : none, animate);
  SetSize(offBackgroundRect, on ? none : full, animate);
  if (toggleIndicator == nullptr) return;
  const float x = on ? indicatorOnX_ : indicatorOffX_;
  platform::RectTransform* indicator = toggleIndicator;
  if (!animate) {
    indicator->SetAnchoredPosition({x, indicator->AnchoredPosition().y});
    return;
  }
  platform::Tweens::To([indicator] { return indicator->AnchoredPosition().x; },
                       [indicator](float value) {
                         // Reads y again at each step, so the tween drives x alone.
                         indicator->SetAnchoredPosition({value, indicator->AnchoredPosition().y});
                       },
                       x, animationDuration)
      ->SetTarget(*indicator);
}

void UiSwitchButton::SetSize(platform::RectTransform* rect, platform::Vector2 size, bool animate) {
  if (rect == nullptr) return;
  if (!animate) return rect->SetSizeDelta(size);
  platform::Tweens::To([rect] { return rect->SizeDelta(); },
                       [rect](platform::Vector2 value) { rect->SetSizeDelta(value); }, size,
                       animationDuration)
      ->SetTarget(*rect);
}

void UiSwitchButton::Clear() {
  // These are the three rectangles Move can animate; a further tween target has to be added here
  // too.
  for (platform::RectTransform* rect : {toggleIndicator, onBackgroundRect, offBackgroundRect}) {
    if (rect != nullptr) platform::TweenManager::Instance().Kill(*rect, true);
  }
}

}  // namespace kavrik::app
