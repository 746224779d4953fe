// The catalogue of the game's REST requests: each class fixes its endpoint, method and parameter
// encoding; each setter adds one parameter under its fixed wire name, in the order called.
//
// SumoTrackRequest goes to the outside log collector instead of the backend: its URL is the
// collector's base URL and "receiver/v1/http/" with the access token (deployment settings, never
// constants), and it logs neither request nor answer. Main thread only; one object per send.
#pragma once

#include <cstdint>
#include <string>

#include "net/rest/rest_enums.h"
#include "net/rest/web_request.h"

namespace kavrik::net::rest {

// Path is an expression, not only a literal: it is evaluated on each EndPoint() call inside the
// class, so it may use members, as SumoTrackRequest does. #Name turns the class name into text for
// ClassName(), which RestService::GetErrorMsg puts into error messages, so Name must match the
// class it stands in.
#define KAVRIK_REST_REQUEST(Name, HttpVerb, Enc, Path)                           \
  HttpMethod Method() const override { return HttpMethod::HttpVerb; }            \
  ParameterEncoding Encoding() const override { return ParameterEncoding::Enc; } \
  std::string EndPoint() const override { return Path; }                         \
  std::string ClassName() const override { return "kavrik::net::rest::" #Name; }

// The value is taken by value and moved on, so a caller's temporary string is not copied here.
// Type decides how the parameter is stored: std::int32_t and bool reach AddParameter as such, not
// as text.
#define KAVRIK_REST_PARAM(Setter, Wire, Type) \
  void Setter(Type value) { AddParameter(Wire, std::move(value)); }

// Each setter adds its parameter only when called, so a value that is not set through its setter
// is not added by this class.
class WebLoginRequest final : public WebRequest {
 public:
  // Post with JsonEncode makes RestService send ToJsonString() as the request body. The build
  // number is an integer here, while SumoTrackRequest sends the same wire name as text.
  KAVRIK_REST_REQUEST(WebLoginRequest, Post, JsonEncode, "login")
  KAVRIK_REST_PARAM(SetDeviceId, "identifier", std::string)
  KAVRIK_REST_PARAM(SetHash, "hash", std::string)
  KAVRIK_REST_PARAM(SetDeviceType, "platform", std::string)
  KAVRIK_REST_PARAM(SetBuildNumber, "build_number", std::int32_t)
  KAVRIK_REST_PARAM(SetPlayerId, "player_id", std::string)
  KAVRIK_REST_PARAM(SetVisToken, "vis_token", std::string)
  KAVRIK_REST_PARAM(SetAuthType, "auth_type", std::string)
  KAVRIK_REST_PARAM(SetPlayerName, "player_name", std::string)
  KAVRIK_REST_PARAM(SetOneSignalPlayerId, "onesignal_id", std::string)
};

class FetchPlayerSummaryRequest final : public WebRequest {
 public:
  // Get with UrlEncode moves the parameters into the query of the URL, so the hash and identifier
  // set below become part of the address that is sent.
  KAVRIK_REST_REQUEST(FetchPlayerSummaryRequest, Get, UrlEncode, "user/summary")
  KAVRIK_REST_PARAM(SetPlayerId, "player_id", std::string)
  KAVRIK_REST_PARAM(SetIdentifier, "identifier", std::string)
  KAVRIK_REST_PARAM(SetHash, "hash", std::string)
};

class DailyBonusInfoWebRequest final : public WebRequest {
 public:
  KAVRIK_REST_REQUEST(DailyBonusInfoWebRequest, Get, UrlEncode, "daily_bonus/info")
};

class DailyBonusCollectWebRequest final : public WebRequest {
 public:
  // Shares the "daily_bonus/" path with the info request but is a Post, so its flag travels in the
  // JSON body as a boolean.
  KAVRIK_REST_REQUEST(DailyBonusCollectWebRequest, Post, JsonEncode, "daily_bonus/collect")
  KAVRIK_REST_PARAM(SetClaimWithAdReward, "claim_with_ad_reward", bool)
};

class FreeSpinInfoWebRequest final : public WebRequest {
 public:
  KAVRIK_REST_REQUEST(FreeSpinInfoWebRequest, Get, UrlEncode, "free_spin/info")
};

class FreeSpinCollectWebRequest final : public WebRequest {
 public:
  KAVRIK_REST_REQUEST(FreeSpinCollectWebRequest, Post, JsonEncode, "free_spin/collect")
};

class AdsInfoWebRequest final : public WebRequest {
 public:
  KAVRIK_REST_REQUEST(AdsInfoWebRequest, Get, UrlEncode, "ad/info")
};

class AdsCollectWebRequest final : public WebRequest {
 public:
  // SetType is written out instead of using the parameter macro because it maps an enumerator to a
  // wire text first; the mapping is in the .cpp.
  KAVRIK_REST_REQUEST(AdsCollectWebRequest, Post, JsonEncode, "ad/collect")
  // Stores the ad kind's wire text; a kind without one sends the empty text.
  void SetType(AdType type);
};

class InvitationPopupInfoWebRequest final : public WebRequest {
 public:
  KAVRIK_REST_REQUEST(InvitationPopupInfoWebRequest, Get, UrlEncode, "invitation/info")
};

class InvitationAcceptWebRequest final : public WebRequest {
 public:
  // The id is 64 bits wide, like UserInfo::uid and VarloInfo::vid; a 32-bit parameter would cut
  // values above 2147483647.
  KAVRIK_REST_REQUEST(InvitationAcceptWebRequest, Post, JsonEncode, "invitation/accept")
  KAVRIK_REST_PARAM(SetInviterUid, "inviter_vid", std::int64_t)
};

class GiftByLinkCollectRequest final : public WebRequest {
 public:
  KAVRIK_REST_REQUEST(GiftByLinkCollectRequest, Post, JsonEncode, "gift/by_link/collect")
  KAVRIK_REST_PARAM(SetEventId, "event_id", std::int32_t)
  KAVRIK_REST_PARAM(SetToken, "token", std::string)
};

class FeedbackRequest final : public WebRequest {
 public:
  // The matching FeedbackResponse can carry upload URLs, while this request itself holds only the
  // flag for the screenshot, not its bytes.
  KAVRIK_REST_REQUEST(FeedbackRequest, Post, JsonEncode, "feedback")
  KAVRIK_REST_PARAM(SetEmail, "email", std::string)
  KAVRIK_REST_PARAM(SetUserMessage, "user_message", std::string)
  KAVRIK_REST_PARAM(SetScreenshotAvailable, "screenshot_available", bool)
};

class AnonymousFeedbackRequest final : public WebRequest {
 public:
  KAVRIK_REST_REQUEST(AnonymousFeedbackRequest, Post, JsonEncode, "feedback/anonymous")
  KAVRIK_REST_PARAM(SetEmail, "email", std::string)
  KAVRIK_REST_PARAM(SetUserMessage, "user_message", std::string)
};

class SumoTrackRequest final : public WebRequest {
 public:
  // `collectorBaseUrl` is "https://" and the collector's host; `accessToken` its secret token.
  SumoTrackRequest(std::string collectorBaseUrl, std::string accessToken)
      : collectorBaseUrl_(std::move(collectorBaseUrl)), accessToken_(std::move(accessToken)) {}
  // The access token is the last part of the path, so the complete URL is itself a secret. Whoever
  // prints EndPoint() or the built URL prints the token; the two overrides below keep RestService
  // from writing request and answer to its log.
  KAVRIK_REST_REQUEST(SumoTrackRequest, Post, JsonEncode, "receiver/v1/http/" + accessToken_)
  bool ShouldLogRequest() const override { return false; }
  // RestService::Exchange asks this before it calls LogWebResponse, which would write the URL
  // again together with the answer.
  bool ShouldLogResponse() const override { return false; }
  // The base URL that RestService passes in is ignored, so neither SetEnvironment nor SetBaseUrl
  // redirects this request.
  WebUrlBuilder GetUrlBuilder(const std::string& /*baseUrl*/) const override {
    return WebUrlBuilder(collectorBaseUrl_, EndPoint());
  }
  // Each value from here on is text, the counter, timestamps and build number included, so the
  // caller does the formatting.
  KAVRIK_REST_PARAM(SetCounter, "counter", std::string)
  KAVRIK_REST_PARAM(SetTimestamp, "ts", std::string)
  KAVRIK_REST_PARAM(SetOS, "os", std::string)
  KAVRIK_REST_PARAM(SetDeviceName, "device_name", std::string)
  KAVRIK_REST_PARAM(SetConnectionType, "conn", std::string)
  KAVRIK_REST_PARAM(SetDeviceId, "device_id", std::string)
  KAVRIK_REST_PARAM(SetSession, "session", std::string)
  KAVRIK_REST_PARAM(SetBuildNumber, "build_number", std::string)
  KAVRIK_REST_PARAM(SetUserType, "user_type", std::string)
  KAVRIK_REST_PARAM(SetCumulative, "cumulative_ts", std::string)
  KAVRIK_REST_PARAM(SetStep, "step", std::string)
  KAVRIK_REST_PARAM(SetLoginMethod, "login_method", std::string)
  KAVRIK_REST_PARAM(SetVendorName, "sdk_name", std::string)
  KAVRIK_REST_PARAM(SetResult, "result", std::string)
  KAVRIK_REST_PARAM(SetErrorCode, "error_code", std::string)

 private:
  // Both strings are set once by the constructor and read again whenever the URL is built, so the
  // object must outlive that call.
  std::string collectorBaseUrl_;
  std::string accessToken_;
};

#undef KAVRIK_REST_PARAM
#undef KAVRIK_REST_REQUEST

}  // namespace kavrik::net::rest
