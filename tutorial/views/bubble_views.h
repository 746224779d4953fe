// The tutor's two speech bubbles as the tutorial's controller and pages drive them.
//
// IBubbleUiView (both bubbles): a state (Opening -> Opened, Closing -> Closed), a rich text, two
// buttons with their actions and colours, and one-shot callbacks for "opened" and "closed". The
// buttons act only while the bubble is Opened. A new bubble reads Opening until it is first
// opened or closed.
//
// ISmallWomanUiView: the running commentary. It opens and closes through its animation and reports
// the end of it; the left button is Back for 1.5 s after each opening and Replay afterwards (or
// Replay from the start once IgnoreBackButton was called; NoticeBackButton undoes that; both take
// effect at the next opening). The right button reads "Continue" unless SetRightButtonText names
// another label. A close asked for during the opening wins: the late end of the open animation is
// dropped and only the closed-callback runs.
//
// IBigWomanBubbleUiView: the welcome question, the exit questions and the play-now screen. It opens
// and closes at once: the callbacks run inside Open and Close, before they return.
//
// Main thread only. Values outside an enumeration are refused with a logged argument error.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/views/i_ui_view.h"

namespace kavrik::tutorial::views {

using Action = std::function<void()>;

enum class BubbleState { Opening = 0, Opened = 1, Closing = 2, Closed = 3 };
enum class ButtonType { Left = 0, Right = 1, All = 2 };
enum class ButtonColor { Red = 0, Green = 1, Gray = 2 };
enum class LeftButtonState { Back = 0, Replay = 1 };
// Where the big bubble's tutor stands.
enum class Position { Left = 0, Right = 1 };
enum class Emotion { Happy = 0, Sad = 1 };
enum class WomanType { Default = 0, Glow = 1 };

class IBubbleUiView : public virtual app::views::IUiView {
 public:
  virtual BubbleState GetBubbleState() const = 0;
  // Either action may be empty.
  virtual void SetButtonsAction(Action onClickLeft, Action onClickRight) = 0;
  // Shows `text`; `onOpened` (may be empty) runs once when the bubble has opened.
  virtual void Open(const std::string& text, Action onOpened) = 0;
  // `onClosed` (may be empty) runs once when the bubble has closed.
  virtual void Close(Action onClosed) = 0;
  virtual void HideButtons(ButtonType buttonType) = 0;
  virtual void ShowButtons(ButtonType buttonType) = 0;
  virtual void SetButtonColor(ButtonType buttonType, ButtonColor buttonColor) = 0;
  // Releases the view; nothing may be called afterwards.
  virtual void Clear() = 0;
};

class ISmallWomanUiView : public virtual IBubbleUiView {
 public:
  using IBubbleUiView::SetButtonsAction;
  // The left button runs Back or Replay by its state; the right button runs Continue.
  virtual void SetButtonsAction(Action onClickBack, Action onClickReplay, Action onClickContinue) = 0;
  virtual void IgnoreBackButton() = 0;
  virtual void NoticeBackButton() = 0;
  // None restores "Continue".
  virtual void SetRightButtonText(const std::optional<std::string>& text) = 0;
};

class IBigWomanBubbleUiView : public virtual IBubbleUiView {
 public:
  // An unknown type logs an error and changes nothing.
  virtual void SetWomanType(WomanType womanType) = 0;
  virtual void SetPosition(Position position, Emotion emotion) = 0;
  virtual void SetButtonName(const std::string& leftButton, const std::string& rightButton) = 0;
  // Replaces the exit button's listeners with one that runs `onExitAction` (may be empty), and
  // shows or hides the exit button.
  virtual void SetExitButton(Action onExitAction, bool active) = 0;
  virtual void PlayRightButtonShinyEffect() = 0;
  virtual void StopRightButtonShinyEffect() = 0;
};

}  // namespace kavrik::tutorial::views
