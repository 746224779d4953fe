/*
 * Builds the REST models from parsed JSON and renders some of them as log text. A response's Read
 * fills the shared error first, then its own members; nested records and lists are built through
 * JsonFields, which calls the Read of each element type. Enumerated values stay in the model as
 * the server's raw text, and accessors such as Status() and Type() translate them through a small
 * table at each call. An unexpected text therefore never makes a read fail; it shows up only as
 * the accessor's fallback.
 */
#include "net/rest/rest_models.h"

#include <fmt/format.h>

#include <algorithm>

#include "net/rest/json_fields.h"

namespace kavrik::net::rest {

namespace {

using F = JsonFields;

std::string Text(const std::optional<std::string>& text) { return text.value_or(""); }

// An absent record gives an empty text, so its label in the log is followed by nothing.
template <typename R>
std::string TextOf(const std::optional<R>& record) {
  return record ? record->ToString() : "";
}

// Keeps absent and empty apart in the log: no list gives "", a list without elements gives "0".
template <typename L>
std::string CountOf(const std::optional<L>& list) {
  return list ? std::to_string(list->size()) : "";
}

}  // namespace

std::string WebError::ToString() const {
  return fmt::format("WebError => ErrorCode: {} Message: {} TraceId: {}", code, Text(message),
                     Text(trace_id));
}

// The values are matched to the members by position, here and in the other one-expression Reads.
// `message` and `trace_id` have the same type, so swapping them would still compile and silently
// mix them up.
WebError WebError::Read(const core::JsonObject& o) {
  return WebError{F::Int32(o, "code"), F::String(o, "message"), F::String(o, "trace_id")};
}

// Assigns `error` on each call, so an answer without an "error" object clears an earlier one.
void WebResponse::Read(const core::JsonObject& o) { error = F::Record<WebError>(o, "error"); }

GameServer GameServer::Read(const core::JsonObject& o) {
  return GameServer{F::String(o, "host"), F::Int32(o, "port")};
}

Snid UserInfo::Snid() const {
  // `rest::Snid` is qualified because inside this class plain `Snid` names the method.
  // `Snid::Email` still works, since a lookup before "::" ignores functions.
  static constexpr std::pair<std::string_view, rest::Snid> kTable[] = {{"anonymous", Snid::Anonymous},
                                                                       {"email", Snid::Email},
                                                                       {"siwa", Snid::SignInWithApple},
                                                                       {"facebook", Snid::Facebook}};
  // Varlo is the fallback for an absent or unlisted `auth_type`, so that result does not prove the
  // server named it.
  return FromWireText(auth_type, kTable, Snid::Varlo);
}

std::string UserInfo::ToString() const {
  return fmt::format("[UserInfo]:: Uid={} CreateDate={} LoginType={} Level={}", uid, Text(create_date),
                     Text(auth_type), level);
}

UserInfo UserInfo::Read(const core::JsonObject& o) {
  // Filled by member name, so the order of these lines does not matter, unlike in the
  // brace-initialised Reads. Balances and ids are read as 64-bit; `level` is 32-bit, and a larger
  // number would be logged and read as 0.
  UserInfo u;
  u.uid = F::Int64(o, "uid");
  u.create_date = F::String(o, "create_date");
  u.auth_type = F::String(o, "auth_type");
  u.facebook_id = F::String(o, "facebook_id");
  u.avatar = F::String(o, "avatar");
  u.level = F::Int32(o, "level");
  u.name = F::String(o, "name");
  u.chips = F::Int64(o, "chips");
  u.ticket = F::Int64(o, "ticket");
  u.kp_coin = F::Int64(o, "kp_coin");
  u.day_count_since_create_date = F::Int64(o, "day_count_since_create_date");
  u.total_game_count = F::Int64(o, "total_game_count");
  return u;
}

std::string ClientInfo::ToString() const { return "[ClientInfo]:: IpAddress=" + Text(ip); }
ClientInfo ClientInfo::Read(const core::JsonObject& o) { return ClientInfo{F::String(o, "ip")}; }

std::string VarloInfo::ToString() const {
  return fmt::format("[VarloInfo]:: AppId={} Vid={} GdprSupportUrl={}", app_id, vid, Text(cs_site_url));
}
VarloInfo VarloInfo::Read(const core::JsonObject& o) {
  return VarloInfo{F::Int64(o, "app_id"), F::Int64(o, "vid"), F::String(o, "cs_site_url")};
}

std::string GdprInfo::ToString() const {
  // When the table has no name for the status, the number is written a second time: 2 ends in
  // "Status=2 | Suspend", while an unnamed 7 would end in "Status=7 | 7".
  const auto name = kGdprStatusNames.Name(Status());
  return fmt::format("[GdprInfo]:: CanAuth={} IsEnabled={} Status={} | {}", can_auth ? "True" : "False",
                     enabled ? "True" : "False", current_status,
                     name.empty() ? std::to_string(current_status) : name);
}
GdprInfo GdprInfo::Read(const core::JsonObject& o) {
  return GdprInfo{F::Bool(o, "can_auth"), F::Bool(o, "enabled"), F::Int32(o, "current_status")};
}

PrizeType Prize::Type() const {
  static constexpr std::pair<std::string_view, PrizeType> kTable[] = {{"chips", PrizeType::Chips}};
  return FromWireText(type, kTable, PrizeType::Unknown);
}
Prize Prize::Read(const core::JsonObject& o) {
  return Prize{F::Int32(o, "idx"), F::String(o, "type"), F::Int64(o, "amount")};
}

// Shared by Status and SetStatus, so both directions use the same spelling. Each member may appear
// only once, or SetStatus would keep the last text listed for it.
static constexpr std::pair<std::string_view, SpinStatus> kSpinTable[] = {
    {"available", SpinStatus::Available}, {"not_available", SpinStatus::NotAvailable}};

SpinStatus FreeSpinInfo::Status() const { return FromWireText(status, kSpinTable, SpinStatus::Unknown); }

// Writes the wire text back so that Status() returns `value` afterwards. Unknown has no entry in
// the table, so passing it changes nothing: a status of "available" stays "available".
void FreeSpinInfo::SetStatus(SpinStatus value) {
  for (const auto& [wire, member] : kSpinTable) {
    if (member == value) status = std::string(wire);
  }
}

std::string FreeSpinInfo::ToString() const {
  return fmt::format("[FreeSpinInfo]:: SpinStatus={} CountDown={} PrizesCount={}",
                     kSpinStatusNames.Name(Status()), countdown, CountOf(prizes));
}

// Elements of "prizes" that are not objects are skipped, so the list can be shorter than the one
// sent. `spin_result_prize` stays nullopt when the answer has none.
FreeSpinInfo FreeSpinInfo::Read(const core::JsonObject& o) {
  return FreeSpinInfo{F::String(o, "status"), F::Int32(o, "countdown"), F::Records<Prize>(o, "prizes"),
                      F::Record<Prize>(o, "spin_result_prize")};
}

DailyBonusRewardType DailyBonusReward::RewardType() const {
  // These texts are upper case, whereas Prize and Reward use "chips" in lower case. The comparison
  // is exact, so the tables cannot be merged.
  static constexpr std::pair<std::string_view, DailyBonusRewardType> kTable[] = {
      {"CHIPS", DailyBonusRewardType::Chips},
      {"TICKETS", DailyBonusRewardType::Tickets},
      {"EXP_BONUS", DailyBonusRewardType::ExpBonus}};
  return FromWireText(rewardType, kTable, DailyBonusRewardType::Unknown);
}
DailyBonusReward DailyBonusReward::Read(const core::JsonObject& o) {
  return DailyBonusReward{F::Int64(o, "amount"), F::String(o, "rewardType")};
}

DailyBonusItemStatus DailyBonusItem::Status() const {
  static constexpr std::pair<std::string_view, DailyBonusItemStatus> kTable[] = {
      {"ALREADY_TAKEN", DailyBonusItemStatus::AlreadyTaken},
      {"CURRENT_PRIZE", DailyBonusItemStatus::Current},
      {"FUTURE_PRIZE", DailyBonusItemStatus::Future}};
  return FromWireText(status, kTable, DailyBonusItemStatus::Unknown);
}
// The inner level of the calendar: DailyBonusInfo::Read calls this for each day, and this calls
// DailyBonusReward::Read for each reward. The name "adRewards" is in camel case, unlike most of
// the names here, and has to stay as the server spells it.
DailyBonusItem DailyBonusItem::Read(const core::JsonObject& o) {
  return DailyBonusItem{F::String(o, "status"), F::Int32(o, "day"),
                        F::Records<DailyBonusReward>(o, "rewards"),
                        F::Records<DailyBonusReward>(o, "adRewards")};
}

DailyBonusInfoStatus DailyBonusInfo::Status() const {
  static constexpr std::pair<std::string_view, DailyBonusInfoStatus> kTable[] = {
      {"available", DailyBonusInfoStatus::Available}, {"not_available", DailyBonusInfoStatus::NotAvailable}};
  return FromWireText(status, kTable, DailyBonusInfoStatus::Unknown);
}
// An absent calendar leaves BonusCount blank, while an empty one shows 0.
std::string DailyBonusInfo::ToString() const {
  return fmt::format("[DailyBonusInfo]:: Status={} CountDown={} BonusCount={}",
                     kDailyBonusInfoStatusNames.Name(Status()), countdown, CountOf(calendar));
}
DailyBonusInfo DailyBonusInfo::Read(const core::JsonObject& o) {
  return DailyBonusInfo{F::String(o, "status"), F::Int32(o, "countdown"), F::Int32(o, "ad_reward_multiplier"),
                        F::Records<DailyBonusItem>(o, "calendar")};
}

RewardType Reward::Type() const {
  static constexpr std::pair<std::string_view, RewardType> kTable[] = {
      {"chips", RewardType::Chips}, {"ticket", RewardType::Ticket}, {"exp_bonus", RewardType::ExpBonus}};
  return FromWireText(type, kTable, RewardType::Unknown);
}
Reward Reward::Read(const core::JsonObject& o) { return Reward{F::String(o, "type"), F::Int32(o, "amount")}; }

AdType AdInfo::Type() const {
  // The texts name a whole placement, not just a reward: "watch_and_earn_lobby_ticket" gives
  // Ticket, but the plain "ticket" that Reward::Type accepts gives Unknown here.
  static constexpr std::pair<std::string_view, AdType> kTable[] = {
      {"watch_and_earn_lobby_chips", AdType::Chips},
      {"watch_and_earn_lobby_ticket", AdType::Ticket},
      {"watch_and_earn_lobby_exp_bonus", AdType::Bonus}};
  return FromWireText(type, kTable, AdType::Unknown);
}
AdStatus AdInfo::Status() const {
  static constexpr std::pair<std::string_view, AdStatus> kTable[] = {
      {"available", AdStatus::Available},
      {"limit_exceeded", AdStatus::LimitExceeded},
      {"locked_min_level_constraint", AdStatus::LockedMinLevelConstraint}};
  return FromWireText(status, kTable, AdStatus::Unknown);
}
// Ten values matched by position, six of them 32-bit integers and two of them rewards. A swap
// within either group compiles without a warning, so a new member must be added at the same place
// here and in the declaration.
AdInfo AdInfo::Read(const core::JsonObject& o) {
  return AdInfo{F::String(o, "type"),
                F::String(o, "status"),
                F::Int32(o, "limit"),
                F::Int32(o, "watch_count"),
                F::Int32(o, "countdown"),
                F::Record<Reward>(o, "reward"),
                F::Record<Reward>(o, "next_reward"),
                F::Int32(o, "expires_in"),
                F::Int32(o, "duration"),
                F::Int32(o, "min_level")};
}

// In the log, Id is the step's invitation count and InviteItem stands for this type.
std::string InviteConfig::ToString() const {
  return fmt::format("[InviteItem]:: Id={} Reward={}", invitationCount, invitationReward);
}
InviteConfig InviteConfig::Read(const core::JsonObject& o) {
  return InviteConfig{F::Int32(o, "invitationCount"), F::Int64(o, "invitationReward")};
}

// The step whose count is one more than the invitations made; past the last step, the step with
// the largest count (its first occurrence).
std::int64_t InvitationPopupInfo::GetCurrentReward(const InvitationPopupInfo* info) {
  // The emptiness check is also what allows the dereference of `largest` below, because
  // std::max_element returns the end iterator for an empty list.
  if (info == nullptr || !info->invitation_config || info->invitation_config->empty() ||
      info->current_invited_count < 0) {
    return 0;
  }
  const auto& steps = *info->invitation_config;
  // Both sides are widened to 64 bits so that adding 1 cannot overflow at the largest 32-bit
  // count. With steps 1, 2 and 5 paying 100, 200 and 500, one invitation made looks for count 2
  // and gives 200. The steps need not be sorted.
  const auto next = std::find_if(steps.begin(), steps.end(), [&](const InviteConfig& step) {
    return static_cast<std::int64_t>(step.invitationCount) ==
           static_cast<std::int64_t>(info->current_invited_count) + 1;
  });
  if (next != steps.end()) return next->invitationReward;
  // Reached whenever no step has exactly the wanted count, which includes a gap in the list: with
  // the steps 1, 2 and 5, two invitations made look for 3, find none and give the 500 of step 5.
  const auto largest = std::max_element(
      steps.begin(), steps.end(),
      [](const InviteConfig& a, const InviteConfig& b) { return a.invitationCount < b.invitationCount; });
  return largest->invitationReward;
}

std::string InvitationPopupInfo::ToString() const {
  return fmt::format("[InvitationPopupInfo]:: CanShow={} CurrentId={} ItemCount={}",
                     show_invite_popup ? "True" : "False", current_invited_count, CountOf(invitation_config));
}
InvitationPopupInfo InvitationPopupInfo::Read(const core::JsonObject& o) {
  return InvitationPopupInfo{F::Bool(o, "show_invite_popup"), F::Int32(o, "current_invited_count"),
                             F::Records<InviteConfig>(o, "invitation_config")};
}

GiftCurrencyType GiftByLink::Type() const {
  // Upper-case plural texts, matched exactly; "CHIP" would give Unknown. The untranslated text
  // remains in `currency`.
  static constexpr std::pair<std::string_view, GiftCurrencyType> kTable[] = {
      {"CHIPS", GiftCurrencyType::Chip},
      {"TICKETS", GiftCurrencyType::Ticket},
      {"FEATURE", GiftCurrencyType::Feature}};
  return FromWireText(currency, kTable, GiftCurrencyType::Unknown);
}
GiftByLink GiftByLink::Read(const core::JsonObject& o) {
  return GiftByLink{F::String(o, "currency"), F::Int64(o, "amount")};
}

GiftStatus GiftByLinkInfo::Status() const {
  // Apart from GIFT_WON these are the reasons why no gift was given. IsRewarded does not consult
  // this status; it looks at the amounts alone.
  static constexpr std::pair<std::string_view, GiftStatus> kTable[] = {
      {"GIFT_ALREADY_TAKEN", GiftStatus::AlreadyTaken},
      {"NO_GIFT_LEFT", GiftStatus::NoGiftLeft},
      {"INVALID_EVENT_ID", GiftStatus::InvalidEventId},
      {"INVALID_EVENT_TOKEN", GiftStatus::InvalidEventToken},
      {"EVENT_TIME_PASSED", GiftStatus::EventTimePassed},
      {"GIFT_WON", GiftStatus::GiftWon}};
  return FromWireText(status, kTable, GiftStatus::Unknown);
}

bool GiftByLinkInfo::IsRewarded() const {
  if (!gifts || gifts->empty()) return false;
  long double sum = 0;  // wide enough that large amounts cannot overflow
  for (const auto& gift : *gifts) sum += static_cast<long double>(gift.amount);
  // The total decides, not the number of gifts: a single gift of 0 gives false, and so do amounts
  // of 5 and -5.
  return sum > 0;
}

GiftByLinkInfo GiftByLinkInfo::Read(const core::JsonObject& o) {
  return GiftByLinkInfo{F::String(o, "status"), F::Records<GiftByLink>(o, "gifts")};
}

void WebLoginResponse::Read(const core::JsonObject& o) {
  // The base part comes first and must not be dropped: without it `error` would never be filled
  // from a login answer. The same applies to each response below.
  WebResponse::Read(o);
  web_token = F::String(o, "web_token");
  game_token = F::String(o, "game_token");
  servers = F::Records<GameServer>(o, "servers");
  // `user` and `client_info` are plain values, so a missing object becomes a default record. The
  // records below stay optional, and there a missing object can be told from an empty one.
  user = F::Record<UserInfo>(o, "user").value_or(UserInfo{});
  client_info = F::Record<ClientInfo>(o, "client_info").value_or(ClientInfo{});
  varlo = F::Record<VarloInfo>(o, "varlo");
  gdpr = F::Record<GdprInfo>(o, "gdpr");
  free_spin_info = F::Record<FreeSpinInfo>(o, "free_spin_info");
  daily_bonus_info = F::Record<DailyBonusInfo>(o, "daily_bonus_info");
  invitation_popup_info = F::Record<InvitationPopupInfo>(o, "invitation_popup_info");
}

// Neither `web_token` nor `game_token` is part of this text; adding them would put credentials
// wherever it is logged.
std::string WebLoginResponse::ToString() const {
  return "[WebLoginResponse]:: UserInfo=" + user.ToString() + " VarloInfo=" + TextOf(varlo) +
         " GdprInfo=" + TextOf(gdpr) + " FreeSpinInfo=" + TextOf(free_spin_info);
}

void FreeSpinInfoWebResponse::Read(const core::JsonObject& o) {
  WebResponse::Read(o);
  free_spin_info = F::Record<FreeSpinInfo>(o, "free_spin_info");
}
void DailyBonusInfoWebResponse::Read(const core::JsonObject& o) {
  WebResponse::Read(o);
  daily_bonus_info = F::Record<DailyBonusInfo>(o, "daily_bonus_info");
}
void AdsInfoWebResponse::Read(const core::JsonObject& o) {
  WebResponse::Read(o);
  // Stays nullopt when the answer has no "ads" list, which differs from a present list without
  // elements.
  ads = F::Records<AdInfo>(o, "ads");
}
void AdsCollectWebResponse::Read(const core::JsonObject& o) {
  WebResponse::Read(o);
  ad = F::Record<AdInfo>(o, "ad");
}
void InvitationPopupInfoWebResponse::Read(const core::JsonObject& o) {
  WebResponse::Read(o);
  invitation_popup_info = F::Record<InvitationPopupInfo>(o, "invitation_popup_info");
}
void GiftByLinkCollectResponse::Read(const core::JsonObject& o) {
  WebResponse::Read(o);
  gift_by_link_info = F::Record<GiftByLinkInfo>(o, "gift_by_link_info");
}
void FeedbackResponse::Read(const core::JsonObject& o) {
  WebResponse::Read(o);
  // A plain number here, unlike the text statuses of the other models, so it is not translated
  // through a table. The upload URLs are nullopt when the answer leaves them out.
  status = F::Int32(o, "status");
  log_upload_url = F::String(o, "log_upload_url");
  screenshot_upload_url = F::String(o, "screenshot_upload_url");
  unique_id = F::String(o, "unique_id");
}
void FetchPlayerSummaryResponse::Read(const core::JsonObject& o) {
  WebResponse::Read(o);
  level = F::Int32(o, "level");
  chips = F::Int32(o, "chips");
  name = F::String(o, "name");
}

}  // namespace kavrik::net::rest
