// LegalPopupController: asks the player to accept the terms of service and privacy policy the
// server sent (the login flow opens it when acceptance is required). It shows the legal service's
// user print on the welcome popup's view with one accept button.
//
// Accept shows the loading overlay (30 s dismiss time-out) and asks the legal service to accept
// All; only on success the overlay is hidden, the popup closes and the owner's action runs. A
// failed acceptance leaves the popup open (the overlay ends by its time-out). The privacy and
// terms links open through UrlUtils, so only https and store addresses are opened.
//
// Made by the controller factory with the handler as listener. Main thread only.
#pragma once

#include "app/controllers/controller.h"
#include "app/controllers/popups/popup_views.h"

namespace kavrik::app::controllers {

class LegalPopupController : public Controller {
 public:
  static constexpr int kAcceptTimeoutSeconds = 30;

  LegalPopupController(IControllerListener* listener, Action onLegalAccepted)
      : Controller(listener), onLegalAccepted_(std::move(onLegalAccepted)) {}

  void OnPpButtonPressed();
  void OnTosButtonPressed();
  void OnAcceptButtonPressed();

 protected:
  void LoadView() override;
  void OnViewLoaded() override {}
  void OnViewUnloaded() override { welcomePopUpUiView_ = nullptr; }
  void OnOpened() override;

 private:
  void OnLegalAccepted();

  IWelcomePopUpUiView* welcomePopUpUiView_ = nullptr;
  Action onLegalAccepted_;
};

}  // namespace kavrik::app::controllers
