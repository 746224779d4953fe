// Push notifications as the game uses them: asking the player's permission, keeping a few tags on
// the push service's record of this device, the device's push user id (the web login carries it)
// and, inside the implementation, turning an opened push notification into a deep link.
//
// Main thread only; the permission answer arrives on it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/util/enum_names.h"

namespace kavrik::app::notifications {

enum class NotificationPermissionStatus : std::int32_t { NotDetermined = 0, Authorized = 1, Denied = 2 };

inline constexpr auto kNotificationPermissionStatusNames = core::MakeEnumTable<NotificationPermissionStatus>(
    {{NotificationPermissionStatus::NotDetermined, "NotDetermined"},
     {NotificationPermissionStatus::Authorized, "Authorized"},
     {NotificationPermissionStatus::Denied, "Denied"}});
constexpr const auto& EnumNamesOf(NotificationPermissionStatus) { return kNotificationPermissionStatusNames; }
inline std::string_view ToString(NotificationPermissionStatus value) {
  return kNotificationPermissionStatusNames.Name(value);
}

class IRemoteNotificationService {
 public:
  virtual ~IRemoteNotificationService() = default;
  // Takes effect once.
  virtual void Initialize() = 0;
  // Returns at once; the callback (may be empty) hears true only when the player authorised.
  virtual void PromptForPermission(std::function<void(bool)> onUserResponse) = 0;
  virtual NotificationPermissionStatus GetPermissionStatus() const = 0;
  // The push user id and push token of this device; empty when the push service has none.
  virtual std::string GetUserId() const = 0;
  virtual std::string GetDeviceToken() const = 0;
  // Sends the tags only when one of the values differs from the last ones sent.
  virtual void SendUserTags(std::int32_t level, std::int64_t chips, std::int64_t gameCount,
                            bool isTutorialComplete) = 0;
  virtual void OnUserBanned(std::int32_t banType) = 0;
};

}  // namespace kavrik::app::notifications
