// The records of the typed metrics loggers. Each is a plain value a caller fills for one call and
// turns itself into one track event of a fixed name and version; the data keys are those the
// collector reads for these events, whatever the generated schema classes of the same event names
// write. Texts are optional: "absent" and "empty" differ for several keys (see each ToTrackEvent).
// The guild records share one layout: counter, value, kingdom, phylum, attribute, then their own
// keys. Values only; not shared between threads.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/text/date_time.h"
#include "kit/common/identifiers.h"
#include "kit/track/track_event.h"
#include "kit/track/track_event_builder.h"

namespace kavrik::kit::metrics::vtrack {

using OptString = std::optional<std::string>;
using OptLong = std::optional<std::int64_t>;
using TrackEventPtr = std::shared_ptr<track::TrackEvent>;

// Common base, abstract because ToTrackEvent is pure. Building is const, so it leaves the record
// as it was and a record can be built more than once.
class VTrackEvent {
 public:
  // Virtual so that a record owned through a VTrackEvent pointer is destroyed as its real type,
  // with its strings and lists.
  virtual ~VTrackEvent() = default;
  // Throws when the record cannot be built into an event (the logger reports "LogEvent failed").
  virtual TrackEventPtr ToTrackEvent() const = 0;

  // Absent by default and passed through unchanged by Finish; an explicit 0 is a set value, not a
  // missing one.
  OptLong ClientDeviceTs;
};

// Player details for one demographics event. The fields do not share one rule for absence: names
// and gender are sent empty when unset, while Age is sent as it stands.
class VTrackPlayerDemographicsData final : public VTrackEvent {
 public:
  // Offered values for Gender, which is free text: another text is sent as given.
  static constexpr const char* GenderMale = "male";
  static constexpr const char* GenderFemale = "female";
  static constexpr const char* GenderOther = "other";
  // Offered values for SourceLocation, the last part of the channel text.
  static constexpr const char* SourceLocationInternal = "internal";
  static constexpr const char* SourceLocationExternal = "external";

  // When absent these go out as empty texts, so a receiver cannot tell an absent name from an
  // empty one.
  OptString FirstName, LastName;
  // Not optional, so a caller who does not know the age still sends 0.
  std::int64_t Age = 0;
  // Has no optional around it; a default-built date is the only form an unfilled birth date can
  // take.
  core::DateTime BirthDate{};
  // SourceAppId, SurfaceLocation and SourceLocation have no keys of their own. They reach the
  // event only joined by GetChannel, so leaving one blank drops the other two as well.
  OptString Gender, City, State, Country, ZipCode, Email, Phone, SourceAppId, SurfaceLocation, SourceLocation,
      IP;

  // Absent unless source app id, surface location and source location are all non-empty.
  OptString GetChannel() const;
  // Calls GetChannel while building, so the channel follows the source fields as they are at that
  // moment.
  TrackEventPtr ToTrackEvent() const override;
};

// One currency movement, with balances before and after. The balances are taken as given: nothing
// checks that start, amount and end agree.
class VTrackGameEconomyAction final : public VTrackEvent {
 public:
  // Offered values for CurrencyFlow. The chosen flow does not alter which other fields are sent.
  static constexpr const char* CurrencyFlowPaid = "paid";
  static constexpr const char* CurrencyFlowFree = "free";
  static constexpr const char* CurrencyFlowMixed = "mixed";

  // Sent under currency1; GameCurrencyCategory below is the one sent under currency2.
  OptString Currency;
  // Optional, so an absent amount can be told from an amount of 0.
  OptLong Amount;
  // Action is sent as kingdom, SourceType as phylum and SourceId as class.
  OptString Action, SourceType, SourceId, CurrencyFlow;
  // Same type but different form in the event: the paid pair is sent as numbers, the free pair as
  // decimal text.
  OptLong PaidStartingBalance, PaidEndingBalance, FreeStartingBalance, FreeEndingBalance;
  OptString GameCurrencyCategory;
  // Not optional: it is sent for paid and free flows too, as 0 unless the caller fills it.
  std::int64_t PaidAmountIfMixedSpend = 0;
  // Sent as decimal text like the free balances; the total is not computed from the paid and free
  // parts, so the caller must supply it.
  OptLong TotalStartingBalance, TotalEndingBalance;

