// ButtonBase and SpriteButtonBase: the pointer handling shared by every tappable control.
//
// The five pointer events reach the hooks only while the button is interactable; a frozen button
// ignores press, release and hover, but its click still reaches OnClicked (a frozen control still
// answers a tap, it only stops animating). Click and toggle events are UiEvents (ui_event.h).
// ButtonSounds is the seam to the game's audio: the start-up wires it to the
// audio manager's ButtonClick effect; unset, a press is silent.
//
// The buttons' own on/off switch is ButtonEnabled / SetButtonEnabled: Component already owns
// Enabled / SetEnabled for the component's own enabled flag. Scene components: main thread only.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "app/views/widgets/ui_event.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/sprite.h"

namespace kavrik::app {

using SpritePtr = std::shared_ptr<const platform::Sprite>;

class ButtonSounds {
 public:
  static void SetClickSound(std::function<void()> play);
  static void PlayClick();
};

class ButtonBase : public platform::Component,
                   public platform::IPointerClickHandler,
                   public platform::IPointerDownHandler,
                   public platform::IPointerUpHandler,
                   public platform::IPointerEnterHandler,
                   public platform::IPointerExitHandler {
 public:
  void OnPointerClick(platform::PointerEventData& eventData) override;
  void OnPointerDown(platform::PointerEventData& eventData) override;
  void OnPointerUp(platform::PointerEventData& eventData) override;
  void OnPointerEnter(platform::PointerEventData& eventData) override;
  void OnPointerExit(platform::PointerEventData& eventData) override;

  virtual void OnClicked() = 0;
  virtual void SetFreeze(bool freeze) { freeze_ = freeze; }
  bool IsFrozen() const { return freeze_; }

  bool Interactable() const { return interactable_; }
  virtual void SetInteractable(bool interactable) { interactable_ = interactable; }

  virtual void SetButtonEnabled(bool enabled) { enabled_ = enabled; }
  virtual bool ButtonEnabled() const { return enabled_; }

 protected:
  virtual void OnPointerDownStarted() {}
  virtual void OnPointerDownEnded(bool /*inside*/) {}
  virtual void OnHoverStarted() {}
  virtual void OnHoverEnded() {}
  bool Inside() const { return inside_; }
  bool AcceptsPointer() const { return interactable_ && !freeze_; }

  bool interactable_ = true;
  bool inside_ = false;
  bool freeze_ = false;

 private:
  bool enabled_ = false;
};

class SpriteButtonBase : public ButtonBase {
 public:
  void SetFreeze(bool freeze) override;
  void SetInteractable(bool interactable) override;
  // Shows the pressed sprite and stops answering, as a selected tab does.
  virtual void SetSelected();

  virtual SpritePtr GetDisabledSprite() const { return disabledSprite; }
  virtual SpritePtr GetDefaultSprite() const { return defaultSprite; }
  virtual SpritePtr GetPressedSprite() const { return pressedSprite; }

  void SetSprites(SpritePtr defaultSprite, SpritePtr pressedSprite);
  void SetDefaultSprite(SpritePtr sprite) { defaultSprite = std::move(sprite); }
  void SetDisabledSprite(SpritePtr sprite) { disabledSprite = std::move(sprite); }
  // Shows `defaultSprite` at once and stores all three.
  void ChangeSprites(SpritePtr defaultSprite, SpritePtr pressedSprite, SpritePtr disabledSprite);

  platform::Color defaultColor_ = platform::Color::White();
  platform::Color hoveredColor_{0.75f, 0.75f, 0.75f, 1.0f};
  SpritePtr defaultSprite;
  SpritePtr pressedSprite;
  SpritePtr disabledSprite;
  bool showHoverColor = true;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnPointerDownStarted() override;
  void OnPointerDownEnded(bool inside) override;
  void OnHoverStarted() override { HoverColor(); }
  void OnHoverEnded() override { DefaultColor(); }

  virtual void OnInteractChanged(bool interactable) = 0;
  virtual void SetSprite(const SpritePtr& sprite) = 0;
  virtual void SetColor(platform::Color color) = 0;

  void DefaultColor();
  void HoverColor();
};

}  // namespace kavrik::app
