// The tracking kit as one package: TrackPackageBase is the facade through which other packages
// reach the track service (the batched one), the raw JSON service, the settings, hooks, providers
// and heartbeat. TrackContainerPackage holds what the container built (VdkDependencyServicesTrack,
// track_registration.h) and disposes nothing; TrackPackage builds the same graph by hand for hosts
// without the container and owns it.
//
// Built on the main thread; the getters may be read from any thread afterwards.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/device/device_info_base.h"
#include "core/storage/preferences_base.h"
#include "core/threading/thread_dispatcher_base.h"
#include "core/threading/timer.h"
#include "kit/common/services_common_package.h"
#include "kit/track/batched_track_service.h"
#include "kit/track/track_heartbeat.h"
#include "kit/track/track_service_json.h"
#include "kit/track/track_settings.h"
#include "net/foundation/net_package.h"

namespace kavrik::kit::track {

class TrackPackageBase {
 public:
  TrackPackageBase() = default;
  TrackPackageBase(const TrackPackageBase&) = delete;
  TrackPackageBase& operator=(const TrackPackageBase&) = delete;
  virtual ~TrackPackageBase() = default;

  void Dispose() { Dispose(true); }
  virtual std::shared_ptr<TrackServiceBase> Service() const = 0;
  virtual std::shared_ptr<BatchedTrackServiceBase> BatchedService() const = 0;
  virtual std::shared_ptr<TrackServiceBase> RawService() const = 0;
  virtual std::shared_ptr<track::BatchedTrackSettings> BatchedTrackSettings() const = 0;
  virtual std::shared_ptr<track::TrackHooksBase> TrackHooks() const = 0;
  virtual std::shared_ptr<TrackAppLoadIdProviderBase> AppLoadIdProvider() const = 0;
  virtual std::shared_ptr<TrackAppTransparencyProviderBase> AppTransparencyProvider() const = 0;
  virtual std::shared_ptr<TrackHeartbeatBase> TrackHeartbeat() const = 0;

 protected:
  virtual void Dispose(bool /*disposing*/) {}
};

class TrackContainerPackage final : public TrackPackageBase {
 public:
  // All seven must be set (each missing one is reported), or nothing is kept.
  TrackContainerPackage(std::shared_ptr<TrackHooksBase> hooks,
                        std::shared_ptr<TrackAppLoadIdProviderBase> appLoadIdProvider,
                        std::shared_ptr<TrackAppTransparencyProviderBase> appTransparencyProvider,
                        std::shared_ptr<TrackServiceBase> rawTrackService,
                        std::shared_ptr<track::BatchedTrackSettings> batchedTrackSettings,
                        std::shared_ptr<BatchedTrackServiceBase> batchedTrackService,
                        std::shared_ptr<TrackHeartbeatBase> trackHeartbeat);

  std::shared_ptr<TrackServiceBase> Service() const override { return batchedService_; }
  std::shared_ptr<BatchedTrackServiceBase> BatchedService() const override { return batchedService_; }
  std::shared_ptr<TrackServiceBase> RawService() const override { return rawService_; }
  std::shared_ptr<track::BatchedTrackSettings> BatchedTrackSettings() const override { return settings_; }
  std::shared_ptr<TrackHooksBase> TrackHooks() const override { return hooks_; }
  std::shared_ptr<TrackAppLoadIdProviderBase> AppLoadIdProvider() const override {
    return appLoadIdProvider_;
  }
  std::shared_ptr<TrackAppTransparencyProviderBase> AppTransparencyProvider() const override {
    return appTransparencyProvider_;
  }
  std::shared_ptr<TrackHeartbeatBase> TrackHeartbeat() const override { return heartbeat_; }

