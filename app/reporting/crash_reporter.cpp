/*
 * Passes the user, breadcrumbs, exceptions and named failures on to the platform's crash SDK. Init
 * has to come first: it attaches the device and game metadata, starts the SDK and sets
 * initialized_. The reporting methods return at once unless Active() holds. Messages and the
 * metadata handed in by callers go through SecretMasker on their way to the SDK.
 */
#include "app/reporting/crash_reporter.h"

#include <utility>

#include "app/reporting/build_info.h"
#include "core/logging/secret_masker.h"
#include "core/release_info.h"
#include "core/text/format.h"
#include "core/util/exception.h"

namespace kavrik::app::reporting {

namespace {

// Masks the values and keeps keys and order, so that entries can still be found under their usual
// names.
platform::CrashMetadata Masked(const MetaData& data) {
  platform::CrashMetadata masked;
  for (const auto& [key, value] : data) masked.emplace_back(key, core::logging::SecretMasker::Mask(value));
  return masked;
}

template <typename T>
std::string Text(const T& value) {
  // An absent device text is sent as "Unknown", so its key still appears in the report. Numbers,
  // flags and other types are formatted as text.
  if constexpr (std::is_same_v<T, core::DeviceText>) {
    return value.value_or("Unknown");
  } else {
    return core::Format("{0}", value);
  }
}

// Init calls this once, so the result is a snapshot: ConnectionType, CurrentMemoryMB and
// RemainingMemoryMB show the state at start-up, not at the time of a later crash.
platform::CrashMetadata DeviceMetadata(core::DeviceInfoBase& info) {
  return {{"AreRemoteNotificationsEnabled", Text(info.AreRemoteNotificationsEnabled())},
          {"AreNotificationsDisplayed", Text(info.AreNotificationsDisplayed())},
          {"CarrierName", Text(info.CarrierName())},
          {"ConnectionType", Text(info.ConnectionType())},
          {"IsAdTrackingEnabled", Text(info.IsAdTrackingEnabled())},
          {"LocaleCode", Text(info.LocaleCode())},
          {"TimeZone", Text(info.TimeZone())},
          {"FormFactor", Text(info.FormFactor())},
          {"ClientId", Text(info.ClientId())},
          {"OperatingSystem", Text(info.OperatingSystem())},
          {"Platform", Text(info.Platform())},
          {"Manufacturer", Text(info.Manufacturer())},
          {"DeviceModel", Text(info.DeviceModel())},
          {"DeviceUniqueIdentifier", Text(info.DeviceUniqueIdentifier())},
          {"DeviceName", Text(info.DeviceName())},
          {"DeviceMemoryMB", Text(info.DeviceMemoryMB())},
          {"CurrentMemoryMB", Text(info.CurrentMemoryMB())},
          {"RemainingMemoryMB", Text(info.RemainingMemoryMB())},
          {"ScreenHeight", Text(info.ScreenHeight())},
          {"ScreenWidth", Text(info.ScreenWidth())},
          {"ScreenDpi", Text(info.ScreenDpi())}};
}

}  // namespace

// A null sdk is accepted here; Init then returns early and initialized_ stays false.
BugSnagCrashReporter::BugSnagCrashReporter(std::shared_ptr<platform::ICrashSdk> sdk,
                                           CrashReporterSettings settings)
    : sdk_(std::move(sdk)), settings_(std::move(settings)) {}

// Joins fixed choices with values that vary by build: the API key and the scripting fields come
// from settings_, the two version texts from BuildInfo, which loads its resource on the first
// read.
platform::CrashSdkConfiguration BugSnagCrashReporter::Configuration() const {
  platform::CrashSdkConfiguration configuration;
  configuration.ApiKey = settings_.ApiKey;
  configuration.AppVersion = BuildInfo::Version();
  configuration.BundleVersion = BuildInfo::BuildNumber();
  configuration.AutoDetectErrors = true;
  configuration.AutoDetectAnrs = true;
  configuration.AutoTrackSessions = true;
  configuration.UniqueLogsTimePeriod = std::chrono::seconds(5);
  // Lists only the Exception log type. The app's own log lines reach the SDK as breadcrumbs,
  // through Trace.
  configuration.NotifyLogTypes = {platform::LogType::Exception};
  configuration.ReleaseStage = "production";
  configuration.MaximumBreadcrumbs = 100;
  configuration.ScriptingBackend = settings_.ScriptingBackend;
  configuration.DotnetScriptingRuntime = settings_.DotnetScriptingRuntime;
  configuration.DotnetApiCompatibility = settings_.DotnetApiCompatibility;
  configuration.IsDebugBuild = false;
  return configuration;
}

platform::CrashMetadata BugSnagCrashReporter::GameMetadata() const {
  const auto vdkVersion = core::VdkReleaseInfo::GetInfo().VdkVersion();
  // IapEnvironment is a callable that may be unset, and the VDK version may be absent. Either case
  // gives an empty text, so the set of keys stays the same.
  return {{"EngineVersion", settings_.EngineVersion},
          {"AppVersion", BuildInfo::Version()},
          {"BuildInfo.Id", BuildInfo::BuildNumber()},
          {"IapEnvironment", settings_.IapEnvironment ? settings_.IapEnvironment() : std::string()},
          {"VdkVersion", vdkVersion ? vdkVersion->ToString() : std::string()}};
}

void BugSnagCrashReporter::Init(std::shared_ptr<core::DeviceInfoBase> deviceInfo) {
  // A missing prerequisite makes this a silent no-op that leaves initialized_ false, so a later
  // call can still succeed. After a successful start further calls are ignored, and the SDK is not
  // started twice.
  if (!Enabled() || !sdk_ || !deviceInfo || initialized_) return;
  const platform::CrashSdkConfiguration configuration = Configuration();
  // Both metadata sections are added before Start, so that a report raised right after the start
  // already carries them.
  sdk_->AddMetadata("DeviceInfo", DeviceMetadata(*deviceInfo));
  sdk_->AddMetadata("Game", GameMetadata());
  sdk_->Start(configuration);
  // Set last: if a call above throws, the reporter does not count as initialized.
  initialized_ = true;
}

void BugSnagCrashReporter::SetUserData(const UserData& userData) {
  if (!Active()) return;
  // The id is sent as decimal text. The other two arguments are the literal word "null", not empty
  // strings.
  sdk_->SetUser(std::to_string(userData.UserId()), "null", "null");
  sdk_->AddMetadata("UserDetails", Masked(userData.GetMetaData()));
}

void BugSnagCrashReporter::Trace(std::string_view identifier, const MetaData& data) {
  if (!Active()) return;
  sdk_->LeaveBreadcrumb(std::string(identifier), Masked(data), platform::BreadcrumbType::Manual);
}

// Log lines share the breadcrumb name "Logger" and carry their text under "Message"; the level
// survives only as the breadcrumb type.
void BugSnagCrashReporter::Trace(core::LogLevel level, std::string_view message) {
  if (!Active()) return;
  sdk_->LeaveBreadcrumb("Logger", {{"Message", core::logging::SecretMasker::Mask(message)}},
                        GetBreadCrumbTypeForLogMessage(level));
}

void BugSnagCrashReporter::LogException(const std::exception& exception) {
  if (!Active()) return;
  const core::ExceptionDetails details = core::DescribeException(exception);
  // The exception's type name becomes the name of the report, so a site that wraps a failure in
  // its own exception class gets a name of its own.
  sdk_->Notify({details.typeName, core::logging::SecretMasker::Mask(details.message), details.stackTrace},
               platform::CrashSeverity::Error);
}

// Reports a failure that has no exception object: name stands where LogException puts the type
// name, the stack trace is empty, and an absent message is sent as empty text.
void BugSnagCrashReporter::Notify(std::string_view name, std::optional<std::string_view> message) {
  if (!Active()) return;
  sdk_->Notify({std::string(name), core::logging::SecretMasker::Mask(message.value_or("")), std::string()},
               platform::CrashSeverity::Error);
}

// Error and Warn have breadcrumb types of their own, and Warn maps to State; the remaining levels
// share Log.
platform::BreadcrumbType BugSnagCrashReporter::GetBreadCrumbTypeForLogMessage(core::LogLevel level) {
  switch (level) {
    case core::LogLevel::Error: return platform::BreadcrumbType::Error;
    case core::LogLevel::Warn: return platform::BreadcrumbType::State;
    default: return platform::BreadcrumbType::Log;
  }
}

}  // namespace kavrik::app::reporting
