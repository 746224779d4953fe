// The settings records the package provider builds for the kit and registers in its container:
// the common kit settings and the attribution settings. (The Facebook login channel's settings are
// the login package's, built from the provider's settings in the container.)
// Plain values; the provider builds each and the container hands it out shared. The attribution
// settings carry a developer key: nothing prints them.
//
// Main thread only, like the provider that owns them.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/startup/provider_environment.h"

namespace kavrik::app {

// The kit's common settings.
struct CommonSettings {
  // Console log lines matching this pattern are shown; absent: no filter is set.
  std::optional<std::string> ConsoleLoggingMatchPattern;
  // Whether the kit runs its own reachability-based network status.
  bool UseReachabilityNetStatus = false;
  // Whether the engine's own log messages are forwarded into the kit's log.
  bool ForwardEngineLogMessages = true;
  app::VarloServicesEnvironment VarloServicesEnvironment = app::VarloServicesEnvironment::Production;
  app::IdentityServiceEnvironment IdentityServiceEnvironment = app::IdentityServiceEnvironment::Production;
};

// The attribution SDK's deep-link event: its sender and its event record, which the handler
// inspects for itself (a record that is not a deep-link record is the handler's to report).
using DeeplinkEventHandler = std::function<void(const void* sender, const std::any& eventArgs)>;

// Where the attribution reports are filed; sent by name as custom data.
enum class TrackerEnvironment : std::int32_t { Sandbox = 0, Production = 1 };

// The attribution SDK's settings, fields in the kit's declared order. The developer key is a
// secret: it reaches no log line (the kit's builder masks it where it must be named).
struct AppsFlyerSettings {
  std::string AppId;
  std::string DevKey;
  std::string VarloGameId;
  std::string GameBundleVersion;
  app::TrackerEnvironment Environment = app::TrackerEnvironment::Sandbox;
  int MaxEventQueueSize = 0;
  bool IsDebug = false;
  bool DisableAppsFlyerSkAdNetwork = false;
  bool ShouldDisableAppsFlyer = false;
  // Absent until the game's deep linker is set as the handler.
  app::DeeplinkEventHandler DeeplinkEventHandler;
  // Carried and copied; nothing reads it on this platform.
  std::int32_t MaxTimeoutIntervalInSecondsForATTUserAuthorization = 0;
};

}  // namespace kavrik::app
