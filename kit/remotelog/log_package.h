// The remote log package: its settings, the package holder and the container registration.
//
// LogSettings: the batcher limits of the log-entry queue and of the performance-metric queue, the
// flood control of the entries sent (off by default), the lowest level the client sends, and the
// network id ("sn") under which performance metrics are filed. LogSettings::Builder starts from
// the defaults below or from existing settings.
//
// LogPackage builds and owns its own BatchedLogService over a service client and disposes it once.
// VdkDependencyServicesLog registers, each built once: LogSettings (the defaults), ILogService (a
// BatchedLogService over the container's service client, the kit's app id and dispatcher and the
// device's client id), LogContainerPackage over those, and LogServiceAppender (the appender that
// feeds that service, over the container's device information and dispatcher).
//
// Settings are values; the package and registration are used on the main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/container/vdk.h"
#include "core/logging/log_level.h"
#include "kit/common/service_client_base.h"
#include "kit/common/services_common_registration.h"
#include "kit/remotelog/batched_log_service.h"
#include "kit/remotelog/log_service.h"

namespace kavrik::kit::remotelog {

class LogSettings {
 public:
  class Builder;

  // Defaults: entries leave every 30 s or by 50, at most 1000 wait, three counted retries; metrics
  // every 60 s or by 100, at most 500 wait; Warn and up are sent; metrics are filed under sn 1.
  static constexpr std::int32_t kMaxQueuedEntries = 1000;
  static constexpr std::int32_t kMaxQueuedMetrics = 500;

  const std::shared_ptr<BatchLogSettings>& LogBatcherSettings() const { return logBatcherSettings_; }
  const std::shared_ptr<PerformanceBatchLogSettings>& PerformanceBatcherSettings() const {
    return performanceBatcherSettings_;
  }
  core::logging::LogLevel MinimumLevel() const { return minimumLevel_; }
  std::int32_t PerformanceSnid() const { return performanceSnid_; }
  const core::FloodLimits& FloodControl() const { return floodControl_; }

 private:
  std::shared_ptr<BatchLogSettings> logBatcherSettings_;
  std::shared_ptr<PerformanceBatchLogSettings> performanceBatcherSettings_;
  core::logging::LogLevel minimumLevel_ = core::logging::LogLevel::Warn;
  std::int32_t performanceSnid_ = 1;
  core::FloodLimits floodControl_;
};

class LogSettings::Builder {
 public:
  Builder();
  explicit Builder(const LogSettings& settings);
  Builder& SetLogBatcherSettings(std::shared_ptr<BatchLogSettings> settings);
  Builder& SetPerformanceBatcherSettings(std::shared_ptr<PerformanceBatchLogSettings> settings);
  Builder& SetMinimumLevel(core::logging::LogLevel level);
  Builder& SetPerformanceSnid(std::int32_t snid);
  // At most `maxCallsSent` entries and `maxBatchesSent` batches within any `floodTime`; a limit
  // below 1 leaves its window off.
  Builder& SetFloodControl(core::FloodLimits limits);
  std::shared_ptr<LogSettings> Build() const;

 private:
  LogSettings settings_;
};

class LogPackage {
 public:
  LogPackage(std::shared_ptr<ServiceClientBase> client, const std::string& appId, std::int32_t clientId,
             const std::shared_ptr<core::threading::ThreadDispatcherBase>& dispatcher,
             std::shared_ptr<const LogSettings> settings);
  ~LogPackage() { Dispose(); }
  LogPackage(const LogPackage&) = delete;
  LogPackage& operator=(const LogPackage&) = delete;

  // Nothing once disposed.
  std::shared_ptr<ILogService> Service() const { return service_; }
  const std::shared_ptr<const LogSettings>& Settings() const { return settings_; }
  void Dispose();

 private:
  std::shared_ptr<const LogSettings> settings_;
  std::shared_ptr<BatchedLogService> service_;
};

class VdkDependencyServicesLog final : public core::Vdk::Dependency<VdkDependencyServicesCommon> {
 public:
  void Init(core::Vdk::Builder& builder) override;
};

}  // namespace kavrik::kit::remotelog
