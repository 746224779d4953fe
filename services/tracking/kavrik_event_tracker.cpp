/*
 * Turns game moments such as table moves, tutorials, purchases, ads, vaults, practice rounds and
 * mini games into AnalyticsEvent records and hands them to a track service. A trigger usually
 * starts from NewEvent, fills the fields with texts built by the shared helpers from user, table
 * and session data, and ends in Track. State kept between calls links related events: funnel
 * GUIDs, remembered pages, a chip baseline and the practice round and turn. Order therefore
 * matters, because a view, seen or start trigger sets what later click, complete or end triggers
 * report. Missing services lead to fallback texts and numbers, and without a track service no
 * event goes out.
 */
#include "services/tracking/kavrik_event_tracker.h"

#include <fmt/format.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <utility>

#include "app/controllers/popups/popup_services.h"
#include "app/reporting/build_info.h"
#include "app/util/card_extensions.h"
#include "core/logging/log.h"
#include "game/commands/page_command.h"
#include "game/model/card.h"
#include "game/model/daily_bonus_database.h"
#include "game/model/game_data.h"
#include "kit/metrics/analytics/analytics_service.h"
#include "net/protocol/jackpot_messages.h"
#include "net/protocol/profile_messages.h"
#include "net/rest/rest_models.h"
#include "net/socket/game_service.h"
#include "payments/purchasable_item.h"
#include "payments/purchase_event_args.h"
#include "platform/engine/engine_time.h"

