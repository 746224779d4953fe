// BuildSettings: the secrets of this build — the log files' encryption key and initial vector and
// the crash service's API key — and its debug-tools switch. Each is a setting: its default is the
// value below, and the packaged text resource "BuildSettings" (a JSON object with the text members
// "LogEncryptionKey", "LogInitialVector" and "CrashReporterApiKey" and the boolean member
// "DebugTools") replaces any of them for a build. The debug tools (the game screen's fill, destroy,
// hand profile and jackpot test buttons) are off unless a build turns them on. The push service's
// application id ("PushAppId") is a setting too, so that a build for another push project needs
// no code change; it is no secret and is not masked.
//
// Current() reads the resource on each call. A resource that is not a JSON object logs
// "Failed to read Build Settings!" at Error (never its text) and the defaults are used. Every
// value read is registered with SecretMasker, so none of them can reach a log line; nothing here
// ever prints them.
//
// A value type; Current() may run on any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kavrik::app::reporting {

class BuildSettings {
 public:
  static constexpr std::string_view ResourceName = "BuildSettings";
  // 16 bytes, which the log config extends to the cipher's 32.
  static constexpr std::string_view kDefaultLogEncryptionKey = "Kp3xV7qLm2Rt9WzB";
  static constexpr std::string_view kDefaultLogInitialVector = "b8Qe4Nw1Zs6Hc0Yj";
  static constexpr std::string_view kDefaultCrashReporterApiKey = "5f1c9e07a3b24d8e96c07f2b1e4a8d35";
  static constexpr std::string_view kDefaultPushAppId = "b7d3a9e2-6c14-4f8b-a5e0-93c1d7f4e268";

  static BuildSettings Current();

  const std::vector<std::uint8_t>& LogEncryptionKey() const { return logEncryptionKey_; }
  const std::vector<std::uint8_t>& LogInitialVector() const { return logInitialVector_; }
  const std::string& CrashReporterApiKey() const { return crashReporterApiKey_; }
  bool DebugTools() const { return debugTools_; }
  const std::string& PushAppId() const { return pushAppId_; }

 private:
  std::vector<std::uint8_t> logEncryptionKey_;
  std::vector<std::uint8_t> logInitialVector_;
  std::string crashReporterApiKey_;
  std::string pushAppId_;
  bool debugTools_ = false;
};

}  // namespace kavrik::app::reporting
