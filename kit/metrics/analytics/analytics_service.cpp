/*
 * Turns lifecycle callbacks and frame times into session, load-time and performance reports for
 * the track service. A public operation typically passes Guard, runs its body inside Run so that
 * an exception becomes a logged false, changes the state, sends its counts, raises its hook and
 * ends with a heartbeat. The session's start, active time, id and latest known end are mirrored in
 * preferences, so that a start after an unclean exit can either continue that session or report
 * its end. OnAppStarted has to come first, since it sets the HasStarted flag that the session
 * operations and the heartbeat check. Frame times go to the statistics object, which calls back
 * through the private host interface when figures are ready to send.
 */
#include "kit/metrics/analytics/analytics_service.h"

#include <cmath>
#include <exception>
#include <utility>

#include "core/logging/log.h"
#include "core/result/multi_preconditions.h"
#include "core/result/preconditions.h"
#include "core/util/exception.h"
#include "core/util/guid_source.h"
#include "kit/metrics/analytics/analytics_hooks.h"
#include "kit/metrics/analytics/analytics_sampler.h"
#include "kit/metrics/analytics/analytics_telemetry.h"
#include "kit/metrics/analytics/log_service_base.h"
#include "kit/metrics/analytics/report_completion.h"
#include "kit/track/batched_track_service.h"
#include "kit/track/schemas/named_schemas.h"

