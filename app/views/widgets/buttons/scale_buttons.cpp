/*
 * Implements buttons that answer a press by scaling their transform. The plain button works on
 * press and release, while the scrolling variant works on the click and uses a short coroutine to
 * restore the scale and raise onClick.
 */
#include "app/views/widgets/buttons/scale_buttons.h"

#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/yield_instruction.h"

namespace kavrik::app {

void ScaleButton::Awake() {
  RectTransform = GetSceneObject().GetComponent<platform::RectTransform>();
  buttonImage_ = GetSceneObject().GetComponent<platform::Image>();
  // A sprite assigned beforehand wins over the one in the image.
  if (!defaultSprite && buttonImage_ != nullptr) defaultSprite = buttonImage_->GetSprite();
  // Raised last, so the callback finds RectTransform and the default sprite already set up.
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
  // A button without a picture for the new state keeps the one it shows: an image without a
  // sprite would draw as a plain box under its caption.
  const SpritePtr& picture = enabled ? defaultSprite : disabledSprite;
  if (buttonImage_ != nullptr && picture) buttonImage_->SetSprite(picture);
}

void ScaleButton::SetDefaultSprite(SpritePtr sprite) {
  // The image gets the sprite first, since the move below empties the parameter.
  if (buttonImage_ != nullptr) buttonImage_->SetSprite(sprite);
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
  // OnClicked is empty in ScaleButton, so for a plain button of this type an accepted tap does
  // nothing here; onClick comes from the release.
  if (Interactable())
    OnClicked();
  else
    onClickedWhileNotInteractableEvent.Invoke();
}

void ScrollScaleButton::OnClicked() {
  if (!Interactable()) return;
  ShowScale(pressedScale);
  // Taps at 0 s and 0.06 s give one onClick, at 0.1 s: the second finds the routine running and
  // doesn't restart the delay.
  if (!closeEnumerator_.IsRunning()) closeEnumerator_ = StartCoroutine(CloseAfterDelay());
}

platform::Enumerator ScrollScaleButton::CloseAfterDelay() {
  co_yield platform::WaitForSeconds{kCloseDelaySeconds};
  ShowScale(defaultScale);
  // Cleared before onClick, so a listener that triggers OnClicked again can start a new delay.
  closeEnumerator_ = {};
  onClick.Invoke();
}

// Deactivates the whole scene object; EnableDecisionButton only changes the sprite and doesn't
// bring it back.
void DecisionButton::HideButton() { GetSceneObject().SetActive(false); }

}  // namespace kavrik::app
