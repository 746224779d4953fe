/*
 * Makes and keeps the load ids of an app run: a cold id generated once per provider, and a current
 * id that starts equal to it and is replaced by a refresh. Ids are read from atomics; generating
 * them, updating the preferences and logging the start or refresh events happen under
 * appLoadIdLock_. Hooks are raised after the lock is released. A refresh initialises first if need
 * be, then stores its warm id in the preferences until the events sent with it are confirmed.
 */
#include "kit/track/track_app_load_id_provider.h"

#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/device/device_info.h"
#include "core/logging/log.h"
#include "core/result/multi_preconditions.h"
#include "core/threading/v_task_extensions.h"
#include "kit/track/cold_start_events.h"
#include "kit/track/schemas/named_schemas.h"
#include "kit/track/track_service_base.h"
#include "kit/track/track_utils.h"

namespace kavrik::kit::track {

namespace {

using Log = core::Log<TrackAppLoadIdProvider>;

constexpr std::string_view kInitializeFailed = "InternalInitializeAppLoadId() failed";
constexpr std::string_view kRefreshFailed = "RefreshAppLoadId() failed";

}  // namespace

TrackAppLoadIdProvider::TrackAppLoadIdProvider(std::shared_ptr<core::PreferencesBase> prefs,
                                               std::shared_ptr<ServiceClientBase> serviceClient,
                                               std::shared_ptr<TrackHooks> trackHooks, std::string appVersion,
                                               bool initializeForServer)
    : TrackAppLoadIdProvider(std::move(prefs), std::move(serviceClient), std::move(trackHooks),
                             core::DeviceInfo::Instance(), std::move(appVersion), initializeForServer) {}

TrackAppLoadIdProvider::TrackAppLoadIdProvider(std::shared_ptr<core::PreferencesBase> prefs,
                                               std::shared_ptr<ServiceClientBase> serviceClient,
                                               std::shared_ptr<TrackHooks> trackHooks,
                                               std::shared_ptr<core::DeviceInfoBase> deviceInfo,
                                               std::string appVersion, bool initializeForServer) {
  core::MultiPreconditions checks;
  checks.NotNull(prefs, "prefs");
  checks.NotNull(serviceClient, "serviceClient");
  checks.NotNull(trackHooks, "trackHooks");
  // One null among the three leaves all members unset, even those that were given. Prefs(),
  // Client() and Hooks() then throw, and the methods below catch and log that.
  if (!checks.IsSuccessful()) return;
  prefs_ = std::move(prefs);
  serviceClient_ = std::move(serviceClient);
  trackHooks_ = std::move(trackHooks);
  appVersion_ = std::move(appVersion);
  initializeForServer_ = initializeForServer;
  deviceInfo_ = std::move(deviceInfo);
}

std::optional<std::int64_t> TrackAppLoadIdProvider::Read(const std::atomic<std::int64_t>& id) {
  // Pairs with the release stores of the ids. kUnset means "no id yet".
  const std::int64_t value = id.load(std::memory_order_acquire);
  return value == kUnset ? std::nullopt : std::optional<std::int64_t>(value);
}

std::optional<std::int64_t> TrackAppLoadIdProvider::CurrentAppLoadId(TrackServiceBase& trackService) {
  // Needs no lock, so a call made while InitializeLocked is logging events under the lock is
  // answered here.
  if (const auto id = Read(currentAppLoadId_)) return id;
  bool initialized = false;
  {
    std::lock_guard lock(appLoadIdLock_);
    initialized = InitializeLocked(trackService, "CurrentAppLoadId", false);
  }
  if (initialized) AfterInitialized(trackService);
  // Read again rather than assumed: still empty if generating the id threw.
  return Read(currentAppLoadId_);
}

std::optional<std::int64_t> TrackAppLoadIdProvider::ColdAppLoadId(TrackServiceBase& trackService) {
  if (const auto id = Read(coldAppLoadId_)) return id;
  bool initialized = false;
  {
    std::lock_guard lock(appLoadIdLock_);
    initialized = InitializeLocked(trackService, "ColdAppLoadId", false);
  }
  if (initialized) AfterInitialized(trackService);
  return Read(coldAppLoadId_);
}

std::optional<std::int64_t> TrackAppLoadIdProvider::InitializeAppLoadId(TrackServiceBase& trackService) {
  return InitializeAppLoadId(trackService, "DeprecatedAPI", false);
}

std::optional<std::int64_t> TrackAppLoadIdProvider::RefreshAppLoadId(TrackServiceBase& trackService) {
  return RefreshAppLoadId(trackService, "DeprecatedAPI", false);
}

std::optional<std::int64_t> TrackAppLoadIdProvider::InitializeAppLoadId(
    TrackServiceBase& trackService, const std::optional<std::string>& action, bool analyticsTriggered) {
  // Answers with the cold id even when a refresh has since moved the current one.
  if (const auto id = Read(coldAppLoadId_)) return id;
  bool initialized = false;
  {
    std::lock_guard lock(appLoadIdLock_);
    initialized = InitializeLocked(trackService, action, analyticsTriggered);
  }
  if (initialized) AfterInitialized(trackService);
  return Read(coldAppLoadId_);
}

// The caller holds appLoadIdLock_. True means that this call did the whole initialisation, and the
// caller must then run AfterInitialized once it has released the lock.
bool TrackAppLoadIdProvider::InitializeLocked(TrackServiceBase& trackService,
                                              const std::optional<std::string>& action,
                                              bool analyticsTriggered) {
  // Second check, for a thread that waited on the lock while another one initialised.
  if (Read(coldAppLoadId_)) return false;
  try {
    Log::Trace("TrackAppLoadIdProvider: InternalInitializeAppLoadId called.");
    const std::int64_t id = TrackUtils::GenerateAppLoadId(initializeForServer_);
    // Published before any event is logged: the service stamps the events with the current id.
    coldAppLoadId_.store(id, std::memory_order_release);
    // A throw after this point does not undo the ids: the call returns false, yet later calls find
    // a cold id and do not initialise again.
    currentAppLoadId_.store(id, std::memory_order_release);
    core::PreferencesBase& prefs = Prefs();
    // Read before the key is overwritten. With 500 stored and 900 generated, previous is 500; on a
    // first run it is 900, the new id itself.
    const std::int64_t previous =
        prefs.HasKey(PREFS_COLD_APP_LOAD_ID_KEY) ? prefs.GetLong(PREFS_COLD_APP_LOAD_ID_KEY) : id;
    prefs.SetLong(PREFS_COLD_APP_LOAD_ID_KEY, id);
    // Raised before SendColdStartEvents reads it back, so the first start reports 1.
    prefs.SetLong(PREFS_COLD_APP_LOAD_ID_COUNT_KEY, prefs.GetLong(PREFS_COLD_APP_LOAD_ID_COUNT_KEY, 0) + 1);
    warmAppLoadIdCounter_ = 0;
    const std::int64_t serverLoadId = ComputeServerLoadId(id);
    Client().SetVtAppLoadId(serverLoadId);
    SendColdStartEvents(trackService, previous, serverLoadId, action, analyticsTriggered);
    // Drops a warm id left by an earlier run, which RefreshAppLoadId would otherwise take for an
    // unconfirmed refresh of this one.
    if (prefs.HasKey(PREFS_WARM_APP_LOAD_ID_KEY)) prefs.DeleteKey(PREFS_WARM_APP_LOAD_ID_KEY);
    prefs.Save();
    return true;
  } catch (...) {
    Log::Error(std::current_exception(), kInitializeFailed);
    return false;
  }
}

// Runs without the lock, so a hook handler may call back into the provider. Exceptions end here
// and do not cost the caller its id.
void TrackAppLoadIdProvider::AfterInitialized(TrackServiceBase& trackService) {
  try {
    // The dereference relies on InitializeLocked having returned true, which implies a stored cold
    // id.
    Hooks().RaiseAppLoadIdInitialized(*Read(coldAppLoadId_));
    // Not awaited: an event that fails is the track service's to report.
    (void)trackService.LogWindowsAdTracking();
  } catch (...) {
    Log::Error(std::current_exception(), kInitializeFailed);
  }
}

void TrackAppLoadIdProvider::SendColdStartEvents(TrackServiceBase& trackService,
                                                 std::int64_t previousColdAppLoadId,
                                                 std::int64_t serverLoadId,
                                                 const std::optional<std::string>& action,
                                                 bool analyticsTriggered) {
  core::PreferencesBase& prefs = Prefs();
  ColdStartFacts facts;
  facts.previousColdAppLoadId = previousColdAppLoadId;
  facts.serverLoadId = serverLoadId;
  facts.action = action;
  facts.analyticsTriggered = analyticsTriggered;
  facts.coldStartCounter = prefs.GetLong(PREFS_COLD_APP_LOAD_ID_COUNT_KEY, 0);
  facts.appVersion = appVersion_;
  facts.storedAppVersion = prefs.GetString(PREFS_APP_VERSION_KEY, std::nullopt);
  if (const auto settings = Client().Settings()) facts.varloAppId = settings->VarloAppId();
  // Running this replaces the stored version; storedAppVersion was read above and keeps the old
  // one.
  facts.memoryCapacityReported = [this, &prefs] { prefs.SetString(PREFS_APP_VERSION_KEY, appVersion_); };
  if (!deviceInfo_) throw std::logic_error("the provider has no device information");
  DescribeColdStart(facts, *deviceInfo_, [&trackService](const VTrackEvent& event) {
    // Not awaited: an event that fails is the track service's to report.
    (void)trackService.LogEvent(event.ToTrackEvent());
  });
}

std::optional<std::int64_t> TrackAppLoadIdProvider::RefreshAppLoadId(TrackServiceBase& trackService,
                                                                     const std::optional<std::string>& action,
                                                                     bool analyticsTriggered) {
  bool initialized = false;
  std::int64_t id = 0;
  // Carries the outcome out of the locked block; empty means that the refresh failed.
  std::optional<TrackServiceBase::EventsTask> sent;
  {
    std::lock_guard lock(appLoadIdLock_);
    try {
      Log::Trace("TrackAppLoadIdProvider: RefreshAppLoadId called.");
      // The result does not decide whether to go on: false is also the normal answer when a cold
      // id already exists. The caller's own action goes into the warm event instead.
      initialized = InitializeLocked(trackService, "OnRefreshAppLoadId", analyticsTriggered);
      core::PreferencesBase& prefs = Prefs();
      const auto warmEvent = [&] {
        VTrackWarmAppLoadId event(analyticsTriggered);
        event.SetWarmAppLoadId(Read(coldAppLoadId_));
        event.SetAction(action);
        return event.ToTrackEvent();
      };
      // The key is still there when an earlier refresh was not confirmed. This extra event is
      // logged before the current id changes, the batch below after it.
      if (prefs.HasKey(PREFS_WARM_APP_LOAD_ID_KEY) || action == kRenewSessionAction) {
        // Not awaited: an event that fails is the track service's to report.
        (void)trackService.LogEvent(warmEvent());
      }
      id = TrackUtils::GenerateAppLoadId(initializeForServer_);
      currentAppLoadId_.store(id, std::memory_order_release);
      const std::int64_t serverLoadId = ComputeServerLoadId(id);
      Client().SetVtAppLoadId(serverLoadId);
      prefs.SetLong(PREFS_WARM_APP_LOAD_ID_KEY, id);
      // Counts refreshes since the cold start: the first one sends 1, the second 2.
      ++warmAppLoadIdCounter_;
      VTrackServerLoadId server;
      server.SetServerLoadId(serverLoadId);
      VTrackWarmAppLoadCounter counter;
      counter.SetWarmAppLoadCounter(warmAppLoadIdCounter_);
      sent = trackService.LogEvents(
          std::vector<TrackEventPtr>{warmEvent(), server.ToTrackEvent(), counter.ToTrackEvent()});
      prefs.Save();
    } catch (...) {
      Log::Error(std::current_exception(), kRefreshFailed);
      // Makes a throw from Save() count as a failed refresh too, although the batch was already
      // handed over.
      sent.reset();
    }
  }
  if (initialized) AfterInitialized(trackService);
  if (!sent) return std::nullopt;
  try {
    // Attached once the lock is released: a service that answers at once completes it here.
    (void)core::threading::VTaskExtensions::CallbackOrForwardErrors(
        *sent, [weak = weak_from_this(), id](const TrackServiceBase::EventsTask& done) {
          // The weak pointer keeps a pending answer from extending the provider's life; an answer
          // that comes after its end is ignored.
          if (const auto self = weak.lock()) self->OnWarmEventsSent(done.Result(), id);
        });
    // Does not wait for the answer, so the hook says nothing about whether the events arrived.
    Hooks().RaiseAppLoadIdRefreshed(id);
    return id;
  } catch (...) {
    Log::Error(std::current_exception(), kRefreshFailed);
    return std::nullopt;
  }
}

// Takes the lock itself, so it must not be called with the lock held.
void TrackAppLoadIdProvider::OnWarmEventsSent(const LogEventsOutcome& outcome, std::int64_t warmAppLoadId) {
  std::lock_guard lock(appLoadIdLock_);
  try {
    // A failed batch leaves the key in place, which makes the next refresh log the extra warm
    // event.
    if (!outcome.IsSuccessful()) return;
    core::PreferencesBase& prefs = Prefs();
    // Only the latest refresh may clear the key. If refresh 100 is followed by refresh 200, the
    // late answer for 100 finds 200 stored and leaves it for its own answer.
    if (!prefs.HasKey(PREFS_WARM_APP_LOAD_ID_KEY) ||
        prefs.GetLong(PREFS_WARM_APP_LOAD_ID_KEY) != warmAppLoadId) {
      return;
    }
    prefs.DeleteKey(PREFS_WARM_APP_LOAD_ID_KEY);
    prefs.Save();
  } catch (...) {
    Log::Error(std::current_exception(), kRefreshFailed);
  }
}

std::int64_t TrackAppLoadIdProvider::ComputeServerLoadId(std::int64_t appLoadId) {
  // Clears the lowest bit, so the result is even: 7 gives 6, 6 stays 6 and -7 gives -8.
  // Neighbouring ids such as 6 and 7 therefore share one server id.
  const std::int64_t even = appLoadId & ~std::int64_t{1};
  // The smallest 64-bit value is moved up by 2, which keeps the result even and never equal to
  // that minimum.
  return even == std::numeric_limits<std::int64_t>::min() ? std::numeric_limits<std::int64_t>::min() + 2
                                                          : even;
}

core::PreferencesBase& TrackAppLoadIdProvider::Prefs() const {
  // Reached when the constructor's checks failed. Callers use this accessor inside a try block, so
  // the throw becomes a logged failure.
  if (!prefs_) throw std::logic_error("the provider has no preferences");
  return *prefs_;
}

ServiceClientBase& TrackAppLoadIdProvider::Client() const {
  if (!serviceClient_) throw std::logic_error("the provider has no service client");
  return *serviceClient_;
}

TrackHooks& TrackAppLoadIdProvider::Hooks() const {
  if (!trackHooks_) throw std::logic_error("the provider has no track hooks");
  return *trackHooks_;
}

}  // namespace kavrik::kit::track
