/*
 * Stands between the acquisition strategy and the attribution SDK. A builder produces the
 * settings, the wrapper creates a scene object carrying the callback component, and Initialize
 * gives that component to the SDK and starts it. CreateAppsFlyerObject therefore has to run before
 * Initialize. The remaining wrapper calls go straight to the SDK singleton, while the mock records
 * what it was asked to do and leaves the SDK alone.
 */
#include "kit/metrics/acquisition/apps_flyer_wrapper.h"

#include <algorithm>

#include "core/logging/log.h"
#include "core/logging/secret_masker.h"
#include "core/text/string_util.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"

namespace kavrik::kit::acquisition {
namespace {

using core::logging::Log;

// An empty text is blank too, as all_of is true for an empty range.
bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return core::StringUtil::IsBlank(c); });
}

}  // namespace

// Takes only part of the settings. The game id, bundle version, environment and deep link handler
// are not arguments here; Build reads them from the builder's own members.
AppsFlyerSettingsBuilder::AppsFlyerSettingsBuilder(std::string devKey, std::string appId, bool isDebug,
                                                   int maxEventQueueSize, bool disableAppsFlyerSkAdNetwork)
    : AppId(std::move(appId)),
      DevKey(std::move(devKey)),
      MaxEventQueueSize(maxEventQueueSize),
      IsDebug(isDebug),
      DisableAppsFlyerSkAdNetwork(disableAppsFlyerSkAdNetwork) {}

// A blank game id or version only logs a warning and the settings are still built, because the
// strategy can fill in both when its session starts.
AppsFlyerSettingsPtr AppsFlyerSettingsBuilder::Build() const {
  if (IsBlank(VarloGameId))
    Log<AppsFlyerSettingsBuilder>::Warn("AppsFlyerSettings.VarloGameId should not be null.");
  if (IsBlank(GameBundleVersion)) {
    Log<AppsFlyerSettingsBuilder>::Warn("AppsFlyerSettings.GameBundleVersion should not be null.");
  }
  Log<AppsFlyerSettingsBuilder>::Trace("Building the AppsFlyerSettings");
  // The key is a secret of the build: whatever line might carry it shows the mask instead.
  core::logging::SecretMasker::AddSecret(DevKey);
  // Each call makes a separate object, so values the strategy later writes into one do not reach
  // the builder or settings built before.
  auto settings = std::make_shared<AppsFlyerSettings>();
  settings->AppId = AppId;
  settings->DevKey = DevKey;
  settings->VarloGameId = VarloGameId;
  settings->GameBundleVersion = GameBundleVersion;
  settings->Environment = Environment;
  settings->MaxEventQueueSize = MaxEventQueueSize;
  settings->IsDebug = IsDebug;
  settings->DisableAppsFlyerSkAdNetwork = DisableAppsFlyerSkAdNetwork;
  settings->ShouldDisableAppsFlyer = ShouldDisableAppsFlyer;
  settings->DeeplinkEventHandler = DeeplinkEventHandler;
  settings->MaxTimeoutIntervalInSecondsForATTUserAuthorization =
      MaxTimeoutIntervalInSecondsForATTUserAuthorization;
  return settings;
}

// Returns a plain pointer to an object created by the engine; the strategy keeps a reference to it
// and has the engine destroy it on disposal.
platform::SceneObject* AppsFlyerWrapper::CreateAppsFlyerObject() {
  platform::SceneObject& object = platform::Engine::Instance().CreateSceneObject(AppsFlyerObjectName);
  appsFlyerObject = &object;
  // Kept for Initialize, which passes it to the SDK as the receiver of callbacks.
  appsFlyerScript = object.AddComponent<AppsFlyerCallbacks>();
  return &object;
}

void AppsFlyerWrapper::Initialize(const AppsFlyerSettingsPtr& settings) {
  // With no settings the SDK is neither configured nor started.
  if (!settings) return;
  core::logging::SecretMasker::AddSecret(settings->DevKey);
  platform::IAttributionSdk& sdk = platform::AttributionSdk::Instance();
  sdk.SetIsDebug(settings->IsDebug);
  sdk.InitSdk(settings->DevKey, settings->AppId, appsFlyerScript.Get());
  // Subscribed before StartSdk, so a deep link reported during the start already has its handler.
  // A second Initialize with a handler would subscribe it again.
  if (settings->DeeplinkEventHandler) {
    Log<AppsFlyerWrapper>::Trace("AppsFlyerWrapper DeeplinkEventHandler is registered successfully.");
    (void)sdk.OnDeepLinkReceived().Subscribe(settings->DeeplinkEventHandler);
  }
  sdk.StartSdk();
}

