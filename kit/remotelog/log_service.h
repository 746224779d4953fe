// The remote log package's records and the service interface the appender feeds.
//
// LogEntry: one remote log entry, a level name and its named fields. LogBatchResult: the outcome
// of handing entries to the service, one plain Result per entry, or one error for all.
// IPerformanceMetric: one performance measurement, its metric name and its wire content.
// ILogService: batches and posts entries to the maker's log service; Log answers once the batch
// has been handed over (its errors are the caller's to ignore). LogServiceBase: the remote log
// service class, which announces each log call as it starts (BeginLog for a call about one entry
// or metric, BeginLogBatch for one about several) with the call's name and the task it answers,
// so a listener can measure the call; listeners run on the caller's thread. BatchLogSettings and
// PerformanceBatchLogSettings: the batcher limits of the log and of the performance queue.
// LogContainerPackage: the service and the two batcher settings the container built.
//
// Values, except ILogService, whose implementations say their own thread rules.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/json/json_value.h"
#include "core/result/result.h"
#include "core/storage/batcher_settings.h"
#include "core/util/event.h"
#include "platform/tasks/task.h"

namespace kavrik::kit::remotelog {

class LogEntry {
 public:
  LogEntry(std::string level, core::JsonObject entry) : level_(std::move(level)), entry_(std::move(entry)) {}
  const std::string& Level() const { return level_; }
  const core::JsonObject& Entry() const { return entry_; }

 private:
  std::string level_;
  core::JsonObject entry_;
};

class LogBatchResult : public core::Result<> {
 public:
  explicit LogBatchResult(std::vector<core::Result<>> entryResults)
      : entryResults_(std::move(entryResults)) {}
  LogBatchResult(const std::optional<std::string>& message,
                 std::shared_ptr<core::ErrorInfo<>> innerError = nullptr,
                 std::exception_ptr exception = nullptr)
      : Result(std::make_shared<core::ErrorInfo<>>(core::AnyValue(), message, std::move(innerError),
                                                   std::move(exception))) {}
  const std::vector<core::Result<>>& EntryResults() const { return entryResults_; }

 private:
  std::vector<core::Result<>> entryResults_;
};

// The batcher settings of one queue; its timer is never reset by a new batch.
class BatchLogSettings : public core::BatcherSettings {
 public:
  BatchLogSettings(std::int32_t maxQueuedJobs, std::int32_t maxConcurrentBatches, std::int32_t maxBatchSize,
                   float interval, std::int32_t maxRetries)
      : BatcherSettings(maxQueuedJobs, maxConcurrentBatches, maxBatchSize, interval, maxRetries, false) {}
};

class PerformanceBatchLogSettings : public core::BatcherSettings {
 public:
  PerformanceBatchLogSettings(std::int32_t maxQueuedJobs, std::int32_t maxConcurrentBatches,
                              std::int32_t maxBatchSize, float interval, std::int32_t maxRetries)
      : BatcherSettings(maxQueuedJobs, maxConcurrentBatches, maxBatchSize, interval, maxRetries, false) {}
};

class IPerformanceMetric {
 public:
  virtual ~IPerformanceMetric() = default;
  virtual std::string Metric() const = 0;
  virtual core::JsonObject ToJson() const = 0;
};
using PerformanceMetricPtr = std::shared_ptr<const IPerformanceMetric>;

// A named value with its unit ("ms", "count", ...): the simplest metric.
struct PerformanceMetric final : IPerformanceMetric {
  PerformanceMetric(std::string name, double value, std::string unit)
      : Name(std::move(name)), Value(value), Unit(std::move(unit)) {}
  std::string Metric() const override { return Name; }
  core::JsonObject ToJson() const override;

  std::string Name;
  double Value = 0.0;
  std::string Unit;
};

class ILogService {
 public:
  virtual ~ILogService() = default;
  virtual bool IsDisposed() const = 0;
  // Entries with the batch-wide fields that travel once with them.
  virtual platform::Task<LogBatchResult> Log(const std::vector<LogEntry>& entries,
                                             const core::JsonObject& batchModifiers) = 0;
  // One entry, sent at once rather than batched; answers once the service has answered.
  virtual platform::Task<core::Result<>> Log(const LogEntry& entry) = 0;
  // Metrics wait in their own queue, taken in at the call; both answer once they are queued.
  virtual platform::Task<core::Result<>> LogPerformance(const PerformanceMetricPtr& metric) = 0;
  virtual platform::Task<LogBatchResult> LogPerformance(const std::vector<PerformanceMetricPtr>& metrics) = 0;
};

// What a log call announces: the operation's name and the task it answers.
template <typename R>
struct LogEventArgs {
  std::string MethodName;
  platform::Task<R> LogTask;
};

class LogServiceBase : public ILogService {
 public:
  using BeginLogEvent = core::Event<const ILogService&, const LogEventArgs<core::Result<>>&>;
  using BeginLogBatchEvent = core::Event<const ILogService&, const LogEventArgs<LogBatchResult>&>;

  BeginLogEvent& BeginLog() { return beginLog_; }
  BeginLogBatchEvent& BeginLogBatch() { return beginLogBatch_; }

 protected:
  // Raises the event for a call that has just made `task`, and gives the task back. A listener
  // that throws is logged; the call goes on.
  template <typename R>
  platform::Task<R> Announce(const core::Event<const ILogService&, const LogEventArgs<R>&>& event,
                             std::string methodName, platform::Task<R> task) const {
    if (!event.HasHandlers()) return task;
    const LogEventArgs<R> args{std::move(methodName), task};
    event.SafeRaise([](const std::exception_ptr& error) { ListenerFailed(error); }, *this, args);
    return task;
  }

 private:
  static void ListenerFailed(const std::exception_ptr& error);

  BeginLogEvent beginLog_;
  BeginLogBatchEvent beginLogBatch_;
};

class LogContainerPackage {
 public:
  LogContainerPackage(std::shared_ptr<ILogService> service,
                      std::shared_ptr<BatchLogSettings> logBatcherSettings,
                      std::shared_ptr<PerformanceBatchLogSettings> performanceBatcherSettings)
      : service_(std::move(service)),
        logBatcherSettings_(std::move(logBatcherSettings)),
        performanceBatcherSettings_(std::move(performanceBatcherSettings)) {}

  const std::shared_ptr<ILogService>& Service() const { return service_; }
  const std::shared_ptr<BatchLogSettings>& LogBatcherSettings() const { return logBatcherSettings_; }
  const std::shared_ptr<PerformanceBatchLogSettings>& PerformanceBatcherSettings() const {
    return performanceBatcherSettings_;
  }
  // Owns nothing it could release.
  void Dispose() {}

 private:
  std::shared_ptr<ILogService> service_;
  std::shared_ptr<BatchLogSettings> logBatcherSettings_;
  std::shared_ptr<PerformanceBatchLogSettings> performanceBatcherSettings_;
};

}  // namespace kavrik::kit::remotelog
