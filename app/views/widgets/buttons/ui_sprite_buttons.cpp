/*
 * Drives the canvas buttons through the hooks of SpriteButtonBase: press hooks move the icon
 * holder through IconPress, and look hooks pass tint and raycast changes on to the image. Both
 * Awake overrides run the base first and then give IconPress the holder it will work on. Select
 * and Deselect of a tab share one path, ShowTab, so the two looks cannot drift apart.
 */
#include "app/views/widgets/buttons/ui_sprite_buttons.h"

#include "platform/engine/transform.h"

namespace kavrik::app {
namespace {

// IconPress works on a plain Transform, while these buttons hold a RectTransform. An unset holder
// stays null here instead of being dereferenced.
platform::Transform* IconTransform(platform::RectTransform* iconHolder) {
  return iconHolder != nullptr ? &iconHolder->GetTransform() : nullptr;
}

}  // namespace

void UiSpriteButton::Awake() {
  SpriteButtonBase::Awake();
  iconPress_.Remember(IconTransform(iconHolder));
}

void UiSpriteButton::OnPointerDownStarted() {
  if (clickSoundEnabled) ButtonSounds::PlayClick();
  iconPress_.Press(IconTransform(iconHolder), pressedOffset);
}

void UiSpriteButton::OnPointerDownEnded(bool) { iconPress_.Release(IconTransform(iconHolder)); }

void UiSpriteButton::OnInteractChanged(bool interactable) {
  if (image != nullptr) image->SetRaycastTarget(interactable);
}

void UiSpriteButton::SetSprite(const SpritePtr& sprite) {
  if (image != nullptr) image->SetSprite(sprite);
}

void UiSpriteButton::SetColor(platform::Color color) {
  if (image != nullptr) image->SetColor(color);
}

// The stored flag gates SetSelected only; direct calls to Select or Deselect do not check it.
void UiSpriteTabButton::SetTabActive(bool active) {
  isTabActive_ = active;
  SetInteractable(active);
}

void UiSpriteTabButton::SetSelected(bool selected) {
  if (!isTabActive_) return;
  if (selected)
    Select();
  else
    Deselect();
}

void UiSpriteTabButton::Select() { ShowTab(true); }
void UiSpriteTabButton::Deselect() { ShowTab(false); }

void UiSpriteTabButton::ShowTab(bool active) {
  SetInteractable(!active);
  const SpritePtr sprite = active ? activeSprite : inactiveSprite;
  SetSprite(sprite);
  SetSprites(sprite, sprite);
  if (rectTransform != nullptr) {
    const TabRect& rect = active ? activeRect : inactiveRect;
    // dynamicRect wins: when both flags are set, the two heights are ignored.
    if (dynamicRect) {
      rectTransform->SetAnchoredPosition(rect.anchoredPosition);
      rectTransform->SetSizeDelta(rect.size);
    } else if (dynamicHeight) {
      rectTransform->SetSizeWithCurrentAnchors(platform::RectTransform::Axis::Vertical,
                                               active ? activeHeight : inactiveHeight);
    }
  }
  if (setAsLastSiblingWhenActive) {
    // The cast gives the largest index, meaning the last place, drawn over the siblings; 0 is the
    // first place, drawn behind them.
    GetTransform().SetSiblingIndex(active ? static_cast<std::size_t>(-1) : 0);
  }
  if (dynamicTextColor && text != nullptr) {
    text->SetColor((active ? activeStateTextColor : inactiveStateTextColor).ToColor());
  }
}

void UiToggleSpriteButton::Awake() {
  SpriteButtonBase::Awake();
  iconPress_.Remember(IconTransform(iconHolder));
}

void UiToggleSpriteButton::OnPointerDownStarted() {
  iconPress_.Press(IconTransform(iconHolder), pressedOffset);
  RefreshImage();
}

void UiToggleSpriteButton::OnPointerDownEnded(bool) { iconPress_.Release(IconTransform(iconHolder)); }

void UiToggleSpriteButton::Toggle() {
  on = !on;
  // The flip comes first, so a listener reading Value() sees the value it was passed. The image
  // follows the listeners, so if one calls SetValue, the final state is shown.
  onToggle.Invoke(on);
  RefreshImage();
}

void UiToggleSpriteButton::SetValue(bool value) {
  on = value;
  RefreshImage();
}

void UiToggleSpriteButton::RefreshImage() {
  if (image != nullptr) image->SetEnabled(on);
}

void UiToggleSpriteButton::OnInteractChanged(bool interactable) {
  if (image != nullptr) image->SetRaycastTarget(interactable);
}

void UiToggleSpriteButton::SetColor(platform::Color color) {
  if (image != nullptr) image->SetColor(color);
}

}  // namespace kavrik::app
