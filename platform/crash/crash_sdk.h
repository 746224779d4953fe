// ICrashSdk: the seam to the crash-reporting service's SDK — what the game's crash reporter hands
// it and nothing more. An implementation collects the configuration, user, metadata sections and
// a bounded trail of breadcrumbs, and turns each notified error into one report that carries them.
//
// Contract for implementations:
// - Start is effective once; reports and automatic capture begin there. Calls before Start may be
//   kept (user, metadata, breadcrumbs) but no report is made before it.
// - AddMetadata replaces the whole section of that name; sections keep the order they were added.
// - LeaveBreadcrumb keeps at most MaximumBreadcrumbs, dropping the oldest.
// - With automatic error detection on, engine console messages of the listed types become reports;
//   identical ones within UniqueLogsTimePeriod count once.
// - Every operation may be called from any thread (breadcrumbs come from logging threads) and
//   never throws: a report that cannot be stored is dropped with a console error.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/console.h"

namespace kavrik::platform {

enum class BreadcrumbType { Navigation, Request, Process, Log, User, State, Error, Manual };
std::string_view ToString(BreadcrumbType type);

enum class CrashSeverity { Error, Warning, Info };
std::string_view ToString(CrashSeverity severity);

// Ordered text pairs: a metadata section or a breadcrumb's metadata.
using CrashMetadata = std::vector<std::pair<std::string, std::string>>;

struct CrashSdkConfiguration {
  std::string ApiKey;
  std::string AppVersion;
  std::string BundleVersion;
  bool AutoDetectErrors = true;
  bool AutoDetectAnrs = true;
  bool AutoTrackSessions = true;
  std::chrono::milliseconds UniqueLogsTimePeriod{5000};
  std::vector<LogType> NotifyLogTypes = {LogType::Exception};
  std::string ReleaseStage = "production";
  int MaximumBreadcrumbs = 100;
  std::string ScriptingBackend;
  std::string DotnetScriptingRuntime;
  std::string DotnetApiCompatibility;
  bool IsDebugBuild = false;
};

// One error as the service shows it.
struct CrashError {
  std::string ErrorClass;
  std::string Message;
  std::string StackTrace;
};

class ICrashSdk {
 public:
  virtual ~ICrashSdk() = default;
  virtual void Start(const CrashSdkConfiguration& configuration) = 0;
  virtual void SetUser(std::string id, std::string email, std::string name) = 0;
  virtual void AddMetadata(std::string section, CrashMetadata metadata) = 0;
  virtual void LeaveBreadcrumb(std::string name, CrashMetadata metadata, BreadcrumbType type) = 0;
  virtual void Notify(CrashError error, CrashSeverity severity) = 0;
};

}  // namespace kavrik::platform