 private:
  std::shared_ptr<TrackHooksBase> hooks_;
  std::shared_ptr<TrackAppLoadIdProviderBase> appLoadIdProvider_;
  std::shared_ptr<TrackAppTransparencyProviderBase> appTransparencyProvider_;
  std::shared_ptr<TrackServiceBase> rawService_;
  std::shared_ptr<track::BatchedTrackSettings> settings_;
  std::shared_ptr<BatchedTrackServiceBase> batchedService_;
  std::shared_ptr<TrackHeartbeatBase> heartbeat_;
};

// The settings of a standalone package: a null storage path means the device's persistent data
// path, null batched settings the defaults; requests carry the Draft5 identity members.
std::shared_ptr<TrackSettings> CreateDefaultTrackSettings(
    const std::optional<std::string>& storagePath,
    const std::shared_ptr<track::BatchedTrackSettings>& batchedTrackSettings,
    const std::shared_ptr<ServicesCommonPackageBase>& servicesCommon, const std::string& appVersion,
    bool initializeForServer, std::int32_t trackHeartbeatInterval,
    const std::shared_ptr<core::DeviceInfoBase>& deviceInfo);

// Whether the queues of `settings` persist; logs the memory-only Info text when they do not, and a
// warning when the path is the engine's own rather than the device information's.
bool CheckTrackStoragePath(const TrackSettings& settings, core::DeviceInfoBase& deviceInfo);

class TrackPackage final : public TrackPackageBase {
 public:
  // Every argument must be set (each missing one is reported), or the package stays empty.
  TrackPackage(std::shared_ptr<ServicesCommonPackageBase> servicesCommon,
               std::shared_ptr<core::threading::IHeartBeat> heartBeat,
               const std::shared_ptr<net::NetPackageBase>& net,
               const std::shared_ptr<core::threading::ThreadDispatcherBase>& threadDispatcher,
               const std::shared_ptr<core::PreferencesBase>& prefs,
               std::shared_ptr<track::TrackSettings> settings,
               const std::shared_ptr<core::DeviceInfoBase>& deviceInfo);
  // The process-wide device information.
  TrackPackage(std::shared_ptr<ServicesCommonPackageBase> servicesCommon,
               std::shared_ptr<core::threading::IHeartBeat> heartBeat,
               const std::shared_ptr<net::NetPackageBase>& net,
               const std::shared_ptr<core::threading::ThreadDispatcherBase>& threadDispatcher,
               const std::shared_ptr<core::PreferencesBase>& prefs,
               std::shared_ptr<track::TrackSettings> settings);
  // The settings made by CreateDefaultTrackSettings.
  TrackPackage(const std::shared_ptr<ServicesCommonPackageBase>& servicesCommon,
               std::shared_ptr<core::threading::IHeartBeat> heartBeat,
               const std::shared_ptr<net::NetPackageBase>& net,
               const std::shared_ptr<core::threading::ThreadDispatcherBase>& threadDispatcher,
               const std::shared_ptr<core::PreferencesBase>& prefs,
               const std::shared_ptr<core::DeviceInfoBase>& deviceInfo,
               const std::optional<std::string>& storagePath,
               const std::shared_ptr<track::BatchedTrackSettings>& batchedTrackSettings,
               const std::string& appVersion, bool initializeForServer,
               std::int32_t trackHeartbeatIntervalSecs);
  ~TrackPackage() override;

  static bool IsHighPriorityTrackCall(const TrackCallBase& call);

  std::shared_ptr<TrackServiceBase> Service() const override;
  std::shared_ptr<BatchedTrackServiceBase> BatchedService() const override;
  std::shared_ptr<TrackServiceBase> RawService() const override;
  std::shared_ptr<track::BatchedTrackSettings> BatchedTrackSettings() const override;
  std::shared_ptr<TrackHooksBase> TrackHooks() const override;
  std::shared_ptr<TrackAppLoadIdProviderBase> AppLoadIdProvider() const override;
  std::shared_ptr<TrackAppTransparencyProviderBase> AppTransparencyProvider() const override;
  std::shared_ptr<TrackHeartbeatBase> TrackHeartbeat() const override;
  std::shared_ptr<track::TrackSettings> TrackSettings() const;

  using TrackPackageBase::Dispose;

 protected:
  void Dispose(bool disposing) override;

 private:
  bool CheckNotDisposed() const;

  std::shared_ptr<track::TrackSettings> settings_;
  std::shared_ptr<TrackServiceJson> rawService_;
  std::shared_ptr<BatchedTrackService> batchedService_;
  std::shared_ptr<track::TrackHooks> mHooks_;
  std::shared_ptr<TrackAppLoadIdProviderBase> appLoadIdProvider_;
  std::shared_ptr<TrackAppTransparencyProviderBase> appTransparencyProvider_;
  std::shared_ptr<track::TrackHeartbeat> trackHeartbeat_;
  std::atomic<bool> disposed_{false};
};

}  // namespace kavrik::kit::track
