// LegalServiceProviderOnServer: what the two logins report about the player's legal standing
// (the web login's maker and GDPR records, the game server's legal print) and the acceptance of
// the terms of service and the privacy policy sent back to the game server.
//
// One instance per run, made on first use; start-up touches it so that it hears the sign answers
// from the start. It listens on the game service that existed when it was made: whoever replaces
// that service (tests) resets this instance first. AcceptLegal always sends both sign requests; each
// successful answer clears the mandatory flag of the document that was asked for. The acceptance callback
// runs at most once, on the first answer when that answer succeeded, and is dropped after the first answer
// either way. Main thread; the answers come through GameService's listeners.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "net/protocol/session_messages.h"
#include "net/rest/rest_models.h"
#include "net/socket/game_service.h"
#include "net/socket/response_listener.h"

namespace kavrik::login {

class LegalServiceProviderOnServer : public net::socket::ResponseReceiver {
 public:
  static LegalServiceProviderOnServer& Instance();
  static void ResetInstance();

  // Registers for the sign answers on `gameService` for the object's whole life.
  explicit LegalServiceProviderOnServer(net::socket::GameService& gameService);
  ~LegalServiceProviderOnServer();
  LegalServiceProviderOnServer(const LegalServiceProviderOnServer&) = delete;
  LegalServiceProviderOnServer& operator=(const LegalServiceProviderOnServer&) = delete;

  const std::shared_ptr<net::protocol::LegalUserPrint>& LegalUserPrint() const { return legalUserPrint_; }
  const std::optional<net::rest::VarloInfo>& VarloInfo() const { return varloInfo_; }
  const std::optional<net::rest::GdprInfo>& GdprInfo() const { return gdprInfo_; }

  void Set(const net::protocol::AuthenticateResponse& response);
  void Set(const net::rest::WebLoginResponse& response);

  bool ShouldShowLegalPopup() const;
  void AcceptLegal(net::protocol::LegalType legalType, std::function<void()> onLegalAccepted);

 private:
  void OnSignPpResponse(const std::shared_ptr<net::protocol::SignPpResponse>& response);
  void OnSignTosResponse(const std::shared_ptr<net::protocol::SignTosResponse>& response);
  void OnSignAnswer(const net::protocol::GameResponse* response, bool requested, bool& mandatoryFlag);

  net::socket::GameService& gameService_;
  // A copy of the server's print, so that clearing a flag here changes no one else's record.
  std::shared_ptr<net::protocol::LegalUserPrint> legalUserPrint_;
  std::optional<net::rest::VarloInfo> varloInfo_;
  std::optional<net::rest::GdprInfo> gdprInfo_;
  bool isReconnected_ = false;
  std::function<void()> onLegalResponseSuccess_;
  bool tosRequested_ = false;
  bool ppRequested_ = false;
};

}  // namespace kavrik::login
