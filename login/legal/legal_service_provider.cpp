/*
 * Keeps the legal data from the web login and authentication responses, decides whether the popup
 * is due and sends acceptances to the game service. The two Set overloads fill the state.
 * AcceptLegal stores one callback and two request flags, and both sign responses then meet in
 * OnSignAnswer, which updates the stored print and runs the callback.
 */
#include "login/legal/legal_service_provider.h"

#include <memory>
#include <utility>

#include "core/logging/log.h"

namespace kavrik::login {

namespace protocol = net::protocol;

namespace {
std::unique_ptr<LegalServiceProviderOnServer>& InstanceSlot() {
  static std::unique_ptr<LegalServiceProviderOnServer> instance;
  return instance;
}
}  // namespace

LegalServiceProviderOnServer& LegalServiceProviderOnServer::Instance() {
  // The game service's slot is made first, so that at exit it goes after this one.
  auto& gameService = net::socket::GameService::Instance();
  auto& slot = InstanceSlot();
  if (!slot) slot = std::make_unique<LegalServiceProviderOnServer>(gameService);
  return *slot;
}

// The next Instance() call builds a new provider, which has no print until Set runs again.
void LegalServiceProviderOnServer::ResetInstance() { InstanceSlot().reset(); }

LegalServiceProviderOnServer::LegalServiceProviderOnServer(net::socket::GameService& gameService)
    : gameService_(gameService) {
  gameService_.RegisterForResponse<protocol::SignPpResponse>(this,
                                                             &LegalServiceProviderOnServer::OnSignPpResponse);
  gameService_.RegisterForResponse<protocol::SignTosResponse>(
      this, &LegalServiceProviderOnServer::OnSignTosResponse);
}

// The service drops the callbacks with this object's lifetime; it may itself be gone by now.
LegalServiceProviderOnServer::~LegalServiceProviderOnServer() = default;

void LegalServiceProviderOnServer::Set(const protocol::AuthenticateResponse& response) {
  // Copies the print, so later flag changes leave the response untouched; a response without one
  // clears the previous print.
  legalUserPrint_ = response.Legal ? std::make_shared<protocol::LegalUserPrint>(*response.Legal) : nullptr;
  isReconnected_ = response.IsReconnected;
  core::Log<LegalServiceProviderOnServer>::Debug(
      "[LegalServiceProviderOnServer]::Set: LegalUserPrint && IsReconnected status ({0})", isReconnected_);
}

void LegalServiceProviderOnServer::Set(const net::rest::WebLoginResponse& response) {
  varloInfo_ = response.varlo;
  gdprInfo_ = response.gdpr;
  using Log = core::Log<LegalServiceProviderOnServer>;
  Log::Debug("[LegalServiceProviderOnServer]::Set: {0}",
             varloInfo_ ? varloInfo_->ToString() : std::string("null"));
  Log::Debug("[LegalServiceProviderOnServer]::Set: {0}",
             gdprInfo_ ? gdprInfo_->ToString() : std::string("null"));
  Log::Debug("[LegalServiceProviderOnServer]::Set: {0}", response.client_info.ToString());
}

bool LegalServiceProviderOnServer::ShouldShowLegalPopup() const {
  // A reconnected session shows no popup, even when the print's status is Mandatory.
  if (isReconnected_) return false;
  return legalUserPrint_ && legalUserPrint_->LegalTextPrint &&
         legalUserPrint_->LegalStatus() == protocol::LegalStatus::Mandatory;
}

void LegalServiceProviderOnServer::AcceptLegal(protocol::LegalType legalType,
                                               std::function<void()> onLegalAccepted) {
  // Stored before sending, so the handlers find it; a second call before an answer replaces the
  // first callback.
  onLegalResponseSuccess_ = std::move(onLegalAccepted);
  // Tos gives true here and false for ppRequested_, so a successful PP answer then leaves
  // MandatoryPpVersionUpdated as it was; All sets both.
  tosRequested_ = legalType == protocol::LegalType::Tos || legalType == protocol::LegalType::All;
  ppRequested_ = legalType == protocol::LegalType::Pp || legalType == protocol::LegalType::All;
  // The server records both documents together; the type only says which flags to clear.
  gameService_.SendRequest(protocol::SignTosRequest{});
  gameService_.SendRequest(protocol::SignPpRequest{});
}

void LegalServiceProviderOnServer::OnSignPpResponse(
    const std::shared_ptr<protocol::SignPpResponse>& response) {
  // Gives the reference parameter something to bind to when there is no print.
  bool unused = false;
  OnSignAnswer(response.get(), ppRequested_,
               legalUserPrint_ ? legalUserPrint_->MandatoryPpVersionUpdated : unused);
}

void LegalServiceProviderOnServer::OnSignTosResponse(
    const std::shared_ptr<protocol::SignTosResponse>& response) {
  bool unused = false;
  OnSignAnswer(response.get(), tosRequested_,
               legalUserPrint_ ? legalUserPrint_->MandatoryTosVersionUpdated : unused);
}

void LegalServiceProviderOnServer::OnSignAnswer(const protocol::GameResponse* response, bool requested,
                                                bool& mandatoryFlag) {
  // Emptying the member first means the callback runs at most once although two answers arrive,
  // and it may itself call AcceptLegal without losing the new callback. A null or failed answer
  // uses it up too.
  auto callback = std::exchange(onLegalResponseSuccess_, nullptr);
  if (response == nullptr || !response->Success()) return;
  // Cleared before the callback, so code run from there sees the updated flag.
  if (requested) mandatoryFlag = false;
  if (callback) callback();
}

}  // namespace kavrik::login
