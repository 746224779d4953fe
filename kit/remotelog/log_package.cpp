/*
 * Gathers the queue limits, flood control and metric filing of the remote log service and builds
 * the service from them. A builder fills a settings value, and Build hands out a shared copy. Two
 * routes then lead to a BatchedLogService: LogPackage makes and disposes its own, while Init
 * registers factories from which the container makes one. Both routes pass the metric settings
 * through PerformanceOf.
 */
#include "kit/remotelog/log_package.h"

#include <utility>

#include "core/container/vdk_settings.h"
#include "core/device/device_info_base.h"
#include "core/threading/thread_dispatcher_base.h"
#include "kit/remotelog/log_service_appender.h"

namespace kavrik::kit::remotelog {

namespace {

using Initializer = core::Vdk::Initializer;

constexpr std::int32_t kEntriesPerBatch = 50;
constexpr float kEntryIntervalSeconds = 30.0f;
constexpr std::int32_t kMetricsPerBatch = 100;
constexpr float kMetricIntervalSeconds = 60.0f;
constexpr std::int32_t kMaxRetries = 3;

PerformanceFiling PerformanceOf(const LogSettings& settings, std::int32_t clientId) {
  return {settings.PerformanceSnid(), clientId, settings.PerformanceBatcherSettings()};
}

}  // namespace

LogSettings::Builder::Builder() {
  // The 1 lets a single batch be under way at a time, so a full queue of 1000 entries drains as 20
  // batches of 50, one after another.
  settings_.logBatcherSettings_ = std::make_shared<BatchLogSettings>(kMaxQueuedEntries, 1, kEntriesPerBatch,
                                                                     kEntryIntervalSeconds, kMaxRetries);
  settings_.performanceBatcherSettings_ = std::make_shared<PerformanceBatchLogSettings>(
      kMaxQueuedMetrics, 1, kMetricsPerBatch, kMetricIntervalSeconds, kMaxRetries);
}

// The copy shares the batcher settings objects with the source; a setter here swaps the builder's
// pointer and leaves the source as it was.
LogSettings::Builder::Builder(const LogSettings& settings) : settings_(settings) {}

LogSettings::Builder& LogSettings::Builder::SetLogBatcherSettings(
    std::shared_ptr<BatchLogSettings> settings) {
  // A null argument keeps the limits already held, so passing nothing on cannot erase the
  // defaults.
  if (settings) settings_.logBatcherSettings_ = std::move(settings);
  return *this;
}

LogSettings::Builder& LogSettings::Builder::SetPerformanceBatcherSettings(
    std::shared_ptr<PerformanceBatchLogSettings> settings) {
  if (settings) settings_.performanceBatcherSettings_ = std::move(settings);
  return *this;
}

LogSettings::Builder& LogSettings::Builder::SetMinimumLevel(core::logging::LogLevel level) {
  settings_.minimumLevel_ = level;
  return *this;
}

LogSettings::Builder& LogSettings::Builder::SetPerformanceSnid(std::int32_t snid) {
  settings_.performanceSnid_ = snid;
  return *this;
}

LogSettings::Builder& LogSettings::Builder::SetFloodControl(core::FloodLimits limits) {
  settings_.floodControl_ = limits;
  return *this;
}

std::shared_ptr<LogSettings> LogSettings::Builder::Build() const {
  // Each call copies the current values, so a builder can be changed and built again without
  // altering settings it gave out earlier.
  return std::make_shared<LogSettings>(settings_);
}

// Settings must not be null. The service's arguments read the member settings_, not the moved-from
// parameter; this relies on settings_ being declared before service_.
LogPackage::LogPackage(std::shared_ptr<ServiceClientBase> client, const std::string& appId,
                       std::int32_t clientId,
                       const std::shared_ptr<core::threading::ThreadDispatcherBase>& dispatcher,
                       std::shared_ptr<const LogSettings> settings)
    : settings_(std::move(settings)),
      service_(std::make_shared<BatchedLogService>(
          std::move(client), appId, dispatcher, settings_->LogBatcherSettings(),
          PerformanceOf(*settings_, clientId), settings_->FloodControl())) {}

void LogPackage::Dispose() {
  if (!service_) return;
  // Disposed explicitly before the reset, because callers of Service() may still hold the service
  // and keep it alive. A second call finds no service and returns.
  service_->Dispose();
  service_.reset();
}

void VdkDependencyServicesLog::Init(core::Vdk::Builder& builder) {
  builder.SetFactory<LogSettings>([](Initializer&) { return LogSettings::Builder().Build(); });
  builder.SetFactory<ILogService>([](Initializer& in) -> std::shared_ptr<ILogService> {
    const auto settings = in.Get<LogSettings>();
    return std::make_shared<BatchedLogService>(
        in.Get<ServiceClientBase>(), in.Get<core::VdkSettings>()->AppId(),
        in.Get<core::threading::ThreadDispatcherBase>(), settings->LogBatcherSettings(),
        PerformanceOf(*settings, in.Get<core::DeviceInfoBase>()->GetClientId()), settings->FloodControl());
  });
  builder.SetFactory<LogContainerPackage>([](Initializer& in) {
    const auto settings = in.Get<LogSettings>();
    return std::make_shared<LogContainerPackage>(in.Get<ILogService>(), settings->LogBatcherSettings(),
                                                 settings->PerformanceBatcherSettings());
  });
  builder.SetFactory<LogServiceAppender>([](Initializer& in) {
    // The null sampler means no message is sampled out, and the empty modifier list leaves just
    // the package modifier that the appender adds itself.
    return std::make_shared<LogServiceAppender>(
        nullptr, in.Get<ILogService>(), in.Get<core::DeviceInfoBase>(), LogServiceAppender::Modifiers{},
        in.Get<core::threading::ThreadDispatcherBase>());
  });
  // The queued entries are the service's; the container disposes it with the kit.
  builder.OnDispose<ILogService>([](const std::shared_ptr<ILogService>& service) {
    // ILogService has no Dispose, hence the cast; another implementation registered in its place
    // is left alone.
    if (auto batched = std::dynamic_pointer_cast<BatchedLogService>(service)) batched->Dispose();
  });
}

}  // namespace kavrik::kit::remotelog
