/*
 * Shows the legal text the service supplies and takes the player's acceptance. Pressing accept
 * raises the loading overlay and asks the service; its answer lowers the overlay, closes the popup
 * and runs the owner's callback.
 */
#include "app/controllers/popups/legal_popup_controller.h"

#include <optional>
#include <string>

#include "app/controllers/controller_services.h"
#include "app/util/url_utils.h"

namespace kavrik::app::controllers {
namespace {

// Asked anew for the view and for each link press, so nothing is cached here; no service reads the
// same as no print.
std::optional<LegalUserPrint> CurrentPrint() {
  auto& legal = PopupServices::Instance().legalService;
  return legal != nullptr ? legal->UserPrint() : std::nullopt;
}

}  // namespace

void LegalPopupController::LoadView() {
  RequestView<IWelcomePopUpUiView>(
      views::UiViewOperation::CreateLegalPopupView, [this](IWelcomePopUpUiView& view) {
        welcomePopUpUiView_ = &view;
        const std::optional<LegalUserPrint> print = CurrentPrint();
        // The view and the service keep callbacks that may outlive this controller, so each tests
        // a weak pointer before using this.
        std::weak_ptr<Controller> self = weak_from_this();
        view.AddFirstButtonClick(
            [self, this] {
              if (self.lock() != nullptr) OnAcceptButtonPressed();
            },
            false);
        // Without a print all three texts are absent.
        view.SetMessage(print ? std::optional(print->Message) : std::nullopt,
                        print ? std::optional(print->Button) : std::nullopt, std::nullopt);
      });
}

void LegalPopupController::OnOpened() {
  if (auto& tracker = PopupServices::Instance().eventTracker) tracker->TriggerTermsOfServiceShowEvent();
  Controller::OnOpened();
}

void LegalPopupController::OnPpButtonPressed() {
  const auto print = CurrentPrint();
  UrlUtils::OpenUrl(print ? print->LinkPp : std::string());
}

void LegalPopupController::OnTosButtonPressed() {
  const auto print = CurrentPrint();
  UrlUtils::OpenUrl(print ? print->LinkTos : std::string());
}

void LegalPopupController::OnAcceptButtonPressed() {
  // Shown before Accept, so that an answer arriving within the call still finds the overlay up and
  // hides it.
  if (auto& overlay = ControllerServices::Instance().loadingOverlay) overlay->Show(kAcceptTimeoutSeconds);
  if (auto& legal = PopupServices::Instance().legalService) {
    std::weak_ptr<Controller> self = weak_from_this();
    legal->Accept(LegalAcceptance::All, [self, this] {
      if (self.lock() != nullptr) OnLegalAccepted();
    });
  }
  // Tracked at the press, without waiting for the service's answer.
  if (auto& tracker = PopupServices::Instance().eventTracker) tracker->TriggerTermsOfServiceAcceptEvent();
}

void LegalPopupController::OnLegalAccepted() {
  if (auto& overlay = ControllerServices::Instance().loadingOverlay) overlay->Hide();
  Close();
  // Runs last, so the owner continues after the overlay is hidden and Close has been called.
  if (onLegalAccepted_) onLegalAccepted_();
}

}  // namespace kavrik::app::controllers