  TrackEventPtr ToTrackEvent() const override;
};

// One step in a friend relation, from one sender to any number of recipients.
class VTrackPlayerGraphAction final : public VTrackEvent {
 public:
  // Offered values for Group, which is sent as overrideKingdom; the action constants below are for
  // Action, sent as overrideFamily.
  static constexpr const char* GroupInvite = "invite";
  static constexpr const char* GroupBond = "bond";
  static constexpr const char* ActionCreated = "created";
  static constexpr const char* ActionAccepted = "accepted";
  static constexpr const char* ActionViewed = "viewed";
  static constexpr const char* ActionDeleted = "deleted";

  std::optional<Pid> Sender;
  // Two ways to have no recipients: absent leaves the key out, an empty vector sends an empty
  // list.
  std::optional<std::vector<Pid>> Recipients;
  OptString Action, Group;

  TrackEventPtr ToTrackEvent() const override;
};

// A payment provider name, kept upper-cased.
class PaymentProvider {
 public:
  // Explicit, so a plain string does not turn into a provider unnoticed; the caller's text may be
  // in any case.
  explicit PaymentProvider(std::string provider);
  // Both accessors return a reference to the same stored text, valid only as long as this object
  // lives.
  const std::string& Provider() const { return provider_; }
  const std::string& ToString() const { return provider_; }

  // Declared here and defined in the source file. A provider not listed can still be made with the
  // public constructor.
  static const PaymentProvider AMAZON, APPLE, APPLE_ITUNES, FACEBOOK, FB_CREDITS, GAME_CARD, GOOGLE_IAB,
      GOOGLE_PLAY, ITUNES, KINDLE, MICROSOFT, PAYMENTECH, PAYMENTECH_INTL, PAYPAL_EXO, STRIPE;

 private:
  // Written only by the constructor, which upper-cases it, and no member edits it later; a new
  // setter would have to upper-case too.
  std::string provider_;
};

// One purchase. It is the only record here whose build throws on a missing field, so the provider
// must be set before ToTrackEvent is called.
class VTrackInAppPurchaseEvent final : public VTrackEvent {
 public:
  // The type is written with vtrack:: because the member has the same name and hides the class
  // inside this record.
  std::optional<vtrack::PaymentProvider> PaymentProvider;  // required: absent fails the build
  OptString CurrencyPurchased;
  // Sent even when 0, as are the prices and the receipt id below, so a forgotten number looks like
  // a real zero.
  std::int64_t AmountPurchased = 0;
  OptString IAPName;
  double PackagePrice = 0;
  OptString ProviderTransactionId;
  std::int64_t PaymentsReceiptId = 0;
  OptString LocalCurrencyCode;
  // Amount in the currency named by LocalCurrencyCode. No conversion is done here: the caller
  // supplies the dollar estimate separately.
  double LocalAmount = 0;
  double EstimatedUSDAmount = 0;
  OptString Status;

  TrackEventPtr ToTrackEvent() const override;
};

// Ties a client id to the channel through which the player came.
class VTrackPlayerAuthEvent final : public VTrackEvent {
 public:
  static constexpr const char* ChannelPn = "pn";
  static constexpr const char* ChannelEmail = "email";
  static constexpr const char* ChannelA2U = "a2u";
  static constexpr const char* ChannelSms = "sms";
  static constexpr const char* ChannelFacebook = "facebook";
  static constexpr const char* ChannelTwitter = "twitter";
  static constexpr const char* ChannelFeed = "feed";
  // Mixed case, unlike the lower-case channels above; the text is sent unchanged, so its case
  // matters to whoever compares it.
  static constexpr const char* ChannelVisGameAccount = "VisGameAccount";

  std::int64_t ClientId = 0;
  OptString Channel;

