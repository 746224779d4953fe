/*
 * Connects the game to the push SDK: permission, subscription ids, user tags and opened
 * notifications. Initialize installs the handlers and starts the SDK; after that, an opened
 * notification travels from the SDK through HandleNotificationOpened to the deep-link receiver.
 * Permission and ids are read afresh from the subscription state on each call, while the last tags
 * sent are remembered to avoid repeats. The no-op service only logs the tags it is given.
 */
#include "services/notifications/remote_notification_service.h"

#include <utility>

#include "core/json/json.h"
#include "core/logging/log.h"
#include "services/deeplink/deep_linker.h"

namespace kavrik::services::notifications {

namespace {

using Log = core::Log<OneSignalService>;

}  // namespace

OneSignalService::OneSignalService(
    OneSignalSettings settings, platform::IPushSdk* sdk,
    std::function<void(const std::optional<core::JsonObject>&)> onDeepLinkParams)
    : settings_(std::move(settings)), sdk_(sdk), onDeepLinkParams_(std::move(onDeepLinkParams)) {
  // An empty id in the settings also falls back to the built-in one, so the SDK is not started
  // without an id.
  if (settings_.AppId.empty()) settings_.AppId = OneSignalSettings::kDefaultAppId;
}

platform::IPushSdk& OneSignalService::Sdk() const { return sdk_ ? *sdk_ : platform::PushSdk::Instance(); }

void OneSignalService::Initialize() {
  if (isInitialized_) return;
  Log::Info("[OneSignalService]::Initialize");
  // The handler holds a weak reference, so it does not keep the service alive and does nothing
  // once the service is gone. The service must therefore be owned by a shared_ptr before
  // Initialize runs; otherwise the reference is empty and opened notifications are ignored. Both
  // handlers are set before the SDK starts, so events raised during the start find them.
  Sdk().SetNotificationOpenedHandler([weak = weak_from_this()](const platform::PushOpenedEvent& event) {
    if (const auto self = weak.lock()) self->HandleNotificationOpened(event);
  });
  // Notifications arriving while the game runs are not shown.
  Sdk().SetNotificationWillShowHandler([](const std::string&) { return false; });
  Sdk().Initialize(settings_.AppId);
  Sdk().SetLaunchURLsInApp(false);
  Sdk().ClearNotifications();
  if (GetPermissionStatus() == NotificationPermissionStatus::Authorized) PromptForPermission(nullptr);
  isInitialized_ = true;
}

void OneSignalService::PromptForPermission(std::function<void(bool)> onUserResponse) {
  Log::Info("[OneSignalService]::PromptForPermission");
  // The answer handler captures the callback but not the service, so it can still run after the
  // service is destroyed. The callback may be empty, as in Initialize, and gets true for
  // Authorized alone.
  Sdk().PromptForPushNotifications([callback = std::move(onUserResponse)](platform::PushPermission answer) {
    Log::Info("[OneSignalService]::PromptForPermission => {0}", platform::ToString(answer));
    if (callback) callback(answer == platform::PushPermission::Authorized);
  });
}

NotificationPermissionStatus OneSignalService::GetPermissionStatus() const {
  const auto state = Sdk().GetSubscriptionState();
  if (!state) return NotificationPermissionStatus::NotDetermined;
  // Checked before the subscribed flag, so a state that is both disabled and subscribed reports
  // Denied.
  if (state->pushDisabled) return NotificationPermissionStatus::Denied;
  return state->subscribed ? NotificationPermissionStatus::Authorized
                           : NotificationPermissionStatus::NotDetermined;
}

// Empty both when there is no subscription state and when the state has no id yet.
std::string OneSignalService::GetUserId() const {
  const auto state = Sdk().GetSubscriptionState();
  return state && state->userId ? *state->userId : std::string();
}

std::string OneSignalService::GetDeviceToken() const {
  const auto state = Sdk().GetSubscriptionState();
  return state && state->pushToken ? *state->pushToken : std::string();
}

void OneSignalService::SendUserTags(std::int32_t level, std::int64_t chips, std::int64_t gameCount,
                                    bool isTutorialComplete) {
  // One changed figure resends the whole set. After level 5, chips 1000, 12 games and true, the
  // same call again returns here, while chips 900 sends all five tags, with "5" and "12" repeated.
  if (level == userLevel_ && chips == userChips_ && gameCount == userGameCount_ &&
      isTutorialComplete == isTutorialCompleted_) {
    return;
  }
  const platform::PushTags tags = {{OneSignalBanStatusKey, "0"},
                                   {OneSignalLevelKey, std::to_string(level)},
                                   {OneSignalChipKey, std::to_string(chips)},
                                   {OneSignalGameCountKey, std::to_string(gameCount)},
                                   {OneSignalTutorialCompleted, isTutorialComplete ? "True" : "False"}};
  Sdk().DeleteTag(OneSignalUserIdKey);
  Sdk().SendTags(tags);
  userLevel_ = level;
  userChips_ = chips;
  userGameCount_ = gameCount;
  isTutorialCompleted_ = isTutorialComplete;
}

// Sent without the comparison made in SendUserTags, so a ban type of 2 sends "2" on every call.
void OneSignalService::OnUserBanned(std::int32_t banType) {
  Sdk().SendTag(OneSignalBanStatusKey, std::to_string(banType));
}

void OneSignalService::HandleNotificationOpened(const platform::PushOpenedEvent& event) {
  Log::Info("[OneSignalService]::HandleNotificationOpened => {0}", event.actionType);
  // Stays empty when there is no notification, no additional data, or data that is not an object:
  // "[1,2]" is an array, so it is logged and dropped. The receiver below is still called, with
  // nothing, so it learns of every opening handled here.
  std::optional<core::JsonObject> data;
  if (event.hasNotification && event.additionalDataJson) {
    const core::JsonValue parsed = core::Json::Deserialize(*event.additionalDataJson);
    if (const auto* object = parsed.GetIf<core::JsonObject>()) {
      data = *object;
    } else {
      Log::Warn("[OneSignalService]::HandleNotificationOpened the additional data is not a JSON object");
    }
  }
  if (onDeepLinkParams_) {
    onDeepLinkParams_(data);
  } else {
    deeplink::DeepLinker::Instance().SetDeepLinkParams(data);
  }
}

void RemoteNotificationServiceNoOp::SendUserTags(std::int32_t level, std::int64_t chips,
                                                 std::int64_t gameCount, bool isTutorialComplete) {
  core::Log<RemoteNotificationServiceNoOp>::Debug(
      "[RemoteNotificationServiceNoOp]::SendUserTags: Level={0} Chips={1} GameCount={2} "
      "IsTutorialCompleted={3}",
      level, chips, gameCount, isTutorialComplete);
}

}  // namespace kavrik::services::notifications
