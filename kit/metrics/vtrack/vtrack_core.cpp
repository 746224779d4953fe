/*
 * Maps application lifecycle calls onto load id calls, visit events and install events. The
 * lifecycle handlers reach the track service's load id calls through AppLoadIdCall, which checks
 * disposal, start and service. The core owns the HasStarted flag in the shared state, and the
 * loggers test the same flag, so OnAppStarted has to come before events are accepted. Visits and
 * installs also need a session and go through the Visit and Install pointers that those loggers
 * place in the shared state.
 */
#include "kit/metrics/vtrack/vtrack_core.h"

#include "core/device/device_info.h"
#include "core/logging/log.h"
#include "core/result/multi_preconditions.h"
#include "core/result/preconditions.h"

namespace kavrik::kit::metrics::vtrack {

namespace {

using Log = core::Log<VTrackCore>;

}  // namespace

VTrackCore::VTrackCore(SharedStatePtr sharedState, std::shared_ptr<core::DeviceInfoBase> deviceInfo) {
  // Both checks run before the test, so two missing arguments are both reported; with either one
  // missing, neither member is set.
  const bool hasState = static_cast<bool>(core::Preconditions::NotNull(sharedState, "sharedState"));
  const bool hasDevice = static_cast<bool>(core::Preconditions::NotNull(deviceInfo, "deviceInfo"));
  if (!hasState || !hasDevice) return;
  Log::Trace("VTrackCore constructed.");
  sharedState_ = std::move(sharedState);
  deviceInfo_ = std::move(deviceInfo);
}

VTrackCore::VTrackCore(SharedStatePtr sharedState)
    : VTrackCore(std::move(sharedState), core::DeviceInfo::Instance()) {}

bool VTrackCore::AppLoadIdCall(bool initialize, const std::string& action, bool analyticsTriggered) {
  core::MultiPreconditions checks;
  checks.False(disposed_, initialize ? "VTrackCore was already disposed when calling InitializeAppLoadId()"
                                     : "VTrackCore was already disposed when calling RefreshAppLoadId()");
  // A missing shared state fails this check instead of being dereferenced, and the next one is
  // guarded the same way.
  checks.True(sharedState_ && sharedState_->HasStarted, "mSharedState.HasStarted");
  checks.NotNull(sharedState_ ? sharedState_->TrackService : nullptr, "mSharedState.TrackService");
  if (!checks.IsSuccessful()) return false;
  Log::Trace(initialize ? "VTrackCore: InitializeAppLoadId() called."
                        : "VTrackCore: RefreshAppLoadId() called.");
  auto& service = *sharedState_->TrackService;
  const auto id = initialize ? service.InitializeAppLoadId(action, analyticsTriggered)
                             : service.RefreshAppLoadId(action, analyticsTriggered);
  // Only an id that is present and equal to 0 counts as failure: no id gives true, 7 gives true, 0
  // gives false.
  return !(id && *id == 0);
}

bool VTrackCore::InitializeAppLoadId(const std::string& action, bool analyticsTriggered) {
  return AppLoadIdCall(true, action, analyticsTriggered);
}

bool VTrackCore::RefreshAppLoadId(const std::string& action, bool analyticsTriggered) {
  return AppLoadIdCall(false, action, analyticsTriggered);
}

bool VTrackCore::OnAppStarted() {
  // Set before the calls below, because AppLoadIdCall and the loggers refuse while HasStarted is
  // false.
  if (sharedState_) sharedState_->HasStarted = true;
  InitializeAppLoadId("VTrackCore.OnAppStarted", true);
  TriggerVisit();
  if (installPending_) TriggerInstall();
  return true;
}

bool VTrackCore::OnAppShutdown() {
  // The refresh has to precede clearing HasStarted, or AppLoadIdCall would refuse it.
  RefreshAppLoadId("VTrackCore.OnAppShutdown", true);
  if (sharedState_) sharedState_->HasStarted = false;
  return true;
}

bool VTrackCore::OnAppPaused() {
  RefreshAppLoadId("VTrackCore.OnAppPaused", true);
  return true;
}

bool VTrackCore::OnAppResumed() {
  RefreshAppLoadId("VTrackCore.OnAppResumed", true);
  TriggerVisit();
  return true;
}

bool VTrackCore::OnStartInteractive(const std::string&) {
  // Only remembered here: the next TriggerVisit, for example on resume, reports it as Active.
  isGameActive_ = true;
  RefreshAppLoadId("VTrackCore.OnStartInteractive", true);
  return true;
}

bool VTrackCore::OnStopInteractive() {
  isGameActive_ = false;
  RefreshAppLoadId("VTrackCore.OnStopInteractive", true);
  return true;
}

bool VTrackCore::OnCrash(const std::string&) {
  RefreshAppLoadId("VTrackCore.OnCrash", true);
  return true;
}

bool VTrackCore::OnAppLocaleUpdate(const std::string& localeType, const std::string& localeValue) {
  // A temporary logger over the same shared state is enough, since the body passes the event on
  // within the call; before the start it returns false.
  VTrackLocale locale(sharedState_);
  auto event = std::make_shared<VTrackGameLocaleEvent>();
  event->LocaleType = localeType;
  event->Locale = localeValue;
  return locale.LogEvent(event);
}

bool VTrackCore::OnUserAuthenticated() {
  TriggerInstall();
  return true;
}

ServiceClientBase::SessionPtr VTrackCore::CurrentSession() const {
  if (!sharedState_ || !sharedState_->ServicesCommon) return nullptr;
  const auto client = sharedState_->ServicesCommon->Client();
  return client ? client->Session() : nullptr;
}

bool VTrackCore::TriggerVisit() {
  const auto session = CurrentSession();
  // A session implies that sharedState_ is set, as CurrentSession returns null without it, so the
  // code below uses it unchecked.
  if (!session) return false;
  auto event = std::make_shared<VTrackPlayerActiveEvent>();
  event->Active = isGameActive_;
  event->SNUId = ToString(session->Snid());
  if (sharedState_->Visit == nullptr) return false;
  sharedState_->Visit->LogEvent(event);
  return true;
}

bool VTrackCore::TriggerInstall() {
  const auto session = CurrentSession();
  if (!session || !sharedState_->Preferences || !deviceInfo_) return false;
  const std::int64_t clientId = GetClientId();
  const std::string network = ToString(session->Snid());
  const std::string key = std::string(PREFS_INSTALL_KEY) + "_" + network + "_" + std::to_string(clientId);
  // A non-empty marker means this network and client were already logged, which counts as success.
  if (!sharedState_->Preferences->GetString(key).empty()) return true;
  auto event = std::make_shared<VTrackPlayerAuthEvent>();
  event->Channel = network;
  event->ClientId = clientId;
  // The marker is stored only once the install logger took the event: one refused because the
  // first session was ready before the application start goes at the start instead of being lost.
  installPending_ = false;
  if (sharedState_->Install == nullptr || !sharedState_->Install->LogEvent(event)) {
    // Refused before the start, this becomes true and OnAppStarted tries again; refused while
    // started, it stays false and the install waits for another trigger. No marker is written in
    // either case.
    installPending_ = !sharedState_->HasStarted;
    return true;
  }
  sharedState_->Preferences->SetString(key, "1");
  return true;
}

std::int64_t VTrackCore::GetClientId() {
  try {
    // 0 stands for a client id that is unavailable, whether the device information is missing or
    // reading it threw.
    return deviceInfo_ ? static_cast<std::int64_t>(deviceInfo_->GetClientId()) : 0;
  } catch (...) {
    Log::Error(std::current_exception(), "VTrackCore: the client id could not be read");
    return 0;
  }
}

void VTrackCore::Dispose(bool) { disposed_ = true; }

}  // namespace kavrik::kit::metrics::vtrack
