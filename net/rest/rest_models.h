// The REST answer models: every answer derives from WebResponse, which carries the backend's error
// record; nested records are plain values. Read(object) fills each field from the JSON member of the
// same (wire) name; unknown members are ignored, and absent or mistyped ones keep their default
// (absent for records and lists). Status and type texts become enumerations through exact matches.
//
// Values owned by whoever receives them; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/json/json_value.h"
#include "net/rest/rest_enums.h"

namespace kavrik::net::rest {

struct WebError {
  std::int32_t code = 0;
  std::optional<std::string> message;
  std::optional<std::string> trace_id;

  std::int32_t Code() const { return code; }
  const std::optional<std::string>& Message() const { return message; }
  const std::optional<std::string>& TraceId() const { return trace_id; }
  // "WebError => ErrorCode: {0} Message: {1} TraceId: {2}"
  std::string ToString() const;
  static WebError Read(const core::JsonObject& object);
};

class WebResponse {
 public:
  virtual ~WebResponse() = default;
  const std::optional<WebError>& Error() const { return error; }
  // The backend sent no error, or one with code 0, and the exchange that carried the answer did
  // not fail.
  bool Success() const { return !exchangeFailed_ && (!error.has_value() || error->code == 0); }
  // Set by the REST client when the exchange failed (a status outside 200 to 299, or the web
  // client's own failure): the answer then fails whatever its error record says, and that record
  // stays as the backend sent it.
  void MarkExchangeFailed() { exchangeFailed_ = true; }
  // Fills this model from an answer object.
  virtual void Read(const core::JsonObject& object);

  std::optional<WebError> error;

 private:
  bool exchangeFailed_ = false;
};

struct GameServer {
  std::optional<std::string> host;
  std::int32_t port = 0;
  const std::optional<std::string>& Host() const { return host; }
  std::int32_t Port() const { return port; }
  static GameServer Read(const core::JsonObject& object);
};

struct UserInfo {
  std::int64_t uid = 0;
  std::optional<std::string> create_date, auth_type, facebook_id, avatar;
  std::int32_t level = 0;
  std::optional<std::string> name;
  std::int64_t chips = 0, ticket = 0, kp_coin = 0, day_count_since_create_date = 0, total_game_count = 0;

