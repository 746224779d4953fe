// The reminder families: one small centre per family, each with its fixed notification ids,
// texts (localization terms, translated when scheduling), deep-link payload and fire-time rule.
//
// Scheduling is the same for every centre: clear the centre's own ids (scheduled and shown), fire
// time = local now + the countdown in the centre's unit; a fire time from 00:00 to 07:59 moves to
// the same day at the centre's early-morning hour (daily bonus 14:00, free spin 10:00, the others
// 11:00); the whole seconds to it (nothing under one second is scheduled) go to the service with
// the payload {"link_type":"Navigation","navigate_to":"<target>"} (the daily bonus: none).
//
// A centre registers its pause and quit handlers with the provider's local service when it is
// made, and, unlike a registration that is never undone, drops them when it goes, so the service
// never calls a destroyed centre. Without a local service it does nothing.
//
// Main thread only. The service source, the translation and the local clock are process-wide and
// replaceable for tests (SetServiceSource, SetLocalizer, SetLocalClock; an empty function restores
// the default).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/notifications/local_notification_service.h"
#include "core/text/date_time.h"
#include "game/model/game_services.h"
#include "services/deeplink/deep_link_types.h"

namespace kavrik::services::notifications {

struct LocalNotificationIdentifier {
  static constexpr std::int32_t DailyBonus = 900001;
  static constexpr std::int32_t FreeSpin = 900002;
  static constexpr std::int32_t W2EFreeChips = 900003;
  static constexpr std::int32_t W2EXpBooster = 900004;
  static constexpr std::int32_t W2EXpFreeTicket = 900005;
  static constexpr std::int32_t RewardCenterBronze = 900006;
  static constexpr std::int32_t RewardCenterSilver = 900007;
  static constexpr std::int32_t RewardCenterGold = 900008;
  static constexpr std::int32_t DuringGameBackground = 900009;
  static constexpr std::int32_t DayOneWelcome = 900010;
  static constexpr std::int32_t DayZeroWelcomeChallenge = 900011;
  static constexpr std::int32_t DayZeroWelcomeChallengeAlmostOver = 900012;
};

class LocalNotificationCenter {
 public:
  enum class CountdownUnit { Seconds, Minutes, Hours };
  // A centre's fixed rule: its unit, early-morning hour and payload target (absent: no payload).
  struct Rule {
    CountdownUnit unit;
    int earlyMorningHour;
    std::optional<deeplink::DeepLinkNavigation> navigateTo;
  };

  using ServiceSource = std::function<std::shared_ptr<app::notifications::ILocalNotificationService>()>;
  static void SetServiceSource(ServiceSource source);
  static void SetLocalizer(std::function<std::string(const std::string&)> localizer);
  static void SetLocalClock(std::function<core::LocalDateTime()> clock);

  virtual ~LocalNotificationCenter();
  LocalNotificationCenter(const LocalNotificationCenter&) = delete;
  LocalNotificationCenter& operator=(const LocalNotificationCenter&) = delete;

  virtual std::vector<std::int32_t> Identifiers() const = 0;
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  // Cancels the scheduled and removes the shown notifications of every id of the centre.
  virtual void ClearNotifications();

  // The provider's local service, read on every use.
  static std::shared_ptr<app::notifications::ILocalNotificationService> LocalNotificationService();
  void RegisterPushNotificationService();
  void UnRegisterPushNotificationService();

  // The seconds from `now` to the fire time of a countdown under `rule`; may be below one.
  static std::int64_t SecondsUntilFire(const core::LocalDateTime& now, std::int32_t countdown,
                                       const Rule& rule);
  // {"link_type":"Navigation","navigate_to":"<name>"}.
  static std::string NavigationPayload(deeplink::DeepLinkNavigation target);

 protected:
  explicit LocalNotificationCenter(Rule rule);
  // The shared scheduling routine (header comment); the texts are localization terms.
  void ScheduleNotificationIfNeeded(std::int32_t countdown, std::int32_t id, const std::string& titleTerm,
                                    const std::string& bodyTerm);

