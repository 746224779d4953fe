// The push notification services over the push SDK (platform PushSdk).
//
// OneSignalService: Initialize (once) listens for opened notifications (their additional data
// goes to the deep linker), hides notifications that arrive while the game runs, starts the SDK
// with the push app id (a setting: OneSignalSettings, the built-in id by default), keeps launch
// URLs out of the app, clears shown notifications and, when already authorised, prompts again.
// SendUserTags deletes "User_id" and sends "status" "0", "Level", "Chip", "game_count" and
// "tutorial_complete" in that order, only when a value differs from the last ones sent (which
// start at 0, 0, 0, false). The status comes from the subscription state: none NotDetermined,
// push disabled Denied, else Authorized when subscribed.
// RemoteNotificationServiceNoOp answers Authorized and empty ids and sends nothing.
//
// Main thread only; the SDK's events and the prompt's answer arrive on it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/notifications/remote_notification_service.h"
#include "core/json/json_value.h"
#include "platform/push/push_sdk.h"

namespace kavrik::services::notifications {

using app::notifications::IRemoteNotificationService;
using app::notifications::NotificationPermissionStatus;

struct OneSignalSettings {
  // The built-in id; the build settings' "PushAppId" replaces it.
  static constexpr const char* kDefaultAppId = "b7d3a9e2-6c14-4f8b-a5e0-93c1d7f4e268";
  std::string AppId = kDefaultAppId;
};

class OneSignalService final : public IRemoteNotificationService,
                               public std::enable_shared_from_this<OneSignalService> {
 public:
  static constexpr const char* OneSignalBanStatusKey = "status";
  static constexpr const char* OneSignalLevelKey = "Level";
  static constexpr const char* OneSignalChipKey = "Chip";
  static constexpr const char* OneSignalUserIdKey = "User_id";
  static constexpr const char* OneSignalGameCountKey = "game_count";
  static constexpr const char* OneSignalTutorialCompleted = "tutorial_complete";

  // `onDeepLinkParams` receives an opened notification's additional data (nothing: no data);
  // unset, it goes to the run's deep linker. `sdk` nullptr: the run's SDK.
  explicit OneSignalService(
      OneSignalSettings settings = {}, platform::IPushSdk* sdk = nullptr,
      std::function<void(const std::optional<core::JsonObject>&)> onDeepLinkParams = nullptr);

  void Initialize() override;
  void PromptForPermission(std::function<void(bool)> onUserResponse) override;
  NotificationPermissionStatus GetPermissionStatus() const override;
  std::string GetUserId() const override;
  std::string GetDeviceToken() const override;
  void SendUserTags(std::int32_t level, std::int64_t chips, std::int64_t gameCount,
                    bool isTutorialComplete) override;
  void OnUserBanned(std::int32_t banType) override;

  void HandleNotificationOpened(const platform::PushOpenedEvent& event);

 private:
  platform::IPushSdk& Sdk() const;

  OneSignalSettings settings_;
  platform::IPushSdk* sdk_;
  std::function<void(const std::optional<core::JsonObject>&)> onDeepLinkParams_;
  bool isInitialized_ = false;
  std::int32_t userLevel_ = 0;
  std::int64_t userChips_ = 0;
  std::int64_t userGameCount_ = 0;
  bool isTutorialCompleted_ = false;
};

class RemoteNotificationServiceNoOp final : public IRemoteNotificationService {
 public:
  void Initialize() override {}
  void PromptForPermission(std::function<void(bool)>) override {}
  NotificationPermissionStatus GetPermissionStatus() const override {
    return NotificationPermissionStatus::Authorized;
  }
  std::string GetUserId() const override { return {}; }
  std::string GetDeviceToken() const override { return {}; }
  void SendUserTags(std::int32_t level, std::int64_t chips, std::int64_t gameCount,
                    bool isTutorialComplete) override;
  void OnUserBanned(std::int32_t) override {}
};

}  // namespace kavrik::services::notifications