  std::int64_t Uid() const { return uid; }
  const std::optional<std::string>& LoginType() const { return auth_type; }
  std::int32_t Level() const { return level; }
  std::int64_t Chips() const { return chips; }
  ::kavrik::net::rest::Snid Snid() const;
  std::string ToString() const;
  static UserInfo Read(const core::JsonObject& object);
};

struct ClientInfo {
  std::optional<std::string> ip;
  const std::optional<std::string>& IpAddress() const { return ip; }
  std::string ToString() const;
  static ClientInfo Read(const core::JsonObject& object);
};

struct VarloInfo {
  std::int64_t app_id = 0, vid = 0;
  std::optional<std::string> cs_site_url;
  std::int64_t AppId() const { return app_id; }
  std::int64_t Vid() const { return vid; }
  const std::optional<std::string>& GdprSupportUrl() const { return cs_site_url; }
  std::string ToString() const;
  static VarloInfo Read(const core::JsonObject& object);
};

struct GdprInfo {
  bool can_auth = false, enabled = false;
  std::int32_t current_status = 0;
  bool CanAuth() const { return can_auth; }
  bool IsEnabled() const { return enabled; }
  GdprStatus Status() const { return static_cast<GdprStatus>(current_status); }
  std::string ToString() const;
  static GdprInfo Read(const core::JsonObject& object);
};

struct Prize {
  std::int32_t idx = 0;
  std::optional<std::string> type;
  std::int64_t amount = 0;
  std::int32_t Id() const { return idx; }
  PrizeType Type() const;
  std::int64_t Amount() const { return amount; }
  Prize Clone() const { return *this; }
  static Prize Read(const core::JsonObject& object);
};

struct FreeSpinInfo {
  std::optional<std::string> status;
  std::int32_t countdown = 0;
  std::optional<std::vector<Prize>> prizes;
  std::optional<Prize> spin_result_prize;
  SpinStatus Status() const;
  // Writes the status text back; Unknown leaves it unchanged.
  void SetStatus(SpinStatus value);
  std::int32_t CountDown() const { return countdown; }
  std::string ToString() const;
  static FreeSpinInfo Read(const core::JsonObject& object);
};

struct DailyBonusReward {
  std::int64_t amount = 0;
  std::optional<std::string> rewardType;
  DailyBonusRewardType RewardType() const;
  static DailyBonusReward Read(const core::JsonObject& object);
};

struct DailyBonusItem {
  std::optional<std::string> status;
  std::int32_t day = 0;
  std::optional<std::vector<DailyBonusReward>> rewards, adRewards;
  DailyBonusItemStatus Status() const;
  static DailyBonusItem Read(const core::JsonObject& object);
};

struct DailyBonusInfo {
  std::optional<std::string> status;
  std::int32_t countdown = 0, ad_reward_multiplier = 0;
  std::optional<std::vector<DailyBonusItem>> calendar;
  DailyBonusInfoStatus Status() const;
  std::string ToString() const;
  static DailyBonusInfo Read(const core::JsonObject& object);
};

struct Reward {
  std::optional<std::string> type;
  std::int32_t amount = 0;
  RewardType Type() const;
  static Reward Read(const core::JsonObject& object);
};

struct AdInfo {
  std::optional<std::string> type, status;
  std::int32_t limit = 0, watch_count = 0, countdown = 0;
  std::optional<Reward> reward, next_reward;
  std::int32_t expires_in = 0, duration = 0, min_level = 0;
  AdType Type() const;
  AdStatus Status() const;
  static AdInfo Read(const core::JsonObject& object);
};

struct InviteConfig {
  std::int32_t invitationCount = 0;
  std::int64_t invitationReward = 0;
  std::string ToString() const;
  static InviteConfig Read(const core::JsonObject& object);
};

struct InvitationPopupInfo {
  bool show_invite_popup = false;
  std::int32_t current_invited_count = 0;
  std::optional<std::vector<InviteConfig>> invitation_config;
  bool CanShow() const { return show_invite_popup; }
  std::int32_t CurrentId() const { return current_invited_count; }
  std::int64_t CurrentReward() const { return GetCurrentReward(this); }
  // The reward of the next invitation (see the step rules in the .cpp).
  static std::int64_t GetCurrentReward(const InvitationPopupInfo* info);
  std::string ToString() const;
  static InvitationPopupInfo Read(const core::JsonObject& object);
};

struct GiftByLink {
  std::optional<std::string> currency;
  std::int64_t amount = 0;
  GiftCurrencyType Type() const;
  static GiftByLink Read(const core::JsonObject& object);
};

struct GiftByLinkInfo {
  std::optional<std::string> status;
  std::optional<std::vector<GiftByLink>> gifts;
  GiftStatus Status() const;
  bool IsRewarded() const;
  static GiftByLinkInfo Read(const core::JsonObject& object);
};

class WebLoginResponse final : public WebResponse {
 public:
  void Read(const core::JsonObject& object) override;
  std::string ToString() const;
  std::optional<std::string> web_token, game_token;
  std::optional<std::vector<GameServer>> servers;
  UserInfo user;
  ClientInfo client_info;
  std::optional<VarloInfo> varlo;
  std::optional<GdprInfo> gdpr;
  std::optional<FreeSpinInfo> free_spin_info;
  std::optional<DailyBonusInfo> daily_bonus_info;
  std::optional<InvitationPopupInfo> invitation_popup_info;
};

class FreeSpinInfoWebResponse final : public WebResponse {
 public:
  void Read(const core::JsonObject& object) override;
  std::optional<FreeSpinInfo> free_spin_info;
};

// The answer of "daily_bonus/info" and, under its own name, of "daily_bonus/collect".
class DailyBonusInfoWebResponse : public WebResponse {
 public:
  void Read(const core::JsonObject& object) override;
  std::optional<DailyBonusInfo> daily_bonus_info;
};
class DailyBonusCollectWebResponse final : public DailyBonusInfoWebResponse {};

class AdsInfoWebResponse final : public WebResponse {
 public:
  void Read(const core::JsonObject& object) override;
  std::optional<std::vector<AdInfo>> ads;
};

class AdsCollectWebResponse final : public WebResponse {
 public:
  void Read(const core::JsonObject& object) override;
  std::optional<AdInfo> ad;
};

class InvitationPopupInfoWebResponse final : public WebResponse {
 public:
  void Read(const core::JsonObject& object) override;
  std::optional<InvitationPopupInfo> invitation_popup_info;
};

class GiftByLinkCollectResponse final : public WebResponse {
 public:
  void Read(const core::JsonObject& object) override;
  std::optional<GiftByLinkInfo> gift_by_link_info;
};

class FeedbackResponse final : public WebResponse {
 public:
  void Read(const core::JsonObject& object) override;
  std::int32_t status = 0;
  std::optional<std::string> log_upload_url, screenshot_upload_url, unique_id;
};

class FetchPlayerSummaryResponse final : public WebResponse {
 public:
  void Read(const core::JsonObject& object) override;
  std::int32_t level = 0, chips = 0;
  std::optional<std::string> name;
};

}  // namespace kavrik::net::rest
