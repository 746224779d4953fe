// The day-one reminder as a signed-in player meets it: leaving the lobby for the home screen
// schedules it on the device's scheduler a quarter of an hour ahead (out of the night, at 11:00),
// once per installation, with its own texts and its payload that navigates nowhere.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "app/localization/localization.h"
#include "core/text/date_time.h"
#include "platform/notifications/notification_centre.h"
#include "services/notifications/local_notification_centers.h"
#include "tests/client/signed_in_lobby.h"

namespace kavrik::client {
namespace {

using services::notifications::LocalNotificationCenter;
using services::notifications::LocalNotificationIdentifier;

class DayOneReminder : public testing::ClientInTheLobby {
 protected:
  void SetUp() override {
    ClientInTheLobby::SetUp();
    platform::NotificationCentre::Set(centre_);
  }
  void TearDown() override {
    ClientInTheLobby::TearDown();
    LocalNotificationCenter::SetLocalClock(nullptr);
    platform::NotificationCentre::Set(nullptr);
  }
  static void At(int hour, int minute) {
    const core::LocalDateTime now{core::MakeDateTime(2026, 12, 31, hour, minute), std::chrono::minutes(0)};
    LocalNotificationCenter::SetLocalClock([now] { return now; });
  }
  long Sends() const {
    const std::string sent = "Send " + std::to_string(LocalNotificationIdentifier::DayOneWelcome) + " ";
    long count = 0;
    for (const std::string& call : centre_->Calls()) count += call.starts_with(sent) ? 1 : 0;
    return count;
  }
  // The engine's pause and resume notices, as the running client's scene component passes them on.
  void LeaveForTheHomeScreenAndComeBack() {
    testing::ClientStartUp::game_->OnApplicationPause(true);
    Frames(2);
    testing::ClientStartUp::game_->OnApplicationPause(false);
    Frames(2);
  }
  // Signs in at `hour`:`minute` local time, leaves the lobby twice; the reminder's delay.
  void ExpectScheduledAfter(int hour, int minute, std::int64_t seconds) {
    At(hour, minute);
    SignInToTheLobby();
    ASSERT_EQ(Sends(), 0) << "nothing before the player leaves";
    LeaveForTheHomeScreenAndComeBack();
    ASSERT_EQ(Sends(), 1) << ::testing::PrintToString(centre_->Calls());
    const auto& pending = centre_->Scheduled().at(LocalNotificationIdentifier::DayOneWelcome);
    EXPECT_EQ(pending.dueAt - centre_->Now(), seconds);
    using app::localization::Localization;
    EXPECT_EQ(pending.notification.title,
              Localization::Localized("notification_local_title_DayZero_Welcome"));
    EXPECT_EQ(pending.notification.text, Localization::Localized("notification_local_body_DayZero_Welcome"));
    EXPECT_EQ(pending.notification.intentData,
              LocalNotificationCenter::NavigationPayload(services::deeplink::DeepLinkNavigation::None));
    LeaveForTheHomeScreenAndComeBack();
    EXPECT_EQ(Sends(), 1) << "once per installation";
  }

  std::shared_ptr<platform::HeadlessNotificationCentre> centre_ =
      std::make_shared<platform::HeadlessNotificationCentre>();
};

TEST_F(DayOneReminder, LeavingTheLobbyAtNoonSchedulesItAQuarterOfAnHourAhead) {
  ExpectScheduledAfter(12, 0, std::int64_t{15} * 60);
}

TEST_F(DayOneReminder, LeavingTheLobbyInTheNightSchedulesItForElevenThatDay) {
  ExpectScheduledAfter(2, 10, std::int64_t{8} * 3600 + std::int64_t{50} * 60);
}

}  // namespace
}  // namespace kavrik::client
