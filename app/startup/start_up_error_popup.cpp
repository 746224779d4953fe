#include "app/startup/start_up_error_popup.h"

#include <string>

#include "app/localization/localization.h"

namespace kavrik::app {

std::shared_ptr<controllers::BasicPopupController> ShowStartUpErrorPopup(
    controllers::ControllerFactory& factory) {
  using localization::Localization;
  auto popup = factory.CreateBasicPopupController();
  popup->SetMessage(Localization::Localized(kStartUpErrorMessageTerm));
  popup->SetTitle(std::string(kStartUpErrorIcon) + Localization::Localized(kStartUpErrorTitleTerm));
  popup->SetButtonText(Localization::Localized(kStartUpErrorButtonTerm));
  std::weak_ptr<controllers::BasicPopupController> weak = popup;
  const auto close = [weak] {
    if (auto self = weak.lock()) self->Close();
  };
  popup->SetOnClosed(close);
  popup->SetOnActionSelected(close);
  popup->Open();
  return popup;
}

}  // namespace kavrik::app
