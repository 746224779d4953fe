/*
 * Turns filled records into track events: a ToTrackEvent starts a TrackEventBuilder with the event
 * name and version, puts the fields under their data keys and ends in Finish, which adds the
 * client time and builds. How a field is put decides what absence means: PutValue leaves an absent
 * text out, while plain Datum sends a number even when the caller left it at zero. Guild records
 * share VTrackGuildEvent's ToTrackEvent, which calls back into their EventName, Kingdom, Phylum
 * and PutExtras. No state is kept between calls, and texts are not compared with the constants the
 * record classes offer.
 */
#include "kit/metrics/vtrack/vtrack_records.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace kavrik::kit::metrics::vtrack {

namespace {

using track::TrackEventBuilder;

// Treats absent and empty alike, unlike PutValue; GetChannel relies on this to refuse a blank
// part.
bool HasText(const OptString& text) { return text && !text->empty(); }

// "value": put unless absent (an empty text is put).
void PutValue(TrackEventBuilder& builder, const std::string& key, const OptString& value) {
  if (value) builder.Datum(key, *value);
}

// Gives a number as decimal text for keys that carry text here: 250 becomes "250" and 0 becomes
// "0", so a zero balance stays distinct from an absent one.
OptString DecimalIfSet(const OptLong& value) {
  if (!value) return std::nullopt;
  return std::to_string(*value);
}

// Keeps the order and any duplicates of the input; an empty vector gives an empty list, not an
// absent value.
core::JsonValue PidList(const std::vector<Pid>& pids) {
  core::JsonValue::List list;
  list.reserve(pids.size());
  for (const auto& pid : pids) list.emplace_back(pid.Value());
  return list;
}

// Last step of each ToTrackEvent. The optional time is handed on as it is, so an absent time is
// not turned into 0 here.
TrackEventPtr Finish(TrackEventBuilder& builder, const OptLong& clientDeviceTs) {
  builder.ClientDeviceTs(clientDeviceTs);
  return builder.Build();
}

}  // namespace

// All or nothing: "123", "feed" and "internal" give "123_feed_internal", but with any one of them
// blank there is no channel, so a half-filled text such as "123__internal" cannot arise.
OptString VTrackPlayerDemographicsData::GetChannel() const {
  if (!HasText(SourceAppId) || !HasText(SurfaceLocation) || !HasText(SourceLocation)) return std::nullopt;
  return *SourceAppId + "_" + *SurfaceLocation + "_" + *SourceLocation;
}

// Names and gender go through the variant that writes an empty text when unset, so those keys stay
// present; the address and contact fields go through DatumIfSet. Age has no unset state, so an
// untouched record sends 0.
TrackEventPtr VTrackPlayerDemographicsData::ToTrackEvent() const {
  TrackEventBuilder builder("demographic.player_demographics", "1.0.0");
  builder.DatumSetEmptyIfNotSet("firstName", FirstName)
      .DatumSetEmptyIfNotSet("lastName", LastName)
      .Datum("age", Age)
      .DatumIfSet("birthDate", BirthDate)
      .DatumSetEmptyIfNotSet("gender", Gender)
      .DatumIfSet("city", City)
      .DatumIfSet("state", State)
      .DatumIfSet("country", Country)
      .DatumIfSet("zip", ZipCode)
      .DatumIfSet("email", Email)
      .DatumIfSet("phone", Phone)
      .DatumIfSet("channel", GetChannel())
      .DatumIfSet("ip", IP);
  return Finish(builder, ClientDeviceTs);
}