  TrackEventPtr ToTrackEvent() const override;
};

// The device's language. It needs no kind field because the event's phylum is fixed.
class VTrackDeviceLocaleEvent final : public VTrackEvent {
 public:
  OptString Locale;
  TrackEventPtr ToTrackEvent() const override;
};

// A language chosen in the game, where LocaleType says which part of the game it applies to.
class VTrackGameLocaleEvent final : public VTrackEvent {
 public:
  static constexpr const char* LocaleTypeGameUiLang = "game_ui_lang";
  static constexpr const char* LocaleTypeGameBoardLang = "gameboard_lang";

  // The kind comes first in the declaration but is sent as phylum, while Locale is sent as
  // kingdom.
  OptString LocaleType, Locale;
  TrackEventPtr ToTrackEvent() const override;
};

// Shared fields of the scheduled and local notification records. It leaves ToTrackEvent pure, so
// it cannot be created on its own.
class VTrackDeviceNotificationAction : public VTrackEvent {
 public:
  // Offered values for SourceChannel; the status constants below are for Status.
  static constexpr const char* ChannelPn = "pn";
  static constexpr const char* ChannelEmail = "email";
  static constexpr const char* ChannelA2U = "a2u";
  static constexpr const char* ChannelSms = "sms";
  static constexpr const char* ChannelFacebook = "facebook";
  static constexpr const char* ChannelTwitter = "twitter";
  static constexpr const char* ChannelFeed = "feed";
  static constexpr const char* StatusSent = "sent";
  static constexpr const char* StatusFailed = "failed";
  static constexpr const char* StatusReceived = "received";
  static constexpr const char* StatusOpened = "opened";
  static constexpr const char* StatusClicked = "clicked";
  // The name has two l's but the sent text has one, so code that compares statuses should use the
  // constant and not retype the word.
  static constexpr const char* StatusCancelled = "canceled";
  static constexpr const char* StatusScheduled = "scheduled";

  // Optional: a notification without a player as its sender leaves fromPlayerId out.
  std::optional<Pid> Sender;
  OptString SourceChannel, Status;
};

// Adds the template, campaign, instance and send key to the shared notification fields.
class VTrackScheduledNotificationAction final : public VTrackDeviceNotificationAction {
 public:
  // The id and name of a template, and of a campaign, are joined with a colon. A colon inside an
  // id is not escaped, so the two halves could then no longer be split reliably.
  OptString TemplateId, TemplateName, CampaignId, CampaignName, InstanceId, SendKey;
  TrackEventPtr ToTrackEvent() const override;
};

// Adds no fields: template and campaign data cannot be reported for a local notification.
class VTrackLocalNotificationAction final : public VTrackDeviceNotificationAction {
 public:
  TrackEventPtr ToTrackEvent() const override;
};

// The two gift records have one shape and one event.
class VTrackGiftRecord : public VTrackEvent {
 public:
  // Offered values for RelationshipType. "none" is an ordinary text that is sent, unlike an absent
  // value, which drops the kingdom key.
  static constexpr const char* RelationshipTypeFriend = "friend";
  static constexpr const char* RelationshipTypeGuild = "guild";
  static constexpr const char* RelationshipTypeAlly = "ally";
  static constexpr const char* RelationshipTypeNone = "none";

