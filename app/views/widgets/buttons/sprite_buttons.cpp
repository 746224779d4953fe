/*
 * Connects the sprite-button logic to a sprite renderer, a collider and an optional icon that
 * shifts while pressed. Awake records the icon's resting place, which later presses and releases
 * are measured from. The toggle adds an on/off state, and its sprite is set again after each
 * change.
 */
#include "app/views/widgets/buttons/sprite_buttons.h"

#include "core/logging/log.h"
#include "platform/engine/transform.h"

namespace kavrik::app {

// Has to run before Press or Release, while the icon is still at rest. Depth isn't kept; both
// write 0.
void IconPress::Remember(platform::Transform* iconHolder) {
  if (iconHolder == nullptr) return;
  const platform::Vector3 position = iconHolder->LocalPosition();
  defaultLocalPos_ = {position.x, position.y};
}

void IconPress::Press(platform::Transform* iconHolder, platform::Vector2 offset) const {
  // Offsets from the remembered position, not the current one, so repeated presses don't add up:
  // rest (10, 20) with offset (0, -4) gives (10, 16) every time.
  if (iconHolder != nullptr)
    iconHolder->SetLocalPosition({defaultLocalPos_.x + offset.x, defaultLocalPos_.y + offset.y, 0});
}

void IconPress::Release(platform::Transform* iconHolder) const {
  if (iconHolder != nullptr) iconHolder->SetLocalPosition({defaultLocalPos_.x, defaultLocalPos_.y, 0});
}

void SpriteButton::Awake() {
  SpriteButtonBase::Awake();
  iconPress_.Remember(iconHolder);
}

void SpriteButton::OnInteractChanged(bool interactable) {
  // The collider follows the interactable state.
  if (bCollider != nullptr) bCollider->SetEnabled(interactable);
}

void SpriteButton::SetSprite(const SpritePtr& sprite) {
  if (spRenderer != nullptr) spRenderer->SetSprite(sprite);
}

void SpriteButton::SetColor(platform::Color color) {
  if (spRenderer != nullptr) spRenderer->SetColor(color);
}

void SpriteButton::SetSortingLayer(int layerId) {
  if (spRenderer != nullptr) spRenderer->SetSortingLayerId(layerId);
}

void SpriteButtonWithExtras::Awake() {
  SpriteButton::Awake();
  if (srGlow != nullptr) srGlow->SetColor(colorGlow);
}

void SpriteButtonWithExtras::OnClicked() {
  SpriteButton::OnClicked();
  core::Log<SpriteButtonWithExtras>::Debug("[SpriteButtonWithExtras]::OnClicked");
}

void SpriteButtonWithExtras::SetText(std::optional<std::string> text) {
  // No value leaves the caption as it is, while an empty string replaces it.
  if (text && btnText != nullptr) btnText->SetText(std::move(*text));
}

void SpriteToggleSpriteButton::Awake() {
  SpriteButtonBase::Awake();
  // Falls back to the plain off image, as the base does for the disabled sprite.
  if (!offImageDisabled) offImageDisabled = offImage;
  iconPress_.Remember(iconHolder);
}

// Replaces the base version without calling it, so a hover tint stays during the press.
void SpriteToggleSpriteButton::OnPointerDownStarted() {
  iconPress_.Press(iconHolder, pressedOffset);
  SetSprite(GetPressedSprite());
}

void SpriteToggleSpriteButton::Toggle() {
  on = !on;
  onToggle.Invoke(on);
  // Fetched after the listeners have run, so a SetValue call made by one of them is already in
  // place.
  SetSprite(GetDefaultSprite());
}

// Doesn't raise onToggle, so a listener can call it without setting off another round.
void SpriteToggleSpriteButton::SetValue(bool value) {
  on = value;
  SetSprite(GetDefaultSprite());
}

void SpriteToggleSpriteButton::OnInteractChanged(bool interactable) {
  if (bCollider != nullptr) bCollider->SetEnabled(interactable);
}

void SpriteToggleSpriteButton::SetSprite(const SpritePtr& sprite) {
  if (spRenderer != nullptr) spRenderer->SetSprite(sprite);
}

void SpriteToggleSpriteButton::SetColor(platform::Color color) {
  if (spRenderer != nullptr) spRenderer->SetColor(color);
}

}  // namespace kavrik::app
