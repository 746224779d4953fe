/*
 * Translates between the legal provider's protocol types and the popup's own types, holding no
 * state itself.
 */
#include "login/legal/legal_popup_service.h"

#include <utility>

#include "login/legal/legal_service_provider.h"

namespace kavrik::login {

std::optional<app::controllers::LegalUserPrint> LegalPopupService::UserPrint() const {
  const auto& print = LegalServiceProviderOnServer::Instance().LegalUserPrint();
  if (!print || !print->LegalTextPrint) return std::nullopt;
  // Absent strings become empty ones, so the popup gets four plain values.
  return app::controllers::LegalUserPrint{print->LegalTextPrint->Message.value_or(""),
                                          print->LegalTextPrint->Button.value_or(""),
                                          print->LinkPp.value_or(""), print->LinkTos.value_or("")};
}

void LegalPopupService::Accept(app::controllers::LegalAcceptance acceptance,
                               std::function<void()> onSuccess) {
  // The cast carries the number over unchanged, so both enums must keep matching values.
  LegalServiceProviderOnServer::Instance().AcceptLegal(static_cast<net::protocol::LegalType>(acceptance),
                                                       std::move(onSuccess));
}

}  // namespace kavrik::login