// The key names say little about their content. Paid balances travel as numbers in amount3 and
// amount4, while free balances (family, genus) and total balances (currency3, currency4) travel as
// decimal text: a free start of 500 is sent as "500". The action lands in kingdom, and amount2 is
// put even when the spend is not mixed.
TrackEventPtr VTrackGameEconomyAction::ToTrackEvent() const {
  TrackEventBuilder builder("economy.game_economy", "1.0.0");
  PutValue(builder, "currency1", Currency);
  builder.DatumIfSet("amount1", Amount);
  PutValue(builder, "kingdom", Action);
  builder.DatumIfSet("phylum", SourceType).DatumIfSet("class", SourceId);
  PutValue(builder, "currencyFlow", CurrencyFlow);
  builder.DatumIfSet("amount3", PaidStartingBalance)
      .DatumIfSet("amount4", PaidEndingBalance)
      .DatumIfSet("family", DecimalIfSet(FreeStartingBalance))
      .DatumIfSet("genus", DecimalIfSet(FreeEndingBalance));
  PutValue(builder, "currency2", GameCurrencyCategory);
  builder.Datum("amount2", PaidAmountIfMixedSpend)
      .DatumIfSet("currency3", DecimalIfSet(TotalStartingBalance))
      .DatumIfSet("currency4", DecimalIfSet(TotalEndingBalance));
  return Finish(builder, ClientDeviceTs);
}

// An absent recipient list leaves targetPlayerIds out, whereas a list with no players puts an
// empty one. The action goes to overrideFamily and the group to overrideKingdom, which is easy to
// swap by mistake.
TrackEventPtr VTrackPlayerGraphAction::ToTrackEvent() const {
  TrackEventBuilder builder("message.friend_list", "1.0.1");
  builder.DatumIfSet("fromPlayerId", Sender);
  if (Recipients) builder.Datum("targetPlayerIds", PidList(*Recipients));
  PutValue(builder, "overrideFamily", Action);
  builder.Datum("channel", "game_client").DatumIfSet("overrideKingdom", Group);
  return Finish(builder, ClientDeviceTs);
}