 private:
  Rule rule_;
  std::weak_ptr<app::notifications::ILocalNotificationService> registeredWith_;
  core::SubscriptionToken pauseToken_{};
  core::SubscriptionToken quitToken_{};
};

class DailyBonusNotificationCenter final : public LocalNotificationCenter {
 public:
  DailyBonusNotificationCenter();
  std::vector<std::int32_t> Identifiers() const override { return {LocalNotificationIdentifier::DailyBonus}; }
  void ScheduleNotificationIfNeeded(std::int32_t countdownSeconds);
};

class FreeSpinNotificationCenter final : public LocalNotificationCenter {
 public:
  FreeSpinNotificationCenter();
  std::vector<std::int32_t> Identifiers() const override { return {LocalNotificationIdentifier::FreeSpin}; }
  void ScheduleNotificationIfNeeded(std::int32_t countdownSeconds);
};

class WatchToEarnNotificationIdentifier final : public LocalNotificationCenter {
 public:
  WatchToEarnNotificationIdentifier();
  std::vector<std::int32_t> Identifiers() const override;
  void ScheduleNotificationIfNeededForChips(std::int32_t countdownSeconds);
  void ScheduleNotificationIfNeededForBooster(std::int32_t countdownSeconds);
  void ScheduleNotificationIfNeededForTickets(std::int32_t countdownSeconds);
};

class RewardCenterNotificationIdentifier final : public LocalNotificationCenter {
 public:
  RewardCenterNotificationIdentifier();
  std::vector<std::int32_t> Identifiers() const override;
  void ScheduleNotificationIfNeededForBronze(std::int32_t countdownHours);
  void ScheduleNotificationIfNeededForSilver(std::int32_t countdownHours);
  void ScheduleNotificationIfNeededForGold(std::int32_t countdownHours);
};

class OnPausedNotificationIdentifier final : public LocalNotificationCenter,
                                             public game::model::IOnPausedNotificationIdentifier {
 public:
  OnPausedNotificationIdentifier();
  std::vector<std::int32_t> Identifiers() const override {
    return {LocalNotificationIdentifier::DuringGameBackground};
  }
  void ScheduleNotificationIfNeededForOnBackground(int countdownSeconds) override;
};

class OnDayOneNotificationIdentifier final : public LocalNotificationCenter,
                                             public game::model::IOnDayOneNotificationIdentifier {
 public:
  OnDayOneNotificationIdentifier();
  std::vector<std::int32_t> Identifiers() const override {
    return {LocalNotificationIdentifier::DayOneWelcome};
  }
  void ScheduleNotificationIfNeededForOnDayOne(int countdownMinutes) override;
};

class OnWelcomeChallengeNotificationNotifier final
    : public LocalNotificationCenter,
      public game::model::IOnWelcomeChallengeNotificationNotifier {
 public:
  OnWelcomeChallengeNotificationNotifier();
  std::vector<std::int32_t> Identifiers() const override {
    return {LocalNotificationIdentifier::DayZeroWelcomeChallenge};
  }
  void ScheduleNotificationIfNeededForOnWelcomeChallenge(std::int32_t countdownHours) override;
};

class OnWelcomeChallengeAlmostOverNotificationIdentifier final
    : public LocalNotificationCenter,
      public game::model::IOnWelcomeChallengeAlmostOverNotificationIdentifier {
 public:
  OnWelcomeChallengeAlmostOverNotificationIdentifier();
  std::vector<std::int32_t> Identifiers() const override {
    return {LocalNotificationIdentifier::DayZeroWelcomeChallengeAlmostOver};
  }
  void ScheduleNotificationIfNeededForOnWelcomeChallengeAlmostOver(std::int32_t countdownHours) override;
};

}  // namespace kavrik::services::notifications
