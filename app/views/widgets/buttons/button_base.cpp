/*
 * Filters pointer events by the button's state and passes them to virtual hooks, which the sprite
 * button answers by changing tint and sprite. Derived classes supply SetSprite, SetColor and
 * OnInteractChanged, so the state logic here doesn't know what draws the button.
 */
#include "app/views/widgets/buttons/button_base.h"

namespace kavrik::app {
namespace {

// A function-local static is built on first use, so the sound can be set at any point of start-up.
std::function<void()>& ClickSound() {
  static std::function<void()> play;
  return play;
}

}  // namespace

void ButtonSounds::SetClickSound(std::function<void()> play) { ClickSound() = std::move(play); }

void ButtonSounds::PlayClick() {
  // Calling an empty std::function would throw, hence the test.
  if (ClickSound()) ClickSound()();
}

void ButtonBase::OnPointerClick(platform::PointerEventData&) {
  if (interactable_) OnClicked();
}

void ButtonBase::OnPointerDown(platform::PointerEventData&) {
  if (AcceptsPointer()) OnPointerDownStarted();
}

void ButtonBase::OnPointerUp(platform::PointerEventData&) {
  if (AcceptsPointer()) OnPointerDownEnded(inside_);
}

void ButtonBase::OnPointerEnter(platform::PointerEventData&) {
  if (!AcceptsPointer()) return;
  // Set before the hook runs, so the hook can already read Inside().
  inside_ = true;
  OnHoverStarted();
}

void ButtonBase::OnPointerExit(platform::PointerEventData&) {
  if (!AcceptsPointer()) return;
  inside_ = false;
  OnHoverEnded();
}

void SpriteButtonBase::Awake() {
  // Without its own disabled sprite, the button looks the same when disabled.
  if (!disabledSprite) disabledSprite = defaultSprite;
}

void SpriteButtonBase::OnEnable() { DefaultColor(); }

void SpriteButtonBase::DefaultColor() {
  if (showHoverColor) SetColor(defaultColor_);
}

void SpriteButtonBase::HoverColor() {
  if (showHoverColor) SetColor(hoveredColor_);
}

void SpriteButtonBase::SetFreeze(bool freeze) {
  freeze_ = freeze;
  // A frozen button ignores pointer exit, so a hover tint left on now would stay.
  DefaultColor();
  SetSprite(freeze ? GetDisabledSprite() : GetDefaultSprite());
}

void SpriteButtonBase::OnPointerDownStarted() {
  DefaultColor();
  SetSprite(pressedSprite);
}

void SpriteButtonBase::OnPointerDownEnded(bool inside) {
  if (inside) HoverColor();
  SetSprite(GetDefaultSprite());
}

void SpriteButtonBase::SetInteractable(bool interactable) {
  DefaultColor();
  interactable_ = interactable;
  OnInteractChanged(interactable);
  SetSprite(interactable ? GetDefaultSprite() : GetDisabledSprite());
}

// SetInteractable(true) undoes this.
void SpriteButtonBase::SetSelected() {
  DefaultColor();
  interactable_ = false;
  OnInteractChanged(false);
  SetSprite(GetPressedSprite());
}

// Only stores the sprites; the one on screen stays until the next state change.
void SpriteButtonBase::SetSprites(SpritePtr defaultSprite_, SpritePtr pressedSprite_) {
  defaultSprite = std::move(defaultSprite_);
  pressedSprite = std::move(pressedSprite_);
}

void SpriteButtonBase::ChangeSprites(SpritePtr defaultSprite_, SpritePtr pressedSprite_,
                                     SpritePtr disabledSprite_) {
  // Must come before the moves, which leave the parameter null.
  SetSprite(defaultSprite_);
  defaultSprite = std::move(defaultSprite_);
  pressedSprite = std::move(pressedSprite_);
  disabledSprite = std::move(disabledSprite_);
}

}  // namespace kavrik::app
