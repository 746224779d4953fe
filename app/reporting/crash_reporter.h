// ICrashReporter: the game's crash reporting — device and game facts at Init, the user after login,
// manual and log breadcrumbs, caught exceptions and named errors.
//
// BugSnagCrashReporter: the one implementation, over the crash service's SDK (platform::ICrashSdk).
// Init is effective once: it configures the SDK (API key, app version = BuildInfo::Version, bundle
// version = BuildInfo::BuildNumber, automatic error detection and sessions, 5 s unique-log period,
// automatic reports from engine exceptions only, stage "production", 100 breadcrumbs and the three
// runtime texts), adds the metadata sections "DeviceInfo" and "Game", and starts it. Every other
// operation does nothing before Init. Trace(level, line) leaves the breadcrumb "Logger" with
// {"Message": line}, of type error (Error), state (Warn) or log (any other level). Messages,
// breadcrumb values and user details pass through SecretMasker on the way out.
//
// Thread-safe: Trace(level, line) runs on logging threads inside the file logger's lock; the rest
// belongs to the main thread. The SDK is shared with whoever made it.
#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/reporting/user_data.h"
#include "core/device/device_info_base.h"
#include "core/logging/log_level.h"
#include "platform/crash/crash_sdk.h"

namespace kavrik::app::reporting {

class ICrashReporter {
 public:
  virtual ~ICrashReporter() = default;
  virtual void Init(std::shared_ptr<core::DeviceInfoBase> deviceInfo) = 0;
  virtual void SetUserData(const UserData& userData) = 0;
  virtual void Trace(std::string_view identifier, const MetaData& data) = 0;
  virtual void Trace(core::LogLevel level, std::string_view message) = 0;
  virtual void LogException(const std::exception& exception) = 0;
  // An absent message is sent as the empty text.
  virtual void Notify(std::string_view name, std::optional<std::string_view> message) = 0;
};

// Fixed facts of this build that the reporter passes on; the API key is a build setting.
struct CrashReporterSettings {
  std::string ApiKey;
  std::string EngineVersion = "Kavrik headless engine 1.0";
  std::string ScriptingBackend = "Native (C++20)";
  std::string DotnetScriptingRuntime = "None";
  std::string DotnetApiCompatibility = "None";
  // The purchase environment of the current server environment, read at Init.
  std::function<std::string()> IapEnvironment;
};

class BugSnagCrashReporter final : public ICrashReporter {
 public:
  BugSnagCrashReporter(std::shared_ptr<platform::ICrashSdk> sdk, CrashReporterSettings settings);

  // Always true here: this platform has no editor to keep reports out of.
  bool Enabled() const { return true; }
  bool IsInitialized() const { return initialized_; }

  void Init(std::shared_ptr<core::DeviceInfoBase> deviceInfo) override;
  void SetUserData(const UserData& userData) override;
  void Trace(std::string_view identifier, const MetaData& data) override;
  void Trace(core::LogLevel level, std::string_view message) override;
  void LogException(const std::exception& exception) override;
  void Notify(std::string_view name, std::optional<std::string_view> message) override;

  static platform::BreadcrumbType GetBreadCrumbTypeForLogMessage(core::LogLevel level);

 private:
  bool Active() const { return Enabled() && initialized_; }
  platform::CrashSdkConfiguration Configuration() const;
  platform::CrashMetadata GameMetadata() const;

  std::shared_ptr<platform::ICrashSdk> sdk_;
  CrashReporterSettings settings_;
  std::atomic<bool> initialized_{false};
};

}  // namespace kavrik::app::reporting
