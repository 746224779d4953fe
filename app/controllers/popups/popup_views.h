// The view interfaces of the shared popups and message bars, and what their views call back on
// their controllers. The views themselves (texts, buttons, animations) belong to the views layer;
// each reports the end of its show and hide as every IUiView does, and its buttons and timed ends
// through the controller hooks below, which it finds on the controller the framework gave it.
//
// - ITopPopupUiView: a one-line bar at the top. ShowMessage slides a message in, keeps it 2.3 s
//   and slides it out; ShowPersistentMessage keeps it until HidePersistentMessage. Either way the
//   view calls ITopPopupController::OnMessageShowed once the message has left.
// - ITipsPopupUiView: a tip under a header for `showTime` seconds; HideMessage ends it early. The
//   view calls ITipsPopupController::OnMessageShowed once the tip has left.
// - ILevelTopPopUpUiView: the level-up banner; it reports the end of its close to its controller
//   (IController::OnCloseAnimationEnded) a fixed time after it received the level.
//
// Main thread only.
#pragma once

#include <optional>
#include <string>

#include "app/controllers/i_controller.h"
#include "app/controllers/popups/popup_services.h"
#include "app/views/i_ui_view.h"

namespace kavrik::app::controllers {

// The controller hooks the popup views call.
class IBasicPopupController {
 public:
  virtual ~IBasicPopupController() = default;
  virtual void OnCloseRequested() = 0;
  virtual void OnCallToActionButtonPressed() = 0;
};

class IDecisionPopupController : public virtual IBasicPopupController {
 public:
  virtual void OnCallToActionRedButtonPressed() = 0;
};

class ITopPopupController {
 public:
  virtual ~ITopPopupController() = default;
  // The message on screen has left it.
  virtual void OnMessageShowed() = 0;
};

class ITipsPopupController {
 public:
  virtual ~ITipsPopupController() = default;
  // The tip on screen has left it.
  virtual void OnMessageShowed() = 0;
};

class IInvitePopupController {
 public:
  virtual ~IInvitePopupController() = default;
  virtual void OnPressedInviteButton() = 0;
  virtual void OnPressedCloseButton() = 0;
};

class IBasicPopupUiView : public virtual views::IUiView {
 public:
  // No title hides the title; no button text hides the call-to-action button.
  virtual void SetMessage(const std::string& message, const std::optional<std::string>& title) = 0;
  virtual void SetButtonText(const std::optional<std::string>& buttonText) = 0;
  virtual void SetCloseDisabled() = 0;
  virtual void SetWarningColor() = 0;
};

class IDecisionPopupUiView : public virtual IBasicPopupUiView {
 public:
  // No text hides the red button.
  virtual void SetRedButtonText(const std::optional<std::string>& redButtonText) = 0;
};

class ITopPopupUiView : public virtual views::IUiView {
 public:
  virtual void ShowMessage(const std::string& message) = 0;
  virtual void ShowPersistentMessage(const std::string& message) = 0;
  virtual void HidePersistentMessage() = 0;
  virtual void ShowCloseButton() = 0;
};

class ITipsPopupUiView : public virtual views::IUiView {
 public:
  virtual void ShowMessage(const std::string& message, float showTime, const std::string& header) = 0;
  virtual void HideMessage() = 0;
};

class IInvitePopupUiView : public virtual views::IUiView {
 public:
  virtual void Render(const InvitationPopupInfo& info) = 0;
};

// The welcome popup's view, which the legal popup reuses: a message with a first and an optional
// second button. The second button also hides the popup (the view's own behaviour).
class IWelcomePopUpUiView : public virtual views::IUiView {
 public:
  virtual void AddFirstButtonClick(Action action, bool secondButtonEnabled) = 0;
  virtual void AddSecondButtonClick(Action action) = 0;
  virtual void SetMessage(const std::optional<std::string>& message,
                          const std::optional<std::string>& firstText,
                          const std::optional<std::string>& secondText) = 0;
};

class IVerifyAccountPopupUiView : public virtual views::IUiView {
 public:
  virtual void SetEmail(const std::optional<std::string>& email) = 0;
};

class ILevelTopPopUpUiView : public virtual views::IUiView {
 public:
  virtual void SetMessage(const std::string& message) = 0;
  virtual void SetLevel(int level) = 0;
};

}  // namespace kavrik::app::controllers
