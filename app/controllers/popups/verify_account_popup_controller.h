// VerifyAccountPopupController: shows the signed-in account's e-mail and lets the player verify
// it or play as a guest; either button runs the owner's action and then closes the popup.
//
// Made by the controller factory with the handler as listener. Main thread only.
#pragma once

#include "app/controllers/controller.h"
#include "app/controllers/popups/popup_views.h"

namespace kavrik::app::controllers {

class VerifyAccountPopupController : public Controller {
 public:
  VerifyAccountPopupController(IControllerListener* listener, Action onVerifyAccount, Action onPlayAsGuest)
      : Controller(listener),
        onVerifyAccount_(std::move(onVerifyAccount)),
        onPlayAsGuest_(std::move(onPlayAsGuest)) {}

  void OnVerifyToPlayPressed() { RunThenClose(onVerifyAccount_); }
  void OnPlayAsGuestPressed() { RunThenClose(onPlayAsGuest_); }

 protected:
  void LoadView() override {
    RequestView<IVerifyAccountPopupUiView>(
        views::UiViewOperation::CreateVerifyAccountPopupUiViewCreated,
        [this](IVerifyAccountPopupUiView& view) {
          verifyAccountPopupUiView_ = &view;
          auto& account = PopupServices::Instance().accountEmail;
          view.SetEmail(account != nullptr ? account->Email() : std::nullopt);
        });
  }
  void OnViewLoaded() override {}
  void OnViewUnloaded() override { verifyAccountPopupUiView_ = nullptr; }

 private:
  void RunThenClose(const Action& action) {
    if (action) action();
    Close();
  }

  IVerifyAccountPopupUiView* verifyAccountPopupUiView_ = nullptr;
  Action onVerifyAccount_;
  Action onPlayAsGuest_;
};

}  // namespace kavrik::app::controllers
