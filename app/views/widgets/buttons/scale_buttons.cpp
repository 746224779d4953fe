#include "app/views/widgets/buttons/scale_buttons.h"

#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/yield_instruction.h"

namespace kavrik::app {

void ScaleButton::Awake() {
  RectTransform = GetSceneObject().GetComponent<platform::RectTransform>();
  _buttonImage = GetSceneObject().GetComponent<platform::Image>();
  if (!defaultSprite && _buttonImage != nullptr) defaultSprite = _buttonImage->GetSprite();
  if (OnInitialized) OnInitialized();
}

void ScaleButton::ShowScale(platform::Vector2 scale) {
  GetTransform().SetLocalScale({scale.x, scale.y, 0.0f});
}

void ScaleButton::OnPointerDownStarted() {
  ShowScale(pressedScale);
  if (clickSoundEnabled) ButtonSounds::PlayClick();
}

void ScaleButton::OnPointerDownEnded(bool) {
  ShowScale(defaultScale);
  onClick.Invoke();
}

void ScaleButton::SetButtonEnabled(bool enabled) {
  ButtonBase::SetButtonEnabled(enabled);
  if (_buttonImage != nullptr) _buttonImage->SetSprite(enabled ? defaultSprite : disabledSprite);
}

void ScaleButton::SetDefaultSprite(SpritePtr sprite) {
  if (_buttonImage != nullptr) _buttonImage->SetSprite(sprite);
  defaultSprite = std::move(sprite);
}

void ScaleButtonWithExtras::SetButtonEnabled(bool enabled) {
  ScaleButton::SetButtonEnabled(enabled);
  if (imgExtras.empty()) return;
  for (platform::Image* extra : imgExtras) {
    if (extra != nullptr) extra->SetSprite(enabled ? spriteDefaultExtra : spriteDisableExtra);
  }
  if (shinyButton == nullptr) return;
  if (enabled)
    shinyButton->Play(true);
  else
    shinyButton->Stop(true);
}

void ScaleButtonWithExtras::OnPointerClick(platform::PointerEventData&) {
  if (Interactable())
    OnClicked();
  else
    onClickedWhileNotInteractableEvent.Invoke();
}

void ScrollScaleButton::OnClicked() {
  if (!Interactable()) return;
  ShowScale(pressedScale);
  if (!_closeEnumerator.IsRunning()) _closeEnumerator = StartCoroutine(CloseAfterDelay());
}

platform::Enumerator ScrollScaleButton::CloseAfterDelay() {
  co_yield platform::WaitForSeconds{kCloseDelaySeconds};
  ShowScale(defaultScale);
  _closeEnumerator = {};
  onClick.Invoke();
}

void DecisionButton::HideButton() { GetSceneObject().SetActive(false); }

}  // namespace kavrik::app
