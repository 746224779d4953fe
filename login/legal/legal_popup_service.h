// LegalPopupService: the shell's legal popup reads the print and sends the acceptance through the
// one legal service of the run (LegalServiceProviderOnServer::Instance(), read on every call so a
// replaced instance is followed). No print or no legal text: nothing to show.
// Main thread only.
#pragma once

#include <functional>
#include <optional>

#include "app/controllers/popups/popup_services.h"

namespace kavrik::login {

class LegalPopupService final : public app::controllers::ILegalService {
 public:
  std::optional<app::controllers::LegalUserPrint> UserPrint() const override;
  void Accept(app::controllers::LegalAcceptance acceptance, std::function<void()> onSuccess) override;
};

}  // namespace kavrik::login
