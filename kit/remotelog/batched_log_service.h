// BatchedLogService: the remote log service behind the appender. Entries wait in the core
// Batcher and leave in batches as one POST to "log/v1/app/<app id>/levels" through the kit's
// service client, with the body {"batchModifiers": {...}, "entries": [{"level", "entry"}, ...]}
// (the batch-wide fields of the batch's first entry; the appender passes the same device fields
// with every call). A failed post that may succeed later goes back to the batcher for a counted
// retry. A call that would overfill the queue is refused whole with "Too many log entries are
// queued"; jobs the batcher throws away are reported as "Dropping log messages: <cause>", a text
// the appender never sends back here.
//
// A single entry (Log(entry)) is posted at once to "log/v1/app/<app id>/level/<level>" with the
// entry as its body. Performance metrics wait in a second batcher (refused whole with "Too many
// performance metrics are queued" when it is full) and leave to
// "log/v1/app/<app id>/perf/sn/<sn>/client/<client id>/metric/<name>" (one metric, its JSON as the
// body) or ".../metrics" ({"metrics": [...]}).
//
// Flood control (off unless the limits say otherwise): as a batch of entries is about to leave, a
// batch over the batches-sent window is dropped whole with the cause "BatchesSentMaxFloodControl",
// and entries over the calls-sent window are dropped, newest first, with "CallsSentMaxFloodControl"
// (core::CutFlood). Each dropped entry is the Warn line "Dropping log messages: <cause>".
//
// Log answers once the entries are queued. Each call announces itself (BeginLog for Log(entry) and
// the one-metric LogPerformance, BeginLogBatch for the others) under its operation's name, "Log" or
// "LogPerformance". Log and Flush may be called from any thread: batches leave on the heartbeat of
// the given dispatcher (or on the caller of Flush), and every request is handed to the service
// client on that dispatcher's thread, which is the only thread the service client serves (without
// a dispatcher, on the calling thread).
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "core/storage/batcher.h"
#include "core/storage/flood_cut.h"
#include "core/threading/thread_dispatcher_base.h"
#include "kit/common/service_client_base.h"
#include "kit/remotelog/log_service.h"

namespace kavrik::kit::remotelog {

// Where performance metrics are filed, and their queue's limits.
struct PerformanceFiling {
  std::int32_t snid = 1;
  std::int32_t clientId = -1;
  std::shared_ptr<PerformanceBatchLogSettings> settings;
};

class BatchedLogService final : public LogServiceBase {
 public:
  struct Job {
    LogEntry entry;
    core::JsonObject batchModifiers;
  };

  // Without performance settings the metric queue has the log queue's limits.
  BatchedLogService(std::shared_ptr<ServiceClientBase> serviceClient, std::string appId,
                    const std::shared_ptr<core::threading::ThreadDispatcherBase>& dispatcher,
                    std::shared_ptr<BatchLogSettings> settings, const PerformanceFiling& performance = {},
                    core::FloodLimits flood = {});
  ~BatchedLogService() override { Dispose(); }
  BatchedLogService(const BatchedLogService&) = delete;
  BatchedLogService& operator=(const BatchedLogService&) = delete;

  bool IsDisposed() const override { return disposed_.load(); }
  platform::Task<LogBatchResult> Log(const std::vector<LogEntry>& entries,
                                     const core::JsonObject& batchModifiers) override;
  platform::Task<core::Result<>> Log(const LogEntry& entry) override;
  platform::Task<core::Result<>> LogPerformance(const PerformanceMetricPtr& metric) override;
  platform::Task<LogBatchResult> LogPerformance(const std::vector<PerformanceMetricPtr>& metrics) override;
  // Sends what is queued now, without waiting for the interval.
  void Flush();
  void Dispose();

 private:
  void SendBatch(const std::vector<Job>& jobs, const std::function<void(bool)>& done);
  platform::Task<LogBatchResult> QueueMetrics(const std::vector<PerformanceMetricPtr>& metrics);
  platform::Task<LogBatchResult> QueueEntries(const std::vector<LogEntry>& entries,
                                              const core::JsonObject& batchModifiers);
  platform::Task<core::Result<>> PostEntry(const LogEntry& entry);
  void SendMetrics(const std::vector<PerformanceMetricPtr>& metrics, const std::function<void(bool)>& done);
  void Post(const std::string& path, const core::JsonObject& body, const std::function<void(bool)>& done);
  // Runs `call` on the dispatcher's thread (at once without a dispatcher).
  void OnServiceThread(std::function<void()> call) const;

  std::shared_ptr<ServiceClientBase> serviceClient_;
  std::shared_ptr<core::threading::ThreadDispatcherBase> dispatcher_;
  std::string appId_;
  std::string path_;
  std::string performancePath_;
  core::FloodLimits flood_;
  core::SentFloodWindows floodWindows_;
  std::unique_ptr<core::Batcher<Job>> batcher_;
  std::unique_ptr<core::Batcher<PerformanceMetricPtr>> performanceBatcher_;
  std::atomic<bool> disposed_{false};
};

}  // namespace kavrik::kit::remotelog
