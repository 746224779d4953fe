// TrackAppLoadIdProvider: the app load ids of this process. A cold id is drawn once per process
// start (lazily, when a request or caller first needs one) and is also the current id until the
// first refresh; every refresh draws a new current id (a warm load). The service client carries
// the server form of the current id in its "Vt-App-Load-Id" header.
//
// Kept across runs in the preferences: the latest cold id, the number of cold starts, the latest
// warm id whose events are not yet confirmed sent, and the app version of the last start that
// reported the memory capacity. A cold start sends the events that describe the client and the
// device (cold_start_events.h) through the given track service, one LogEvent each; a refresh
// sends the warm-load events with one LogEvents and forgets the warm key only once that send
// succeeded, so that the next refresh can report the unconfirmed warm load first.
//
// Locks: appLoadIdLock_ serialises setting up, refreshing and the refresh's completion step. The
// ids themselves are atomics, published before the cold-start and warm-load events are logged, so
// a track service (and any handler it raises) reads them without the lock once they are set. Lock
// order: appLoadIdLock_ first, then whatever the track service takes while it queues those events;
// a service never asks for this lock while it holds one of its own (it only reads the ids). The
// hooks and LogWindowsAdTracking run after the lock is released. Any thread. Made with
// std::make_shared (the refresh's completion holds a weak handle).
// Failures are logged ("InternalInitializeAppLoadId() failed", "RefreshAppLoadId() failed") and
// never thrown; device and advertising identifiers are never logged.
#pragma once

#include <atomic>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "core/device/device_info_base.h"
#include "core/storage/preferences_base.h"
#include "kit/common/service_client_base.h"
#include "kit/track/track_hooks.h"
#include "kit/track/track_providers.h"
#include "kit/track/track_results.h"

namespace kavrik::kit::track {

class TrackAppLoadIdProvider final : public TrackAppLoadIdProviderBase,
                                     public std::enable_shared_from_this<TrackAppLoadIdProvider> {
 public:
  static constexpr std::string_view PREFS_COLD_APP_LOAD_ID_KEY = "Varlo_VDK_Services_Track_cold_app_load_id";
  static constexpr std::string_view PREFS_COLD_APP_LOAD_ID_COUNT_KEY =
      "Varlo_VDK_Services_Track_cold_app_load_id_counter";
  static constexpr std::string_view PREFS_WARM_APP_LOAD_ID_KEY = "Varlo_VDK_Services_Track_warm_app_load_id";
  static constexpr std::string_view PREFS_APP_VERSION_KEY = "Varlo_VDK_Services_Track_app_version";
  // The refresh action that always reports the warm load being left.
  static constexpr std::string_view kRenewSessionAction = "OnRenewSession";

  // prefs, serviceClient and trackHooks are checked together; unless all three are set none of
  // the fields is, and the ids then live for this process only. The first form uses the
  // process-wide device information.
  TrackAppLoadIdProvider(std::shared_ptr<core::PreferencesBase> prefs,
                         std::shared_ptr<ServiceClientBase> serviceClient,
                         std::shared_ptr<TrackHooks> trackHooks, std::string appVersion,
                         bool initializeForServer);
  TrackAppLoadIdProvider(std::shared_ptr<core::PreferencesBase> prefs,
                         std::shared_ptr<ServiceClientBase> serviceClient,
                         std::shared_ptr<TrackHooks> trackHooks,
                         std::shared_ptr<core::DeviceInfoBase> deviceInfo, std::string appVersion,
                         bool initializeForServer);

  std::optional<std::int64_t> CurrentAppLoadId(TrackServiceBase& trackService) override;
  std::optional<std::int64_t> ColdAppLoadId(TrackServiceBase& trackService) override;
  std::optional<std::int64_t> InitializeAppLoadId(TrackServiceBase& trackService) override;
  std::optional<std::int64_t> RefreshAppLoadId(TrackServiceBase& trackService) override;
  // Sets the cold id up once per process; answers it (as far as it was set when a step failed).
  std::optional<std::int64_t> InitializeAppLoadId(TrackServiceBase& trackService,
                                                  const std::optional<std::string>& action,
                                                  bool analyticsTriggered) override;
  // Starts a warm load; answers the new current id, or nothing when it failed.
  std::optional<std::int64_t> RefreshAppLoadId(TrackServiceBase& trackService,
                                               const std::optional<std::string>& action,
                                               bool analyticsTriggered) override;

  // The server form of an id: bit 0 cleared, so always even; the lowest 64-bit value, which has
  // no positive counterpart on the server, becomes -9223372036854775806.
  static std::int64_t ComputeServerLoadId(std::int64_t appLoadId);

 private:
  core::PreferencesBase& Prefs() const;
  ServiceClientBase& Client() const;
  TrackHooks& Hooks() const;
  void SendColdStartEvents(TrackServiceBase& trackService, std::int64_t previousColdAppLoadId,
                           std::int64_t serverLoadId, const std::optional<std::string>& action,
                           bool analyticsTriggered);
  void OnWarmEventsSent(const LogEventsOutcome& outcome, std::int64_t warmAppLoadId);
  // Sets the cold id up unless it is; true when this call did. Called with appLoadIdLock_ held.
  bool InitializeLocked(TrackServiceBase& trackService, const std::optional<std::string>& action,
                        bool analyticsTriggered);
  // The steps of a first setup that run after the lock is released.
  void AfterInitialized(TrackServiceBase& trackService);
  static std::optional<std::int64_t> Read(const std::atomic<std::int64_t>& id);

  // No id is ever the lowest 64-bit value (GenerateAppLoadId skips it): it marks "not set".
  static constexpr std::int64_t kUnset = std::numeric_limits<std::int64_t>::min();

  std::mutex appLoadIdLock_;
  std::shared_ptr<core::PreferencesBase> prefs_;
  std::shared_ptr<ServiceClientBase> serviceClient_;
  std::shared_ptr<TrackHooks> trackHooks_;
  std::string appVersion_;
  bool initializeForServer_ = false;
  std::shared_ptr<core::DeviceInfoBase> deviceInfo_;
  std::atomic<std::int64_t> currentAppLoadId_{kUnset};
  std::atomic<std::int64_t> coldAppLoadId_{kUnset};
  // Under appLoadIdLock_.
  std::int64_t warmAppLoadIdCounter_ = 0;
};

}  // namespace kavrik::kit::track