namespace kavrik::services::tracking {

namespace {

using game::commands::CommandActionType;

// The spelling is part of the reported data: the disconnect event's Phylum and the game_end Class
// carry these words, so changing the case would split one value into two for whoever groups by it.
const char* Bool(bool value) { return value ? "True" : "False"; }

// ToString is picked by the enum's own type, so one helper serves enums from several namespaces.
// The result is copied into a std::string, ready to assign to an event field or to concatenate.
template <typename E>
std::string Name(E value) {
  return std::string(ToString(value));
}

// A build number read as a signed 64-bit decimal; nullopt when it is empty or not a number.
std::optional<std::int64_t> ParseBuild(const std::string& text) {
  // from_chars skips no leading whitespace and ignores the locale. The check on ptr demands that
  // the whole text was used: "412" gives 412, while "412b" parses as 412 but stops at the b and is
  // rejected.
  std::int64_t value = 0;
  const auto* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// Drops the fraction towards zero, so 12.9 is reported as 12 and -0.5 as 0. The welcome challenge
// events share this so that their Value fields are comparable.
std::int64_t RemainingMinutes(double minutes) { return static_cast<std::int64_t>(std::trunc(minutes)); }

}  // namespace

// Wires the tracker to the real clock, build number and GUID source. Passing other callables to
// the constructor replaces them without touching the triggers.
EventTrackerClocks EventTrackerClocks::Default() {
  EventTrackerClocks clocks;
  // The cast brings the system clock's own resolution to core::Ticks, the one FormatDateTime is
  // given when a connection event is built.
  clocks.utcNow = [] { return std::chrono::time_point_cast<core::Ticks>(std::chrono::system_clock::now()); };
  clocks.realtimeSinceStartup = [] { return platform::Time::Instance().RealtimeSinceStartup(); };
  clocks.buildNumber = [] { return app::reporting::BuildInfo::BuildNumber(); };
  clocks.guids = core::IGuidSource::Default();
  return clocks;
}

// The four services may be null, as their uses are checked first. The clocks are less lenient:
// buildNumber may be unset, but utcNow, realtimeSinceStartup and guids are used without a check,
// so they have to be set before a connection, tutorial or funnel trigger runs.
KavrikEventTracker::KavrikEventTracker(std::shared_ptr<ITrackService> trackService,
                                       std::shared_ptr<IUserDataService> userDataService,
                                       std::shared_ptr<GameDataService> gameDataService,
                                       std::shared_ptr<kit::analytics::AnalyticsServiceBase> analyticsService,
                                       EventTrackerClocks clocks)
    : trackService_(std::move(trackService)),
      userDataService_(std::move(userDataService)),
      gameDataService_(std::move(gameDataService)),
      analyticsService_(std::move(analyticsService)),
      clocks_(std::move(clocks)) {}

// ---- shared texts ----

AnalyticsEvent KavrikEventTracker::NewEvent(const char* counter) const {
  // Fields that a trigger leaves alone keep the defaults of AnalyticsEvent. Several triggers rely
  // on this and skip a field on purpose instead of writing an empty text.
  AnalyticsEvent event;
  event.Counter = counter;
  return event;
}

// Single exit for events, which makes a missing track service a silent no-op. The triggers still
// update their own state in that case, so funnel IDs and the chip baseline move on regardless.
void KavrikEventTracker::Track(const AnalyticsEvent& event) {
  if (trackService_) trackService_->Track(event);
}

// Without a user data service the text is formatted from a default-built UserData, so the field
// keeps the same layout and holds default values.
std::string KavrikEventTracker::UserGenus() const {
  return userDataService_ ? userDataService_->UserData().GetFormattedGenus()
                          : tracking::UserData().GetFormattedGenus();
}

// The fallback keeps the two-part, colon-separated shape, unlike the class, phylum and family
// helpers, which fall back to an empty string.
std::string KavrikEventTracker::TableAttribute() const {
  const auto* stats = gameDataService_ ? gameDataService_->CurrentTableStats().get() : nullptr;
  return stats ? stats->GetFormattedAttribute() : std::string("null:null");
}

std::string KavrikEventTracker::TableClass() const {
  const auto* stats = gameDataService_ ? gameDataService_->CurrentTableStats().get() : nullptr;
  return stats ? stats->GetFormattedClass() : std::string();
}

std::string KavrikEventTracker::GamePhylum() const {
  const auto* game = gameDataService_ ? gameDataService_->GameData().get() : nullptr;
  return game ? game->GetFormattedPhylum() : std::string();
}

std::string KavrikEventTracker::PlayerFamily() const {
  const auto* stats = gameDataService_ ? gameDataService_->CurrentMyPlayerStats().get() : nullptr;
  return stats ? stats->GetFormattedFamily() : std::string();
}

std::optional<std::string> KavrikEventTracker::SessionId() const {
  return analyticsService_ ? analyticsService_->SessionId() : std::nullopt;
}

// Zero stands for missing player stats as well as for a real balance of zero. The change computed
// from it then is the negated baseline: with a baseline of 1000 and no stats, the change is -1000.
std::int64_t KavrikEventTracker::MyChipsForTotal() const {
  const auto* stats = gameDataService_ ? gameDataService_->CurrentMyPlayerStats().get() : nullptr;
  return stats ? stats->ChipsForTotal() : 0;
}

// Returns -1 when there are no table stats. Practice rounds store this number and the mini game
// events send it as their Value.
std::int32_t KavrikEventTracker::RoundNumber() const {
  const auto* stats = gameDataService_ ? gameDataService_->CurrentTableStats().get() : nullptr;
  return stats ? stats->GetRoundId() : -1;
}

// A build number that is unset, empty or not purely numeric becomes -1 here. The app_open event
// sends the raw text instead, so a build such as "1.2" is readable there while Value shows -1
// elsewhere.
std::int64_t KavrikEventTracker::BuildValue() const {
  return ParseBuild(clocks_.buildNumber ? clocks_.buildNumber() : std::string()).value_or(-1);
}

std::string KavrikEventTracker::NewGuid() { return clocks_.guids->NewGuid(); }

// ---- table funnel ----

void KavrikEventTracker::TrackTableFunnel(const char* kingdom, const std::optional<std::string>& family) {
  auto event = NewEvent("game_funnel");
  event.Kingdom = kingdom;
  event.Phylum = GamePhylum();
  event.Class = TableClass();
  // With nullopt the Family field is left at its default, which is how a stand-up event differs
  // from one that was given an empty family text.
  if (family) event.Family = *family;
  event.Genus = UserGenus();
  event.Attribute = TableAttribute();
  Track(event);
}

// Joining takes the current chips as the baseline for later change figures. Example: joining with
// 1000 chips and starting a game with 900 reports a change of -100 in the game start event.
void KavrikEventTracker::TriggerJoinTableEvent(const std::string& family) {
  myPlayerJoinGameChipAmount_ = MyChipsForTotal();
  TrackTableFunnel("table_join", family);
}

// Sitting down takes the baseline again, so chips gained or lost between joining and sitting do
// not count towards the first game's change.
void KavrikEventTracker::TriggerSitTableEvent(const std::string& family) {
  myPlayerJoinGameChipAmount_ = MyChipsForTotal();
  TrackTableFunnel("table_sit", family);
}

void KavrikEventTracker::TriggerStandUpTableEvent() { TrackTableFunnel("table_standup", std::nullopt); }

void KavrikEventTracker::TriggerExitTableEvent(const std::string& family) {
  TrackTableFunnel("table_exit", family);
  // Leaving the table also closes a running practice session, with the family text reused as the
  // end event's Phylum. If practice has already ended or was not started, the call returns without
  // sending.
  TriggerPracticeEnd(family);
}

// Sends the funnel event, then the practice copy with the same change and class text, and finally
// moves the baseline. The change has to be computed before the baseline moves, otherwise it would
// come out as zero.
void KavrikEventTracker::TriggerGameStartEvent(const std::string& family) {
  const auto stats = gameDataService_ ? gameDataService_->CurrentMyPlayerStats() : nullptr;
  const auto tableStats = gameDataService_ ? gameDataService_->CurrentTableStats() : nullptr;
  const auto state = stats ? stats->PlayerGameState() : PlayerGameStateForEvents::Normal;
  const auto change = MyChipsForTotal() - myPlayerJoinGameChipAmount_;
  // The class reads state:change:pot, for example -100 and a pot of 50 give "<state>:-100:50" with
  // the state's name in front. A missing table gives a pot of 0.
  const auto clazz =
      fmt::format("{}:{}:{}", ToString(state), change, tableStats ? tableStats->PotAmount() : 0);
  auto event = NewEvent("game_funnel");
  event.Kingdom = "game_start";
  event.Phylum = GamePhylum();
  event.Class = clazz;
  event.Family = family;
  event.Genus = UserGenus();
  event.Value = change;
  event.Attribute = TableAttribute();
  Track(event);
  TriggerPracticeGameStartEvent(family, change, clazz);
  // From here on the baseline is the balance at the start of the round, so the change in the
  // following game end event covers that round alone.
  myPlayerJoinGameChipAmount_ = MyChipsForTotal();
}

// Mirrors the game start: change first, then both events, then the new baseline. With 900 chips at
// the start and 1200 now, the change is 300, and the next start measures from 1200.
void KavrikEventTracker::TriggerGameEndEvent() {
  const auto stats = gameDataService_ ? gameDataService_->CurrentMyPlayerStats() : nullptr;
  const auto tableStats = gameDataService_ ? gameDataService_->CurrentTableStats() : nullptr;
  const auto game = gameDataService_ ? gameDataService_->GameData() : nullptr;
  const auto state = stats ? stats->PlayerGameState() : PlayerGameStateForEvents::Normal;
  const auto change = MyChipsForTotal() - myPlayerJoinGameChipAmount_;
  // Five parts: player state, jackpot won or not, kind of win, jackpot amount and jackpot limit.
  // Without player stats the second part is False and the third is the name of
  // JackpotWinType::None; missing table or game data gives 0 for the last two.
  const auto clazz =
      fmt::format("{}:{}:{}:{}:{}", ToString(state), Bool(stats && stats->JackpotWin()),
                  ToString(stats ? stats->GetJackpotWinType() : JackpotWinType::None),
                  tableStats ? tableStats->JackpotAmount() : 0, game ? game->JackpotLimit() : 0);
  auto event = NewEvent("game_funnel");
  event.Kingdom = "game_end";
  event.Phylum = GamePhylum();
  event.Class = clazz;
  event.Family = PlayerFamily();
  event.Genus = UserGenus();
  event.Value = change;
  event.Attribute = TableAttribute();
  Track(event);
  TriggerPracticeGameEndEvent(change, clazz);
  myPlayerJoinGameChipAmount_ = MyChipsForTotal();
}

// Reports a jackpot and adjusts the chip baseline so that a later game end can tell jackpot chips
// from round chips. The two win kinds find their amount differently: an Ace win reads it from the
// table stats, a FiveTrick win from the server's response.
void KavrikEventTracker::TriggerJackpotWinnerEvent(JackpotWinType jackpotWinType,
                                                   const net::protocol::JackpotWinnerResponse* response) {
  const auto tableStats = gameDataService_ ? gameDataService_->CurrentTableStats() : nullptr;
  std::string genus;
  std::int64_t amount = 0;
  if (jackpotWinType == JackpotWinType::Ace) {
    amount = tableStats ? tableStats->JackpotAmount() : 0;
    genus = UserGenus();
    // Raising the baseline by the jackpot keeps it out of the round's change. Example: baseline
    // 1000, jackpot 500, and a balance of 1600 at game end report a change of 100 instead of 600.
    // This works when the trigger runs before the game end event, which resets the baseline.
    myPlayerJoinGameChipAmount_ += amount;
  } else if (jackpotWinType == JackpotWinType::FiveTrick && response != nullptr) {
    amount = response->EarnedJackpotChips;
    // Works back from the response to the balance without the game's winnings: a total of 5000
    // with 800 earned in the game gives 4200. If the response has no user, the total counts as 0
    // and the result is the negated winnings.
    const std::int64_t chipsBefore =
        (response->GameUser ? response->GameUser->ChipsForTotal : 0) - response->EarnedGameChips;
    const auto user = userDataService_ ? userDataService_->UserData() : tracking::UserData();
    // The text is put together by hand because its first part has to be the balance worked out
    // above and not the one in the user data. The other four parts come from one copy of that
    // data.
    genus = fmt::format("{}:{}:{}:{}:{}", chipsBefore, user.KpCoin, user.Level, user.CountDay,
                        user.CountTotalGame);
    // The baseline is replaced here, not raised, so a game end that sees a balance of 5000 after
    // the 4200 above reports 800.
    myPlayerJoinGameChipAmount_ = chipsBefore;
  } else {
    // Other win types, and a FiveTrick win with no response, send nothing and leave the baseline
    // as it was.
    return;
  }
  // Initial jackpot, jackpot limit and the amount won, joined by colons. The same text, genus and
  // amount go into the practice event, so both describe one win alike.
  const auto clazz = fmt::format("{}:{}:{}", tableStats ? tableStats->JackpotInitialAmount() : 0,
                                 tableStats ? tableStats->JackpotLimit() : 0, amount);
  auto event = NewEvent("jackpot");
  event.Kingdom = Name(jackpotWinType);
  event.Class = clazz;
  event.Genus = genus;
  event.Value = amount;
  event.Attribute = TableAttribute();
  Track(event);
  TriggerPracticeJackpotEvent(jackpotWinType, clazz, genus, amount);
}

// ---- tutorial ----

void KavrikEventTracker::TriggerTutorialInitialPopupEvent(ConsentStatus initialType) {
  if (tutorialFunnelId_ == kEmptyGuid) tutorialFunnelId_ = NewGuid();
  auto event = NewEvent("tutorial");
  event.Kingdom = "initial_popup";
  event.Phylum = Name(initialType);
  event.Attribute = tutorialFunnelId_;
  Track(event);
}

void KavrikEventTracker::TriggerTutorialStartEvent(DirectoryPage directoryPage) {
  if (tutorialFunnelId_ == kEmptyGuid) tutorialFunnelId_ = NewGuid();
  // The entry page is kept because the end and click events report it as their Phylum, even when
  // the player has since moved to another page.
  initialDirectoryPage_ = directoryPage;
  // Stored as a float; the end event converts its own reading to float as well before subtracting.
  tutorialStartedTime_ = static_cast<float>(clocks_.realtimeSinceStartup());
  auto event = NewEvent("tutorial");
  event.Kingdom = "tutorial_start";
  event.Phylum = Name(directoryPage);
  event.Attribute = tutorialFunnelId_;
  Track(event);
}

// Closes the tutorial funnel. Value is the time since the start event with the fraction cut off: a
// start at 40.25 and an end at 100.75 give 60.5, reported as 60. The family shows the page
// reached, such as "3/5".
void KavrikEventTracker::TriggerTutorialEndEvent(TutorialEndFlag endFlag, std::int32_t pageId,
                                                 std::int32_t totalCount) {
  auto event = NewEvent("tutorial");
  event.Kingdom = "tutorial_end";
  event.Phylum = Name(initialDirectoryPage_);
  event.Class = Name(endFlag);
  event.Family = fmt::format("{}/{}", pageId, totalCount);
  event.Value = static_cast<std::int64_t>(
      std::trunc(static_cast<float>(clocks_.realtimeSinceStartup()) - tutorialStartedTime_));
  event.Attribute = tutorialFunnelId_;
  Track(event);
  // The reset has to follow Track, since the end event still carries the old ID. After it, the
  // next pop-up, start or seen page opens a new funnel.
  tutorialFunnelId_ = kEmptyGuid;
}

// Uses the funnel as it stands and does not open one, so a click outside an open tutorial is sent
// with kEmptyGuid as its Attribute.
void KavrikEventTracker::TriggerTutorialClickEvent(CommandActionType commandActionType, std::int32_t pageId,
                                                   std::int32_t totalCount) {
  auto event = NewEvent("tutorial");
  event.Kingdom = "tutorial_click";
  event.Phylum = Name(initialDirectoryPage_);
  event.Class = Name(commandActionType);
  event.Family = fmt::format("{}/{}", pageId, totalCount);
  event.Attribute = tutorialFunnelId_;
  Track(event);
}

void KavrikEventTracker::TriggerTutorialPageSeenEvent(CommandActionType commandActionType,
                                                      std::int32_t pageId) {
  if (tutorialFunnelId_ == kEmptyGuid) tutorialFunnelId_ = NewGuid();
  auto event = NewEvent("tutorial");
  event.Kingdom = "page_seen";
  event.Phylum = Name(commandActionType);
  event.Value = pageId;
  event.Attribute = tutorialFunnelId_;
  Track(event);
}

// ---- session and connection ----

void KavrikEventTracker::TriggerAppOpenEvent() {
  const auto user = userDataService_ ? userDataService_->UserData() : tracking::UserData();
  auto event = NewEvent("app_open");
  event.Kingdom = user.LoginType;
  event.Phylum = clocks_.buildNumber ? clocks_.buildNumber() : std::string();
  event.Class = std::to_string(user.UserId);
  event.Genus = user.GetFormattedGenus();
  event.Attribute = SessionId();
  Track(event);
  // Track has already skipped a missing service; this check guards the direct calls that follow.
  if (!trackService_) return;
  trackService_->LogAssociate(user);
  trackService_->LogLevel(user.Level);
  trackService_->StartPingLog();
}

// Disconnect and reconnect share this body and differ in Kingdom and Phylum. A reconnect passes
// nullopt, which leaves Phylum at its default.
void KavrikEventTracker::TrackConnection(const char* kingdom, std::optional<std::string> phylum,
                                         DirectoryPage directoryPage) {
  const auto user = userDataService_ ? userDataService_->UserData() : tracking::UserData();
  auto event = NewEvent("connection");
  event.Kingdom = kingdom;
  if (phylum) event.Phylum = std::move(phylum);
  event.Class = Name(directoryPage);
  // One fixed, culture-free form, so the collector can read every device's dates alike.
  event.Family = fmt::format("{}_{}", user.Vid, core::FormatDateTime(clocks_.utcNow(), "G").value_or(""));
  event.Genus = user.GetFormattedGenus();
  event.Value = BuildValue();
  event.Attribute = SessionId();
  Track(event);
}

void KavrikEventTracker::TriggerDisconnectEvent(DirectoryPage directoryPage) {
  // Whether the user was in a game is read from the socket service at the moment of the trigger,
  // so call this before that state is cleared if the value is to describe the time of the
  // disconnect.
  TrackConnection("disconnect", std::string(Bool(net::socket::GameService::Instance().UserInGame())),
                  directoryPage);
}

void KavrikEventTracker::TriggerReconnectEvent(DirectoryPage directoryPage) {
  TrackConnection("reconnect", std::nullopt, directoryPage);
}

// ---- purchase funnel ----

std::string KavrikEventTracker::GetPurchasableItemCurrency(const payments::PurchasableItem& item) {
  return item.Adjustments && !item.Adjustments->empty() ? item.Adjustments->front().first
                                                        : std::string("null");
}

std::int64_t KavrikEventTracker::GetPurchasableItemPrize(const payments::PurchasableItem& item) {
  return item.Adjustments && !item.Adjustments->empty() ? item.Adjustments->front().second : -1;
}

// Currency, prize and name in one text. A first adjustment of "chips" and 5000 on an item named
// "small" gives "chips:5000:small"; with no adjustments it gives "null:-1:small".
std::string KavrikEventTracker::ShopFamily(const payments::PurchasableItem& item) const {
  return fmt::format("{}:{}:{}", GetPurchasableItemCurrency(item), GetPurchasableItemPrize(item),
                     item.Name.value_or(""));
}

// The purchase funnel's events and the purchase itself share the funnel's pages and the item's
// family and prize; the view names no item yet.
AnalyticsEvent KavrikEventTracker::ShopEvent(const char* counter, const char* kingdom,
                                             const payments::PurchasableItem* item) const {
  auto event = NewEvent(counter);
  event.Kingdom = kingdom;
  event.Phylum = Name(initialPurchaseDirectoryPage_);
  event.Class = Name(initialPlacementDetailed_);
  // Without an item, Family and Value keep their defaults, so the view event does not look like
  // one for an item with prize -1.
  if (item) {
    event.Family = ShopFamily(*item);
    event.Value = GetPurchasableItemPrize(*item);
  }
  event.Genus = UserGenus();
  return event;
}

// Starts a new purchase funnel. The ID and both pages must be stored before ShopEvent is called,
// as it reads the pages from the members. Click, complete and transaction events reuse them until
// the next view replaces them.
void KavrikEventTracker::TriggerPurchaseViewEvent(DirectoryPage directoryPage,
                                                  DirectoryPage placementDetailed) {
  purchaseFunnelId_ = NewGuid();
  initialPurchaseDirectoryPage_ = directoryPage;
  initialPlacementDetailed_ = placementDetailed;
  auto event = ShopEvent("purchase_funnel", "view", nullptr);
  event.Attribute = purchaseFunnelId_;
  Track(event);
}

void KavrikEventTracker::TriggerPurchaseClickEvent(const payments::PurchasableItem& purchasableItem) {
  auto event = ShopEvent("purchase_funnel", "click", &purchasableItem);
  event.Attribute = purchaseFunnelId_;
  Track(event);
}

// Uses the ID and pages of the latest view. They are not cleared afterwards, so a second purchase
// without a new view is reported under the same funnel.
void KavrikEventTracker::TriggerPurchaseCompleteEvent(const payments::PurchasableItem& purchasableItem) {
  auto event = ShopEvent("purchase_funnel", "complete", &purchasableItem);
  event.Attribute = purchaseFunnelId_;
  Track(event);
}

// Goes out under its own counter, "purchase", and carries transaction ID, currency and price in
// Attribute, for example "T1:USD:4.99". It therefore has no funnel ID and shares the pages and the
// item's family with the funnel steps instead.
void KavrikEventTracker::TriggerTransactionSuccessfulEvent(const payments::PurchasableItem& purchasableItem,
                                                           const payments::PurchaseCompleteEventArgs& args) {
  auto event = ShopEvent("purchase", "shop", &purchasableItem);
  // fmt writes the shortest invariant form of the price: 4.99, 10, 0.5.
  event.Attribute = fmt::format("{}:{}:{}", args.TransactionId(), purchasableItem.Currency.value_or(""),
                                purchasableItem.PriceAmount);
  Track(event);
}

// Stands apart from the purchase funnel: pages come from the arguments, and the stored funnel ID
// and pages are neither read nor changed. Without an item the family is "null".
void KavrikEventTracker::TriggerPurchaseRetargetingEvent(PurchaseRetargetActionType actionType,
                                                         DirectoryPage directoryPage,
                                                         DirectoryPage placementDetail,
                                                         const payments::PurchasableItem* purchasableItem) {
  auto event = NewEvent("purchase_retargeting");
  event.Kingdom = Name(actionType);
  event.Phylum = Name(directoryPage);
  event.Class = Name(placementDetail);
  event.Family = purchasableItem ? ShopFamily(*purchasableItem) : std::string("null");
  event.Genus = UserGenus();
  Track(event);
}

// ---- consent pop-ups ----

// The system's own consent pop-ups report alike: which one, and the player's answer.
void KavrikEventTracker::TrackNativeConsent(const char* counter, const char* family,
                                            ConsentStatus consentStatus) {
  auto event = NewEvent(counter);
  event.Kingdom = "native_popup";
  event.Phylum = Name(consentStatus);
  event.Family = family;
  event.Attribute = SessionId();
  Track(event);
}

void KavrikEventTracker::TriggerIDFAConsentEvent(ConsentStatus consentStatus) {
  TrackNativeConsent("idfa_popup", "native_idfa_popup", consentStatus);
}

void KavrikEventTracker::TriggerNotificationConsentEvent(ConsentStatus consentStatus) {
  TrackNativeConsent("notification_popup", "native_notification_popup", consentStatus);
}

// ---- daily bonus ----

tracking::UserData& KavrikEventTracker::UserDataManipulation(tracking::UserData& userData,
                                                             const game::model::Rewards& rewards) {
  using game::model::Currency;
  const auto chips = rewards.Get(Currency::Chip);
  const auto tickets = rewards.Get(Currency::Ticket);
  // The currency of what Get returns is compared again before adding, so an entry of another
  // currency contributes 0 instead of being counted as chips.
  userData.ChipsForTotal += chips.Currency == Currency::Chip ? chips.Amount : 0;
  userData.Ticket += tickets.Currency == Currency::Ticket ? tickets.Amount : 0;
  return userData;
}

// Shared by the plain view and the ad offer view. Both report the bonus's normal rewards in
// Family, not the ones for watching an ad.
void KavrikEventTracker::TrackDailyBonus(const char* kingdom, const game::model::DailyBonusDatabase& database,
                                         DirectoryPage directoryPage) {
  const auto bonus = database.GetCurrentBonus();
  // With no current bonus there is no day or reward to report, so no event is sent.
  if (!bonus) return;
  auto event = NewEvent("daily_bonus");
  event.Kingdom = kingdom;
  event.Phylum = Name(directoryPage);
  event.Family = bonus->Rewards().ToString();
  event.Genus = UserGenus();
  event.Value = bonus->Day();
  event.Attribute = SessionId();
  Track(event);
}

void KavrikEventTracker::TriggerDailyBonusViewEvent(const game::model::DailyBonusDatabase& dailyBonusDatabase,
                                                    DirectoryPage directoryPage) {
  TrackDailyBonus("view", dailyBonusDatabase, directoryPage);
}

void KavrikEventTracker::TriggerDailyBonusAdsOfferViewEvent(
    const game::model::DailyBonusDatabase& dailyBonusDatabase, DirectoryPage directoryPage) {
  TrackDailyBonus("ad_offer_seen", dailyBonusDatabase, directoryPage);
}

// Reports a claimed bonus together with the balance it leads to. The caller passes user data from
// before the claim, and the reward is added to it here: 1000 chips and a reward of 200 give a
// Genus formatted with 1200. Passing data that already includes the reward would count it twice.
void KavrikEventTracker::TriggerDailyBonusCollectEvent(
    const game::model::DailyBonusDatabase& dailyBonusDatabase,
    tracking::UserData& userDataShallowCopyForBeforeClaimed, ClaimType claimType,
    DirectoryPage directoryPage) {
  const auto bonus = dailyBonusDatabase.GetCurrentBonus();
  if (!bonus) return;
  // One flag picks both the rewards and the Kingdom, which keeps them in step: an ad-backed claim
  // uses RewardsForAds and "ad_offer_collect", while other claim types use the normal rewards and
  // "collect".
  const bool watched = claimType == ClaimType::WithAdsClickWatch;
  const auto& rewards = watched ? bonus->RewardsForAds() : bonus->Rewards();
  auto event = NewEvent("daily_bonus");
  event.Kingdom = watched ? "ad_offer_collect" : "collect";
  event.Phylum = Name(directoryPage);
  event.Family = rewards.ToString();
  // Formats the changed copy instead of calling UserGenus, which would read the user data service
  // and might not show the balance from before the claim plus this reward.
  event.Genus = UserDataManipulation(userDataShallowCopyForBeforeClaimed, rewards).GetFormattedGenus();
  event.Value = bonus->Day();
  event.Attribute = SessionId();
  Track(event);
}

// ---- free spin ----

void KavrikEventTracker::TriggerFreeSpinViewEvent(DirectoryPage directoryPage, SpinInitType spinInitType) {
  freeSpinDirectoryPage_ = fmt::format("{}:{}", Name(directoryPage), Name(spinInitType));
  auto event = NewEvent("free_spin");
  event.Kingdom = "view";
  event.Phylum = freeSpinDirectoryPage_;
  event.Genus = UserGenus();
  event.Attribute = SessionId();
  Track(event);
}

// Phylum repeats the text of the latest view, or "null" if there has been none. A prize is
// optional: without one, Family stays at its default; with one of 500 chips it reads "Chips:500",
// and other prize types show "Unknown" with their amount.
void KavrikEventTracker::TriggerFreeSpinActionEvent(ActionType actionType,
                                                    const net::rest::Prize* freeSpinPrize) {
  auto event = NewEvent("free_spin");
  event.Kingdom = "action:" + Name(actionType);
  event.Phylum = freeSpinDirectoryPage_.value_or("null");
  if (freeSpinPrize != nullptr) {
    const bool chips = freeSpinPrize->Type() == net::rest::PrizeType::Chips;
    event.Family = fmt::format("{}:{}", chips ? "Chips" : "Unknown", freeSpinPrize->Amount());
  }
  event.Genus = UserGenus();
  event.Attribute = SessionId();
  Track(event);
}

// ---- feedback, levels, views ----

void KavrikEventTracker::TriggerFeedbackEvent(DirectoryPage directoryPage, bool isAnonymous) {
  auto event = NewEvent("feedback");
  event.Kingdom = Name(directoryPage);
  event.Class = isAnonymous ? std::string("Anonymous")
                            : std::to_string(userDataService_ ? userDataService_->UserData().UserId : 0);
  event.Genus = isAnonymous ? std::string("Anonymous") : UserGenus();
  event.Attribute = SessionId();
  Track(event);
}

void KavrikEventTracker::TriggerLevelUpViewEvent(std::int32_t levelReach, std::int32_t experience) {
  auto event = NewEvent("level_up");
  event.Kingdom = "view";
  event.Class = fmt::format("{}:{}", levelReach, experience);
  event.Genus = UserGenus();
  event.Attribute = SessionId();
  Track(event);
}

// Missing rewards still send the click, with "null" for both level and reward. Otherwise 500 chips
// and 2 tickets read "Chips:500/Tickets:2".
void KavrikEventTracker::TriggerLevelRewardClaimEvent(DirectoryPage placement,
                                                      const net::protocol::RewardPrint* rewards) {
  auto event = NewEvent("level_reward_claim");
  event.Kingdom = "click";
  event.Phylum = Name(placement);
  event.Class = rewards ? std::to_string(rewards->Level) : std::string("null");
  event.Family =
      rewards ? fmt::format("Chips:{}/Tickets:{}", rewards->Chips, rewards->Tickets) : std::string("null");
  event.Genus = UserGenus();
  event.Attribute = SessionId();
  Track(event);
}

// Turns the placement into its name and forwards, so pages known by an enum and those known by
// free text give the same event.
void KavrikEventTracker::TriggerViewEvent(DirectoryPage placement, DirectoryPage directoryPage,
                                          bool userTrigger) {
  TriggerViewEvent(Name(placement), directoryPage, userTrigger);
}

void KavrikEventTracker::TriggerViewEvent(const std::string& placement, DirectoryPage directoryPage,
                                          bool userTrigger) {
  auto event = NewEvent("view");
  event.Kingdom = placement;
  event.Phylum = Name(directoryPage);
  event.Class = userTrigger ? "user_trigger" : "auto_trigger";
  event.Genus = UserGenus();
  event.Attribute = SessionId();
  Track(event);
}

// ---- ads ----

void KavrikEventTracker::TriggerAdsPlacementPerformanceEvent(AdsType adsType, DirectoryPage placement,
                                                             AdsActionType actionType) {
  try {
    if (actionType == AdsActionType::See) adsPerformanceEventPlacementIdDictionary_[placement] = NewGuid();
    const auto found = adsPerformanceEventPlacementIdDictionary_.find(placement);
    if (found == adsPerformanceEventPlacementIdDictionary_.end()) {
      // Reached when an action arrives for a placement that has not been seen yet. The throw goes
      // straight to the handler below, which logs the key; no event is sent.
      throw std::out_of_range(
          fmt::format("The given key '{}' was not present in the dictionary.", ToString(placement)));
    }
    auto event = NewEvent("ad_placement_performance");
    event.Kingdom = Name(adsType);
    event.Phylum = Name(placement);
    event.Family = Name(actionType);
    event.Genus = UserGenus();
    event.Attribute = found->second;
    Track(event);
  } catch (const std::exception& error) {
    core::Log<KavrikEventTracker>::Error(
        "[KavrikEventTracker]::TriggerAdsPlacementPerformanceEvent: Error = {0}", std::string(error.what()));
  }
}

// One event shape for several ad steps, with requestId in Attribute to join them. Absent network,
// unit or detail texts are written as "null".
void KavrikEventTracker::TriggerAdsMonetizationEvent(AdsMonetizationActionType action, AdsType adsType,
                                                     const std::string& requestId,
                                                     DirectoryPage placementName,
                                                     const std::optional<std::string>& adNetwork,
                                                     const std::optional<std::string>& adUnitId,
                                                     double reward,
                                                     const std::optional<std::string>& adWatchDetailsGenus,
                                                     const std::optional<std::string>& adWatchDetailsFamily) {
  // For ad_watch_details the caller's two detail texts take over Family and Genus; other actions
  // put the ad network and the user's own text there.
  const bool details = action == AdsMonetizationActionType::ad_watch_details;
  auto event = NewEvent("ad_monetization");
  event.Kingdom = Name(action);
  event.Phylum = fmt::format("{}:{}", ToString(adsType), adUnitId.value_or("null"));
  // An unknown placement is sent as an empty text, not as the name of the Unknown enumerator.
  event.Class = placementName == DirectoryPage::Unknown ? std::string() : Name(placementName);
  event.Family = details ? adWatchDetailsFamily.value_or("null") : adNetwork.value_or("null");
  event.Genus = details ? adWatchDetailsGenus.value_or("null") : UserGenus();
  // Halves go to the even neighbour (the default rounding mode): 2.5 -> 2, 3.5 -> 4.
  event.Value = std::isfinite(reward) ? static_cast<std::int64_t>(std::nearbyint(reward)) : 0;
  event.Attribute = requestId;
  Track(event);
}

// ---- experiments ----

void KavrikEventTracker::TriggerAbEvent(const std::string& abTagName, std::int32_t variantNumber,
                                        const std::string& variantName) {
  auto event = NewEvent("ab_tag");
  event.Kingdom = abTagName;
  event.Phylum = std::to_string(variantNumber);
  event.Class = variantName;
  event.Genus = UserGenus();
  event.Value = BuildValue();
  event.Attribute = SessionId();
  Track(event);
}

// ---- reward vaults ----

void KavrikEventTracker::TriggerVaultEvent(DirectoryPage placement, VaultActionType vaultActionType,
                                           const VaultItem* vault) {
  try {
    if (vault == nullptr)
      throw std::invalid_argument("Object reference not set to an instance of an object.");
    if (vaultActionType == VaultActionType::Seen) vaultEventIdDictionary_[vault->Id] = NewGuid();
    const auto found = vaultEventIdDictionary_.find(vault->Id);
    if (found == vaultEventIdDictionary_.end()) {
      throw std::out_of_range(
          fmt::format("The given key '{}' was not present in the dictionary.", vault->Id));
    }
    // Everything but Open goes out as vault_seen. The flag also changes what the fields mean: an
    // opened vault reports its chips and duration, a seen one reports time remaining in Family and
    // 0 in Value.
    const bool open = vaultActionType == VaultActionType::Open;
    auto event = NewEvent(open ? "vault_open" : "vault_seen");
    event.Kingdom = Name(vault->VaultType);
    event.Phylum = Name(placement);
    event.Class = fmt::format("Tickets:{}", vault->CostTickets);
    event.Family =
        open ? fmt::format("Chips:{}", vault->RewardChips) : std::to_string(vault->RemainingTime / 60000);
    event.Genus = UserGenus();
    // Converts hours to minutes, so 3 hours are sent as 180. The cast comes before the
    // multiplication so that the product is computed in 64 bits.
    event.Value = open ? static_cast<std::int64_t>(vault->VaultDurationInHours) * 60 : 0;
    event.Attribute = found->second;
    Track(event);
  } catch (const std::exception& error) {
    core::Log<KavrikEventTracker>::Error("[KavrikEventTracker]::TriggerVaultEvent: Error = {0}",
                                         std::string(error.what()));
  }
}

// ---- practice room ----

std::string KavrikEventTracker::PracticeTrial() const {
  return std::to_string(practiceInfo_.FirstTimeUserTrialNo());
}
std::string KavrikEventTracker::PracticeTrialRound() const {
  return fmt::format("{}:{}", practiceInfo_.FirstTimeUserTrialNo(), practiceRoundId_);
}
std::string KavrikEventTracker::PracticeTrialRoundTurn() const {
  return fmt::format("{}:{}:{}", practiceInfo_.FirstTimeUserTrialNo(), practiceRoundId_, practiceTurnNo_);
}

// Decides whether practice events are sent at all. For a player who is not a first-time user the
// flag is cleared, which silences the other practice triggers, and no start event goes out. The
// info is stored first because PracticeTrial reads the trial number from the member.
void KavrikEventTracker::TriggerPracticeStart(const net::protocol::PracticeInfo& practiceInfo,
                                              DirectoryPage directoryPage) {
  practiceInfo_ = practiceInfo;
  if (!practiceInfo_.IsFirstTimeUser()) {
    startedPracticeGame_ = false;
    return;
  }
  startedPracticeGame_ = true;
  auto event = NewEvent(CounterNamePracticeRoom);
  event.Kingdom = "start";
  event.Phylum = Name(directoryPage);
  event.Family = PracticeTrial();
  event.Genus = UserGenus();
  event.Attribute = TableAttribute();
  Track(event);
}

// Called from TriggerGameStartEvent, so the practice event repeats the figures of the table
// funnel. It also sets the round and restarts the turn count at 1, before turn and card events use
// them.
void KavrikEventTracker::TriggerPracticeGameStartEvent(const std::string& family,
                                                       std::int64_t changeChipAmount,
                                                       const std::string& clazz) {
  if (!startedPracticeGame_) return;
  practiceRoundId_ = RoundNumber();
  practiceTurnNo_ = 1;
  auto event = NewEvent(CounterNamePracticeRoom);
  event.Kingdom = "game_start";
  event.Phylum = GamePhylum();
  event.Class = clazz;
  event.Family = family;
  event.Genus = UserGenus();
  event.Value = changeChipAmount;
  event.Attribute = TableAttribute();
  Track(event);
}

// Sends the round's end and, after the last round, the end of the whole practice.
void KavrikEventTracker::TriggerPracticeGameEndEvent(std::int64_t changeChipAmount,
                                                     const std::string& clazz) {
  if (!startedPracticeGame_) return;
  auto event = NewEvent(CounterNamePracticeRoom);
  event.Kingdom = "game_end";
  event.Phylum = GamePhylum();
  event.Class = clazz;
  event.Family = PlayerFamily();
  event.Genus = UserGenus();
  event.Value = changeChipAmount;
  event.Attribute = TableAttribute();
  Track(event);
  // Compares the round stored at game start, not the table's current one. With 3 rounds in total,
  // the ends of rounds 1 and 2 send game_end alone, and the end of round 3 also sends "completed".
  if (practiceRoundId_ == practiceInfo_.FirstTimeUserTotalRoundCount()) TriggerPracticeEnd("completed");
}

// Called when the last round ends and when the player leaves the table; phylum says which.
void KavrikEventTracker::TriggerPracticeEnd(const std::string& phylum) {
  if (!startedPracticeGame_) return;
  auto event = NewEvent(CounterNamePracticeRoom);
  event.Kingdom = "end";
  event.Phylum = phylum;
  event.Family = PracticeTrialRound();
  event.Genus = UserGenus();
  event.Attribute = TableAttribute();
  Track(event);
  // Cleared after sending, so leaving the table once practice is completed does not send a second
  // end event.
  startedPracticeGame_ = false;
}

void KavrikEventTracker::TriggerPracticeTurnResultEvent(bool isMyTrick) {
  if (!startedPracticeGame_) return;
  auto event = NewEvent(CounterNamePracticeRoom);
  event.Kingdom = "turn_result";
  event.Phylum = isMyTrick ? "1" : "0";
  event.Family = PracticeTrialRoundTurn();
  event.Genus = UserGenus();
  event.Attribute = TableAttribute();
  Track(event);
  // Counted up after the event, so a card throw and the turn result that follows it carry the same
  // turn number. The first turn result of a round reports 1, and the next card throw reports 2.
  ++practiceTurnNo_;
}

// A null card is passed on as nullopt, so the event is still sent and GetEventModel decides the
// text.
void KavrikEventTracker::TriggerPracticeCardThrowEvent(const game::model::Card* card, bool isUserTrigger,
                                                       std::int64_t totalActionSeconds) {
  if (!startedPracticeGame_) return;
  auto event = NewEvent(CounterNamePracticeRoom);
  event.Kingdom = "card_throw";
  event.Phylum = isUserTrigger ? "user_triggered" : "auto";
  event.Class = app::CardExtensions::GetEventModel(card ? std::optional<int>(card->Id()) : std::nullopt);
  event.Family = PracticeTrialRoundTurn();
  event.Genus = UserGenus();
  event.Value = totalActionSeconds;
  event.Attribute = TableAttribute();
  Track(event);
}

// The decision itself is the Kingdom. Family stops at the round, without a turn number, unlike
// card throws and turn results.
void KavrikEventTracker::TriggerPracticeDecisionEvent(DecisionType decisionType, bool isUserTrigger,
                                                      std::int64_t totalActionSeconds,
                                                      const std::vector<game::model::Card>* discardedCards) {
  if (!startedPracticeGame_) return;
  auto event = NewEvent(CounterNamePracticeRoom);
  event.Kingdom = Name(decisionType);
  event.Phylum = isUserTrigger ? "user_triggered" : "auto";
  // A null list means the decision had no discards and leaves Class at its default. An empty list
  // is different: it is still handed to GetEventModel.
  if (discardedCards != nullptr) {
    std::vector<int> ids;
    ids.reserve(discardedCards->size());
    for (const auto& card : *discardedCards) ids.push_back(card.Id());
    event.Class = app::CardExtensions::GetEventModel(&ids);
  }
  event.Family = PracticeTrialRound();
  event.Genus = UserGenus();
  event.Value = totalActionSeconds;
  event.Attribute = TableAttribute();
  Track(event);
}

// Called by TriggerJackpotWinnerEvent with texts it has already built, so the genus holds the
// balance that was worked out there for a FiveTrick win.
void KavrikEventTracker::TriggerPracticeJackpotEvent(JackpotWinType jackpotWinType, const std::string& clazz,
                                                     const std::string& genus,
                                                     std::int64_t jackpotAmountForWin) {
  if (!startedPracticeGame_) return;
  auto event = NewEvent(CounterNamePracticeRoom);
  event.Kingdom = "jackpot";
  event.Phylum = Name(jackpotWinType);
  event.Class = clazz;
  event.Genus = genus;
  event.Value = jackpotAmountForWin;
  event.Attribute = TableAttribute();
  Track(event);
}

// ---- gifts ----

void KavrikEventTracker::TriggerSendGiftEvent(const std::string& receiverVid, const std::string& giftName,
                                              const std::string& giftCategory, const std::string& giftPrice,
                                              std::int32_t rule) {
  auto event = NewEvent("gift");
  event.Kingdom = "use";
  event.Phylum = giftCategory + ":" + giftName;
  event.Class = receiverVid;
  event.Family = "Chips:" + giftPrice;
  event.Genus = UserGenus();
  event.Value = rule;
  event.Attribute = TableAttribute();
  Track(event);
}

// ---- welcome challenge ----

void KavrikEventTracker::TriggerWelcomeChallengeStartEvent(const game::model::Reward& reward,
                                                           double remainingTimeInMinutes) {
  auto event = NewEvent("welcome_event");
  event.Kingdom = "started";
  event.Phylum = reward.ToString();
  event.Genus = UserGenus();
  event.Value = RemainingMinutes(remainingTimeInMinutes);
  event.Attribute = SessionId();
  Track(event);
}

// Tells where the player came from and how the screen was answered. Unlike the start and end
// events it carries no reward.
void KavrikEventTracker::TriggerWelcomeChallengeProgressScreenEvent(DirectoryPage from,
                                                                    WelcomeEventActionType response,
                                                                    double remainingTimeInMinutes) {
  auto event = NewEvent("welcome_event");
  event.Kingdom = "progress_screen";
  event.Phylum = Name(from);
  event.Class = Name(response);
  event.Genus = UserGenus();
  event.Value = RemainingMinutes(remainingTimeInMinutes);
  event.Attribute = SessionId();
  Track(event);
}

void KavrikEventTracker::TriggerWelcomeChallengeProgressEvent(std::int32_t remainingGameCount,
                                                              double remainingTimeInMinutes) {
  auto event = NewEvent("welcome_event");
  event.Kingdom = "progress";
  event.Phylum = std::to_string(remainingGameCount);
  event.Genus = UserGenus();
  event.Value = RemainingMinutes(remainingTimeInMinutes);
  event.Attribute = SessionId();
  Track(event);
}

void KavrikEventTracker::TriggerWelcomeChallengeEndEvent(WelcomeEventEndType welcomeEventEndType,
                                                         const game::model::Reward& reward,
                                                         double remainingTimeInMinutes) {
  auto event = NewEvent("welcome_event");
  event.Kingdom = "end";
  event.Phylum = Name(welcomeEventEndType);
  event.Class = reward.ToString();
  event.Genus = UserGenus();
  event.Value = RemainingMinutes(remainingTimeInMinutes);
  event.Attribute = SessionId();
  Track(event);
}

// ---- mini game ----

void KavrikEventTracker::TriggerHighLowSeenEvent(bool isUserTrigger, DirectoryPage directoryPage) {
  highLowGameCount_ = 0;
  highLowFunnelId_ = NewGuid();
  const auto stats = gameDataService_ ? gameDataService_->CurrentTableStats() : nullptr;
  auto event = NewEvent(highLowCounterName_.c_str());
  event.Kingdom = "seen";
  event.Phylum = isUserTrigger ? highLowPhylumUserTriggered_ : highLowPhylumAuto_;
  event.Class = Name(directoryPage);
  // Table and round IDs joined by a colon. Either may be absent, and without table stats the text
  // is just ":".
  event.Family = fmt::format("{}:{}", stats ? stats->TableId().value_or("") : "",
                             stats ? stats->RoundId().value_or("") : "");
  event.Genus = UserGenus();
  event.Value = RoundNumber();
  event.Attribute = highLowFunnelId_;
  Track(event);
}

// Reports one bet. The third part of Class is 1 when the step differs from the last one chosen,
// and 0 otherwise.
void KavrikEventTracker::TriggerHighLowGameStartEvent(bool high, const HighLowBetReward& highLowBetReward,
                                                      const HighLowBetReward* lastSelectedHighLowBetReward) {
  const std::int32_t step = highLowBetReward.Id;
  // With no earlier choice the last step counts as 0, so a first choice of step 2 with a bet of
  // 100 and a reward of 200 gives "100:200:1:2". Choosing step 2 again gives "100:200:0:2".
  const std::int32_t lastStep = lastSelectedHighLowBetReward ? lastSelectedHighLowBetReward->Id : 0;
  auto event = NewEvent(highLowCounterName_.c_str());
  event.Kingdom = "game_start";
  event.Class = fmt::format("{}:{}:{}:{}", highLowBetReward.Bet, highLowBetReward.Reward,
                            step != lastStep ? 1 : 0, step);
  event.Family = high ? "high" : "low";
  event.Genus = UserGenus();
  event.Value = RoundNumber();
  event.Attribute = highLowFunnelId_;
  Track(event);
}

void KavrikEventTracker::TriggerHighLowGameEndEvent(bool win) {
  // Counts finished games, won or lost, since the funnel opened. The closed event reports the
  // total, so a game closed before its end is not included.
  ++highLowGameCount_;
  auto event = NewEvent(highLowCounterName_.c_str());
  event.Kingdom = "game_end";
  event.Class = win ? "win" : "lose";
  event.Genus = UserGenus();
  event.Value = RoundNumber();
  event.Attribute = highLowFunnelId_;
  Track(event);
}

void KavrikEventTracker::TriggerHighLowGameClosedEvent(bool isUserTrigger) {
  auto event = NewEvent(highLowCounterName_.c_str());
  event.Kingdom = "closed";
  event.Phylum = isUserTrigger ? highLowPhylumUserTriggered_ : highLowPhylumAuto_;
  event.Class = std::to_string(highLowGameCount_);
  event.Genus = UserGenus();
  event.Value = RoundNumber();
  event.Attribute = highLowFunnelId_;
  Track(event);
}

// ---- invitations ----

void KavrikEventTracker::TriggerInviteFriendClickLobbyCardEvent() {
  auto event = NewEvent("invite_friend");
  event.Kingdom = "click";
  event.Genus = UserGenus();
  event.Attribute = SessionId();
  Track(event);
}

void KavrikEventTracker::TriggerInviteFriendPopupEvent(InviteFriendActionType actionType,
                                                       const app::controllers::InvitationPopupInfo* info) {
  auto event = NewEvent("invite_friend");
  event.Kingdom = "popup_open";
  event.Phylum = Name(actionType);
  // Without info the event still goes out, with no Class and with Value at its default.
  if (info != nullptr) {
    event.Class = std::to_string(info->current_invited_count);
    // The reward steps are the web model's; the pop-up's info carries the same three fields.
    net::rest::InvitationPopupInfo web;
    web.show_invite_popup = info->show_invite_popup;
    web.current_invited_count = info->current_invited_count;
    if (info->invitation_config) {
      // The list is created just when the source has one, so a missing configuration stays
      // distinct from an empty one. It must exist before the loop appends to it.
      web.invitation_config.emplace();
      for (const auto& config : *info->invitation_config) {
        web.invitation_config->push_back({config.invitationCount, config.invitationReward});
      }
    }
    // The reward is worked out by the web model's own method from the copied fields, so the reward
    // rule does not have to be repeated here. The web object is local and serves this call alone.
    event.Value = web.CurrentReward();
  } else {
    event.Class = std::nullopt;
  }
  event.Genus = UserGenus();
  event.Attribute = SessionId();
  Track(event);
}

// ---- terms of service ----

void KavrikEventTracker::TriggerTermsOfServiceShowEvent() {
  if (trackService_) trackService_->LogTosShow();
}

void KavrikEventTracker::TriggerTermsOfServiceAcceptEvent() {
  if (trackService_) trackService_->LogTosAccept();
}

}  // namespace kavrik::services::tracking
