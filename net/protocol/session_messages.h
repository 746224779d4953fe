// Session and account messages: authentication, ping, soft reconnect, the server's restart and
// update notices, acceptance of the legal documents, the game-funnel variant, the end of the
// first-time gameplay, the in-game options' game state and the buy-in options; with the legal
// records and PracticeInfo.
//
// Plain data; not synchronised.
#pragma once

#include <cstdint>

#include "net/protocol/game_request.h"
#include "net/protocol/game_response.h"
#include "net/protocol/response_bodies.h"
#include "net/protocol/table_records.h"

namespace kavrik::net::protocol {

enum class LegalStatus : std::int32_t { Optional = 0, Mandatory = 1, None = 2 };

// The documents that an acceptance covers.
enum class LegalType : std::int32_t { Tos = 0, Pp = 1, All = 2 };

// clang-format off
// The texts of the legal notice as the server words them.
struct LegalTextPrint {
  KAVRIK_FIELDS(LegalTextPrint,
    (String, Title),
    (String, Message),
    (String, Button),
    (String, FooterMessage),
    (String, Tos),
    (String, Pp))
};

// The player's standing towards the terms of service and the privacy policy.
struct LegalUserPrint {
  KAVRIK_FIELDS(LegalUserPrint,
    (String,                         LinkTos),
    (String,                         LinkPp),
    (String,                         LinkHelp),
    (Record<protocol::LegalTextPrint>, LegalTextPrint),  // null: no notice to show
    (bool,                           MandatoryTosVersionUpdated),
    (bool,                           MandatoryPpVersionUpdated),
    (bool,                           OptionalTosVersionUpdated),
    (bool,                           OptionalPpVersionUpdated))

  // Mandatory when a mandatory flag is set, else Optional when an optional one is, else None.
  protocol::LegalStatus LegalStatus() const;
};
// clang-format on

// The first-time practice facts of a joined table; a copied value, never sent.
class PracticeInfo {
 public:
  PracticeInfo(bool isFirstTimeUser, std::int32_t firstTimeUserTotalRoundCount,
               std::int32_t firstTimeUserTrialNo)
      : isFirstTimeUser_(isFirstTimeUser),
        firstTimeUserTotalRoundCount_(firstTimeUserTotalRoundCount),
        firstTimeUserTrialNo_(firstTimeUserTrialNo) {}

  bool IsFirstTimeUser() const { return isFirstTimeUser_; }
  std::int32_t FirstTimeUserTotalRoundCount() const { return firstTimeUserTotalRoundCount_; }
  std::int32_t FirstTimeUserTrialNo() const { return firstTimeUserTrialNo_; }

  friend bool operator==(const PracticeInfo&, const PracticeInfo&) = default;

 private:
  bool isFirstTimeUser_;
  std::int32_t firstTimeUserTotalRoundCount_;
  std::int32_t firstTimeUserTrialNo_;
};

// clang-format off
// ---- Requests ----

struct AuthenticateRequest final : RequestKind<AuthenticateRequest, RequestCode::Authenticate> {
  KAVRIK_FIELDS(AuthenticateRequest,
    (String,       Token, FieldFlags::Secret),  // the game token of the web login
    (String,       DeviceType),                 // platform name: "iOS", "Android", ...
    (std::int32_t, BuildNumber),
    (std::int32_t, ClientId))
};

struct PingRequest final : RequestKind<PingRequest, RequestCode::Ping> {};
struct SofReconnectRequest final : RequestKind<SofReconnectRequest, RequestCode::SoftReconnect> {};
struct SignTosRequest final : RequestKind<SignTosRequest, RequestCode::SignTos> {};
struct SignPpRequest final : RequestKind<SignPpRequest, RequestCode::SignPp> {};
struct FetchGameStateRequest final : RequestKind<FetchGameStateRequest, RequestCode::FetchGameState> {};

struct SetVariantRequest final : RequestKind<SetVariantRequest, RequestCode::SetVariant> {
  KAVRIK_FIELDS(SetVariantRequest,
    (std::int32_t, VariantGameFunnel))          // 0 Default, 1 VariantB, 2 VariantC
};

struct UpdateGameOptionsRequest final : RequestKind<UpdateGameOptionsRequest, RequestCode::UpdateGameOptions> {
  KAVRIK_FIELDS(UpdateGameOptionsRequest,
    (bool, AutoBuyIn),
    (bool, BuyInAtMax))
};

// ---- Responses ----

struct AuthenticateResponse final : ResponseKind<AuthenticateResponse, ResponseCode::Authenticate> {
  KAVRIK_FIELDS(AuthenticateResponse,
    (Record<LegalUserPrint>, Legal),
    (bool,                   IsReconnectedToTable),
    (bool,                   IsReconnected),
    (bool,                   IsFirstTimeUser))
};

struct PingResponse final : ResponseKind<PingResponse, ResponseCode::Ping> {};
struct SignTosResponse final : ResponseKind<SignTosResponse, ResponseCode::SignTos> {};
struct SignPpResponse final : ResponseKind<SignPpResponse, ResponseCode::SignPp> {};

struct SoftReconnectResponse final
    : TableInfoResponseBase<SoftReconnectResponse, ResponseCode::SoftReconnect> {};

struct ServerRestartResponse final : ResponseKind<ServerRestartResponse, ResponseCode::ServerRestartNotification> {
  KAVRIK_FIELDS(ServerRestartResponse,
    (String, ServerRestartTime))                // display text, used unchanged
};

// The body shared by the forced and the optional update notice.
template <typename Self, ResponseCode C>
struct MobileUpdateResponseBase : ResponseKind<Self, C> {
  KAVRIK_FIELDS(MobileUpdateResponseBase,
    (String, text),
    (String, buttonCaption),
    (String, buttonLink))
};

struct ForceMobileUpdateResponse final
    : MobileUpdateResponseBase<ForceMobileUpdateResponse, ResponseCode::ForceMobileUpdate> {};
struct OptionalMobileUpdateResponse final
    : MobileUpdateResponseBase<OptionalMobileUpdateResponse, ResponseCode::OptionalMobileUpdate> {};

struct SetVariantResponse final : ResponseKind<SetVariantResponse, ResponseCode::SetVariant> {
  KAVRIK_FIELDS(SetVariantResponse,
    (std::int32_t, VariantGameFunnel))
};

struct FirstTimeGameplayResponse final : ResponseKind<FirstTimeGameplayResponse, ResponseCode::FirstTimeGameplay> {
  KAVRIK_FIELDS(FirstTimeGameplayResponse,
    (std::int64_t, UserWallet))
};

struct FetchGameStateResponse final : ResponseKind<FetchGameStateResponse, ResponseCode::FetchGameState> {
  KAVRIK_FIELDS(FetchGameStateResponse,
    (bool,         CanLeave),
    (std::int64_t, NewTableAnteAmount),
    (bool,         IsAnteFreeInNextRound),
    (bool,         IsOnPosition))
};

struct UpdateGameOptionsResponse final : ResponseKind<UpdateGameOptionsResponse, ResponseCode::UpdateGameOptions> {
  KAVRIK_FIELDS(UpdateGameOptionsResponse,
    (bool, AutoBuyIn),
    (bool, BuyInAtMax))
};
// clang-format on

}  // namespace kavrik::net::protocol
