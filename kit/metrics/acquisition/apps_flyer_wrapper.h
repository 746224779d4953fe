// The attribution SDK behind the AppsFlyer strategy. AppsFlyerWrapperBase is what the strategy
// calls; AppsFlyerWrapper makes the real calls into the platform SDK (platform AttributionSdk) and
// hosts its callbacks on a scene object "AppsFlyer"; the game derives its own wrapper from it.
// MockAppsFlyerWrapper records the calls for tests (event names only) and sends nothing.
//
// AppsFlyerSettings are the provider's record (app/startup/provider_kit_settings.h); the builder
// here fills and checks them. The developer key never reaches a log line.
//
// The SDK's deep-link event: Initialize subscribes the settings' DeeplinkEventHandler to the SDK's
// OnDeepLinkReceived; the SDK raises it with a platform::DeepLinkEventArgs. OnAppsFlyerDeeplinkEvent
// is a ready-made handler that only logs.
//
// Main thread.
#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/startup/provider_kit_settings.h"
#include "kit/metrics/acquisition/ua_types.h"
#include "platform/attribution/attribution_sdk.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace kavrik::platform {
class SceneObject;
}

namespace kavrik::kit::acquisition {

using AppsFlyerSettings = app::AppsFlyerSettings;
using AppsFlyerSettingsPtr = std::shared_ptr<AppsFlyerSettings>;
using AttributionCustomData = platform::AttributionCustomData;
using AttributionParameters = platform::AttributionParameters;

class AppsFlyerSettingsBuilder {
 public:
  AppsFlyerSettingsBuilder(std::string devKey, std::string appId, bool isDebug, int maxEventQueueSize,
                           bool disableAppsFlyerSkAdNetwork);

  std::string AppId;
  std::string DevKey;
  std::string VarloGameId;
  std::string GameBundleVersion;
  TrackerEnvironment Environment = TrackerEnvironment::Sandbox;
  int MaxEventQueueSize = 0;
  bool IsDebug = false;
  bool DisableAppsFlyerSkAdNetwork = false;
  bool ShouldDisableAppsFlyer = false;
  app::DeeplinkEventHandler DeeplinkEventHandler;
  std::int32_t MaxTimeoutIntervalInSecondsForATTUserAuthorization = 0;

  // Warns about a blank game id or bundle version; copies every field.
  AppsFlyerSettingsPtr Build() const;
};

class AppsFlyerWrapperBase {
 public:
  virtual ~AppsFlyerWrapperBase() = default;
  // The scene object that hosts the SDK's callbacks; the strategy destroys it at disposal.
  virtual platform::SceneObject* CreateAppsFlyerObject() = 0;
  virtual void Initialize(const AppsFlyerSettingsPtr& settings) = 0;
  virtual void SetCustomerUserId(const OptString& cuid) = 0;
  virtual void SetAdditionalCustomData(const std::optional<AttributionCustomData>& data) = 0;
  virtual void TrackEvent(const std::string& eventName, const AttributionParameters& eventValues) = 0;
  virtual std::string getAppsFlyerId() = 0;
};

// The SDK's callback component on the "AppsFlyer" object.
class AppsFlyerCallbacks : public platform::Component {};

class AppsFlyerWrapper : public AppsFlyerWrapperBase {
 public:
  static constexpr const char* AppsFlyerObjectName = "AppsFlyer";

  platform::SceneObject* CreateAppsFlyerObject() override;
  void Initialize(const AppsFlyerSettingsPtr& settings) override;
  void SetCustomerUserId(const OptString& cuid) override;
  void SetAdditionalCustomData(const std::optional<AttributionCustomData>& data) override;
  void TrackEvent(const std::string& eventName, const AttributionParameters& eventValues) override;
  std::string getAppsFlyerId() override;

  // Logs what the SDK answered for a deep link.
  static void OnAppsFlyerDeeplinkEvent(const void* sender, const std::any& eventArgs);
  // Registers a push device token for uninstall measurement; the token is never logged.
  static void RegisterUninstallPushDeviceToken(const OptString& token);

 protected:
  platform::ObjectRef<platform::SceneObject> appsFlyerObject;
  platform::ObjectRef<AppsFlyerCallbacks> appsFlyerScript;
};

class MockAppsFlyerWrapper final : public AppsFlyerWrapperBase {
 public:
  platform::SceneObject* CreateAppsFlyerObject() override;
  void Initialize(const AppsFlyerSettingsPtr& settings) override;
  void SetCustomerUserId(const OptString& cuid) override { AppsFlyerCUID = cuid; }
  void SetAdditionalCustomData(const std::optional<AttributionCustomData>& data) override {
    AppsFlyerCustomData = data;
  }
  void TrackEvent(const std::string& eventName, const AttributionParameters& eventValues) override;
  std::string getAppsFlyerId() override { return "appsFlyerId"; }

  bool TestAppsFlyerAwake = false;
  bool TestAppsFlyerStarted = false;
  AppsFlyerSettingsPtr TestAppsFlyerSettings;
  std::vector<std::string> AppsFlyerEvents;
  OptString AppsFlyerCUID;
  std::optional<AttributionCustomData> AppsFlyerCustomData;
};

}  // namespace kavrik::kit::acquisition
