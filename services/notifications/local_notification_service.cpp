/*
 * Puts the game's local notifications on the device through a notification centre, either the one
 * given to the constructor or the shared instance. Construction registers the channel and empties
 * the lists; scheduling then posts to that channel under the caller's id. Cancelling, the status
 * checks and clearing a single notification find it by that same id, so callers must keep the ids
 * they use.
 */
#include "services/notifications/local_notification_service.h"

#include <utility>

#include "core/logging/log.h"

namespace kavrik::services::notifications {

namespace {

using Log = core::Log<AndroidLocalNotificationService>;

}  // namespace

AndroidLocalNotificationService::AndroidLocalNotificationService(platform::INotificationCentre* centre)
    : centre_(centre) {
  // The channel comes first because, from Android 8 on, a notification needs an existing channel
  // to be shown. The two cancels run for every instance, so constructing a second one also wipes
  // what the first had scheduled.
  Centre().RegisterChannel({kChannelId, kChannelName, kChannelDescription, kChannelImportance});
  Centre().CancelAllScheduledNotifications();
  Centre().CancelAllDisplayedNotifications();
}

// A centre passed in is not owned here and must outlive the service.
platform::INotificationCentre& AndroidLocalNotificationService::Centre() const {
  return centre_ ? *centre_ : platform::NotificationCentre::Instance();
}

void AndroidLocalNotificationService::ScheduleNotification(
    std::int32_t identifier, const std::string& title, const std::string& /*subTitle*/,
    const std::string& body, std::int32_t seconds, const std::string& payload,
    std::function<void(const std::string&)> onNotificationReceived) {
  platform::DeviceNotification notification{title, body, kSmallIcon, seconds, payload};
  // The cancel must precede the send: both use the same id, so the reverse order would remove the
  // new notification.
  Centre().CancelScheduledNotification(identifier);
  Centre().SendNotificationWithExplicitId(notification, kChannelId, identifier);
  if (onNotificationReceived) {
    Centre().AddNotificationReceivedHandler(
        [callback = std::move(onNotificationReceived)](std::int32_t id) { callback(std::to_string(id)); });
  }
}

void AndroidLocalNotificationService::CancelScheduledNotification(std::int32_t identifier) {
  Centre().CancelScheduledNotification(identifier);
}

std::optional<NotificationPayload> AndroidLocalNotificationService::GetLastRespondedNotificationPayload() {
  const auto intent = Centre().GetLastNotificationIntent();
  if (!intent) {
    Log::Debug("[LocalNotification]::GetLastRespondedNotificationPayload Android Intent is null");
    return std::nullopt;
  }
  Log::Info("[LocalNotification]::GetLastRespondedNotificationPayload Id: {0}, Payload: {1}", intent->id,
            intent->intentData);
  return NotificationPayload{std::to_string(intent->id), intent->intentData};
}

// Any status other than Scheduled gives false, so a delivered notification no longer counts.
bool AndroidLocalNotificationService::CheckNotificationIsScheduled(std::int32_t notificationId) const {
  return Centre().CheckScheduledNotificationStatus(notificationId) == platform::NotificationStatus::Scheduled;
}

bool AndroidLocalNotificationService::CheckNotificationIsDelivered(std::int32_t notificationId) const {
  return Centre().CheckScheduledNotificationStatus(notificationId) == platform::NotificationStatus::Delivered;
}

void AndroidLocalNotificationService::ClearDeliveredNotification(std::int32_t notificationId) {
  Centre().CancelDisplayedNotification(notificationId);
}

void AndroidLocalNotificationService::ClearAllDeliveredNotifications() {
  Centre().CancelAllDisplayedNotifications();
}

}  // namespace kavrik::services::notifications