// An unset id is logged as an empty text but reaches the SDK still unset.
void AppsFlyerWrapper::SetCustomerUserId(const OptString& cuid) {
  Log<AppsFlyerWrapper>::Trace("AppsFlyerWrapper SetCustomerUserId is called with CUID : {0}",
                               cuid.value_or(""));
  platform::AttributionSdk::Instance().SetCustomerUserId(cuid);
}

// An unset value is logged as size 0, the same as an empty list, yet the SDK receives the two as
// different values. Only the size is logged, not the contents.
void AppsFlyerWrapper::SetAdditionalCustomData(const std::optional<AttributionCustomData>& data) {
  Log<AppsFlyerWrapper>::Trace(
      "AppsFlyerWrapper SetAdditionalCustomData is called with customData size : {0}",
      data ? data->size() : 0);
  platform::AttributionSdk::Instance().SetAdditionalData(data);
}

void AppsFlyerWrapper::TrackEvent(const std::string& eventName, const AttributionParameters& eventValues) {
  platform::AttributionSdk::Instance().SendEvent(eventName, eventValues);
}

std::string AppsFlyerWrapper::getAppsFlyerId() {
  return platform::AttributionSdk::Instance().GetAppsFlyerId();
}

// Only logs what arrived. The pointer form of any_cast gives null for an empty or differently
// typed argument instead of throwing, so the first check handles both.
void AppsFlyerWrapper::OnAppsFlyerDeeplinkEvent(const void* /*sender*/, const std::any& eventArgs) {
  const auto* args = std::any_cast<platform::DeepLinkEventArgs>(&eventArgs);
  if (args == nullptr) {
    Log<AppsFlyerWrapper>::Trace("OnDeepLink deepLinkEventArgs is null!");
    return;
  }
  switch (args->status) {
    case platform::DeepLinkStatus::NOT_FOUND:
      Log<AppsFlyerWrapper>::Trace("OnDeepLink Deep link not found");
      return;
    case platform::DeepLinkStatus::FOUND: break;
    // Any status other than found or not found is reported as an error.
    default: Log<AppsFlyerWrapper>::Trace("OnDeepLink Deep link error"); return;
  }
  Log<AppsFlyerWrapper>::Trace(args->isDeferred ? "OnDeepLink This is a deferred deep link"
                                                : "OnDeepLink This is a direct deep link");
  if (!args->deepLink) return;
  for (const auto& [key, value] : *args->deepLink) {
    // A key without a value is logged with the text "null".
    Log<AppsFlyerWrapper>::Trace("deepLink dictionary key : {0}, value = {1}", key, value.value_or("null"));
  }
}

// A missing token is logged as an error and the SDK is not called. The success line leaves the
// token itself out of the log.
void AppsFlyerWrapper::RegisterUninstallPushDeviceToken(const OptString& token) {
  if (!token) {
    Log<AppsFlyerWrapper>::Error("RegisterUninstallPushDeviceToken, token is null!");
    return;
  }
  Log<AppsFlyerWrapper>::Debug("RegisterUninstallPushDeviceToken: registering the push device token");
  platform::AttributionSdk::Instance().UpdateServerUninstallToken(*token);
}

// Creates a real engine object, so the strategy's disposal can be exercised with it; the flag
// hides it and keeps it from being saved.
platform::SceneObject* MockAppsFlyerWrapper::CreateAppsFlyerObject() {
  TestAppsFlyerAwake = true;
  platform::SceneObject& object = platform::Engine::Instance().CreateSceneObject("MockAppsFlyerWrapper");
  object.SetHideFlags(platform::HideFlags::HideAndDontSave);
  return &object;
}

// Keeps the same settings object, not a copy, so later changes to it are visible here.
void MockAppsFlyerWrapper::Initialize(const AppsFlyerSettingsPtr& settings) {
  TestAppsFlyerSettings = settings;
  TestAppsFlyerStarted = true;
}

// Records names in sending order, as already mapped by the strategy; the parameters are not kept.
void MockAppsFlyerWrapper::TrackEvent(const std::string& eventName,
                                      const AttributionParameters& /*eventValues*/) {
  AppsFlyerEvents.push_back(eventName);
}

}  // namespace kavrik::kit::acquisition
