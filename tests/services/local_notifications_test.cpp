/*
 * Checks how reminders get from the notification centres to the platform. A centre works out the
 * delay, moves early-morning times to its own hour, localizes the texts and passes the result to
 * the Android service, which drives a headless platform centre that records its calls. The service
 * source, localizer and clock are static on LocalNotificationCenter, so the fixture installs them
 * for each test and removes them afterwards. With a fixed clock, the expected delays are exact to
 * the second.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/text/date_time.h"
#include "platform/notifications/notification_centre.h"
#include "services/notifications/local_notification_centers.h"
#include "services/notifications/local_notification_service.h"
#include "tests/core/log_capture.h"

namespace kavrik::services::notifications {
namespace {

using Strings = std::vector<std::string>;

class LocalNotificationsTest : public core::testing::LogCaptureTest {
 protected:
  void SetUp() override {
    LogCaptureTest::SetUp();
    service_ = std::make_shared<AndroidLocalNotificationService>(&centre_);
    LocalNotificationCenter::SetServiceSource([this] { return service_; });
    // The prefix proves that a text went through the localizer and wasn't passed on as a bare
    // term.
    LocalNotificationCenter::SetLocalizer([](const std::string& term) { return "T:" + term; });
    // The default time lies in the early morning, when fire times may be moved. Tests that want a
    // delay kept as it is set the clock to noon first.
    At(2, 30);
  }
  void TearDown() override {
    // These statics outlive the test, and the service source holds a pointer to the fixture. Left
    // in place, it would dangle in the next test.
    LocalNotificationCenter::SetServiceSource(nullptr);
    LocalNotificationCenter::SetLocalizer(nullptr);
    LocalNotificationCenter::SetLocalClock(nullptr);
    LogCaptureTest::TearDown();
  }
  // The time is captured by value, so the clock stands still until At is called again. The offset
  // from UTC is zero.
  void At(int hour, int minute) {
    const core::LocalDateTime now{core::MakeDateTime(2026, 12, 31, hour, minute), std::chrono::minutes(0)};
    LocalNotificationCenter::SetLocalClock([now] { return now; });
  }
  std::int64_t DueIn(std::int32_t id) const { return centre_.Scheduled().at(id).dueAt - centre_.Now(); }
  // Takes the number of calls noted before a step and returns what the step added, which leaves
  // out the calls made when the service was built.
  Strings CallsFrom(std::size_t first) const {
    return Strings(centre_.Calls().begin() + static_cast<std::ptrdiff_t>(first), centre_.Calls().end());
  }

  // Declared before the service, which holds its address. Members are destroyed in reverse order,
  // so the centre is still there when the fixture lets go of the service.
  platform::HeadlessNotificationCentre centre_;
  std::shared_ptr<AndroidLocalNotificationService> service_;
};

TEST_F(LocalNotificationsTest, TheServiceRegistersTheGameChannelAndClearsEverythingWhenMade) {
  // The test itself does nothing first: these calls come from building the service in SetUp.
  EXPECT_EQ(centre_.Calls(),
            (Strings{"RegisterChannel kavrik_plus", "CancelAllScheduled", "CancelAllDisplayed"}));
  ASSERT_EQ(centre_.Channels().size(), 1u);
  const auto& channel = centre_.Channels()[0];
  EXPECT_EQ(channel.name, "Kavrik Plus");
  EXPECT_EQ(channel.description, "In Game Notifications");
  EXPECT_EQ(channel.importance, 3);
}

TEST_F(LocalNotificationsTest, AFreeSpinReminderInTheEarlyMorningMovesToTenWithItsNavigationPayload) {
  FreeSpinNotificationCenter center;
  const std::size_t before = centre_.Calls().size();
  center.ScheduleNotificationIfNeeded(10800);
  // 02:30 plus 10800 seconds is 05:30, which is too early and moves to 10:00. That is seven and a
  // half hours from now, or 27000 seconds. Old reminders with this id are cancelled before the new
  // one is sent.
  EXPECT_EQ(CallsFrom(before), (Strings{"CancelScheduled 900002", "CancelDisplayed 900002",
                                        "CancelScheduled 900002", "Send 900002 at 27000"}));
  const auto& sent = centre_.Scheduled().at(LocalNotificationIdentifier::FreeSpin).notification;
  EXPECT_EQ(sent.intentData, R"({"link_type":"Navigation","navigate_to":"FreeSpin"})");
  EXPECT_EQ(sent.title, "T:notification_local_title_free_spin");
  EXPECT_EQ(sent.text, "T:notification_local_body_free_spin");
  EXPECT_EQ(sent.smallIcon, "ic_stat_onesignal_default");
}

TEST_F(LocalNotificationsTest, FireTimesInTheEarlyMorningMoveToTheCentresHour) {
  using Rule = LocalNotificationCenter::Rule;
  using Unit = LocalNotificationCenter::CountdownUnit;
  // The number is the hour an early fire time moves to, and the unit says how the countdown is
  // read: 15 under dayOne means 15 minutes, or 900 seconds.
  const Rule dailyBonus{Unit::Seconds, 14, std::nullopt};
  const Rule dayOne{Unit::Minutes, 11, deeplink::DeepLinkNavigation::None};
  struct Case {
    const char* name;
    int hour, minute;
    std::int32_t countdown;
    Rule rule;
    std::int64_t seconds;
  };
  // 08:00 is the first time that is kept. From 07:00, 3540 seconds end at 07:59 and move to 14:00,
  // seven hours away, while 3600 seconds stay. 23:59 is late rather than early, so it stays too.
  const Case cases[] = {
      {"ends 07:59, moved to 14:00", 7, 0, 3540, dailyBonus, std::int64_t{7} * 3600},
      {"ends 08:00, kept", 7, 0, 3600, dailyBonus, 3600},
      {"ends 03:00, later the same day", 2, 0, 3600, dailyBonus, std::int64_t{12} * 3600},
      {"day one counts minutes", 12, 0, 15, dayOne, 900},
      {"ends 23:59 the day before", 23, 0, 3540, dailyBonus, 3540},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const core::LocalDateTime now{core::MakeDateTime(2026, 12, 30, c.hour, c.minute),
                                  std::chrono::minutes(0)};
    EXPECT_EQ(LocalNotificationCenter::SecondsUntilFire(now, c.countdown, c.rule), c.seconds);
  }
  // A local offset counts: 01:30 UTC is 10:30 at +09:00, so nothing moves.
  const core::LocalDateTime tokyo{core::MakeDateTime(2026, 12, 30, 1, 30), std::chrono::minutes(9 * 60)};
  // Judged by UTC, the end would be 01:31 and would move to 14:00. Judged by local time it is
  // 10:31 and stays.
  EXPECT_EQ(LocalNotificationCenter::SecondsUntilFire(tokyo, 60, dailyBonus), 60);
}

TEST_F(LocalNotificationsTest, TheDailyBonusCarriesNoPayloadAndAPastCountdownSchedulesNothing) {
  At(12, 0);
  DailyBonusNotificationCenter center;
  center.ScheduleNotificationIfNeeded(600);
  ASSERT_TRUE(centre_.Scheduled().count(LocalNotificationIdentifier::DailyBonus));
  EXPECT_EQ(centre_.Scheduled().at(LocalNotificationIdentifier::DailyBonus).notification.intentData, "");
  EXPECT_EQ(DueIn(LocalNotificationIdentifier::DailyBonus), 600);
  // Clearing comes before the check of the countdown, so a countdown of 0 still removes the
  // reminder set above.
  center.ScheduleNotificationIfNeeded(0);
  EXPECT_TRUE(centre_.Scheduled().empty()) << "the earlier reminder is cleared, nothing new is scheduled";
}

TEST_F(LocalNotificationsTest, AVaultReminderReplacesTheOtherVaultsAndTheWelcomeRemindersStayApart) {
  At(12, 0);
  RewardCenterNotificationIdentifier vaults;
  vaults.ScheduleNotificationIfNeededForBronze(2);
  vaults.ScheduleNotificationIfNeededForGold(3);
  const std::size_t before = centre_.Calls().size();
  vaults.ScheduleNotificationIfNeededForSilver(4);
  const Strings calls = CallsFrom(before);
  // The first six calls clear all three vault ids, whichever was set. The calls after them belong
  // to the new reminder and aren't compared here.
  EXPECT_EQ(Strings(calls.begin(), calls.begin() + 6),
            (Strings{"CancelScheduled 900006", "CancelDisplayed 900006", "CancelScheduled 900007",
                     "CancelDisplayed 900007", "CancelScheduled 900008", "CancelDisplayed 900008"}));
  ASSERT_EQ(centre_.Scheduled().size(), 1u);
  // Vault countdowns are in hours. From noon, 4 hours end at 16:00, so nothing is moved.
  EXPECT_EQ(DueIn(LocalNotificationIdentifier::RewardCenterSilver), 4 * 3600);
  EXPECT_EQ(centre_.Scheduled().at(LocalNotificationIdentifier::RewardCenterSilver).notification.intentData,
            R"({"link_type":"Navigation","navigate_to":"RewardCenter"})");

  OnWelcomeChallengeAlmostOverNotificationIdentifier almostOver;
  OnWelcomeChallengeNotificationNotifier challenge;
  almostOver.ScheduleNotificationIfNeededForOnWelcomeChallengeAlmostOver(21);
  challenge.ScheduleNotificationIfNeededForOnWelcomeChallenge(1);
  // Unlike the vaults, these two don't clear each other, so both must still be scheduled.
  EXPECT_TRUE(centre_.Scheduled().count(LocalNotificationIdentifier::DayZeroWelcomeChallengeAlmostOver));
  EXPECT_TRUE(centre_.Scheduled().count(LocalNotificationIdentifier::DayZeroWelcomeChallenge));
}

TEST_F(LocalNotificationsTest, ATappedReminderIsTheLastRespondedPayloadAndAGoneCentreHearsNoPause) {
  // At noon a 30-second reminder isn't moved, so advancing by 30 below is enough to deliver it.
  At(12, 0);
  {
    WatchToEarnNotificationIdentifier store;
    store.ScheduleNotificationIfNeededForChips(30);
    EXPECT_EQ(service_->OnApplicationPauseHandler().HandlerCount(), 1u);
  }
  EXPECT_EQ(service_->OnApplicationPauseHandler().HandlerCount(), 0u) << "the centre let go of the service";
  service_->OnApplicationPause(true);
  // Nothing has been tapped yet. Delivery alone doesn't set the payload; the tap does.
  EXPECT_FALSE(service_->GetLastRespondedNotificationPayload());
  centre_.Advance(30);
  EXPECT_TRUE(service_->CheckNotificationIsDelivered(LocalNotificationIdentifier::W2EFreeChips));
  ASSERT_TRUE(centre_.Tap(LocalNotificationIdentifier::W2EFreeChips));
  const auto payload = service_->GetLastRespondedNotificationPayload();
  ASSERT_TRUE(payload);
  // The id comes back as text, and the body is the navigation data the reminder was sent with.
  EXPECT_EQ(payload->Identifier, "900003");
  EXPECT_EQ(payload->PayloadBody, R"({"link_type":"Navigation","navigate_to":"StoreFree"})");
}

// Scheduling is ignored and there is no payload, but the pause event still reaches its
// subscribers, so code that listens for pauses works with this service too.
TEST(LocalNotificationServiceNoOpTest, SchedulesNothingButKeepsItsHandlers) {
  LocalNotificationServiceNoOp service;
  service.ScheduleNotification(900001, "t", "", "b", 10, "", nullptr);
  EXPECT_FALSE(service.CheckNotificationIsScheduled(900001));
  EXPECT_FALSE(service.GetLastRespondedNotificationPayload());
  std::vector<bool> heard;
  service.OnApplicationPauseHandler().Subscribe([&heard](bool paused) { heard.push_back(paused); });
  service.OnApplicationPause(true);
  EXPECT_EQ(heard, std::vector<bool>{true});
}

}  // namespace
}  // namespace kavrik::services::notifications
