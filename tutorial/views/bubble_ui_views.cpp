/*
 * Runs the tutor bubbles as a cycle of four states: opening, opened, closing and closed. The base
 * stores the callbacks, sets the text, and runs a callback once when the opened or closed state is
 * reached. The small bubble reaches those states through cues from its animation clips, while the
 * big one reaches them at once inside Open and Close. Button clicks pass through the base, which
 * lets them act only while the bubble is opened. The small bubble also has a timer that turns its
 * left button from Back into Replay.
 */
#include "tutorial/views/bubble_ui_views.h"

#include <exception>
#include <utility>

#include "app/reporting/logger.h"
#include "platform/engine/math.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/image.h"

namespace kavrik::tutorial::views {

using app::reporting::Logger;

namespace {

// Both overloads accept null, so callers can pass references that the scene has left unset.
void SetActive(app::ScaleButton* button, bool active) {
  if (button != nullptr) button->GetSceneObject().SetActive(active);
}

void SetActive(platform::SceneObject* object, bool active) {
  if (object != nullptr) object->SetActive(active);
}

// Runs and forgets a one-shot callback; the slot is empty before the callback runs, so a
// callback that opens or closes the bubble again stores its own.
void RunOnce(Action& slot) {
  // Moving from a callable does not guarantee that the source ends up empty, so the slot is reset
  // explicitly before the call.
  Action callback = std::move(slot);
  slot = nullptr;
  if (callback) callback();
}

platform::Quaternion AboutVertical(float degrees) { return platform::Quaternion::Euler(0.0f, degrees, 0.0f); }

}  // namespace

// --- Base bubble -------------------------------------------------------------------------------

void BubbleUiViewBase::Initialize() {
  // The click handlers hold an ObjectRef instead of this, so a click that arrives after the view
  // is destroyed finds null and does nothing.
  const platform::ObjectRef<BubbleUiViewBase> self(this);
  if (btnLeft != nullptr) {
    btnLeft->SetOnClickEvent([self] {
      if (BubbleUiViewBase* view = self.Get()) view->OnClickBtnLeft();
    });
  }
  if (btnRight != nullptr) {
    btnRight->SetOnClickEvent([self] {
      if (BubbleUiViewBase* view = self.Get()) view->OnClickBtnContinue();
    });
  }
  buttonsAreShowing_ = true;
  MonoUiView::Initialize();
}

void BubbleUiViewBase::OnClickBtnLeft() {
  // Clicks during the opening or closing passage are ignored, so an action cannot start while the
  // bubble is still on its way in or out.
  if (bubbleState_ != BubbleState::Opened) return;
  if (onClickLeft_) onClickLeft_();
}

void BubbleUiViewBase::OnClickBtnContinue() {
  if (bubbleState_ != BubbleState::Opened) return;
  if (onClickRight_) onClickRight_();
}

void BubbleUiViewBase::SetButtonsAction(Action onClickLeft, Action onClickRight) {
  onClickLeft_ = std::move(onClickLeft);
  onClickRight_ = std::move(onClickRight);
}

void BubbleUiViewBase::ClearButtonsClickEvent() {
  onClickLeft_ = nullptr;
  onClickRight_ = nullptr;
}

// An empty result means that the type was out of range and has been logged; callers then change
// nothing. A non-empty result may still contain null for a button that is not set, so each entry
// needs its own check.
std::vector<app::ScaleButton*> BubbleUiViewBase::ButtonsOf(ButtonType buttonType,
                                                           const char* operation) const {
  switch (buttonType) {
    case ButtonType::Left: return {btnLeft};
    case ButtonType::Right: return {btnRight};
    case ButtonType::All: return {btnLeft, btnRight};
  }
  Logger::Error("[BubbleUiViewBase]::{0}: buttonType {1} is out of range", operation,
                static_cast<int>(buttonType));
  return {};
}

void BubbleUiViewBase::HideButtons(ButtonType buttonType) {
  const auto buttons = ButtonsOf(buttonType, "HideButtons");
  if (buttons.empty()) return;
  for (app::ScaleButton* button : buttons) SetActive(button, false);
  // One flag covers both buttons, so the last show or hide call decides it, even when that call
  // named only one of them.
  OnButtonShows(false);
}

void BubbleUiViewBase::ShowButtons(ButtonType buttonType) {
  const auto buttons = ButtonsOf(buttonType, "ShowButtons");
  if (buttons.empty()) return;
  for (app::ScaleButton* button : buttons) SetActive(button, true);
  OnButtonShows(true);
}

void BubbleUiViewBase::OnButtonShows(bool status) { buttonsAreShowing_ = status; }

void BubbleUiViewBase::SetButtonColor(ButtonType buttonType, ButtonColor buttonColor) {
  std::shared_ptr<const platform::Sprite> sprite;
  switch (buttonColor) {
    case ButtonColor::Red: sprite = spriteBtnRed; break;
    case ButtonColor::Green: sprite = spriteBtnGreen; break;
    case ButtonColor::Gray: sprite = spriteBtnGray; break;
  }
  for (app::ScaleButton* button : ButtonsOf(buttonType, "SetButtonColor")) {
    if (button == nullptr) continue;
    if (auto* image = button->GetSceneObject().GetComponent<platform::Image>()) image->SetSprite(sprite);
  }
}

void BubbleUiViewBase::Open(const std::string& text, Action onOpened) {
  UpdateBubbleState(BubbleState::Opening);
  // Replaces any earlier callback without running it. It must be stored before OnOpened is called,
  // which the big bubble does immediately after this method returns.
  onOpened_ = std::move(onOpened);
  if (txtBubble != nullptr) txtBubble->SetText(text);
}

void BubbleUiViewBase::Close(Action onClosed) {
  UpdateBubbleState(BubbleState::Closing);
  onClosed_ = std::move(onClosed);
  // The text disappears as the closing starts, not when it ends.
  if (txtBubble != nullptr) txtBubble->SetText("");
}

void BubbleUiViewBase::OnOpened() { UpdateBubbleState(BubbleState::Opened); }

void BubbleUiViewBase::OnClosed() { UpdateBubbleState(BubbleState::Closed); }

void BubbleUiViewBase::UpdateBubbleState(BubbleState state) {
  switch (state) {
    case BubbleState::Opening:
    case BubbleState::Closing: bubbleState_ = state; return;
    case BubbleState::Opened:
      // The state is written before the callback runs, so a callback that asks for the state or
      // closes the bubble again already finds it opened. The closed case follows the same order.
      bubbleState_ = state;
      RunOnce(onOpened_);
      return;
    case BubbleState::Closed:
      bubbleState_ = state;
      RunOnce(onClosed_);
      return;
  }
  Logger::Error("[BubbleUiViewBase]::UpdateBubbleState: state {0} is out of range", static_cast<int>(state));
}

void BubbleUiViewBase::Clear() {
  if (btnLeft != nullptr) btnLeft->RemoveOnClickAllListeners();
  if (btnRight != nullptr) btnRight->RemoveOnClickAllListeners();
  ClearButtonsClickEvent();
  // Pending callbacks are dropped without being run, so a caller waiting for the end of an opening
  // or closing hears nothing after Clear.
  onOpened_ = nullptr;
  onClosed_ = nullptr;
  Release();
}

// --- Small bubble ------------------------------------------------------------------------------

void SmallWomanBubbleUiView::Initialize() {
  BubbleUiViewBase::Initialize();
  const platform::ObjectRef<SmallWomanBubbleUiView> self(this);
  // The asset's clips end on these cues.
  RegisterMethod("OnOpened", std::function<void()>([self] {
                   if (SmallWomanBubbleUiView* view = self.Get()) view->OnOpened();
                 }));
  RegisterMethod("OnClosed", std::function<void()>([self] {
                   if (SmallWomanBubbleUiView* view = self.Get()) view->OnClosed();
                 }));
  // Writes the label that matches the current left state, so that text and click action agree
  // before the first opening.
  UpdateLeftButtonState(leftButtonState_);
  SetRightButtonText(std::nullopt);
}

void SmallWomanBubbleUiView::SetButtonsAction(Action onClickBack, Action onClickReplay,
                                              Action onClickContinue) {
  onClickBack_ = std::move(onClickBack);
  onClickReplay_ = std::move(onClickReplay);
  const platform::ObjectRef<SmallWomanBubbleUiView> self(this);
  // The left action is chosen at click time, because the button may change from Back to Replay
  // after these actions were set. The right action does not vary and goes to the base directly.
  BubbleUiViewBase::SetButtonsAction(
      [self] {
        if (SmallWomanBubbleUiView* view = self.Get()) view->OnClickLeftButton();
      },
      std::move(onClickContinue));
}

void SmallWomanBubbleUiView::OnClickLeftButton() {
  if (leftButtonState_ == LeftButtonState::Replay) {
    if (onClickReplay_) onClickReplay_();
  } else if (onClickBack_) {
    onClickBack_();
  }
}

void SmallWomanBubbleUiView::SetAnimatorTrigger(const char* trigger, const char* operation) {
  // A missing animator is only logged as a warning, and an exception from the trigger is logged
  // too, so neither reaches the code that opened or closed the bubble.
  try {
    platform::Animator* target = animator.Get();
    if (target == nullptr) {
      Logger::Warn("[SmallWomanBubbleUiView]::{0}: MissingReferenceException (Animator)", operation);
      return;
    }
    target->SetTrigger(trigger);
  } catch (const std::exception& error) {
    Logger::Error("[SmallWomanBubbleUiView]::{0}: {1}", operation, error.what());
  }
}

void SmallWomanBubbleUiView::Open(const std::string& text, Action onOpened) {
  // The base call sets the Opening state before the trigger is fired, because OnOpened accepts the
  // clip's cue only in that state. Close keeps the same order for its own cue.
  BubbleUiViewBase::Open(text, std::move(onOpened));
  SetAnimatorTrigger(ParameterOpen, "Open");
}

void SmallWomanBubbleUiView::Close(Action onClosed) {
  BubbleUiViewBase::Close(std::move(onClosed));
  SetAnimatorTrigger(ParameterClose, "Close");
}

// The clips' cues count only in their own passage: a close asked for during the opening wins,
// and a cue that comes late (after the other passage has ended) must not flip the state back and
// run a stale callback.
void SmallWomanBubbleUiView::OnOpened() {
  if (GetBubbleState() != BubbleState::Opening) return;
  BubbleUiViewBase::OnOpened();
}

void SmallWomanBubbleUiView::OnClosed() {
  if (GetBubbleState() != BubbleState::Closing) return;
  BubbleUiViewBase::OnClosed();
}

void SmallWomanBubbleUiView::UpdateBubbleState(BubbleState state) {
  // The base goes first, so on Opened the caller's callback runs before the timer is started. With
  // isIgnoredBackButton_ false, the label is Back on Opening and becomes Replay once
  // LeftButtonChangeDuration has passed after Opened; with it true, the label is Replay from the
  // start and Opened starts no timer.
  BubbleUiViewBase::UpdateBubbleState(state);
  if (state == BubbleState::Opening) {
    // A change still pending from the last opening must not turn this opening's Back into Replay.
    StopTimer();
    UpdateLeftButtonState(isIgnoredBackButton_ ? LeftButtonState::Replay : LeftButtonState::Back);
  } else if (state == BubbleState::Opened && !isIgnoredBackButton_) {
    StartLeftButtonChangeTimer();
  }
}

void SmallWomanBubbleUiView::StartLeftButtonChangeTimer() {
  if (!ButtonsAreShowing()) return;
  // At most one countdown is kept: starting again discards the old timer and waits the full
  // duration anew.
  StopTimer();
  const platform::ObjectRef<SmallWomanBubbleUiView> self(this);
  timer_ = app::util::Timer::Create(LeftButtonChangeDuration, [self] {
    if (SmallWomanBubbleUiView* view = self.Get()) view->UpdateLeftButtonState(LeftButtonState::Replay);
  });
  timer_->Start();
}

void SmallWomanBubbleUiView::StopTimer() {
  // A timer that has already completed is not stopped again, only released.
  if (timer_ != nullptr && !timer_->IsCompleted()) timer_->Stop();
  timer_ = nullptr;
}

void SmallWomanBubbleUiView::OnButtonShows(bool status) {
  BubbleUiViewBase::OnButtonShows(status);
  // Showing the buttons begins a fresh countdown. When they are hidden, the call returns at its
  // first check because the flag has just been set to false.
  StartLeftButtonChangeTimer();
}

void SmallWomanBubbleUiView::UpdateLeftButtonState(LeftButtonState state) {
  // The state decides both the label and which action OnClickLeftButton runs, so the two are
  // changed together here.
  leftButtonState_ = state;
  if (txtBtnLeft != nullptr) txtBtnLeft->SetText(state == LeftButtonState::Replay ? "Replay" : "Back");
}

void SmallWomanBubbleUiView::SetRightButtonText(const std::optional<std::string>& text) {
  if (txtBtnRight != nullptr) txtBtnRight->SetText(text.value_or(RightButtonDefaultText));
}

void SmallWomanBubbleUiView::ClearButtonsClickEvent() {
  BubbleUiViewBase::ClearButtonsClickEvent();
  onClickBack_ = nullptr;
  onClickReplay_ = nullptr;
}

void SmallWomanBubbleUiView::Clear() {
  // Stopped before the base releases the view, so the countdown cannot change the label during or
  // after the release.
  StopTimer();
  BubbleUiViewBase::Clear();
}

// --- Big bubble --------------------------------------------------------------------------------

void BigWomanBubbleUiView::Open(const std::string& text, Action onOpened) {
  BubbleUiViewBase::Open(text, std::move(onOpened));
  // There is no clip to wait for, so the object is made visible and the opening completes within
  // this call. The onOpened callback has therefore run by the time Open returns, and it finds the
  // bubble already active.
  GetSceneObject().SetActive(true);
  OnOpened();
}

void BigWomanBubbleUiView::Close(Action onClosed) {
  BubbleUiViewBase::Close(std::move(onClosed));
  // Hidden before OnClosed, so a callback that opens the bubble again is not undone by a later
  // deactivation.
  GetSceneObject().SetActive(false);
  OnClosed();
}

void BigWomanBubbleUiView::SetWomanType(WomanType womanType) {
  const WomanTypeData* data = nullptr;
  // The first entry of the requested type wins. If there is none, the method returns before moving
  // or switching anything, and the previous figure stays.
  for (const WomanTypeData& entry : womanTypeDatas) {
    if (entry.womanType == womanType) {
      data = &entry;
      break;
    }
  }
  if (data == nullptr) {
    Logger::Error("[BigWomanBubbleUiView]::SetWomanType: WomanData not found! ArgumentNullException");
    return;
  }
  if (tfBubble != nullptr && data->tfBubble != nullptr) tfBubble->SetPosition(data->tfBubble->Position());
  if (tfButtons != nullptr && data->tfButtons != nullptr) tfButtons->SetPosition(data->tfButtons->Position());
  const bool glow = womanType == WomanType::Glow;
  SetActive(goDefaultWoman, !glow);
  SetActive(goGlowWoman, glow);
}

void BigWomanBubbleUiView::SetPosition(Position position, Emotion emotion) {
  // The face is switched before the position is examined. An unknown emotion therefore changes
  // nothing, while an unknown position leaves the new face in place but no rotation applied.
  switch (emotion) {
    case Emotion::Happy: SetActive(goFaceSad, false); break;
    case Emotion::Sad: SetActive(goFaceSad, true); break;
    default:
      Logger::Error("[BigWomanBubbleUiView]::SetPosition: emotion {0} is out of range",
                    static_cast<int>(emotion));
      return;
  }
  float view = 0.0f;
  float text = 0.0f;
  // Exactly one of the two angles becomes 180 degrees: Left gives view 0 and text 180, Right gives
  // view 180 and text 0.
  switch (position) {
    case Position::Left: text = 180.0f; break;
    case Position::Right: view = 180.0f; break;
    default:
      Logger::Error("[BigWomanBubbleUiView]::SetPosition: position {0} is out of range",
                    static_cast<int>(position));
      return;
  }
  // The figure is drawn facing right; turning the whole view mirrors it, and the text is turned
  // back so that it always reads.
  if (tfMain != nullptr) tfMain->SetLocalRotation(AboutVertical(view));
  if (tfButtons != nullptr) tfButtons->SetLocalRotation(AboutVertical(view));
  if (tfBubbleText != nullptr) tfBubbleText->SetLocalRotation(AboutVertical(text));
}

void BigWomanBubbleUiView::SetButtonName(const std::string& leftButton, const std::string& rightButton) {
  if (txtButtonLeft != nullptr) txtButtonLeft->SetText(leftButton);
  if (txtButtonRight != nullptr) txtButtonRight->SetText(rightButton);
}

void BigWomanBubbleUiView::SetExitButton(Action onExitAction, bool active) {
  if (btnExitButton != nullptr) {
    // Earlier listeners are removed first, so repeated calls do not pile up and a click runs only
    // the latest action. An empty action is allowed and makes the click do nothing.
    btnExitButton->RemoveOnClickAllListeners();
    btnExitButton->SetOnClickEvent([onExitAction = std::move(onExitAction)] {
      if (onExitAction) onExitAction();
    });
  }
  SetActive(goExitButton, active);
}

void BigWomanBubbleUiView::PlayRightButtonShinyEffect() {
  if (rightButtonShineEffect == nullptr) return;
  // Stopping first lets an effect that is still playing start over instead of simply running on.
  rightButtonShineEffect->Stop();
  rightButtonShineEffect->Play();
}

void BigWomanBubbleUiView::StopRightButtonShinyEffect() {
  if (rightButtonShineEffect != nullptr) rightButtonShineEffect->Stop();
}

}  // namespace kavrik::tutorial::views
