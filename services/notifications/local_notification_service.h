// The local notification services over the device's scheduler (platform NotificationCentre).
//
// AndroidLocalNotificationService registers the game's channel ("kavrik_plus", "Kavrik Plus",
// "In Game Notifications", importance 3) and then cancels every scheduled and every shown
// notification of the game, so a reminder of an earlier run only fires while the game stays
// closed. A scheduled notification replaces a pending one of the same id, carries the payload as
// its intent data and uses the small icon "ic_stat_onesignal_default"; the subtitle is not shown.
// LocalNotificationServiceNoOp schedules nothing and answers nothing; both keep working pause and
// quit handler lists.
//
// Main thread only.
#pragma once

#include <memory>

#include "app/notifications/local_notification_service.h"
#include "platform/notifications/notification_centre.h"

namespace kavrik::services::notifications {

using app::notifications::ILocalNotificationService;
using app::notifications::NotificationPayload;

// The pause and quit handler lists every local service keeps.
class LocalNotificationServiceHandlers : public ILocalNotificationService {
 public:
  void OnApplicationPause(bool paused) override { pauseHandlers_.Raise(paused); }
  void OnApplicationQuit() override { quitHandlers_.Raise(); }
  core::Event<bool>& OnApplicationPauseHandler() override { return pauseHandlers_; }
  core::Event<>& OnApplicationQuitHandler() override { return quitHandlers_; }

 private:
  core::Event<bool> pauseHandlers_;
  core::Event<> quitHandlers_;
};

class AndroidLocalNotificationService final : public LocalNotificationServiceHandlers {
 public:
  static constexpr const char* kChannelId = "kavrik_plus";
  static constexpr const char* kChannelName = "Kavrik Plus";
  static constexpr const char* kChannelDescription = "In Game Notifications";
  static constexpr int kChannelImportance = 3;  // the device's default importance
  static constexpr const char* kSmallIcon = "ic_stat_onesignal_default";

  // nullptr: the run's centre (platform NotificationCentre::Instance()).
  explicit AndroidLocalNotificationService(platform::INotificationCentre* centre = nullptr);

  void ScheduleNotification(std::int32_t identifier, const std::string& title, const std::string& subTitle,
                            const std::string& body, std::int32_t seconds, const std::string& payload,
                            std::function<void(const std::string&)> onNotificationReceived) override;
  void CancelScheduledNotification(std::int32_t identifier) override;
  std::optional<NotificationPayload> GetLastRespondedNotificationPayload() override;
  bool CheckNotificationIsScheduled(std::int32_t notificationId) const override;
  bool CheckNotificationIsDelivered(std::int32_t notificationId) const override;
  void ClearDeliveredNotification(std::int32_t notificationId) override;
  void ClearAllDeliveredNotifications() override;

 private:
  platform::INotificationCentre& Centre() const;

  platform::INotificationCentre* centre_;
};

class LocalNotificationServiceNoOp final : public LocalNotificationServiceHandlers {
 public:
  void ScheduleNotification(std::int32_t, const std::string&, const std::string&, const std::string&,
                            std::int32_t, const std::string&,
                            std::function<void(const std::string&)>) override {}
  void CancelScheduledNotification(std::int32_t) override {}
  std::optional<NotificationPayload> GetLastRespondedNotificationPayload() override { return std::nullopt; }
  bool CheckNotificationIsScheduled(std::int32_t) const override { return false; }
  bool CheckNotificationIsDelivered(std::int32_t) const override { return false; }
  void ClearDeliveredNotification(std::int32_t) override {}
  void ClearAllDeliveredNotifications() override {}
};

}  // namespace kavrik::services::notifications
