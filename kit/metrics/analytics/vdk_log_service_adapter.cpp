/*
 * Turns each filled builder into a metric object and passes it to the remote log service, either
 * at once or through a queue while a batch is open. The metric copies what it needs at
 * construction, so the caller may reuse the builder straight away. A second path runs the other
 * way: call announcements of the remote service are raised again on this facade's own events, for
 * as long as the subscriptions are held.
 */
#include "kit/metrics/analytics/vdk_log_service_adapter.h"

#include <utility>
#include <vector>

#include "core/logging/log.h"
#include "core/result/preconditions.h"
#include "kit/common/service_utils.h"

namespace kavrik::kit::analytics {

namespace {

using Log = core::Log<VdkLogServiceAdapter>;
using core::Preconditions;

// Every check runs (each failure is reported); the answer is whether all held.
template <typename... Checks>
bool All(const Checks&... checks) {
  // The arguments are evaluated before the call, so the short circuit here skips no check. Joining
  // the checks with && at the call site would stop at the first failure and report only that one.
  return (static_cast<bool>(checks) && ...);
}

std::shared_ptr<remotelog::LogServiceBase> RemoteService(
    const std::shared_ptr<remotelog::ILogService>& service) {
  // Only the kit's service class has the announcement events; a null service or another
  // implementation gives null here.
  return std::dynamic_pointer_cast<remotelog::LogServiceBase>(service);
}

}  // namespace

VdkLogServiceAdapter::LogMetricBase::LogMetricBase(std::string_view metricName,
                                                   const LogBuilderBase& builder) {
  const bool valid =
      All(Preconditions::False(builder.Category.empty(), "string.IsNullOrEmpty(builder.Category)"),
          Preconditions::False(builder.GamePhase.empty(), "string.IsNullOrEmpty(builder.GamePhase)"),
          Preconditions::False(builder.AppVersion.empty(), "string.IsNullOrEmpty(builder.AppVersion)"),
          Preconditions::True(builder.MemoryUsageMB >= 0, "builder.MemoryUsageMB >= 0"));
  // Leaving early does not stop the derived constructor, which still adds its own keys. A
  // load-time builder with an empty Category and a LoadTime of 12 becomes a nameless metric
  // holding just loadTime 12.
  if (!valid) return;
  mMetricName = std::string(metricName);
  mJsonDictionary.Set("category", builder.Category);
  mJsonDictionary.Set("gamePhase", builder.GamePhase);
  mJsonDictionary.Set("appVersion", builder.AppVersion);
  mJsonDictionary.Set("memUsageMB", builder.MemoryUsageMB);
  mJsonDictionary.Set("sessionId", builder.SessionId);
  // An absent optional leaves its key out, while one that holds an empty string is still written.
  if (builder.DeviceModel) mJsonDictionary.Set("deviceModel", *builder.DeviceModel);
  if (builder.ClientId) mJsonDictionary.Set("clientId", static_cast<std::int32_t>(*builder.ClientId));
  if (builder.DeviceMemoryMB) mJsonDictionary.Set("deviceMemoryMB", *builder.DeviceMemoryMB);
  if (builder.CarrierName) mJsonDictionary.Set("carrierName", *builder.CarrierName);
}

VdkLogServiceAdapter::LogPerformanceMetric::LogPerformanceMetric(const LogPerformanceBuilder& builder)
    : LogMetricBase("analytics_performance", builder) {
  // The two keys stand or fall together: a FrameTime of 16 with 0 samples writes neither. A
  // FrameTime of 0 is accepted, but at least one sample is needed.
  if (!All(Preconditions::True(builder.FrameTime >= 0, "builder.FrameTime >= 0"),
           Preconditions::True(builder.NumberOfSamples > 0, "builder.NumberOfSamples > 0")))
    return;
  mJsonDictionary.Set("frameTime", builder.FrameTime);
  mJsonDictionary.Set("numberOfSamples", builder.NumberOfSamples);
}

VdkLogServiceAdapter::LogLoadTimeMetric::LogLoadTimeMetric(const LogLoadTimeBuilder& builder)
    : LogMetricBase("analytics_load_time", builder) {
  if (!Preconditions::True(builder.LoadTime >= 0, "builder.LoadTime >= 0")) return;
  mJsonDictionary.Set("loadTime", builder.LoadTime);
}

VdkLogServiceAdapter::LogCrashMetric::LogCrashMetric(const LogCrashBuilder& builder)
    : LogMetricBase("analytics_crash", builder) {
  // Empty crash info also keeps sessionDuration out, which has no check of its own.
  if (!Preconditions::False(builder.CrashInfo.empty(), "string.IsNullOrEmpty(builder.CrashInfo)")) return;
  mJsonDictionary.Set("crashInfo", builder.CrashInfo);
  mJsonDictionary.Set("sessionDuration", builder.SessionDuration);
}

VdkLogServiceAdapter::VdkLogServiceAdapter(std::shared_ptr<remotelog::ILogService> logService,
                                           std::int32_t batchLimit)
    : logService_(std::move(logService)), batchLimit_(batchLimit) {
  // A null service is reported but construction goes on, so the sending code tests the pointer
  // again before each use.
  Preconditions::NotNull(logService_, "logService");
  const auto remote = RemoteService(logService_);
  if (!remote) return;
  // Both handlers capture this, so they must be unsubscribed before the object goes away; the
  // tokens are kept for that.
  beginLogToken_ = remote->BeginLog().Subscribe(
      [this](const remotelog::ILogService& sender, const remotelog::LogEventArgs<core::Result<>>& args) {
        RaiseBeginLog(sender, args);
      });
  beginLogBatchToken_ = remote->BeginLogBatch().Subscribe(
      [this](const remotelog::ILogService& sender,
             const remotelog::LogEventArgs<remotelog::LogBatchResult>& args) {
        RaiseBeginLogBatch(sender, args);
      });
}

// The remote service is shared and may outlive this object. Metrics still held in an open batch
// are not sent here, so EndBatch has to come first.
VdkLogServiceAdapter::~VdkLogServiceAdapter() { ClearTelemetryEvents(); }

void VdkLogServiceAdapter::ClearTelemetryEvents() {
  const auto remote = RemoteService(logService_);
  if (!remote) return;
  // The exchange empties the stored token as it hands it over, so a second call, such as the
  // destructor's after an explicit one, finds nothing to unsubscribe.
  if (beginLogToken_) remote->BeginLog().Unsubscribe(*std::exchange(beginLogToken_, std::nullopt));
  if (beginLogBatchToken_)
    remote->BeginLogBatch().Unsubscribe(*std::exchange(beginLogBatchToken_, std::nullopt));
}

void VdkLogServiceAdapter::LogPerformance(const LogPerformanceBuilder& builder) {
  LogMetric(std::make_shared<LogPerformanceMetric>(builder));
}

void VdkLogServiceAdapter::LogLoadTime(const LogLoadTimeBuilder& builder) {
  LogMetric(std::make_shared<LogLoadTimeMetric>(builder));
}

void VdkLogServiceAdapter::LogCrash(const LogCrashBuilder& builder) {
  LogMetric(std::make_shared<LogCrashMetric>(builder));
}

void VdkLogServiceAdapter::StartBatch() {
  // Batches do not nest: a second start is reported and changes nothing, and the first EndBatch
  // closes the batch.
  if (!Preconditions::False(batchMode_, "mBatchMode")) return;
  batchMode_ = true;
}

void VdkLogServiceAdapter::EndBatch() {
  if (!Preconditions::True(batchMode_, "mBatchMode")) return;
  // A batch that gathered nothing makes no remote call.
  if (!performanceMetricsList_.empty() && logService_) {
    std::vector<remotelog::PerformanceMetricPtr> metrics(performanceMetricsList_.begin(),
                                                         performanceMetricsList_.end());
    ServiceUtils::DiscardErrors(logService_->LogPerformance(metrics));
  }
  // Cleared whether or not anything was sent, so the next batch starts empty and no metric goes
  // out twice.
  performanceMetricsList_.clear();
  batchMode_ = false;
}

void VdkLogServiceAdapter::LogMetric(remotelog::PerformanceMetricPtr metric) {
  if (batchMode_) {
    // With a limit of 3 and A, B, C held, adding D drops A and leaves B, C, D. The size is
    // compared as a signed number, so a negative limit is not turned into a huge one.
    if (static_cast<std::int64_t>(performanceMetricsList_.size()) >= batchLimit_) {
      Log::Warn("mPerformanceMetricsList has reached its batching limit of {0}. Removing oldest metric.",
                batchLimit_);
      // With a limit of 0 the size test holds even for an empty queue, where pop_front would be
      // undefined.
      if (!performanceMetricsList_.empty()) performanceMetricsList_.pop_front();
    }
    performanceMetricsList_.push_back(std::move(metric));
    return;
  }
  if (logService_) ServiceUtils::DiscardErrors(logService_->LogPerformance(metric));
}

}  // namespace kavrik::kit::analytics
