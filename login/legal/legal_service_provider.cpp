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
  _legalUserPrint = response.Legal ? std::make_shared<protocol::LegalUserPrint>(*response.Legal) : nullptr;
  _isReconnected = response.IsReconnected;
  core::Log<LegalServiceProviderOnServer>::Debug(
      "[LegalServiceProviderOnServer]::Set: LegalUserPrint && IsReconnected status ({0})", _isReconnected);
}

void LegalServiceProviderOnServer::Set(const net::rest::WebLoginResponse& response) {
  _varloInfo = response.varlo;
  _gdprInfo = response.gdpr;
  using Log = core::Log<LegalServiceProviderOnServer>;
  Log::Debug("[LegalServiceProviderOnServer]::Set: {0}",
             _varloInfo ? _varloInfo->ToString() : std::string("null"));
  Log::Debug("[LegalServiceProviderOnServer]::Set: {0}",
             _gdprInfo ? _gdprInfo->ToString() : std::string("null"));
  Log::Debug("[LegalServiceProviderOnServer]::Set: {0}", response.client_info.ToString());
}

bool LegalServiceProviderOnServer::ShouldShowLegalPopup() const {
  if (_isReconnected) return false;
  return _legalUserPrint && _legalUserPrint->LegalTextPrint &&
         _legalUserPrint->LegalStatus() == protocol::LegalStatus::Mandatory;
}

void LegalServiceProviderOnServer::AcceptLegal(protocol::LegalType legalType,
                                               std::function<void()> onLegalAccepted) {
  _onLegalResponseSuccess = std::move(onLegalAccepted);
  _tosRequested = legalType == protocol::LegalType::Tos || legalType == protocol::LegalType::All;
  _ppRequested = legalType == protocol::LegalType::Pp || legalType == protocol::LegalType::All;
  // The server records both documents together; the type only says which flags to clear.
  gameService_.SendRequest(protocol::SignTosRequest{});
  gameService_.SendRequest(protocol::SignPpRequest{});
}

void LegalServiceProviderOnServer::OnSignPpResponse(
    const std::shared_ptr<protocol::SignPpResponse>& response) {
  bool unused = false;
  OnSignAnswer(response.get(), _ppRequested,
               _legalUserPrint ? _legalUserPrint->MandatoryPpVersionUpdated : unused);
}

void LegalServiceProviderOnServer::OnSignTosResponse(
    const std::shared_ptr<protocol::SignTosResponse>& response) {
  bool unused = false;
  OnSignAnswer(response.get(), _tosRequested,
               _legalUserPrint ? _legalUserPrint->MandatoryTosVersionUpdated : unused);
}

void LegalServiceProviderOnServer::OnSignAnswer(const protocol::GameResponse* response, bool requested,
                                                bool& mandatoryFlag) {
  auto callback = std::exchange(_onLegalResponseSuccess, nullptr);
  if (response == nullptr || !response->Success()) return;
  if (requested) mandatoryFlag = false;
  if (callback) callback();
}

}  // namespace kavrik::login
