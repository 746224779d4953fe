// LoggerConfig: the immutable settings of the buffered file logger, made by LoggerConfig::Builder.
//
// Builder defaults: no folder, prefix "varlo-", rotation off (0 days), a flush every 10 entries or
// every 10 s, 5 archive files, 128 KiB per file, 1.5 MiB in all, production mode off, the system
// clock, all four switches off, no encryption key (plain files) and an all-zero initial vector.
// Build() ends the folder with "/". The encryption key is always 32 bytes (longer input is cut,
// shorter input padded with zero bytes) and the initial vector always 16 bytes, by the same rule;
// both are settings of the build that uses the logger, never values built into this library.
// Nothing here prints the key or the vector: they must never reach a log or a console.
//
// A built config is shared read-only by the logger and its file writer; any thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/logging/vtr/time_provider.h"

namespace kavrik::core::logging::vtr {

using Bytes = std::vector<std::uint8_t>;

class LoggerConfig {
 public:
  static constexpr std::string_view LogFileNameDateFormat = "yyyyMMdd-HH.mm.ss.fff";
  static constexpr std::size_t kEncryptionKeySize = 32;
  static constexpr std::size_t kInitialVectorSize = 16;

  class Builder;

  const std::string& Path() const { return path_; }
  const std::string& LogPrefix() const { return logPrefix_; }
  int RotationThreshold() const { return rotationThreshold_; }
  int MaxEntryCount() const { return maxEntryCount_; }
  std::chrono::milliseconds AutoSaveInterval() const { return autoSaveInterval_; }
  int MaxArchiveFiles() const { return maxArchiveFiles_; }
  std::int64_t MaxFileSize() const { return maxFileSize_; }
  std::int64_t MaxTotalLogSize() const { return maxTotalLogSize_; }
  bool IsProductionMode() const { return productionMode_; }
  bool IsTestMode() const { return !productionMode_; }
  const ITimeProvider& TimeProvider() const { return *timeProvider_; }
  bool EnableConsoleLogs() const { return enableConsoleLogs_; }
  bool EnableNativeLogs() const { return enableNativeLogs_; }
  bool EnableConsoleColor() const { return enableConsoleColor_; }
  bool SkipDebugLogsInProduction() const { return skipDebugLogsInProduction_; }
  const std::optional<Bytes>& EncryptionPassword() const { return encryptionPassword_; }
  const Bytes& EncryptionInitialVector() const { return encryptionInitialVector_; }

 private:
  LoggerConfig() = default;

  std::string path_;
  std::string logPrefix_ = "varlo-";
  int rotationThreshold_ = 0;
  int maxEntryCount_ = 10;
  std::chrono::milliseconds autoSaveInterval_{10'000};
  int maxArchiveFiles_ = 5;
  std::int64_t maxFileSize_ = 131'072;
  std::int64_t maxTotalLogSize_ = 1'572'864;
  bool productionMode_ = false;
  std::shared_ptr<const ITimeProvider> timeProvider_ = std::make_shared<DefaultTimeProvider>();
  bool enableConsoleLogs_ = false;
  bool enableNativeLogs_ = false;
  bool enableConsoleColor_ = false;
  bool skipDebugLogsInProduction_ = false;
  std::optional<Bytes> encryptionPassword_;
  Bytes encryptionInitialVector_ = Bytes(kInitialVectorSize, 0);
};

class LoggerConfig::Builder {
 public:
  Builder& Prefix(std::string prefix);
  Builder& RotationDays(int days);
  Builder& AutoSaveInterval(std::chrono::milliseconds interval);
  Builder& MaxArchiveFiles(int count);
  Builder& MaxFileSize(std::int64_t bytes);
  Builder& MaxTotalLogSize(std::int64_t bytes);
  Builder& SetProductionMode(bool on);
  // A null provider keeps the current one.
  Builder& TimeProvider(std::shared_ptr<const ITimeProvider> provider);
  Builder& SetPath(std::string path);
  Builder& EnableConsoleLogs(bool on);
  Builder& EnableNativeLogs(bool on);
  Builder& EnableConsoleColor(bool on);
  Builder& SkipDebugLogsInProduction(bool on);
  Builder& SetEncryptionPassword(Bytes password);
  Builder& SetEncryptionInitialVector(Bytes initialVector);

  std::shared_ptr<const LoggerConfig> Build() const;

 private:
  LoggerConfig config_;
};

}  // namespace kavrik::core::logging::vtr