  OptString RelationshipType, Gift;
  // Sent even when left at 0.
  std::int64_t Amount = 0;
  TrackEventPtr ToTrackEvent() const override;
};
// A field added in this class or the next would not reach the event, because the inherited
// ToTrackEvent knows only the base's fields.
class VTrackInAppGiftingEvent final : public VTrackGiftRecord {};
class VTrackPlayerGiftAction final : public VTrackGiftRecord {};

// Carries a single free text; there are no constants for it, so the caller decides the wording.
class VTrackTermsOfServiceAction final : public VTrackEvent {
 public:
  OptString Action;
  TrackEventPtr ToTrackEvent() const override;
};

class VTrackPlayerActiveEvent final : public VTrackEvent {
 public:
  // Sent in both states, so a record that was never filled reports the player as inactive.
  bool Active = false;
  OptString SNUId;
  TrackEventPtr ToTrackEvent() const override;
};

// ---- guild records ----

class VTrackGuildEvent : public VTrackEvent {
 public:
  // Offered values for Role. "SYSTEM" is also the prefix the system ban record writes by itself.
  static constexpr const char* RoleLeader = "LEADER";
  static constexpr const char* RoleMember = "MEMBER";
  static constexpr const char* RoleSystem = "SYSTEM";
  // Offered values for Environment, which is sent under attribute and left out when absent.
  static constexpr const char* EnvironmentDev = "dev";
  static constexpr const char* EnvironmentStaging = "staging";
  static constexpr const char* EnvironmentProduction = "production";

  // Sent as "value", even when it is still 0.
  std::int64_t Id = 0;
  // Joined with Rank into one phylum text; an absent role leaves the part before the colon empty.
  OptString Role;
  std::int64_t Rank = 0;
  OptString Environment;

  // Final, so a guild record can vary only through the four hooks below and the shared layout
  // stays the same for all of them.
  TrackEventPtr ToTrackEvent() const final;

