// The world-space sprite buttons of the table: a sprite renderer with a 2D collider.
//
// SpriteButton only nudges its icon holder down while pressed (no pressed sprite, tint or sound)
// and raises onClick on click; hover tint, freeze and the interactable switch (which also switches
// the collider) are SpriteButtonBase's. SpriteButtonWithExtras adds a label and a coloured glow.
// SpriteToggleSpriteButton keeps an on/off state with its own sprite set per state: a click flips
// it and raises onToggle with the new value; setting Value never raises it.
//
// Unset parts (icon holder, renderer, collider, label, glow) are skipped. Main thread only.
#pragma once

#include <optional>
#include <string>

#include "app/views/widgets/buttons/button_base.h"
#include "platform/ui/box_collider_2d.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/ui/text_label.h"

namespace kavrik::app {

// The icon holder's press offset, shared by every sprite button that has one.
class IconPress {
 public:
  void Remember(platform::Transform* iconHolder);
  void Press(platform::Transform* iconHolder, platform::Vector2 offset) const;
  void Release(platform::Transform* iconHolder) const;
  void SetDefault(platform::Vector2 position) { defaultLocalPos_ = position; }
  platform::Vector2 Default() const { return defaultLocalPos_; }

 private:
  platform::Vector2 defaultLocalPos_{};
};

class SpriteButton : public SpriteButtonBase {
 public:
  void OnClicked() override { onClick.Invoke(); }
  void SetSortingLayer(int layerId);
  void SetIconHolderDefaultPosition(platform::Vector2 pos) { iconPress_.SetDefault(pos); }

  platform::SpriteRenderer* spRenderer = nullptr;
  platform::BoxCollider2D* bCollider = nullptr;
  platform::Transform* iconHolder = nullptr;
  platform::Vector2 pressedOffset{0.0f, -0.05f};
  UiEvent<> onClick;

 protected:
  void Awake() override;
  void OnPointerDownStarted() override { iconPress_.Press(iconHolder, pressedOffset); }
  void OnPointerDownEnded(bool) override { iconPress_.Release(iconHolder); }
  void OnInteractChanged(bool interactable) override;
  void SetSprite(const SpritePtr& sprite) override;
  void SetColor(platform::Color color) override;

  IconPress iconPress_;
};

class SpriteButtonWithExtras : public SpriteButton {
 public:
  void OnClicked() override;
  void SetGlowColor(platform::Color color) { colorGlow = color; }
  // A null text is ignored.
  void SetText(std::optional<std::string> text);
  platform::SpriteRenderer* SpriteRenderer() const { return spRenderer; }
  platform::TextLabel* BtnText() const { return btnText; }

  platform::TextLabel* btnText = nullptr;
  platform::SpriteRenderer* srGlow = nullptr;
  platform::Color colorGlow = platform::Color::White();

 protected:
  void Awake() override;
};

class SpriteToggleSpriteButton : public SpriteButtonBase {
 public:
  void OnClicked() override { Toggle(); }
  void Toggle();
  bool Value() const { return on; }
  void SetValue(bool value);

  SpritePtr GetDisabledSprite() const override { return on ? disabledSprite : offImageDisabled; }
  SpritePtr GetDefaultSprite() const override { return on ? defaultSprite : offImage; }
  SpritePtr GetPressedSprite() const override { return on ? pressedSprite : offImagePressed; }

  platform::SpriteRenderer* spRenderer = nullptr;
  SpritePtr offImage;
  SpritePtr offImagePressed;
  SpritePtr offImageDisabled;
  platform::BoxCollider2D* bCollider = nullptr;
  bool on = true;
  platform::Transform* iconHolder = nullptr;
  platform::Vector2 pressedOffset{0.0f, -6.0f};
  UiEvent<bool> onToggle;

 protected:
  void Awake() override;
  void OnPointerDownStarted() override;
  void OnPointerDownEnded(bool) override { iconPress_.Release(iconHolder); }
  void OnInteractChanged(bool interactable) override;
  void SetSprite(const SpritePtr& sprite) override;
  void SetColor(platform::Color color) override;

  IconPress iconPress_;
};

}  // namespace kavrik::app
