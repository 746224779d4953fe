// The canvas sprite buttons: a UI image with an optional icon holder nudged while pressed.
//
// UiSpriteButton plays the click sound and nudges its icon on press and raises onClick on click;
// switching it interactable switches whether its image takes pointer rays. UiSpriteTabButton is
// one tab of a row: Select shows the active look (sprite, rectangle or height, text colour, drawn
// on top) and stops answering; Deselect mirrors it; while the tab is inactive (SetTabActive(false))
// SetSelected does nothing. UiToggleSpriteButton shows its on/off state by enabling its image;
// a click flips it and raises onToggle with the new value, setting Value never does.
//
// Unset parts are skipped. Main thread only.
#pragma once

#include "app/views/widgets/buttons/sprite_buttons.h"
#include "platform/render/texture.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace kavrik::app {

// A rectangle's anchored position and size, as a tab shows it.
struct TabRect {
  platform::Vector2 anchoredPosition{};
  platform::Vector2 size{};
};

class UiSpriteButton : public SpriteButtonBase {
 public:
  void OnClicked() override { onClick.Invoke(); }
  void AddOnClickListener(std::function<void()> action) { onClick.AddListener(std::move(action)); }
  void RemoveAllListeners() { onClick.RemoveAllListeners(); }

  platform::Image* image = nullptr;
  platform::RectTransform* iconHolder = nullptr;
  platform::Vector2 pressedOffset{0.0f, -6.0f};
  bool clickSoundEnabled = true;
  UiEvent<> onClick;

 protected:
  void Awake() override;
  void OnPointerDownStarted() override;
  void OnPointerDownEnded(bool) override;
  void OnInteractChanged(bool interactable) override;
  void SetSprite(const SpritePtr& sprite) override;
  void SetColor(platform::Color color) override;

  IconPress iconPress_;
};

class UiSpriteTabButton : public UiSpriteButton {
 public:
  void SetTabActive(bool active);
  bool IsTabActive() const { return isTabActive_; }
  using SpriteButtonBase::SetSelected;
  // Select or Deselect, only while the tab is active.
  void SetSelected(bool selected);
  void Select();
  void Deselect();

  platform::RectTransform* rectTransform = nullptr;
  SpritePtr inactiveSprite;
  SpritePtr activeSprite;
  platform::TextLabel* text = nullptr;
  bool setAsLastSiblingWhenActive = true;
  bool dynamicRect = false;
  TabRect activeRect;
  TabRect inactiveRect;
  bool dynamicHeight = false;
  float activeHeight = 0;
  float inactiveHeight = 0;
  bool dynamicTextColor = false;
  platform::Color32 activeStateTextColor{};
  platform::Color32 inactiveStateTextColor{};

 private:
  void ShowTab(bool active);

  bool isTabActive_ = true;
};

class UiToggleSpriteButton : public SpriteButtonBase {
 public:
  void OnClicked() override { Toggle(); }
  void Toggle();
  bool Value() const { return on; }
  void SetValue(bool value);

  platform::Image* image = nullptr;
  bool on = true;
  platform::RectTransform* iconHolder = nullptr;
  platform::Vector2 pressedOffset{0.0f, -6.0f};
  UiEvent<bool> onToggle;

 protected:
  void Awake() override;
  void OnPointerDownStarted() override;
  void OnPointerDownEnded(bool) override;
  void OnInteractChanged(bool interactable) override;
  void SetSprite(const SpritePtr&) override {}
  void SetColor(platform::Color color) override;

 private:
  void RefreshImage();

  IconPress iconPress_;
};

}  // namespace kavrik::app
