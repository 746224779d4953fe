#include "kit/track/track_package.h"

#include <filesystem>

#include "core/device/device_info.h"
#include "core/logging/log.h"
#include "core/result/multi_preconditions.h"
#include "core/result/preconditions.h"
#include "kit/track/standard_props_strategy.h"
#include "kit/track/track_app_load_id_provider.h"
#include "kit/track/track_app_transparency_provider.h"
#include "kit/track/track_call_priority_resolver.h"
#include "kit/track/track_storage.h"
#include "platform/engine/application.h"

namespace kavrik::kit::track {

namespace {

using Log = core::Log<TrackPackage>;

constexpr std::string_view kMemoryOnly =
    "You're trying to create track calls storage in memory. Events not batched yet will be lost when the "
    "game "
    "restarts. You can set TrackSettings.StoragePath to a valid path not to lose events between restarts.";

template <typename T>
bool Present(const std::shared_ptr<T>& value, std::string_view name) {
  return static_cast<bool>(core::Preconditions::NotNull(value, name));
}

}  // namespace

bool CheckTrackStoragePath(const TrackSettings& settings, core::DeviceInfoBase& deviceInfo) {
  if (settings.StoragePath().empty()) {
    core::Log<TrackSettings>::Info(kMemoryOnly);
    return false;
  }
  const std::string enginePath = platform::Application::Instance().PersistentDataPath().string();
  if (!enginePath.empty() &&
      settings.StoragePath() != deviceInfo.PersistentDataPath().value_or(std::string()) &&
      settings.StoragePath() == enginePath) {
    core::Log<TrackSettings>::Warn(
        "TrackSettings.StoragePath is the engine's persistent data path {0}; use the device information's "
        "persistent data path instead.",
        enginePath);
  }
  return true;
}

TrackContainerPackage::TrackContainerPackage(
    std::shared_ptr<TrackHooksBase> hooks, std::shared_ptr<TrackAppLoadIdProviderBase> appLoadIdProvider,
    std::shared_ptr<TrackAppTransparencyProviderBase> appTransparencyProvider,
    std::shared_ptr<TrackServiceBase> rawTrackService,
    std::shared_ptr<track::BatchedTrackSettings> batchedTrackSettings,
    std::shared_ptr<BatchedTrackServiceBase> batchedTrackService,
    std::shared_ptr<TrackHeartbeatBase> trackHeartbeat) {
  bool complete = Present(hooks, "hooks");
  complete &= Present(appLoadIdProvider, "appLoadIdProvider");
  complete &= Present(appTransparencyProvider, "appTransparencyProvider");
  complete &= Present(rawTrackService, "rawTrackService");
  complete &= Present(batchedTrackSettings, "batchedTrackSettings");
  complete &= Present(batchedTrackService, "batchedTrackService");
  complete &= Present(trackHeartbeat, "trackHeartbeat");
  if (!complete) return;
  hooks_ = std::move(hooks);
  appLoadIdProvider_ = std::move(appLoadIdProvider);
  appTransparencyProvider_ = std::move(appTransparencyProvider);
  rawService_ = std::move(rawTrackService);
  settings_ = std::move(batchedTrackSettings);
  batchedService_ = std::move(batchedTrackService);
  heartbeat_ = std::move(trackHeartbeat);
}

std::shared_ptr<TrackSettings> CreateDefaultTrackSettings(
    const std::optional<std::string>& storagePath,
    const std::shared_ptr<track::BatchedTrackSettings>& batchedTrackSettings,
    const std::shared_ptr<ServicesCommonPackageBase>& servicesCommon, const std::string& appVersion,
    bool initializeForServer, std::int32_t trackHeartbeatInterval,
    const std::shared_ptr<core::DeviceInfoBase>& deviceInfo) {
  TrackSettings::Builder builder;
  builder.SetStoragePath(
      storagePath ? *storagePath
                  : (deviceInfo ? deviceInfo->PersistentDataPath().value_or(std::string()) : std::string()));
  builder.SetStandardPropsStrategy(std::make_shared<Draft5StandardPropsStrategy>(
      servicesCommon ? servicesCommon->Client() : nullptr, deviceInfo));
  builder.SetAppVersion(appVersion);
  builder.SetInitializeForServer(initializeForServer);
  builder.SetTrackHeartbeatIntervalSecs(trackHeartbeatInterval);
  builder.SetBatchedTrackSettings(std::make_shared<track::BatchedTrackSettings::Builder>(
      batchedTrackSettings ? track::BatchedTrackSettings::Builder(*batchedTrackSettings)
                           : track::BatchedTrackSettings::DefaultBuilder()));
  return builder.Build();
}

TrackPackage::TrackPackage(std::shared_ptr<ServicesCommonPackageBase> servicesCommon,
                           std::shared_ptr<core::threading::IHeartBeat> heartBeat,
                           const std::shared_ptr<net::NetPackageBase>& net,
                           const std::shared_ptr<core::threading::ThreadDispatcherBase>& threadDispatcher,
                           const std::shared_ptr<core::PreferencesBase>& prefs,
                           std::shared_ptr<track::TrackSettings> settings,
                           const std::shared_ptr<core::DeviceInfoBase>& deviceInfo) {
  bool complete = Present(servicesCommon, "servicesCommon");
  complete &= Present(heartBeat, "heartBeat");
  complete &= Present(net, "net");
  complete &= Present(threadDispatcher, "threadDispatcher");
  complete &= Present(prefs, "prefs");
  complete &= Present(settings, "settings");
  complete &= Present(deviceInfo, "deviceInfo");
  if (!complete) return;
  settings_ = std::move(settings);
  const auto client = servicesCommon->Client();
  mHooks_ = std::make_shared<track::TrackHooks>();
  appLoadIdProvider_ = std::make_shared<TrackAppLoadIdProvider>(
      prefs, client, mHooks_, deviceInfo, settings_->AppVersion(), settings_->InitializeForServer());
  appTransparencyProvider_ =
      std::make_shared<TrackAppTransparencyProvider>(prefs, deviceInfo, settings_->InitializeForServer());
  rawService_ =
      std::make_shared<TrackServiceJson>(client, appLoadIdProvider_, mHooks_, deviceInfo,
                                         settings_->StandardPropsStrategy(), appTransparencyProvider_);
  const auto batchedSettings = settings_->BatchedTrackSettings();
  std::shared_ptr<IBatchedTrackStorage> normal;
  std::shared_ptr<IBatchedTrackStorage> high;
  if (batchedSettings && CheckTrackStoragePath(*settings_, *deviceInfo)) {
    normal = std::make_shared<NormalPriorityFileTrackStorage>(
        threadDispatcher, rawService_->GetTrackCallFactory(), settings_->StoragePath(), *batchedSettings);
    high = std::make_shared<HighPriorityFileTrackStorage>(
        threadDispatcher, rawService_->GetTrackCallFactory(), settings_->StoragePath(), *batchedSettings);
  }
  batchedService_ = std::make_shared<BatchedTrackService>(
      rawService_, client, net->NetStatus(), heartBeat, batchedSettings, std::move(normal), std::move(high),
      &TrackPackage::IsHighPriorityTrackCall, appLoadIdProvider_, mHooks_, appTransparencyProvider_);
  const auto heartbeatSettings =
      TrackHeartbeatSettings::Builder()
          .SetInterval(std::chrono::seconds(settings_->TrackHeartbeatIntervalSecs()))
          .SetInitializeForServer(settings_->InitializeForServer())
          .Build();
  trackHeartbeat_ = std::make_shared<track::TrackHeartbeat>(batchedService_, std::move(heartBeat), mHooks_,
                                                            std::move(servicesCommon), heartbeatSettings);
}

TrackPackage::TrackPackage(std::shared_ptr<ServicesCommonPackageBase> servicesCommon,
                           std::shared_ptr<core::threading::IHeartBeat> heartBeat,
                           const std::shared_ptr<net::NetPackageBase>& net,
                           const std::shared_ptr<core::threading::ThreadDispatcherBase>& threadDispatcher,
                           const std::shared_ptr<core::PreferencesBase>& prefs,
                           std::shared_ptr<track::TrackSettings> settings)
    : TrackPackage(std::move(servicesCommon), std::move(heartBeat), net, threadDispatcher, prefs,
                   std::move(settings), core::DeviceInfo::Instance()) {}

TrackPackage::TrackPackage(const std::shared_ptr<ServicesCommonPackageBase>& servicesCommon,
                           std::shared_ptr<core::threading::IHeartBeat> heartBeat,
                           const std::shared_ptr<net::NetPackageBase>& net,
                           const std::shared_ptr<core::threading::ThreadDispatcherBase>& threadDispatcher,
                           const std::shared_ptr<core::PreferencesBase>& prefs,
                           const std::shared_ptr<core::DeviceInfoBase>& deviceInfo,
                           const std::optional<std::string>& storagePath,
                           const std::shared_ptr<track::BatchedTrackSettings>& batchedTrackSettings,
                           const std::string& appVersion, bool initializeForServer,
                           std::int32_t trackHeartbeatIntervalSecs)
    : TrackPackage(servicesCommon, std::move(heartBeat), net, threadDispatcher, prefs,
                   CreateDefaultTrackSettings(storagePath, batchedTrackSettings, servicesCommon, appVersion,
                                              initializeForServer, trackHeartbeatIntervalSecs, deviceInfo),
                   deviceInfo) {}

TrackPackage::~TrackPackage() { Dispose(true); }

bool TrackPackage::IsHighPriorityTrackCall(const TrackCallBase& call) {
  return TrackCallPriorityResolver().IsHighPriorityTrackCall(call);
}

void TrackPackage::Dispose(bool disposing) {
  if (!disposing || disposed_.exchange(true)) return;
  if (batchedService_) batchedService_->Dispose();
  if (mHooks_) mHooks_->Dispose();
  if (trackHeartbeat_) trackHeartbeat_->Dispose();
}

bool TrackPackage::CheckNotDisposed() const {
  return static_cast<bool>(core::Preconditions::True(!disposed_, "disposed"));
}

std::shared_ptr<TrackServiceBase> TrackPackage::Service() const {
  return CheckNotDisposed() ? batchedService_ : nullptr;
}
std::shared_ptr<BatchedTrackServiceBase> TrackPackage::BatchedService() const {
  return CheckNotDisposed() ? batchedService_ : nullptr;
}
std::shared_ptr<TrackServiceBase> TrackPackage::RawService() const {
  return CheckNotDisposed() ? rawService_ : nullptr;
}
std::shared_ptr<track::BatchedTrackSettings> TrackPackage::BatchedTrackSettings() const {
  return CheckNotDisposed() && settings_ ? settings_->BatchedTrackSettings() : nullptr;
}
std::shared_ptr<TrackHooksBase> TrackPackage::TrackHooks() const {
  return CheckNotDisposed() ? mHooks_ : nullptr;
}
std::shared_ptr<TrackAppLoadIdProviderBase> TrackPackage::AppLoadIdProvider() const {
  return CheckNotDisposed() ? appLoadIdProvider_ : nullptr;
}
std::shared_ptr<TrackAppTransparencyProviderBase> TrackPackage::AppTransparencyProvider() const {
  return CheckNotDisposed() ? appTransparencyProvider_ : nullptr;
}
std::shared_ptr<TrackHeartbeatBase> TrackPackage::TrackHeartbeat() const {
  return CheckNotDisposed() ? trackHeartbeat_ : nullptr;
}
std::shared_ptr<track::TrackSettings> TrackPackage::TrackSettings() const {
  return CheckNotDisposed() ? settings_ : nullptr;
}

}  // namespace kavrik::kit::track
