// The scale-button family: buttons that shrink while pressed.
//
// ScaleButton shrinks on press (with the click sound), restores on release and raises onClick on
// release, inside the button or not. ScaleButtonWithExtras adds extra images and a shine that
// follow the enabled look, and an event for taps while it is not interactable. ScrollScaleButton,
// for buttons in scrolling lists, ignores press and release and answers the engine's click (which
// a drag of the list never produces): it shrinks and raises onClick once, 0.1 s later, however
// often it is tapped meanwhile. DecisionButton swaps to its decision sprite on demand.
//
// Scales are written with depth 0, as the UI draws them. Scene components: main thread only.
#pragma once

#include <functional>
#include <vector>

#include "app/views/widgets/buttons/button_base.h"
#include "platform/engine/routine.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace kavrik::app {

// The UI shine effect over a button.
class IShineEffect {
 public:
  virtual ~IShineEffect() = default;
  virtual void Play(bool reset) = 0;
  virtual void Stop(bool reset) = 0;
};

class ScaleButton : public ButtonBase {
 public:
  void OnClicked() override {}
  void SetButtonEnabled(bool enabled) override;

  void SetDefaultSprite(SpritePtr sprite);
  void SetOnClickEvent(std::function<void()> action) { onClick.AddListener(std::move(action)); }
  void SetOnClickDelegateEvent(std::function<void()> callback) { onClick.AddListener(std::move(callback)); }
  void RemoveOnClickAllListeners() { onClick.RemoveAllListeners(); }
  void EnableInteractable() { SetInteractable(true); }
  void DisableInteractable() { SetInteractable(false); }
  void SetPressedScale(platform::Vector2 scale) { pressedScale = scale; }
  void SetDefaultScale(platform::Vector2 scale) { defaultScale = scale; }

  SpritePtr disabledSprite;
  platform::Vector2 defaultScale{1.0f, 1.0f};
  platform::Vector2 pressedScale{0.94f, 0.94f};
  UiEvent<> onClick;
  SpritePtr defaultSprite;
  bool clickSoundEnabled = true;
  std::function<void()> OnInitialized;
  platform::RectTransform* RectTransform = nullptr;

 protected:
  void Awake() override;
  void OnEnable() override { ShowScale(defaultScale); }
  void OnPointerDownStarted() override;
  void OnPointerDownEnded(bool inside) override;
  void ShowScale(platform::Vector2 scale);

  platform::Image* buttonImage_ = nullptr;
};

class ScaleButtonWithExtras : public ScaleButton {
 public:
  void SetButtonEnabled(bool enabled) override;
  void OnPointerClick(platform::PointerEventData& eventData) override;
  void OnClickedWhileNotInteractable() { onClickedWhileNotInteractableEvent.Invoke(); }

  std::vector<platform::Image*> imgExtras;
  SpritePtr spriteDefaultExtra;
  SpritePtr spriteDisableExtra;
  IShineEffect* shinyButton = nullptr;
  UiEvent<> onClickedWhileNotInteractableEvent;
};

class ScrollScaleButton : public ScaleButton {
 public:
  static constexpr double kCloseDelaySeconds = 0.1;
  void OnClicked() override;

 protected:
  void OnPointerDownStarted() override {}
  void OnPointerDownEnded(bool) override {}

 private:
  platform::Enumerator CloseAfterDelay();
  platform::RoutineHandle closeEnumerator_;
};

class DecisionButton : public ScaleButton {
 public:
  void EnableDecisionButton() { SetDefaultSprite(decisionSprite); }
  void HideButton();

  SpritePtr decisionSprite;
};

}  // namespace kavrik::app
