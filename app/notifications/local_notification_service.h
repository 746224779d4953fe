// The device's local-notification scheduler as the game uses it: notifications the device shows at
// a set time, even with the game closed, and the payload of the one the player last tapped, which
// the start-up component hands to the deep linker on every return to the foreground.
//
// Main thread only. The pause and quit handler lists may be changed from inside a handler.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/util/event.h"

namespace kavrik::app::notifications {

// What a tapped notification carried: its id in decimal digits and the payload given at scheduling.
struct NotificationPayload {
  std::string Identifier;
  std::string PayloadBody;
};

class ILocalNotificationService {
 public:
  virtual ~ILocalNotificationService() = default;
  // Replaces a pending notification of the same id; `onNotificationReceived` (may be empty) hears
  // the id in decimal digits when the device delivers it.
  virtual void ScheduleNotification(std::int32_t identifier, const std::string& title,
                                    const std::string& subTitle, const std::string& body,
                                    std::int32_t seconds, const std::string& payload,
                                    std::function<void(const std::string&)> onNotificationReceived) = 0;
  virtual void CancelScheduledNotification(std::int32_t identifier) = 0;
  virtual std::optional<NotificationPayload> GetLastRespondedNotificationPayload() = 0;
  virtual void OnApplicationPause(bool paused) = 0;
  virtual void OnApplicationQuit() = 0;
  virtual bool CheckNotificationIsScheduled(std::int32_t notificationId) const = 0;
  virtual bool CheckNotificationIsDelivered(std::int32_t notificationId) const = 0;
  virtual void ClearDeliveredNotification(std::int32_t notificationId) = 0;
  virtual void ClearAllDeliveredNotifications() = 0;
  virtual core::Event<bool>& OnApplicationPauseHandler() = 0;
  virtual core::Event<>& OnApplicationQuitHandler() = 0;
};

}  // namespace kavrik::app::notifications
