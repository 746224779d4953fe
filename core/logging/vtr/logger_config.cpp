#include "core/logging/vtr/logger_config.h"

#include <utility>

namespace kavrik::core::logging::vtr {

namespace {

Bytes Resized(Bytes bytes, std::size_t size) {
  bytes.resize(size, 0);
  return bytes;
}

}  // namespace

using Builder = LoggerConfig::Builder;

Builder& Builder::Prefix(std::string prefix) {
  config_.logPrefix_ = std::move(prefix);
  return *this;
}

Builder& Builder::RotationDays(int days) {
  config_.rotationThreshold_ = days;
  return *this;
}

Builder& Builder::AutoSaveInterval(std::chrono::milliseconds interval) {
  config_.autoSaveInterval_ = interval;
  return *this;
}

Builder& Builder::MaxArchiveFiles(int count) {
  config_.maxArchiveFiles_ = count;
  return *this;
}

Builder& Builder::MaxFileSize(std::int64_t bytes) {
  config_.maxFileSize_ = bytes;
  return *this;
}

Builder& Builder::MaxTotalLogSize(std::int64_t bytes) {
  config_.maxTotalLogSize_ = bytes;
  return *this;
}

Builder& Builder::SetProductionMode(bool on) {
  config_.productionMode_ = on;
  return *this;
}

Builder& Builder::TimeProvider(std::shared_ptr<const ITimeProvider> provider) {
  if (provider) config_.timeProvider_ = std::move(provider);
  return *this;
}

Builder& Builder::SetPath(std::string path) {
  config_.path_ = std::move(path);
  return *this;
}

Builder& Builder::EnableConsoleLogs(bool on) {
  config_.enableConsoleLogs_ = on;
  return *this;
}

Builder& Builder::EnableNativeLogs(bool on) {
  config_.enableNativeLogs_ = on;
  return *this;
}

Builder& Builder::EnableConsoleColor(bool on) {
  config_.enableConsoleColor_ = on;
  return *this;
}

Builder& Builder::SkipDebugLogsInProduction(bool on) {
  config_.skipDebugLogsInProduction_ = on;
  return *this;
}

Builder& Builder::SetEncryptionPassword(Bytes password) {
  config_.encryptionPassword_ = Resized(std::move(password), kEncryptionKeySize);
  return *this;
}

Builder& Builder::SetEncryptionInitialVector(Bytes initialVector) {
  config_.encryptionInitialVector_ = Resized(std::move(initialVector), kInitialVectorSize);
  return *this;
}

std::shared_ptr<const LoggerConfig> Builder::Build() const {
  auto built = std::shared_ptr<LoggerConfig>(new LoggerConfig(config_));
  if (built->path_.empty() || built->path_.back() != '/') built->path_ += '/';
  return built;
}

}  // namespace kavrik::core::logging::vtr