namespace kavrik::kit::analytics {
namespace {

using Log = core::Log<AnalyticsService>;
using core::Preconditions;
using track::Taxonomy;

// Readers of the stored keys take 0 as "nothing recorded", so a real moment must not map to 0.
std::int32_t Timestamp(core::DateTime time) {
  // The stored keys are whole seconds in 32 bits, as the earlier clients wrote them.
  return static_cast<std::int32_t>(SharedState::DateTimeToTimestampUtc(time));
}

// The cast truncates toward zero, so 59.9 seconds count as 59.
std::int64_t WholeSeconds(core::TimeSpan span) {
  return std::chrono::duration_cast<std::chrono::seconds>(span).count();
}

// Keeps the fraction, which matters when stretches are added up: two stretches of 1.6 seconds make
// 3.2, where whole seconds would make 2.
double Seconds(core::TimeSpan span) { return std::chrono::duration<double>(span).count(); }

const char* LoadTypeName(LoadType type) {
  switch (type) {
    case LoadType::ColdBoot: return "cold_boot";
    case LoadType::AfterResume: return "after_resume";
    case LoadType::AfterStopInteractive: return "phase_transition";
    case LoadType::None: break;
  }
  return "";
}

// Built once, on the first refused event, and then shared by the later refusals. Callers get a
// task with an error result rather than a null or an exception.
const track::TrackServiceBase::EventTask& PreconditionFailedTask() {
  static const auto task =
      track::TrackServiceBase::EventTask::FromResult(core::Result<track::TrackEventError>::Error(
          track::TrackEventError::UnknownTrackEventError(), std::string("Precondition Failed."),
          std::make_shared<core::ErrorInfo<track::TrackEventDroppedCause>>(
              track::TrackEventDroppedCause::PreconditionFailed, std::string("Precondition Failed."))));
  return task;
}

// The number is cast, not mapped, so GamePhase and the schema's enum must agree value for value
// from 1 to 15. A phase of 15 passes through, while 0 and 16 both become InGame.
track::VTrackGamePerformance::EGamePhase SchemaPhase(GamePhase phase) {
  const auto value = static_cast<std::int32_t>(phase);
  // The schema knows the declared phases; anything else is reported as play.
  return value >= 1 && value <= 15 ? static_cast<track::VTrackGamePerformance::EGamePhase>(value)
                                   : track::VTrackGamePerformance::EGamePhase::InGame;
}

}  // namespace

// A value outside the enum is printed as its number, so 9 gives "9" and a log line still shows
// what arrived.
std::string ToString(GameState state) {
  switch (state) {
    case GameState::StartedApp: return "StartedApp";
    case GameState::ShutDownApp: return "ShutDownApp";
    case GameState::PausedApp: return "PausedApp";
    case GameState::ResumedApp: return "ResumedApp";
    case GameState::StartedInteractive: return "StartedInteractive";
    case GameState::StoppedInteractive: return "StoppedInteractive";
  }
  return std::to_string(static_cast<std::int32_t>(state));
}

// The phase is set before the frame is tracked because the one-argument overload takes no phase
// and works from the current one. The phase stays set afterwards. The tracking call stands left of
// && so that it runs even when setting the phase was refused.
bool AnalyticsServiceBase::DoTrackFrameTime(GamePhase phase, double frameTimeInMs) {
  const bool phaseSet = SetGamePhase(phase);
  return DoTrackFrameTime(frameTimeInMs) && phaseSet;
}

// Like the overload above, this changes the current phase and user data for later frames too, not
// just for this one. Both setters run before the frame is tracked, and a refusal by either makes
// the result false without skipping the frame.
bool AnalyticsServiceBase::DoTrackFrameTime(GamePhase phase, const std::optional<std::string>& userData,
                                            double frameTimeInMs) {
  const bool phaseSet = SetGamePhase(phase);
  const bool userDataSet = SetUserData(userData);
  return DoTrackFrameTime(frameTimeInMs) && phaseSet && userDataSet;
}

AnalyticsService::AnalyticsService(std::shared_ptr<SharedState> sharedState,
                                   std::shared_ptr<AnalyticsHooks> hooks,
                                   std::shared_ptr<AnalyticsSampler> sampler,
                                   std::shared_ptr<AnalyticsTelemetry> telemetry,
                                   std::shared_ptr<ServiceClientBase> serviceClient,
                                   std::shared_ptr<core::threading::IApplicationLifecycleConsumer> lifecycle,
                                   std::shared_ptr<core::DeviceInfoBase> deviceInfo) {
  core::MultiPreconditions checks;
  checks.NotNull(sharedState, "sharedState");
  checks.NotNull(hooks, "hooks");
  checks.NotNull(sampler, "sampler");
  checks.NotNull(telemetry, "telemetry");
  checks.NotNull(serviceClient, "serviceClient");
  checks.NotNull(lifecycle, "applicationLifecycleConsumer");
  checks.NotNull(deviceInfo, "deviceInfo");
  // A shared state that could not be filled leaves the service as inert as a missing one.
  if (!checks.IsSuccessful() || !Preconditions::NotNull(sharedState->Settings, "sharedState.Settings"))
    return;
  Log::Trace("Analytics Service constructed.");
  // Members are filled only after the checks have passed, so they are either all set or all null.
  // That is why Guard can test sharedState_ alone.
  sharedState_ = std::move(sharedState);
  hooks_ = std::move(hooks);
  sampler_ = std::move(sampler);
  telemetry_ = std::move(telemetry);
  serviceClient_ = std::move(serviceClient);
  lifecycle_ = std::move(lifecycle);
  deviceInfo_ = std::move(deviceInfo);
  // Must follow the move into sharedState_, since GetPrefsKey reads the app id from there. The
  // order has to match the fields of PrefsKeys: they are all strings, so a swapped pair would
  // still compile and would read the wrong key.
  keys_ = {GetPrefsKey("previous_start_utc_timestamp"),
           GetPrefsKey("previous_active_utc_timestamp"),
           GetPrefsKey("previous_end_utc_timestamp"),
           GetPrefsKey("previous_session_id"),
           GetPrefsKey("installed"),
           GetPrefsKey("installed_utc_timestamp")};
  const AnalyticsSettings& settings = *sharedState_->Settings;
  // IFrameTimeHost is a private base, so the conversion has to happen here, inside the class;
  // make_unique could not do it. The statistics object is owned by this service and refers back to
  // it.
  IFrameTimeHost& host = *this;
  frameTimes_ = std::make_unique<FrameTimeStatistics>(
      host, FrameTimeSettings{settings.MaxFrameTimeStored, settings.LowFrameRateInMs,
                              settings.SendFpsToBackendForHighFrameRatesTimeSpan,
                              settings.SendFpsToBackendForLowFrameRatesTimeSpan,
                              settings.FrameRateLimiterMultiplier});
  if (settings.WasAlreadyInstalled) sharedState_->Preferences->SetInt(keys_.installed, 1);
  // Comes last because the callbacks use the members set above, frameTimes_ and keys_ among them.
  Subscribe();
}

// The lifecycle callbacks hold a raw pointer to this object, so they must be gone before the
// members are destroyed. After an earlier Dispose this does nothing.
AnalyticsService::~AnalyticsService() { Dispose(true); }

void AnalyticsService::Subscribe() {
  startedToken_ = lifecycle_->Started().Subscribe([this] { OnAppStarted(); });
  // The handler is kept in a member because removal needs the same pointer again. Frame time
  // arrives in seconds and is tracked in milliseconds: 0.016 becomes 16.
  updateHandler_ = std::make_shared<const core::threading::UpdateHandler>(core::threading::UpdateHandler{
      "AnalyticsService.DoTrackFrameTime",
      [this](float seconds) { DoTrackFrameTime(static_cast<double>(seconds) * 1000.0); }});
  lifecycle_->AddUpdateHandler(updateHandler_);
  pausedToken_ =
      lifecycle_->Paused().Subscribe([this](bool paused) { paused ? OnAppPaused() : OnAppResumed(); });
  stoppedToken_ = lifecycle_->Stopped().Subscribe([this] { OnAppShutdown(); });
  subscribed_ = true;
}

// The flag makes a second call harmless and keeps tokens that were never issued from being handed
// to the lifecycle.
void AnalyticsService::Unsubscribe() {
  if (!subscribed_) return;
  subscribed_ = false;
  lifecycle_->Started().Unsubscribe(startedToken_);
  lifecycle_->RemoveUpdateHandler(updateHandler_);
  lifecycle_->Paused().Unsubscribe(pausedToken_);
  lifecycle_->Stopped().Unsubscribe(stoppedToken_);
}

// With sub-key "installed" and app id "42" the key is the prefix followed by "installed_42". The
// app id keeps apps that share one preference store apart. Changing the format would orphan values
// already stored on devices, such as the install time.
std::string AnalyticsService::GetPrefsKey(std::string_view subKey) const {
  std::string key(kKeyPrefix);
  key += subKey;
  key += '_';
  if (sharedState_ && sharedState_->Settings) key += sharedState_->Settings->AppId;
  return key;
}

// Disposal is checked first, then the parts, and only then the start, because CheckStarted needs
// the shared state. Operations that pass needsStart as false either set HasStarted themselves or
// test it further on.
bool AnalyticsService::Guard(std::string_view methodName, bool needsStart) {
  if (!Preconditions::False(disposed_, "AnalyticsService was already disposed when calling {0}()",
                            methodName)) {
    return false;
  }
  if (!sharedState_) return false;  // built without its parts; reported at construction
  return !needsStart || sharedState_->CheckStarted(methodName);
}

// The time stamped here is more than a log detail: OnAppResumed reads it as the moment of the
// pause, to measure the stay in the background and to date the end of the session.
void AnalyticsService::SetState(GameState state) {
  lastState_ = state;
  lastStateTimeUtc_ = sharedState_->UtcNow();
}

std::optional<std::string> AnalyticsService::SessionId() const {
  if (disposed_ || !sharedState_) return std::nullopt;
  return sharedState_->SessionId;
}

bool AnalyticsService::OnAppStarted() {
  if (!Guard("OnAppStarted", false)) return false;
  // Only a running app is refused. OnAppShutdown clears HasStarted, so a start after a shutdown is
  // accepted again.
  if (!Preconditions::False(sharedState_->HasStarted, "OnAppStarted() has been called twice.")) return false;
  return Run("OnAppStarted", [this] {
    SetState(GameState::StartedApp);
    // Has to be set before AppLoadId below, which refuses to work until the app has started.
    sharedState_->HasStarted = true;
    const core::DateTime now = sharedState_->UtcNow();
    subSessionStart_ = now;
    core::PreferencesBase& prefs = *sharedState_->Preferences;
    // Written only while the stored value is 0, so later starts keep the time of the first one.
    if (prefs.GetInt(keys_.installedUtc) == 0) {
      prefs.SetInt(keys_.installedUtc, Timestamp(now));
      prefs.Save();
    }
    // A continued session keeps its stored id and start time and sends no "started" count. Package
    // versions are looked at only when a new session begins.
    if (!ContinueOrEndPreviousSession(now)) {
      startSessionUtc_ = now;
      StartSession(true);
      const std::string versionKey = GetPrefsKey("package_tracking_app_version");
      if (prefs.GetString(versionKey) != sharedState_->Settings->AppVersion) {
        ReportPackageVersions();
        // Stored after the report, so if reporting throws, the old version stays in place and the
        // next new session tries again.
        prefs.SetString(versionKey, sharedState_->Settings->AppVersion);
        prefs.Save();
      }
    }
    // The previous record has just been removed, so a fresh one is saved at once; a crash from
    // here on can then be reported by the next start. It needs startSessionUtc_ and the session
    // id, which both branches above have set by now.
    RecordPotentialEndOfSession(true);
    // The clock starts from the configured cold-start time, not from zero, to include loading done
    // before this call. With a setting of 3 and an interactive start 5 seconds from now, 8 seconds
    // are reported.
    loadTimeAccumulatedInSeconds_ = static_cast<double>(sharedState_->Settings->ColdStartLoadTime);
    loadType_ = LoadType::ColdBoot;
    lastStartLoadTimeUtc_ = now;
    frameTimes_->ResetSendSchedule();
    telemetry_->BeginProcessing();
    hooks_->RaiseAppStarted();
    AppLoadId(true, "OnAppStarted");
    return true;
  });
}

// True when the session the stored record describes is still running (it ended less than the
// inactivity span ago); otherwise that session is reported as ended. Either way the record goes.
bool AnalyticsService::ContinueOrEndPreviousSession(core::DateTime now) {
  core::PreferencesBase& prefs = *sharedState_->Preferences;
  const std::int32_t previousEnd = prefs.GetInt(keys_.previousEnd);
  // No stored end means there is nothing to continue or report, as after a clean shutdown, which
  // deletes these keys.
  if (previousEnd == 0) return false;
  const std::string previousId = prefs.GetString(keys_.previousSessionId);
  bool continued = false;
  if (!previousId.empty()) {
    const core::DateTime start = SharedState::TimestampToDateTimeUtc(prefs.GetInt(keys_.previousStart));
    const core::DateTime active = SharedState::TimestampToDateTimeUtc(prefs.GetInt(keys_.previousActive));
    const core::DateTime end = SharedState::TimestampToDateTimeUtc(previousEnd);
    // With a span of 30 minutes and a stored end of 10:00:00, a start at 10:29:59 continues the
    // session and one at 10:30:00 does not. Stamps are whole seconds, so a session recorded within
    // its first second has start equal to end; it is not continued but reported with length 0.
    continued = start != SharedState::ZeroUtcValue && start < end &&
                end + sharedState_->Settings->NewSessionAfterInactivityTimeSpan > now;
    if (continued) {
      startSessionUtc_ = start;
      activeSessionUtc_ = active;
      sharedState_->SessionId = previousId;
    } else {
      // The stored end is used, not the present time, so the hours the app was not running do not
      // count toward the session.
      EndSession(false, start, active, end, previousId);
    }
  }
  // Not saved here, because OnAppStarted writes and saves a new record right after this returns.
  RemovePotentialEndOfSession(false);
  return continued;
}

bool AnalyticsService::OnAppPaused() {
  if (!Guard("OnAppPaused", false)) return false;
  Log::Trace("Analytics Service: OnAppPaused()");
  if (!sharedState_->HasStarted) return false;
  // A repeated pause would count the same foreground stretch twice and move the time at which the
  // session may have ended.
  if (appPaused_) {
    Log::Debug("OnAppPaused() has been called twice.");
    return false;
  }
  return Run("OnAppPaused", [this] {
    const core::DateTime now = sharedState_->UtcNow();
    // Stops the load clock for the time in the background; OnAppResumed restarts it. Loading for 4
    // seconds, a pause of 60 and 3 more seconds of loading give 7, not 67.
    if (loadType_ != LoadType::None) AddLoadTimeSoFar(now);
    telemetry_->OnAppPaused();
    SetState(GameState::PausedApp);
    appPaused_ = true;
    // Saved at once, since a mobile system may kill a paused app without any further callback.
    RecordPotentialEndOfSession(true);
    subSessionEnd_ = now;
    // The value is the length of the foreground stretch since the last start or resume, not that
    // of the whole session.
    Count("session", WholeSeconds(now - subSessionStart_), Taxonomy("backgrounded", "background"),
          sharedState_->SessionId);
    AppLoadId(false, "OnAppPaused");
    hooks_->RaiseAppPaused();
    // Comes after the count above, so that the count is already with the track service when it is
    // told to send.
    sharedState_->TrackService->SendImmediately();
    HeartBeat(false);
    return true;
  });
}

bool AnalyticsService::OnAppResumed() {
  if (!Guard("OnAppResumed", false)) return false;
  Log::Trace("Analytics Service: OnAppResumed()");
  if (!sharedState_->HasStarted) return false;
  if (!appPaused_) {
    Log::Debug("OnAppResumed() has been called, but OnAppPaused() was not called.");
    return false;
  }
  return Run("OnAppResumed", [this] {
    // Left unsaved, because the record is written again and saved further down, once it is known
    // which session goes on.
    RemovePotentialEndOfSession(false);
    const core::DateTime now = sharedState_->UtcNow();
    subSessionStart_ = now;
    // Here the value is the time spent in the background, the counterpart of the foreground time
    // counted at the pause.
    Count("session", WholeSeconds(now - subSessionEnd_), Taxonomy("foregrounded", "warm_start"),
          sharedState_->SessionId);
    // A load that the pause interrupted keeps its type and the seconds gathered so far. Only when
    // no load was running does the return itself begin one.
    if (loadType_ == LoadType::None) {
      loadTimeAccumulatedInSeconds_ = 0.0;
      loadType_ = LoadType::AfterResume;
    }
    lastStartLoadTimeUtc_ = now;
    telemetry_->OnAppResumed();
    // A long stay in the background ends the session at the pause; the return opens a new one.
    if (lastStateTimeUtc_ + sharedState_->Settings->NewSessionAfterInactivityTimeSpan <= now) {
      // lastStateTimeUtc_ still holds the time of the pause here, so this has to run before
      // SetState below overwrites it. The limit is inclusive: with a span of 30 minutes, an
      // absence of exactly 30 minutes ends the session, which agrees with the strict comparison at
      // app start.
      EndSession(false, startSessionUtc_, activeSessionUtc_, lastStateTimeUtc_, sharedState_->SessionId);
      startSessionUtc_ = now;
      StartSession(false);
    }
    // Follows the possible new session, so that the record carries the new id and start time.
    RecordPotentialEndOfSession(true);
    SetState(GameState::ResumedApp);
    appPaused_ = false;
    ReportVisit();
    hooks_->RaiseAppResumed();
    AppLoadId(false, "OnAppResumed");
    HeartBeat(false);
    return true;
  });
}

bool AnalyticsService::OnAppShutdown() {
  if (!Guard("OnAppShutdown", true)) return false;
  Log::Trace("Analytics Service: OnAppShutdown()");
  return Run("OnAppShutdown", [this] {
    // Runs while HasStarted is still true, and before the record is removed, because a heartbeat
    // may write that record again.
    HeartBeat(false);
    SetState(GameState::ShutDownApp);
    const core::DateTime now = sharedState_->UtcNow();
    potentialEndSessionUtc_ = now;
    EndSession(true, startSessionUtc_, activeSessionUtc_, now, sharedState_->SessionId);
    // Saved, so that the next start finds no stored end and does not report this session a second
    // time.
    RemovePotentialEndOfSession(true);
    // Must precede the clearing of HasStarted, which AppLoadId checks. The session id is likewise
    // reset only after EndSession has used it.
    AppLoadId(false, "OnAppShutdown");
    sharedState_->SessionId.reset();
    sharedState_->HasStarted = false;
    hooks_->RaiseAppShutdown();
    return true;
  });
}

bool AnalyticsService::OnRenewSession(bool isOffline) {
  if (!Guard("OnRenewSession", true)) return false;
  // Renewal replaces the session of a known user, so it is refused until OnUserAuthenticated has
  // been accepted.
  if (!Preconditions::True(authenticatedSnid_.has_value(),
                           "OnRenewSession() has been called without calling OnUserAuthenticated() first.")) {
    return false;
  }
  return Run("OnRenewSession", [this, isOffline] {
    const core::DateTime now = sharedState_->UtcNow();
    potentialEndSessionUtc_ = now;
    EndSession(true, startSessionUtc_, activeSessionUtc_, now, sharedState_->SessionId);
    startSessionUtc_ = now;
    // Changed between the two sessions on purpose: EndSession labels the old one with the offline
    // flag it ran under, and the new one takes the new flag.
    sharedState_->IsOffline = isOffline;
    StartSession(false);
    // The renewed session counts as active from its first moment, without waiting for another
    // interactive start.
    activeSessionUtc_ = startSessionUtc_;
    RecordPotentialEndOfSession(true);
    hooks_->RaiseRenewSession(isOffline);
    AppLoadId(false, "OnRenewSession");
    HeartBeat(false);
    return true;
  });
}

bool AnalyticsService::OnHeartBeat() {
  if (!Guard("OnHeartBeat", false)) return false;
  return Run("OnHeartBeat", [this] { return HeartBeat(true); });
}

// Shared by the public heartbeat, the frame statistics and the other operations. Only the public
// one passes raiseEvent as true, so internal beats do not reach the hook's listeners.
bool AnalyticsService::HeartBeat(bool raiseEvent) {
  if (!Preconditions::True(sharedState_->HasStarted, "mSharedState.HasStarted")) return false;
  const std::int64_t now = SharedState::DateTimeToTimestampUtc(sharedState_->UtcNow());
  // Moves the stored end forward at intervals instead of on each beat: with a stamp of 1000 and an
  // interval of 60 seconds, the next write comes at 1060. After a removal the stamp is 0, so the
  // next beat writes at once. The write is not saved explicitly, which keeps this cheap enough to
  // run every frame.
  if (storedPotentialEnd_ + WholeSeconds(sharedState_->Settings->AutoSaveEndSessionAfterTimeSpan) <= now) {
    RecordPotentialEndOfSession(false);
  }
  telemetry_->OnHeartBeat();
  if (raiseEvent) hooks_->RaiseHeartBeat();
  return true;
}

bool AnalyticsService::OnStartInteractive(const std::optional<std::string>& userData) {
  if (!Guard("OnStartInteractive", true)) return false;
  // A pause does not clear the interactive flag, so after a resume the game may call this again.
  // That second call is what ends and reports the load begun by the resume.
  if (isAppInteractive_ && lastState_ != GameState::ResumedApp) {
    Log::Info(
        "OnStartInteractive() has been called but the application is already interactive. Last state is {0}.",
        ToString(lastState_));
    return false;
  }
  return Run("OnStartInteractive", [this, &userData] {
    Log::Trace("Analytics Service: OnStartInteractive('{0}')", userData.value_or(""));
    SetUserData(userData);
    const core::DateTime now = sharedState_->UtcNow();
    if (loadType_ != LoadType::None) {
      AddLoadTimeSoFar(now);
      // Reads both the gathered seconds and the load type, so it has to run before the two resets
      // below.
      ReportLoadTime(userData);
      loadTimeAccumulatedInSeconds_ = -1.0;
      loadType_ = LoadType::None;
    }
    SetState(GameState::StartedInteractive);
    // Only the first interactive start sets the active time here; later ones leave it as it is.
    if (!afterStartInteractive_) activeSessionUtc_ = now;
    afterStartInteractive_ = true;
    isAppInteractive_ = true;
    ReportVisit();
    hooks_->RaiseStartInteractive(sharedState_->CurrentUserData);
    AppLoadId(false, "OnStartInteractive");
    HeartBeat(false);
    return true;
  });
}

// Adds the stretch since lastStartLoadTimeUtc_ but does not move that mark. The caller must
// restart the clock or end the load before calling again, or the same stretch is added twice.
void AnalyticsService::AddLoadTimeSoFar(core::DateTime now) {
  loadTimeAccumulatedInSeconds_ += Seconds(now - lastStartLoadTimeUtc_);
}

// The load time goes out one way only: with its fraction through the log service when a facade is
// present, otherwise as a count in whole seconds. In the second case 2.5 becomes 2 and 3.5 becomes
// 4.
void AnalyticsService::ReportLoadTime(const std::optional<std::string>& userData) {
  const char* kind = LoadTypeName(loadType_);
  if (const auto facade = sharedState_->LogServiceFacade()) {
    LogLoadTimeBuilder builder;
    sharedState_->FillBuilder(builder);
    builder.Category = kind;
    builder.LoadTime = loadTimeAccumulatedInSeconds_;
    facade->LogLoadTime(builder);
    return;
  }
  // Rounded half to even, the platform's default rounding of a load time to whole seconds.
  const auto seconds = static_cast<std::int64_t>(std::nearbyint(loadTimeAccumulatedInSeconds_));
  Count("performance", seconds,
        Taxonomy("load_time", "load_screen", "total_time", kind, sharedState_->Settings->AppVersion),
        userData);
}

bool AnalyticsService::OnStopInteractive() {
  if (!Guard("OnStopInteractive", true)) return false;
  if (!Preconditions::True(isAppInteractive_,
                           "OnStopInteractive() has been called, but OnStartInteractive() was not called.")) {
    return false;
  }
  return Run("OnStopInteractive", [this] {
    // If a load is already being timed, such as one begun by a resume, it keeps its type and start
    // and simply runs on.
    if (loadType_ == LoadType::None) {
      loadTimeAccumulatedInSeconds_ = 0.0;
      lastStartLoadTimeUtc_ = sharedState_->UtcNow();
      loadType_ = LoadType::AfterStopInteractive;
    }
    SetState(GameState::StoppedInteractive);
    isAppInteractive_ = false;
    hooks_->RaiseStopInteractive();
    AppLoadId(false, "OnStopInteractive");
    HeartBeat(false);
    return true;
  });
}

bool AnalyticsService::OnUserAuthenticated(Snid snid) {
  if (!Guard("OnUserAuthenticated", true)) return false;
  // Accepted once in the life of this object; a shutdown does not clear the stored id.
  if (!Preconditions::False(authenticatedSnid_.has_value(), "OnUserAuthenticated() has been called twice.")) {
    return false;
  }
  return Run("OnUserAuthenticated", [this, snid] {
    authenticatedSnid_ = snid;
    ReportAuthenticationFacts();
    hooks_->RaiseUserAuthenticated(snid);
    HeartBeat(false);
    return true;
  });
}

bool AnalyticsService::SetOfflineStatus(bool isOffline) {
  if (!Guard("SetOfflineStatus", true)) return false;
  // Sends nothing by itself. The flag is read when a session ends, so that whole session is
  // labelled with its latest value.
  sharedState_->IsOffline = isOffline;
  return true;
}

bool AnalyticsService::SetGamePhase(GamePhase phase) {
  // Does without Guard, so a phase can be set before the app has started; it needs only the shared
  // state.
  if (!sharedState_) return false;
  Log::Trace("Analytics Core service: SetGamePhase('{0}')", ToString(phase));
  sharedState_->CurrentGamePhase = phase;
  return true;
}

bool AnalyticsService::SetUserData(const std::optional<std::string>& userData) {
  if (!sharedState_) return false;
  Log::Trace("Analytics Core service: SetUserData('{0}')", userData.value_or(""));
  sharedState_->SetCurrentUserData(userData);
  return true;
}

// Does not require a started app. The caller gets a task in each case: a refused event fails with
// the cause PreconditionFailed, and an exception becomes an error with the cause Canceled and the
// exception's message.
AnalyticsService::EventTask AnalyticsService::LogEvent(const track::TrackEventPtr& trackEvent) {
  core::MultiPreconditions checks;
  checks.False(disposed_, "AnalyticsService was already disposed when calling LogEvent");
  checks.NotNull(trackEvent, "trackEvent");
  // The checks all run even when an earlier one fails, so the pointer is tested again before it is
  // used.
  checks.True(trackEvent && trackEvent->IsValid(), "trackEvent.IsValid");
  if (!checks.IsSuccessful() || !sharedState_) return PreconditionFailedTask();
  try {
    Log::Trace("AnalyticsService: LogEvent called");
    return sharedState_->TrackService->LogEvent(trackEvent);
  } catch (...) {
    Log::Error(std::current_exception(), "LogEvent failed");
    const std::string message = core::DescribeException(std::current_exception()).message;
    return EventTask::FromResult(core::Result<track::TrackEventError>::Error(
        track::TrackEventError::UnknownTrackEventError(), message,
        std::make_shared<core::ErrorInfo<track::TrackEventDroppedCause>>(
            track::TrackEventDroppedCause::Canceled, message)));
  }
}

void AnalyticsService::Dispose(bool disposing) {
  if (disposed_) return;
  // Set before unsubscribing, so that a call arriving meanwhile is already refused. Disposal does
  // not end the session or remove its stored record, which leaves the next start to continue or
  // report it.
  disposed_ = true;
  if (disposing && lifecycle_) Unsubscribe();
}

bool AnalyticsService::DoTrackFrameTime(double frameTimeInMs) {
  // Null only when construction stopped at the checks. Disposal and start are not tested here; the
  // statistics object can ask for both through the host interface.
  if (!frameTimes_) return false;
  return frameTimes_->DoTrackFrameTime(frameTimeInMs);
}

bool AnalyticsService::CheckStarted(std::string_view methodName) {
  // Used without a null check, as are the members in the other host methods: the statistics object
  // that calls them exists only once all parts are set.
  return sharedState_->CheckStarted(methodName);
}

bool AnalyticsService::ShouldTrackFrameTime(GamePhase phase, const std::string& userData) {
  return sampler_->ShouldTrackFrameTime(phase, userData);
}

void AnalyticsService::RaiseTrackFrameTime(GamePhase phase, const std::string& userData,
                                           double frameTimeInMs) {
  hooks_->RaiseTrackFrameTime(phase, userData, frameTimeInMs);
}

void AnalyticsService::SendFrameStatistics(const FrameKey& key, const FrameStatistics& statistics) {
  using Category = track::VTrackGamePerformance::EFpsCategory;
  // The order is tied to kCategories below, which is read by the same index. Moving an entry in
  // one list alone would send figures under the wrong name.
  const std::pair<Category, std::int32_t> figures[] = {
      {Category::Average, statistics.Average}, {Category::P50, statistics.P50},
      {Category::P90, statistics.P90},         {Category::P95, statistics.P95},
      {Category::P99, statistics.P99},         {Category::P100, statistics.P100},
  };
  if (const auto facade = sharedState_->LogServiceFacade()) {
    static constexpr const char* kCategories[] = {"fps_average", "fps_p50", "fps_p90",
                                                  "fps_p95",     "fps_p99", "fps_p100"};
    LogPerformanceBuilder builder;
    // Uses the phase and user data the frames were gathered under, as the current ones may have
    // changed since.
    sharedState_->FillBuilder(builder, key.Phase, key.UserData);
    builder.NumberOfSamples = statistics.Total;
    // The six entries travel as one batch. The builder is filled once, and only the category and
    // frame time change from one entry to the next.
    facade->StartBatch();
    for (std::size_t i = 0; i < std::size(figures); ++i) {
      builder.Category = kCategories[i];
      builder.FrameTime = figures[i].second;
      facade->LogPerformance(builder);
    }
    facade->EndBatch();
  } else {
    for (const PerformanceCount& count : PerformanceCounts(key, statistics)) {
      Count("performance", count.Value, count.Taxonomy, sharedState_->SessionId);
    }
  }
  // The schema events go out in addition to whichever of the two routes above was taken.
  for (const auto& [category, value] : figures) {
    track::VTrackGamePerformance event;
    event.SetFpsCategory(category);
    event.SetFpsValue(std::to_string(value));
    event.SetGamePhase(SchemaPhase(key.Phase));
    event.SetUserData(key.UserData);
    // Not awaited: an event that fails is the track service's to report.
    (void)LogEvent(event.ToTrackEvent());
  }
}

void AnalyticsService::RecordPotentialEndOfSession(bool save) {
  const core::DateTime now = sharedState_->UtcNow();
  potentialEndSessionUtc_ = now;
  core::PreferencesBase& prefs = *sharedState_->Preferences;
  prefs.SetInt(keys_.previousStart, Timestamp(startSessionUtc_));
  prefs.SetInt(keys_.previousActive, Timestamp(activeSessionUtc_));
  prefs.SetInt(keys_.previousEnd, Timestamp(now));
  prefs.SetString(keys_.previousSessionId, sharedState_->SessionId.value_or(""));
  // This copy has to change together with the stored end, because the heartbeat compares against
  // it instead of reading the preferences.
  storedPotentialEnd_ = Timestamp(now);
  if (save) prefs.Save();
}

void AnalyticsService::RemovePotentialEndOfSession(bool save) {
  core::PreferencesBase& prefs = *sharedState_->Preferences;
  prefs.DeleteKey(keys_.previousStart);
  prefs.DeleteKey(keys_.previousActive);
  prefs.DeleteKey(keys_.previousEnd);
  prefs.DeleteKey(keys_.previousSessionId);
  storedPotentialEnd_ = 0;
  if (save) prefs.Save();
}

void AnalyticsService::StartSession(bool coldStart) {
  // The id must exist before the count that carries it. Setting startSessionUtc_ is left to the
  // caller, and the callers do so just before this call.
  sharedState_->SessionId = core::IGuidSource::Default()->NewGuid();
  Count("session", 1, Taxonomy("started", coldStart ? "cold_start" : "warm_start"), sharedState_->SessionId);
}

void AnalyticsService::EndSession(bool normalClose, core::DateTime start, core::DateTime active,
                                  core::DateTime end, const std::optional<std::string>& sessionId) {
  // A session with a missing or reversed time is dropped whole: neither the count nor the session
  // entry is sent. The caller's state is left alone, so clearing the record or the id stays the
  // caller's task.
  core::MultiPreconditions checks;
  checks.True(start != SharedState::ZeroUtcValue, "startSessionUtc != ZeroUtcValue");
  checks.True(end != SharedState::ZeroUtcValue, "endSessionUtc != ZeroUtcValue");
  checks.True(start <= end, "startSessionUtc <= endSessionUtc");
  checks.True(active <= end, "activeSessionUtc <= endSessionUtc");
  if (!checks.IsSuccessful()) return;
  // A session from 10:00:00 to 10:05:30 counts as 330. The end is passed as the time of the count,
  // since it may lie well before now when an earlier session is reported at app start.
  Count("session", WholeSeconds(end - start), Taxonomy("ended", normalClose ? "cold_close" : "background"),
        sessionId, end);
  // An active time equal to the zero value means the session never became interactive, so it is
  // passed on as absent.
  const auto session = sharedState_->TrackService->LogSession(
      start, end, active == SharedState::ZeroUtcValue ? track::OptTime() : track::OptTime(active),
      std::make_shared<const Taxonomy>(sharedState_->IsOffline ? "offline" : "online"), sessionId,
      std::nullopt);
  AttachReportCompletion(session, "LogSession", "");
}

// A failed check only skips the call and does not fail the operation around it. sharedState_ is
// dereferenced by the checks, so callers must have passed Guard.
void AnalyticsService::AppLoadId(bool initialize, std::string_view action) {
  core::MultiPreconditions checks;
  checks.False(disposed_, initialize
                              ? "AnalyticsService was already disposed when calling InitializeAppLoadId()"
                              : "AnalyticsService was already disposed when calling RefreshAppLoadId()");
  checks.True(sharedState_->HasStarted, "mSharedState.HasStarted");
  checks.NotNull(sharedState_->TrackService, "mSharedState.TrackService");
  if (!checks.IsSuccessful()) return;
  track::TrackServiceBase& service = *sharedState_->TrackService;
  if (initialize) {
    Log::Trace("Analytics Service: InitializeAppLoadId() called.");
    service.InitializeAppLoadId(std::string(action), true);
  } else {
    Log::Trace("Analytics Service: RefreshAppLoadId() called.");
    service.RefreshAppLoadId(std::string(action), true);
  }
}

void AnalyticsService::Count(std::string_view counter, std::int64_t value, track::Taxonomy taxonomy,
                             const std::optional<std::string>& attribute, track::OptTime overrideFromTime) {
  // The result is not awaited; the completion attached below deals with it later. The attribute is
  // the session id for session counts and the user data for a load time.
  const auto task = sharedState_->TrackService->LogCount(
      std::string(counter), value, std::make_shared<const Taxonomy>(std::move(taxonomy)), attribute,
      std::nullopt, std::nullopt, overrideFromTime, std::nullopt);
  AttachReportCompletion(task, "LogCount", counter);
}

}  // namespace kavrik::kit::analytics
