/*
 * Schedules local reminders through a base class that holds the whole routine, while the derived
 * centres supply only a rule, their ids and their text terms. A public scheduling method passes
 * its countdown to the base, which clears the centre's ids, turns the countdown into seconds
 * through SecondsUntilFire and hands the translated texts and payload to the service. The service,
 * translator and clock come from process-wide slots that fall back to the app's own when empty.
 * Construction subscribes a centre to the service's pause and quit events, and destruction
 * unsubscribes it.
 */
#include "services/notifications/local_notification_centers.h"

#include <chrono>
#include <utility>

#include "app/localization/localization.h"
#include "app/startup/package_provider.h"
#include "core/json/json.h"
#include "core/util/time_util.h"

namespace kavrik::services::notifications {

namespace {

using deeplink::DeepLinkNavigation;
using Unit = LocalNotificationCenter::CountdownUnit;
using ILocalService = app::notifications::ILocalNotificationService;

// The slots are function-local statics, created on first use, so they can be set or read during
// static initialization of other code without depending on its order. An empty function in a slot
// means the default applies.
LocalNotificationCenter::ServiceSource& ServiceSourceSlot() {
  static LocalNotificationCenter::ServiceSource source;
  return source;
}

std::function<std::string(const std::string&)>& LocalizerSlot() {
  static std::function<std::string(const std::string&)> localizer;
  return localizer;
}

std::function<core::LocalDateTime()>& ClockSlot() {
  static std::function<core::LocalDateTime()> clock;
  return clock;
}

// The default takes the current time from TimeUtil and converts it to local time, because the
// early-morning rule depends on the hour the player sees, not on UTC.
core::LocalDateTime LocalNow() {
  return ClockSlot() ? ClockSlot()() : core::ToLocalTime(core::TimeUtil::CurrentDateTime());
}

std::string Localized(const std::string& term) {
  return LocalizerSlot() ? LocalizerSlot()(term) : app::localization::Localization::Localized(term);
}

core::TimeSpan CountdownSpan(std::int32_t countdown, Unit unit) {
  switch (unit) {
    case Unit::Minutes: return std::chrono::minutes(countdown);
    case Unit::Hours: return std::chrono::hours(countdown);
    // Leaves the switch for the return below it, which also gives every path a value: 90 becomes
    // 90 seconds here, but 90 minutes or 90 hours in the cases above.
    case Unit::Seconds: break;
  }
  return std::chrono::seconds(countdown);
}

// The hour at which the early-morning window (00:00 to 07:59) ends.
constexpr int kEarlyMorningLastHour = 7;

}  // namespace

void LocalNotificationCenter::SetServiceSource(ServiceSource source) {
  ServiceSourceSlot() = std::move(source);
}
void LocalNotificationCenter::SetLocalizer(std::function<std::string(const std::string&)> localizer) {
  LocalizerSlot() = std::move(localizer);
}
void LocalNotificationCenter::SetLocalClock(std::function<core::LocalDateTime()> clock) {
  ClockSlot() = std::move(clock);
}

std::shared_ptr<ILocalService> LocalNotificationCenter::LocalNotificationService() {
  // A source that is set decides alone: if it returns null there is no fallback to the provider,
  // and callers treat the service as absent.
  if (ServiceSourceSlot()) return ServiceSourceSlot()();
  const auto provider = app::PackageProvider::Instance();
  return provider ? provider->LocalNotificationService() : nullptr;
}

// Registration runs while only the base part exists. A pause or quit event arriving during it
// would reach the empty handlers of this class, not an override in a derived centre. The same
// holds in the destructor, where the derived part is already gone.
LocalNotificationCenter::LocalNotificationCenter(Rule rule) : rule_(rule) {
  RegisterPushNotificationService();
}

LocalNotificationCenter::~LocalNotificationCenter() { UnRegisterPushNotificationService(); }

void LocalNotificationCenter::RegisterPushNotificationService() {
  const auto service = LocalNotificationService();
  if (!service) return;
  // Drops any earlier registration first, so calling this twice does not leave two subscriptions
  // of which only the newer tokens are known. With no service the method has already returned, and
  // an existing registration stays as it was.
  UnRegisterPushNotificationService();
  registeredWith_ = service;
  // The handlers capture a raw this. That holds because centres cannot be copied or moved and the
  // destructor unsubscribes them.
  pauseToken_ =
      service->OnApplicationPauseHandler().Subscribe([this](bool paused) { OnApplicationPause(paused); });
  quitToken_ = service->OnApplicationQuitHandler().Subscribe([this] { OnApplicationQuit(); });
  // The engine has no focus query; a centre is made while the game is in front.
  service->OnApplicationPause(false);
}

void LocalNotificationCenter::UnRegisterPushNotificationService() {
  // Uses the service that issued the tokens, not the current one from LocalNotificationService,
  // which may have been replaced since. The weak reference does not keep that service alive; once
  // it has expired there is nothing left to unsubscribe from.
  const auto service = registeredWith_.lock();
  registeredWith_.reset();
  if (!service) return;
  // Sent before the unsubscribing, so this centre's own handlers are still attached when the
  // service receives it.
  service->OnApplicationPause(false);
  service->OnApplicationPauseHandler().Unsubscribe(pauseToken_);
  service->OnApplicationQuitHandler().Unsubscribe(quitToken_);
  pauseToken_ = {};
  quitToken_ = {};
}

// Depends on Identifiers(), which is pure virtual in this class, so it must not be called from the
// base constructor or destructor.
void LocalNotificationCenter::ClearNotifications() {
  const auto service = LocalNotificationService();
  if (!service) return;
  for (const std::int32_t id : Identifiers()) {
    service->CancelScheduledNotification(id);
    service->ClearDeliveredNotification(id);
  }
}

// Works in wall-clock time and returns the distance to the adjusted fire time. With unit Hours and
// early hour 11, a countdown of 9 at 22:30 lands on 07:30 the next day, moves to 11:00 and gives
// 45000 seconds. A countdown of 10 lands on 08:30, stays there and gives 36000.
std::int64_t LocalNotificationCenter::SecondsUntilFire(const core::LocalDateTime& now, std::int32_t countdown,
                                                       const Rule& rule) {
  using namespace std::chrono;
  // Adding the offset makes the day and hour arithmetic below follow the local calendar. The same
  // shifted value is subtracted at the end, so the offset cancels out and real elapsed seconds
  // remain.
  const core::DateTime wallNow = now.instant + now.offset;
  core::DateTime fire = wallNow + CountdownSpan(countdown, rule.unit);
  const auto day = floor<days>(fire);
  // The hour is rounded down, so 07:59:59 still moves and 08:00:00 does not. The early hour of a
  // rule has to be 8 or later for the move to go forward; the centres below use 10, 11 and 14.
  if (floor<hours>(fire - day).count() <= kEarlyMorningLastHour) fire = day + hours(rule.earlyMorningHour);
  return duration_cast<seconds>(fire - wallNow).count();
}

std::string LocalNotificationCenter::NavigationPayload(DeepLinkNavigation target) {
  core::JsonObject payload;
  payload.Set(std::string(deeplink::DeepLinkKey::LinkType),
              std::string(ToString(deeplink::DeepLinkType::Navigation)));
  payload.Set(std::string(deeplink::DeepLinkKey::NavigateTo), std::string(ToString(target)));
  return core::Json::Serialize(core::JsonValue(std::move(payload)));
}

void LocalNotificationCenter::ScheduleNotificationIfNeeded(std::int32_t countdown, std::int32_t id,
                                                           const std::string& titleTerm,
                                                           const std::string& bodyTerm) {
  // Comes before the early returns, so a countdown that has run out still removes the centre's old
  // reminders even though no new one follows.
  ClearNotifications();
  const std::int64_t seconds = SecondsUntilFire(LocalNow(), countdown, rule_);
  if (seconds < 1) return;
  const auto service = LocalNotificationService();
  if (!service) return;
  const std::string payload = rule_.navigateTo ? NavigationPayload(*rule_.navigateTo) : std::string();
  // The service takes 32-bit seconds, and a countdown in hours can exceed that: 600000 hours are
  // 2160000000 seconds, above the limit of 2147483647, and are cut to it. The check for less than
  // one second has already excluded the negative side.
  const auto clamped = static_cast<std::int32_t>(std::min<std::int64_t>(seconds, INT32_MAX));
  service->ScheduleNotification(id, Localized(titleTerm), std::string(), Localized(bodyTerm), clamped,
                                payload, nullptr);
}

// An absent target makes the base pass an empty payload string.
DailyBonusNotificationCenter::DailyBonusNotificationCenter()
    : LocalNotificationCenter({Unit::Seconds, 14, std::nullopt}) {}

void DailyBonusNotificationCenter::ScheduleNotificationIfNeeded(std::int32_t countdownSeconds) {
  // The base name is needed here: this class declares a method of the same name with one
  // parameter, which hides the four-parameter one from an unqualified call.
  LocalNotificationCenter::ScheduleNotificationIfNeeded(
      countdownSeconds, LocalNotificationIdentifier::DailyBonus, "notification_local_title_daily_bonus",
      "notification_local_body_daily_bonus");
}

FreeSpinNotificationCenter::FreeSpinNotificationCenter()
    : LocalNotificationCenter({Unit::Seconds, 10, DeepLinkNavigation::FreeSpin}) {}

void FreeSpinNotificationCenter::ScheduleNotificationIfNeeded(std::int32_t countdownSeconds) {
  LocalNotificationCenter::ScheduleNotificationIfNeeded(
      countdownSeconds, LocalNotificationIdentifier::FreeSpin, "notification_local_title_free_spin",
      "notification_local_body_free_spin");
}

WatchToEarnNotificationIdentifier::WatchToEarnNotificationIdentifier()
    : LocalNotificationCenter({Unit::Seconds, 11, DeepLinkNavigation::StoreFree}) {}

// All three ids are cleared whenever one of them is scheduled, so scheduling the booster reminder
// also cancels a pending chips or tickets reminder. A new reminder kind in this class must be
// added here, or it will not be cleared.
std::vector<std::int32_t> WatchToEarnNotificationIdentifier::Identifiers() const {
  return {LocalNotificationIdentifier::W2EFreeChips, LocalNotificationIdentifier::W2EXpBooster,
          LocalNotificationIdentifier::W2EXpFreeTicket};
}

void WatchToEarnNotificationIdentifier::ScheduleNotificationIfNeededForChips(std::int32_t countdownSeconds) {
  ScheduleNotificationIfNeeded(countdownSeconds, LocalNotificationIdentifier::W2EFreeChips,
                               "notification_local_title_w2e_free_chips",
                               "notification_local_body_w2e_free_chips");
}

void WatchToEarnNotificationIdentifier::ScheduleNotificationIfNeededForBooster(
    std::int32_t countdownSeconds) {
  ScheduleNotificationIfNeeded(countdownSeconds, LocalNotificationIdentifier::W2EXpBooster,
                               "notification_local_title_w2e_xp_booster",
                               "notification_local_body_w2e_xp_booster");
}

void WatchToEarnNotificationIdentifier::ScheduleNotificationIfNeededForTickets(
    std::int32_t countdownSeconds) {
  ScheduleNotificationIfNeeded(countdownSeconds, LocalNotificationIdentifier::W2EXpFreeTicket,
                               "notification_local_title_w2e_free_ticket",
                               "notification_local_body_w2e_free_ticket");
}

// The unit set here gives the countdowns of the three methods below their meaning: at 20:00 a
// value of 12 fires at 08:00, while 11 lands on 07:00 and is moved to 11:00.
RewardCenterNotificationIdentifier::RewardCenterNotificationIdentifier()
    : LocalNotificationCenter({Unit::Hours, 11, DeepLinkNavigation::RewardCenter}) {}

// Bronze, silver and gold share one centre, so the one scheduled last replaces the others.
std::vector<std::int32_t> RewardCenterNotificationIdentifier::Identifiers() const {
  return {LocalNotificationIdentifier::RewardCenterBronze, LocalNotificationIdentifier::RewardCenterSilver,
          LocalNotificationIdentifier::RewardCenterGold};
}

void RewardCenterNotificationIdentifier::ScheduleNotificationIfNeededForBronze(std::int32_t countdownHours) {
  ScheduleNotificationIfNeeded(countdownHours, LocalNotificationIdentifier::RewardCenterBronze,
                               "notification_local_title_reward_center_bronze",
                               "notification_local_body_reward_center_bronze");
}

void RewardCenterNotificationIdentifier::ScheduleNotificationIfNeededForSilver(std::int32_t countdownHours) {
  ScheduleNotificationIfNeeded(countdownHours, LocalNotificationIdentifier::RewardCenterSilver,
                               "notification_local_title_reward_center_silver",
                               "notification_local_body_reward_center_silver");
}

void RewardCenterNotificationIdentifier::ScheduleNotificationIfNeededForGold(std::int32_t countdownHours) {
  ScheduleNotificationIfNeeded(countdownHours, LocalNotificationIdentifier::RewardCenterGold,
                               "notification_local_title_reward_center_gold",
                               "notification_local_body_reward_center_gold");
}

// DeepLinkNavigation::None is a present value, unlike the std::nullopt of the daily bonus, so a
// navigation payload naming that target is still built and sent.
OnPausedNotificationIdentifier::OnPausedNotificationIdentifier()
    : LocalNotificationCenter({Unit::Seconds, 11, DeepLinkNavigation::None}) {}

void OnPausedNotificationIdentifier::ScheduleNotificationIfNeededForOnBackground(int countdownSeconds) {
  ScheduleNotificationIfNeeded(countdownSeconds, LocalNotificationIdentifier::DuringGameBackground,
                               "notification_local_title_game_during_background",
                               "notification_local_body_game_during_background");
}

// Counts in minutes: 1440 at 09:15 fires at 09:15 the next day, 86400 seconds later.
OnDayOneNotificationIdentifier::OnDayOneNotificationIdentifier()
    : LocalNotificationCenter({Unit::Minutes, 11, DeepLinkNavigation::None}) {}

void OnDayOneNotificationIdentifier::ScheduleNotificationIfNeededForOnDayOne(int countdownMinutes) {
  ScheduleNotificationIfNeeded(countdownMinutes, LocalNotificationIdentifier::DayOneWelcome,
                               "notification_local_title_DayZero_Welcome",
                               "notification_local_body_DayZero_Welcome");
}

OnWelcomeChallengeNotificationNotifier::OnWelcomeChallengeNotificationNotifier()
    : LocalNotificationCenter({Unit::Hours, 11, DeepLinkNavigation::WelcomeChallenge}) {}

void OnWelcomeChallengeNotificationNotifier::ScheduleNotificationIfNeededForOnWelcomeChallenge(
    std::int32_t countdownHours) {
  ScheduleNotificationIfNeeded(countdownHours, LocalNotificationIdentifier::DayZeroWelcomeChallenge,
                               "notification_local_tittle_DayZero_Welcome_Challenge",
                               "notification_local_body_DayZero_Welcome_Challenge");
}

// Has the same rule as the centre above but a separate id. As each centre clears only its own ids,
// scheduling one of the two leaves the other's reminder pending.
OnWelcomeChallengeAlmostOverNotificationIdentifier::OnWelcomeChallengeAlmostOverNotificationIdentifier()
    : LocalNotificationCenter({Unit::Hours, 11, DeepLinkNavigation::WelcomeChallenge}) {}

void OnWelcomeChallengeAlmostOverNotificationIdentifier::
    ScheduleNotificationIfNeededForOnWelcomeChallengeAlmostOver(std::int32_t countdownHours) {
  ScheduleNotificationIfNeeded(countdownHours, LocalNotificationIdentifier::DayZeroWelcomeChallengeAlmostOver,
                               "notification_local_tittle_DayZero_Welcome_Challenge_Almost_Over",
                               "notification_local_body_DayZero_Welcome_Challenge_Almost_Over");
}

}  // namespace kavrik::services::notifications
