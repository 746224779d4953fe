/*
 * Carries typed records to the track service under one set of checks. Each logger class is a thin
 * shell around a VTrackLoggerBody: its LogEvent passes the raw record and its own log texts to the
 * body, which checks state, converts the record and hands over the event. The loggers of a package
 * share one VTrackSharedState, so its HasStarted flag opens or closes them together, while
 * disposal is kept per body. The visit and install loggers also publish their own address there,
 * which is how VTrackCore finds them.
 */
#include "kit/metrics/vtrack/vtrack_loggers.h"

#include <chrono>
#include <exception>

#include "core/logging/log.h"
#include "core/result/multi_preconditions.h"
#include "core/result/preconditions.h"
#include "core/util/time_util.h"

namespace kavrik::kit::metrics::vtrack {

namespace {

using Log = core::Log<VTrackLoggerBody>;

}  // namespace

VTrackSettings::Builder::Builder(const std::string& appId, const std::string& appVersion) {
  core::MultiPreconditions checks;
  checks.NotNullOrEmpty(appId, "appId");
  checks.NotNullOrEmpty(appVersion, "appVersion");
  // After a failed check Build still returns a settings object, with both strings empty.
  if (!checks.IsSuccessful()) return;
  AppId = appId;
  AppVersion = appVersion;
}

VTrackSettings::Builder::Builder(const std::shared_ptr<const VTrackSettings>& settings) {
  // Null settings leave the builder at its defaults: empty strings and tracking not disabled.
  if (!core::Preconditions::NotNull(settings, "settings")) return;
  AppId = settings->AppId;
  AppVersion = settings->AppVersion;
  DisableDataModelTwoTracking = settings->DisableDataModelTwoTracking;
}

std::shared_ptr<VTrackSettings> VTrackSettings::Builder::Build() const {
  // Each call makes a new object, so later changes to the builder don't reach settings already
  // built. The constructor takes just the two strings, so the flag is copied separately.
  auto settings = std::make_shared<VTrackSettings>(AppId, AppVersion);
  settings->DisableDataModelTwoTracking = DisableDataModelTwoTracking;
  return settings;
}

VTrackSharedState::VTrackSharedState(std::shared_ptr<const VTrackSettings> settings,
                                     std::shared_ptr<track::TrackServiceBase> trackService,
                                     std::shared_ptr<core::PreferencesBase> preferences,
                                     std::shared_ptr<ServicesCommonPackageBase> servicesCommon) {
  core::MultiPreconditions checks;
  checks.NotNull(settings, "settings");
  checks.NotNull(trackService, "trackService");
  checks.NotNull(preferences, "preferences");
  checks.NotNull(servicesCommon, "servicesCommon");
  // Returning here leaves all four pointers null even if only one was missing; a logger over such
  // a state then fails for want of a track service, even once HasStarted is true.
  if (!checks.IsSuccessful()) return;
  Settings = std::move(settings);
  TrackService = std::move(trackService);
  Preferences = std::move(preferences);
  ServicesCommon = std::move(servicesCommon);
}

std::string VTrackSharedState::GetPrefsKey(const std::string& subKey) const {
  // With subKey "x" and app id "app" this gives "Varlo_Metrics_VTrack_x_app"; without settings it
  // ends in the underscore, "Varlo_Metrics_VTrack_x_".
  return "Varlo_Metrics_VTrack_" + subKey + "_" + (Settings ? Settings->AppId : std::string());
}

VTrackSharedState::UtcNowFn VTrackSharedState::GetUtcNowDefaultFunction() {
  return [] { return core::TimeUtil::CurrentDateTime(); };
}

core::DateTime VTrackSharedState::UtcNow() {
  // The default clock is filled in on first use, so a function assigned to UtcNowFunction is kept,
  // and clearing it brings the default back.
  if (!UtcNowFunction) UtcNowFunction = GetUtcNowDefaultFunction();
  return UtcNowFunction();
}

std::int32_t VTrackSharedState::DateTimeToTimestampUtc(core::DateTime dateTimeUtc) {
  // Every DateTime here is a UTC instant, so only the unset value needs its own answer.
  if (dateTimeUtc == ZeroUtcValue) return 0;
  return static_cast<std::int32_t>(core::TimeUtil::DateTimeToTimestamp(dateTimeUtc));
}

VTrackLoggerBody::VTrackLoggerBody(SharedStatePtr sharedState, const char* constructedText) {
  // On a null state the body stays without one, and Log refuses each record at its HasStarted
  // check.
  if (!core::Preconditions::NotNull(sharedState, "sharedState")) return;
  if (constructedText != nullptr) Log::Trace(constructedText);
  sharedState_ = std::move(sharedState);
}

// Runs in two stages. Failed preconditions return false before the try block; later problems are
// thrown or caught inside it, logged as an error and also turned into false, so exceptions from
// prepare, the conversion or the service call don't reach the caller.
bool VTrackLoggerBody::Log(VTrackEvent* record, const char* disposedText, const char* recordText,
                           const char* traceText, const std::function<bool(VTrackEvent&)>& prepare) {
  core::MultiPreconditions checks;
  checks.False(disposed_, disposedText);
  // Testing the pointer first makes a missing shared state fail in the same way as an application
  // that has not started.
  checks.True(sharedState_ && sharedState_->HasStarted, "LogEvent has been called before AppStarted");
  checks.NotNull(record, recordText);
  if (!checks.IsSuccessful()) return false;
  try {
    // Runs before ToTrackEvent so that changes prepare makes to the record end up in the event. A
    // refusal returns quietly, without the error log below.
    if (prepare && !prepare(*record)) return false;
    // Inside this method Log followed by :: still means the alias above, since a name before :: is
    // looked up among types and namespaces and skips the member function.
    Log::Trace(traceText);
    // Thrown to reach the handler below, which gives a missing service the same error log and
    // false result as other failures.
    if (!sharedState_->TrackService) throw std::logic_error("the package has no track service");
    auto event = record->ToTrackEvent();
    if (!event) throw std::invalid_argument("the record built no event");
    // Not awaited: an event that fails is the track service's to report.
    (void)sharedState_->TrackService->LogEvent(event);
    return true;
  } catch (...) {
    Log::Error(std::current_exception(), "LogEvent failed");
    return false;
  }
}

// Defines the constructor and LogEvent of a logger that needs no preparation step. Record has to
// derive from VTrackEvent for the pointer to convert, and a null record arrives as a null pointer
// that the body refuses under the name given in RecordText.
#define KAVRIK_VTRACK_LOGGER_BODY(Name, Record, Constructed, Disposed, RecordText, Trace) \
  Name::Name(SharedStatePtr sharedState) : body_(std::move(sharedState), Constructed) {}  \
  bool Name::LogEvent(const std::shared_ptr<Record>& record) {                            \
    return body_.Log(record.get(), Disposed, RecordText, Trace);                          \
  }

// A nullptr as the third argument means that building the logger writes no trace line; the graph
// and guilds loggers pass a text and do write one.
KAVRIK_VTRACK_LOGGER_BODY(VTrackEconomy, VTrackGameEconomyAction, nullptr,
                          "VTrackEconomy was already disposed when calling LogEvent", "vTrackEvent",
                          "VTrackEconomy: LogEvent with VTrackGameEconomyAction called")
KAVRIK_VTRACK_LOGGER_BODY(VTrackGraph, VTrackPlayerGraphAction, "VTrackGraph constructed.",
                          "VTrackGraph was already disposed when calling LogEvent", "friendListEvent",
                          "VTrackGraph: LogEvent with VTrackFriendListEvent called")
KAVRIK_VTRACK_LOGGER_BODY(VTrackInAppPurchase, VTrackInAppPurchaseEvent, nullptr,
                          "InAppPurchase was already disposed when calling LogEvent", "inAppPurchaseEvent",
                          "InAppPurchase: LogEvent with VTrackInAppPurchaseEvent called")
KAVRIK_VTRACK_LOGGER_BODY(VTrackMessaging, VTrackDeviceNotificationAction, nullptr,
                          "VTrackMessaging was already disposed when calling LogEvent", "notificationEvent",
                          "VTrackMessaging: LogEvent with VTrackDeviceNotificationAction called")
KAVRIK_VTRACK_LOGGER_BODY(VTrackTermsOfService, VTrackTermsOfServiceAction, nullptr,
                          "VTrackTermsOfService was already disposed when calling LogEvent",
                          "termsOfServiceAction",
                          "VTrackTermsOfService: LogEvent with VTrackTermsOfServiceAction called")
KAVRIK_VTRACK_LOGGER_BODY(VTrackGuilds, VTrackGuildEvent, "VTrackGuilds constructed.",
                          "VTrackGuilds was already disposed when calling LogEvent", "guildEvent",
                          "VTrackGuilds: LogEvent with VTrackGuildEvent called")
#undef KAVRIK_VTRACK_LOGGER_BODY

// The visit and install loggers register themselves in the shared state before keeping it.
// NOLINTNEXTLINE(performance-unnecessary-value-param): the logger macro declares it so
VTrackVisit::VTrackVisit(SharedStatePtr sharedState)
    : body_(sharedState ? (sharedState->Visit = this, sharedState) : sharedState,
            "VTrackVisit constructed.") {}
// VTrackCore::TriggerVisit calls this through the raw pointer in the shared state, so that pointer
// has to be cleared before this object goes away, as VTrackPackage::Dispose does.
bool VTrackVisit::LogEvent(const std::shared_ptr<VTrackPlayerActiveEvent>& record) {
  return body_.Log(record.get(), "VTrackVisit was already disposed when calling LogEvent",
                   "playerActiveEvent", "VTrackVisit: LogEvent with VTrackPlayerActiveEvent called");
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): the logger macro declares it so
VTrackInstall::VTrackInstall(SharedStatePtr sharedState)
    : body_(sharedState ? (sharedState->Install = this, sharedState) : sharedState,
            "VTrackInstall constructed.") {}
// The result matters to VTrackCore::TriggerInstall: true lets it store the marker that stops
// further installs for that network and client, false withholds the marker.
bool VTrackInstall::LogEvent(const std::shared_ptr<VTrackPlayerAuthEvent>& record) {
  return body_.Log(record.get(), "VTrackInstall was already disposed when calling LogEvent",
                   "playerAuthEvent", "VTrackInstall: LogEvent with VTrackPlayerAuthEvent called");
}

VTrackDemographics::VTrackDemographics(SharedStatePtr sharedState)
    : body_(std::move(sharedState), "VTrackPlayerDemographics constructed.") {}
bool VTrackDemographics::LogEvent(const std::shared_ptr<VTrackPlayerDemographicsData>& record) {
  // Held by reference and read by the lambda during this call only. The lambda may dereference it
  // because the body runs prepare after checking that the shared state exists.
  const auto& state = body_.SharedState();
  return body_.Log(
      record.get(), "VTrackPlayerDemographics was already disposed when calling LogEvent",
      "playerDemographicsData", "VTrackPlayerDemographics: LogEvent with VTrackPlayerDemographicsData called",
      [&state](VTrackEvent& event) {
        // The cast is valid because the body passes back the very record given above, whose type
        // is fixed by this method's signature.
        auto& data = static_cast<VTrackPlayerDemographicsData&>(event);
        // An unset text and an empty one are treated alike.
        const auto empty = [](const OptString& text) { return !text || text->empty(); };
        // All three must be filled in, including SourceAppId, although its value is replaced
        // below. The change is made in the caller's own record: one sent with "other" under the
        // app id "app" holds "app" afterwards.
        if (empty(data.SourceAppId) || empty(data.SourceLocation) || empty(data.SurfaceLocation)) {
          Log::Info("VTrackPlayerDemographics: LogEvent required field missing");
          return false;
        }
        // The channel always begins with the configured app id.
        data.SourceAppId = state->Settings ? state->Settings->AppId : std::string();
        return true;
      });
}

VTrackLocale::VTrackLocale(SharedStatePtr sharedState) : body_(std::move(sharedState), nullptr) {}
// Both overloads share one body, so disposing the logger closes device and game locale events
// together.
bool VTrackLocale::LogEvent(const std::shared_ptr<VTrackDeviceLocaleEvent>& record) {
  return body_.Log(record.get(), "VTrackDeviceLocaleEvent was already disposed when calling LogEvent",
                   "device locale", "VTrackLocale: LogEvent with VTrackDeviceLocaleEvent called");
}
bool VTrackLocale::LogEvent(const std::shared_ptr<VTrackGameLocaleEvent>& record) {
  return body_.Log(record.get(), "VTrackGameLocaleEvent was already disposed when calling LogEvent",
                   "game locale", "VTrackLocale: LogEvent with VTrackGameLocaleEvent called");
}

VTrackSocial::VTrackSocial(SharedStatePtr sharedState) : body_(std::move(sharedState), nullptr) {}
// As with the locale logger, one body serves both gift records, and the trace text tells them
// apart in the log.
bool VTrackSocial::LogEvent(const std::shared_ptr<VTrackInAppGiftingEvent>& record) {
  return body_.Log(record.get(), "VTrackSocial was already disposed when calling LogEvent", "vTrackEvent",
                   "VTrackSocial: LogEvent with VTrackInAppGiftingEvent called");
}
bool VTrackSocial::LogEvent(const std::shared_ptr<VTrackPlayerGiftAction>& record) {
  return body_.Log(record.get(), "VTrackSocial was already disposed when calling LogEvent", "vTrackEvent",
                   "VTrackSocial: LogEvent with VTrackPlayerGiftAction called");
}

}  // namespace kavrik::kit::metrics::vtrack