 protected:
  // Passed to the builder as event name, so it must point to text that is alive at least during
  // the build; string literals are.
  virtual const char* EventName() const = 0;
  // The fixed kingdom, or the record's action.
  virtual OptString Kingdom() const = 0;
  // Virtual for the one record that fixes its prefix; the rest use the role.
  virtual std::string Phylum() const;
  // Called once, after the shared keys. Overrides add keys only; the client time and the build
  // follow in ToTrackEvent.
  virtual void PutExtras(track::TrackEventBuilder& builder) const;
};

// NOLINTBEGIN(bugprone-macro-parentheses): Body is a list of member declarations
#define KAVRIK_GUILD_RECORD(Name, Event, Body)                                \
  class Name final : public VTrackGuildEvent {                                \
   public:                                                                    \
    Body protected : const char* EventName() const override { return Event; } \
    OptString Kingdom() const override;                                       \
    void PutExtras(track::TrackEventBuilder& builder) const override;         \
  };
// NOLINTEND(bugprone-macro-parentheses)

KAVRIK_GUILD_RECORD(VTrackGuildCreateEvent, "count.guilds_guild_create",
                    static constexpr const char* InviteStatusOpen = "open";
                    static constexpr const char* InviteStatusClose = "close";
                    static constexpr const char* InviteStatusSecret = "secret"; OptString InviteStatus;)
KAVRIK_GUILD_RECORD(VTrackGuildDeleteEvent, "count.guilds_guild_delete", )
KAVRIK_GUILD_RECORD(VTrackGuildInvitePlayerEvent, "count.guilds_guild_invite_player",
                    static constexpr const char* ActionInvite = "invite_player";
                    static constexpr const char* ActionCancelInvite = "cancel_invite_player";
                    OptString Action; std::optional<Pid> TargetPlayer;)
KAVRIK_GUILD_RECORD(VTrackGuildRequestAcceptEvent, "count.guilds_guild_request_accept",
                    std::optional<Pid> TargetPlayer;
                    std::int64_t MemberCount = 0;)
KAVRIK_GUILD_RECORD(VTrackGuildRequestDeclineEvent, "count.guilds_guild_request_decline",
                    std::optional<Pid> TargetPlayer;)
KAVRIK_GUILD_RECORD(VTrackGuildUpdateEvent, "count.guilds_guild_update",
                    static constexpr const char* ActionUpdateAttribute = "update_guild_attribute";
                    static constexpr const char* ActionUpdateMeta = "update_guild_meta"; OptString Action;)
KAVRIK_GUILD_RECORD(VTrackGuildUpdateCurrencyEvent, "count.guilds_guild_update_currency",
                    static constexpr const char* RollUpStatusRollUp = "roll-up";
                    static constexpr const char* RollUpStatusNonRollUp = "nonRoll-up";
                    OptString RollUpStatus;)
KAVRIK_GUILD_RECORD(VTrackGuildMemberAddKickEvent, "count.guilds_member_add_kick",
                    static constexpr const char* ActionAddMember = "add_member";
                    static constexpr const char* ActionKickOut = "kick_out"; OptString Action;
                    std::optional<Pid> TargetPlayer; std::int64_t MemberCount = 0;)
KAVRIK_GUILD_RECORD(VTrackGuildMemberBanEvent, "count.guilds_member_ban",
                    static constexpr const char* ActionBanPlayer = "ban_player";
                    static constexpr const char* ActionUnbanPlayer = "unban_player"; OptString Action;
                    std::optional<Pid> TargetPlayer;)
KAVRIK_GUILD_RECORD(VTrackGuildMemberLeaveEvent, "count.guilds_member_leave", std::int64_t MemberCount = 0;)
KAVRIK_GUILD_RECORD(VTrackGuildMemberRoleEvent, "count.guilds_member_role",
                    static constexpr const char* ActionAddRole = "add_role";
                    static constexpr const char* ActionRemoveRole = "remove_role"; OptString Action;
                    std::optional<Pid> TargetPlayer; OptString TargetPlayerRole; OptLong TargetPlayerRank;)
KAVRIK_GUILD_RECORD(VTrackGuildPlayerInviteAcceptEvent, "count.guilds_player_invite_accept", )
KAVRIK_GUILD_RECORD(VTrackGuildPlayerInviteDeclineEvent, "count.guilds_player_invite_decline", )
KAVRIK_GUILD_RECORD(VTrackGuildPlayerInviteJoinEvent, "count.guilds_player_invite_join", )
KAVRIK_GUILD_RECORD(VTrackGuildPlayerInviteRequestEvent, "count.guilds_player_invite_request",
                    static constexpr const char* ActionJoinRequest = "request_to_join";
                    static constexpr const char* ActionCancelJoinRequest = "cancel_request_to_join";
                    OptString Action;)
KAVRIK_GUILD_RECORD(
    VTrackGuildPlayerUpdateEvent, "count.guilds_player_update",
    static constexpr const char* ActionUpdatePlayerMeta = "update_player_meta";
    static constexpr const char* ActionUpdatePlayerAttributes = "update_player_attributes";
    static constexpr const char* ActionUpdatePlayerGuildAttribute = "update_playerGuild_attribute";
    static constexpr const char* ActionUpdatePlayerGuildMeta = "update_playerGuild_meta"; OptString Action;)
KAVRIK_GUILD_RECORD(
    VTrackGuildPlayerUpdateCurrencyEvent, "count.guilds_player_update_currency",
    static constexpr const char* ActionUpdatePlayerCurrency = "update_player_currency";
    static constexpr const char* ActionUpdatePlayerGuildCurrency = "update_playerGuild_currency";
    static constexpr const char* RollUpStatusRollUp = "roll-up";
    static constexpr const char* RollUpStatusNonRollUp = "nonRoll-up"; OptString Action;
    OptString RollUpStatus;)
#undef KAVRIK_GUILD_RECORD

// Puts "SYSTEM:" and the rank as its phylum, whatever the role.
class VTrackGuildPlayerSystemBanEvent final : public VTrackGuildEvent {
 public:
  // Words start with capitals here, unlike the other guild actions, and are sent as written.
  static constexpr const char* ActionSystemBan = "System_Ban";
  static constexpr const char* ActionSystemUnban = "System_Unban";
  // Becomes the kingdom, so a ban and its removal share one event and differ in this text.
  OptString Action;

 protected:
  // This class is written out because KAVRIK_GUILD_RECORD declares no Phylum override. It leaves
  // PutExtras to the empty default.
  const char* EventName() const override { return "count.guilds_player_system_ban"; }
  OptString Kingdom() const override { return Action; }
  // Role stays settable through the base but has no effect on the event.
  std::string Phylum() const override;
};

}  // namespace kavrik::kit::metrics::vtrack
