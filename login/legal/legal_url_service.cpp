/*
 * Builds the privacy portal's auto-login address from three parts: the route of the asked page,
 * the player of the last used account, and a PIN awaited from the compliance cache. A missing
 * player or PIN ends GetUrl without an address, while a missing route does not. GetPinAsync shares
 * the PIN step alone and looks up no account.
 */
#include "login/legal/legal_url_service.h"

#include <utility>

#include "core/logging/log.h"
#include "kit/compliance/compliance_utils.h"

namespace kavrik::login {

VarloLegalUrlService::VarloLegalUrlService(std::shared_ptr<kit::CompliancePinCacheBase> compliance,
                                           std::shared_ptr<AccountStoreBase> authentication)
    : compliance_(std::move(compliance)), authentication_(std::move(authentication)) {}

// No value has two sources: kinds that have no route of their own, and a number outside the enum,
// which also logs an Error. GetUrl treats both alike.
std::optional<std::string> VarloLegalUrlService::GetPath(LegalUrl legalUrl) {
  switch (legalUrl) {
    case LegalUrl::DeleteAccount: return "request/delete";
    case LegalUrl::CCPA: return "ccpa";
    case LegalUrl::DataRequest:
    case LegalUrl::DeletedAccount: return std::nullopt;
  }
  core::Log<VarloLegalUrlService>::Error("[VarloLegalService]::GetPath: ArgumentOutOfRangeException");
  return std::nullopt;
}

platform::Task<std::optional<std::string>> VarloLegalUrlService::GetUrl(LegalUrl legalUrl) {
  using Log = core::Log<VarloLegalUrlService>;
  const std::optional<std::string> path = GetPath(legalUrl);
  const std::optional<AccountDetails> account =
      authentication_ ? authentication_->GetLastUsedAccount() : std::nullopt;
  // The order matters: the account is tested before its game account is read. A missing compliance
  // cache ends here too, under the same log line.
  if (!account || !account->GameAccount() || !compliance_) {
    // No player to log in: the portal cannot be opened for anyone.
    Log::Error("[GDPRService]::GetUrl: no last used account with a game account");
    co_return std::nullopt;
  }
  // Read before the wait, so the address and the log lines name the player who was current when
  // the call began.
  const kit::Pid playerId = account->GameAccount()->PlayerId;
  const std::int32_t appId = account->GameAccount()->AppId;
  const kit::CompliancePinCacheBase::PinTextResult pin = co_await compliance_->Get(std::nullopt);
  if (!pin.IsSuccessful()) {
    Log::Error("[GDPRService]::GetUrl: Pid={0} AppId={1} Error={2}", playerId.ToString(), appId,
               pin.ErrorInfo() ? pin.ErrorInfo()->Message() : std::string());
    co_return std::nullopt;
  }
  // No route turns into an empty one: DeleteAccount passes "request/delete", DataRequest passes
  // "".
  std::string url =
      kit::ComplianceUtils::PortalUrlAutoLogin(appId, playerId, pin.SuccessValue(), path.value_or(""));
  Log::Info("[GDPRService]::GetUrl: Pid={0} AppId={1}", playerId.ToString(), appId);
  co_return url;
}

platform::Task<std::string> VarloLegalUrlService::GetPinAsync() {
  if (compliance_) {
    const kit::CompliancePinCacheBase::PinTextResult pin = co_await compliance_->Get(std::nullopt);
    if (pin.IsSuccessful()) co_return pin.SuccessValue();
  }
  // Reached without a compliance cache as well as after a failed PIN. Neither case is logged here,
  // and the caller sees just this text.
  co_return std::string("...");
}

}  // namespace kavrik::login
