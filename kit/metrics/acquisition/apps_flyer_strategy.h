// AppsFlyerTrackerStrategy: the tracker's attribution partner. Its start hands the SDK the
// player's VID as customer user id and the custom data (vid, app_load_id, game_id, ua_sdk,
// client_id, dedup_id, environment, player_id), then sends the events that waited, "af_dau" and
// "appsflyer_device_tracking", and files the device-tracking event with the track service. Events
// before the start wait in a queue bounded by the settings (more than the bound waiting: refused).
// Event names and parameter keys are mapped to the partner's; a purchase adds its currency,
// revenue and receipt id.
//
// Main thread; the queue is not synchronised.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "core/device/device_info_base.h"
#include "kit/metrics/acquisition/apps_flyer_wrapper.h"
#include "kit/metrics/acquisition/tracker_strategy_base.h"
#include "kit/metrics/acquisition/ua_track_facade.h"
#include "platform/engine/object.h"

namespace kavrik::kit::acquisition {

struct AppsFlyerTrackerEvent {
  static constexpr std::string_view AppOpen = "af_app_open";
  static constexpr std::string_view CompleteRegistration = "af_complete_registration";
  static constexpr std::string_view FTUEComplete = "af_ftue_complete";
  static constexpr std::string_view Update = "af_update";
  static constexpr std::string_view Purchase = "af_purchase";
  static constexpr std::string_view PurchaseFailed = "af_purchase_failed";
  static constexpr std::string_view PurchaseUnknown = "af_purchase_unknown";
  static constexpr std::string_view PurchaseNotVerified = "af_purchase_not_verified";
  static constexpr std::string_view AppsFlyerDeviceTracking = "AppsFlyerDeviceTracking";
  static constexpr std::string_view Login = "af_login";
  static constexpr std::string_view DAU = "af_dau";
  static constexpr std::string_view TutorialCompletion = "af_tutorial_completion";
  static constexpr std::string_view LevelAchieved = "af_level_achieved";
};

struct TrackerParameterKeys {
  static constexpr std::string_view AppsFlyerDeviceTrackingEventName = "appsflyer_device_tracking";
  static constexpr std::string_view SDKVersion = "UASDKVersion";
  static constexpr std::string_view RegistrationMethod = "registrar";
  static constexpr std::string_view EventName = "event_name";
  static constexpr std::string_view VID = "VID";
  static constexpr std::string_view AppLoadId = "AppLoadID";
  static constexpr std::string_view NewLevel = "newLevel";
  static constexpr std::string_view TutorialIdentifier = "tutorialIdentifier";
  static constexpr std::string_view ClientDeviceTs = "client_device_ts";
  static constexpr std::string_view AppsFlyerSuccess = "af_success";
  static constexpr std::string_view AppsFlyerTutorialId = "af_tutorial_id";
  static constexpr std::string_view AppsFlyerContent = "af_content";
  static constexpr std::string_view TransactionId = "transaction_id";
  static constexpr std::string_view GameId = "game_id";
};

struct AppsFlyerCustomDataKeys {
  static constexpr std::string_view PlayerId = "player_id";
  static constexpr std::string_view VID = "vid";
  static constexpr std::string_view GameId = "game_id";
  static constexpr std::string_view AppLoadId = "app_load_id";
  static constexpr std::string_view ClientId = "client_id";
  static constexpr std::string_view UASDK = "ua_sdk";
  static constexpr std::string_view DedupId = "dedup_id";
  static constexpr std::string_view Environment = "environment";
  static constexpr std::string_view AFSDK = "af_sdk";
  static constexpr std::string_view Platform = "platform";
  static constexpr std::string_view TransactionId = "transaction_id";
};

struct AppsFlyerCustomDataValues {
  static constexpr std::string_view Web = "web";
};

class AppsFlyerTrackerStrategy : public TrackerStrategyBase {
 public:
  static constexpr int numEvents = 500;

  AppsFlyerTrackerStrategy(std::shared_ptr<external_facades::TrackServiceBase> trackService,
                           std::shared_ptr<core::DeviceInfoBase> deviceInfo, AppsFlyerSettingsPtr settings,
                           std::shared_ptr<AppsFlyerWrapperBase> wrapper);
  // The process-wide device information.
  AppsFlyerTrackerStrategy(std::shared_ptr<external_facades::TrackServiceBase> trackService,
                           AppsFlyerSettingsPtr settings, std::shared_ptr<AppsFlyerWrapperBase> wrapper);
  ~AppsFlyerTrackerStrategy() override;
  using TrackerStrategyBase::Dispose;

  void OnApplicationPaused() override {}
  void OnApplicationResumed() override {}
  bool StartTrackingSession(const std::shared_ptr<SessionStartSettings>& settings) override;
  bool StartTrackingSession() override;
  bool TrackEvent(const OptString& eventName, const OptString& currencyCode, double revenue,
                  const OptTransaction& transactionInfo, const OptParameters& parameters) override;
  bool HasCustomEventDefinition(const OptString& eventName) override;
  OptString GetCurrentVID() override;
  // False exactly when "appsflyer_enabled" reads "False" in any letter case.
  bool IsEnabled(const MMPToggleConfig& mmpToggleConfig) override;
  void Enable() override;
  void Disable() override;

  // The partner's name for a UA event name; other names pass unchanged.
  static std::string MapEventName(const std::string& eventName);
  // Bytes 8..15 of a fresh GUID as a little-endian signed 64-bit number, never the minimum.
  static std::int64_t GenerateRandomNumber();
  // The VID rule; a text that is not a number is logged at info level.
  static bool IsValidVid(const OptString& vid);

  bool DisableAppsFlyerSkAdNetwork = true;
  std::size_t QueuedEvents() const { return untrackedEventQueue_.size(); }
  const AppsFlyerSettingsPtr& Settings() const { return appsFlyerSettings_; }

 protected:
  void Dispose(bool disposing) override;

 private:
  AttributionCustomData GetCustomData();
  void TrackInstallDau();

  AppsFlyerSettingsPtr appsFlyerSettings_;
  std::shared_ptr<AppsFlyerWrapperBase> appsFlyerWrapper_;
  platform::ObjectRef<platform::SceneObject> appsFlyerObject_;
  std::shared_ptr<external_facades::TrackServiceBase> trackService_;
  std::shared_ptr<core::DeviceInfoBase> deviceInfo_;
  std::deque<UAEventParams> untrackedEventQueue_;
  bool disposed_ = false;
};

}  // namespace kavrik::kit::acquisition