// Upper-cases in place, so "google_play" and GOOGLE_PLAY give the same provider text. The lambda
// takes unsigned char because toupper is undefined for the negative values a plain char may hold.
PaymentProvider::PaymentProvider(std::string provider) : provider_(std::move(provider)) {
  std::transform(provider_.begin(), provider_.end(), provider_.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
}

// The constructor is not constexpr, so these objects are built while the program initialises its
// statics; a static initialiser in another source file cannot count on them being ready.
const PaymentProvider PaymentProvider::AMAZON{"AMAZON"};
const PaymentProvider PaymentProvider::APPLE{"APPLE"};
const PaymentProvider PaymentProvider::APPLE_ITUNES{"APPLE_ITUNES"};
const PaymentProvider PaymentProvider::FACEBOOK{"FACEBOOK"};
const PaymentProvider PaymentProvider::FB_CREDITS{"FB_CREDITS"};
const PaymentProvider PaymentProvider::GAME_CARD{"GAME_CARD"};
const PaymentProvider PaymentProvider::GOOGLE_IAB{"GOOGLE_IAB"};
const PaymentProvider PaymentProvider::GOOGLE_PLAY{"GOOGLE_PLAY"};
const PaymentProvider PaymentProvider::ITUNES{"ITUNES"};
const PaymentProvider PaymentProvider::KINDLE{"KINDLE"};
const PaymentProvider PaymentProvider::MICROSOFT{"MICROSOFT"};
const PaymentProvider PaymentProvider::PAYMENTECH{"PAYMENTECH"};
const PaymentProvider PaymentProvider::PAYMENTECH_INTL{"PAYMENTECH_INTL"};
const PaymentProvider PaymentProvider::PAYPAL_EXO{"PAYPAL_EXO"};
const PaymentProvider PaymentProvider::STRIPE{"STRIPE"};

// Prices, amounts and the receipt id are plain numbers and go out even when zero; the texts are
// left out only when absent.
TrackEventPtr VTrackInAppPurchaseEvent::ToTrackEvent() const {
  // Inside this method the name PaymentProvider means the member, not the class. The test comes
  // before the dereference below, since reading an empty optional is undefined.
  if (!PaymentProvider) throw std::invalid_argument("VTrackInAppPurchaseEvent: PaymentProvider is not set");
  TrackEventBuilder builder("payment.payment_iap", "1.0.0");
  builder.Datum("provider", PaymentProvider->Provider());
  PutValue(builder, "currency1", CurrencyPurchased);
  builder.Datum("amount1", AmountPurchased);
  PutValue(builder, "kingdom", IAPName);
  builder.Datum("phylum", PackagePrice);
  PutValue(builder, "transId", ProviderTransactionId);
  builder.Datum("receiptId", PaymentsReceiptId);
  PutValue(builder, "local_currency_code", LocalCurrencyCode);
  builder.Datum("local_amount", LocalAmount).Datum("amount2", EstimatedUSDAmount);
  PutValue(builder, "status", Status);
  return Finish(builder, ClientDeviceTs);
}

// The client id is put even at its default 0; the channel is left out when absent.
TrackEventPtr VTrackPlayerAuthEvent::ToTrackEvent() const {
  TrackEventBuilder builder("install.player_auth", "1.0.0");
  builder.Datum("clientId", ClientId);
  PutValue(builder, "channel", Channel);
  return Finish(builder, ClientDeviceTs);
}

// Shares the counter "locale" with the game locale event; here the phylum is fixed, so kingdom is
// the one key the caller's text can change.
TrackEventPtr VTrackDeviceLocaleEvent::ToTrackEvent() const {
  TrackEventBuilder builder("count.device_locale", "1.0.0");
  builder.Datum("counter", "locale");
  PutValue(builder, "kingdom", Locale);
  builder.Datum("phylum", "device_platform_lang");
  return Finish(builder, ClientDeviceTs);
}

// Differs from the device locale event in that the caller names the kind of locale, and an absent
// LocaleType drops the phylum key.
TrackEventPtr VTrackGameLocaleEvent::ToTrackEvent() const {
  TrackEventBuilder builder("count.game_locale", "1.0.0");
  builder.Datum("counter", "locale");
  PutValue(builder, "kingdom", Locale);
  PutValue(builder, "phylum", LocaleType);
  return Finish(builder, ClientDeviceTs);
}

// Template and campaign are each packed as id, colon, name. Id "7" with name "daily" gives
// "7:daily", id alone gives "7:", and with neither set the key still goes out as ":".
TrackEventPtr VTrackScheduledNotificationAction::ToTrackEvent() const {
  TrackEventBuilder builder("message.messaging_notification_scheduled", "1.0.0");
  builder.DatumIfSet("fromPlayerId", Sender);
  PutValue(builder, "channel", SourceChannel);
  builder.Datum("overrideFamily", TemplateId.value_or("") + ":" + TemplateName.value_or(""))
      .Datum("overrideClass", CampaignId.value_or("") + ":" + CampaignName.value_or(""));
  PutValue(builder, "overrideGenus", InstanceId);
  builder.Datum("overrideKingdom", "scheduled");
  PutValue(builder, "status", Status);
  builder.DatumIfSet("sendKey", SendKey);
  return Finish(builder, ClientDeviceTs);
}

// Reads just the fields inherited from the notification base; overrideKingdom "local" is what the
// scheduled event fills with "scheduled".
TrackEventPtr VTrackLocalNotificationAction::ToTrackEvent() const {
  TrackEventBuilder builder("message.messaging_notification_local", "1.0.0");
  builder.DatumIfSet("fromPlayerId", Sender);
  PutValue(builder, "channel", SourceChannel);
  builder.Datum("overrideKingdom", "local");
  PutValue(builder, "status", Status);
  return Finish(builder, ClientDeviceTs);
}

// Serves both derived gift records. The amount is put without a test, so an unfilled record
// reports 0 gifts.
TrackEventPtr VTrackGiftRecord::ToTrackEvent() const {
  TrackEventBuilder builder("social.gifts", "1.0.1");
  builder.Datum("action", "gift");
  PutValue(builder, "kingdom", RelationshipType);
  PutValue(builder, "phylum", Gift);
  builder.Datum("amount", Amount);
  return Finish(builder, ClientDeviceTs);
}

// The caller's action is the only variable datum besides the client time; counter stays "TOS".
TrackEventPtr VTrackTermsOfServiceAction::ToTrackEvent() const {
  TrackEventBuilder builder("count.terms_of_service", "1.0.0");
  builder.Datum("counter", "TOS");
  PutValue(builder, "kingdom", Action);
  return Finish(builder, ClientDeviceTs);
}

// isActive is put for both true and false, so an inactive player is reported and not merely left
// out.
TrackEventPtr VTrackPlayerActiveEvent::ToTrackEvent() const {
  TrackEventBuilder builder("visit.player_active", "1.0.0");
  PutValue(builder, "SNUid", SNUId);
  builder.Datum("isActive", Active);
  return Finish(builder, ClientDeviceTs);
}

// ---- guild records ----

TrackEventPtr VTrackGuildEvent::ToTrackEvent() const {
  // The virtual EventName picks the event, and all guild events share version "1.0.0". A change to
  // the lines below reaches every guild record at once, while keys of one record belong in its
  // PutExtras, called after the shared keys.
  TrackEventBuilder builder(EventName(), "1.0.0");
  builder.Datum("counter", "game_client").Datum("value", Id);
  PutValue(builder, "kingdom", Kingdom());
  builder.Datum("phylum", Phylum());
  PutValue(builder, "attribute", Environment);
  PutExtras(builder);
  return Finish(builder, ClientDeviceTs);
}

// Role "LEADER" with rank 1 gives "LEADER:1"; an untouched record gives ":0", because the rank has
// no absent state.
std::string VTrackGuildEvent::Phylum() const { return Role.value_or("") + ":" + std::to_string(Rank); }
// Default for a record with no keys of its own; VTrackGuildPlayerSystemBanEvent relies on it.
void VTrackGuildEvent::PutExtras(TrackEventBuilder&) const {}
// Ignores the Role field: rank 2 gives "SYSTEM:2" even if the caller set a role.
std::string VTrackGuildPlayerSystemBanEvent::Phylum() const { return "SYSTEM:" + std::to_string(Rank); }

// KAVRIK_GUILD_RECORD declares Kingdom and PutExtras for each record, so both need a definition
// here, by one of these macros or by hand, or the program does not link.
#define KAVRIK_FIXED_KINGDOM(Name, Text) \
  OptString Name::Kingdom() const { return std::string(Text); }
// Needs a record with an Action member; an absent action leaves the kingdom key out of the event.
#define KAVRIK_ACTION_KINGDOM(Name) \
  OptString Name::Kingdom() const { return Action; }
// Fills the declared override with an empty body for records whose data ends with the shared keys.
#define KAVRIK_NO_EXTRAS(Name) \
  void Name::PutExtras(TrackEventBuilder&) const {}

KAVRIK_FIXED_KINGDOM(VTrackGuildCreateEvent, "create_guild")
void VTrackGuildCreateEvent::PutExtras(TrackEventBuilder& builder) const {
  // For this record genus holds the invite status; in other guild records the same key holds a
  // member count or a role.
  PutValue(builder, "genus", InviteStatus);
}

KAVRIK_FIXED_KINGDOM(VTrackGuildDeleteEvent, "delete_guild")
KAVRIK_NO_EXTRAS(VTrackGuildDeleteEvent)

KAVRIK_ACTION_KINGDOM(VTrackGuildInvitePlayerEvent)
void VTrackGuildInvitePlayerEvent::PutExtras(TrackEventBuilder& builder) const {
  // The action in kingdom tells an invite from its cancellation; family names the invited player.
  builder.DatumIfSet("family", TargetPlayer);
}

KAVRIK_FIXED_KINGDOM(VTrackGuildRequestAcceptEvent, "accept_request")
void VTrackGuildRequestAcceptEvent::PutExtras(TrackEventBuilder& builder) const {
  // The member count is a plain number and is put even when the caller leaves it at 0.
  builder.DatumIfSet("family", TargetPlayer).Datum("genus", MemberCount);
}

KAVRIK_FIXED_KINGDOM(VTrackGuildRequestDeclineEvent, "decline_request")
void VTrackGuildRequestDeclineEvent::PutExtras(TrackEventBuilder& builder) const {
  builder.DatumIfSet("family", TargetPlayer);
}

KAVRIK_ACTION_KINGDOM(VTrackGuildUpdateEvent)
KAVRIK_NO_EXTRAS(VTrackGuildUpdateEvent)

KAVRIK_FIXED_KINGDOM(VTrackGuildUpdateCurrencyEvent, "update_guild_currency")
void VTrackGuildUpdateCurrencyEvent::PutExtras(TrackEventBuilder& builder) const {
  // The roll-up status uses the key "class", and kingdom is fixed, unlike the player currency
  // record, where it comes from the action.
  PutValue(builder, "class", RollUpStatus);
}

KAVRIK_ACTION_KINGDOM(VTrackGuildMemberAddKickEvent)
void VTrackGuildMemberAddKickEvent::PutExtras(TrackEventBuilder& builder) const {
  // One event covers both joining and being kicked, so kingdom must carry the action to tell them
  // apart.
  builder.DatumIfSet("family", TargetPlayer).Datum("genus", MemberCount);
}

KAVRIK_ACTION_KINGDOM(VTrackGuildMemberBanEvent)
void VTrackGuildMemberBanEvent::PutExtras(TrackEventBuilder& builder) const {
  builder.DatumIfSet("family", TargetPlayer);
}

KAVRIK_FIXED_KINGDOM(VTrackGuildMemberLeaveEvent, "leave_guild")
void VTrackGuildMemberLeaveEvent::PutExtras(TrackEventBuilder& builder) const {
  // No target player is sent, since this record has no such field.
  builder.Datum("genus", MemberCount);
}

KAVRIK_ACTION_KINGDOM(VTrackGuildMemberRoleEvent)
void VTrackGuildMemberRoleEvent::PutExtras(TrackEventBuilder& builder) const {
  // The target's rank is optional here, unlike the rank in Phylum: role "MEMBER" with rank 3 gives
  // "MEMBER:3", without a rank "MEMBER:", and with neither ":".
  builder.DatumIfSet("family", TargetPlayer)
      .Datum("genus", TargetPlayerRole.value_or("") + ":" +
                          (TargetPlayerRank ? std::to_string(*TargetPlayerRank) : std::string()));
}

KAVRIK_FIXED_KINGDOM(VTrackGuildPlayerInviteAcceptEvent, "accept_invite")
KAVRIK_NO_EXTRAS(VTrackGuildPlayerInviteAcceptEvent)
KAVRIK_FIXED_KINGDOM(VTrackGuildPlayerInviteDeclineEvent, "decline_invite")
KAVRIK_NO_EXTRAS(VTrackGuildPlayerInviteDeclineEvent)
KAVRIK_FIXED_KINGDOM(VTrackGuildPlayerInviteJoinEvent, "join")
KAVRIK_NO_EXTRAS(VTrackGuildPlayerInviteJoinEvent)
KAVRIK_ACTION_KINGDOM(VTrackGuildPlayerInviteRequestEvent)
KAVRIK_NO_EXTRAS(VTrackGuildPlayerInviteRequestEvent)
KAVRIK_ACTION_KINGDOM(VTrackGuildPlayerUpdateEvent)
KAVRIK_NO_EXTRAS(VTrackGuildPlayerUpdateEvent)

KAVRIK_ACTION_KINGDOM(VTrackGuildPlayerUpdateCurrencyEvent)
void VTrackGuildPlayerUpdateCurrencyEvent::PutExtras(TrackEventBuilder& builder) const {
  // The action goes to kingdom, so player currency and player-guild currency share one event and
  // differ there.
  PutValue(builder, "class", RollUpStatus);
}

#undef KAVRIK_FIXED_KINGDOM
#undef KAVRIK_ACTION_KINGDOM
#undef KAVRIK_NO_EXTRAS

}  // namespace kavrik::kit::metrics::vtrack
