/*
 * Sends log entries and performance metrics to the service client as JSON posts. A single entry is
 * posted at once and its task follows the reply; entry lists and metrics go into two batchers, and
 * their tasks tell only whether the items were queued. When a batch is due, the batcher calls
 * SendBatch or SendMetrics, and Post reports back through a callback whether to retry. Once
 * disposed, calls that would send or queue are refused with an error and Flush does nothing.
 */
#include "kit/remotelog/batched_log_service.h"

#include <algorithm>
#include <utility>

#include "core/json/json.h"
#include "core/logging/log.h"
#include "core/text/format.h"
#include "core/threading/v_task_extensions.h"
#include "core/util/exception.h"
#include "platform/tasks/task_completion_source.h"

namespace kavrik::kit::remotelog {

namespace {

using Log = core::Log<BatchedLogService>;

// Maps a finished request to the caller's result. The fault is tested first and marked as
// observed, because only a request that did not fault has a result to read.
core::Result<> EntryOutcome(const platform::Task<ServiceClientJsonResult>& finished) {
  using Outcome = core::Result<>;
  if (finished.IsFaulted()) {
    finished.MarkExceptionObserved();
    return Outcome::Error(core::AnyValue(), std::string("The log request failed."));
  }
  const ServiceClientJsonResult& result = finished.Result();
  if (result.IsSuccessful()) return Outcome::Success();
  const auto error = result.TypedErrorInfo();
  // A failure without typed error info still becomes an error, just one without a message.
  return Outcome::Error(core::AnyValue(), error ? error->Message() : std::optional<std::string>());
}

}  // namespace

// Members are initialised in the order the class declares them, and appId is moved away, so appId_
// must be declared before the two paths formatted from it. App "12", snid 1 and client 6 give
// "log/v1/app/12/perf/sn/1/client/6/"; the closing slash matters, as SendMetrics appends directly
// to it.
BatchedLogService::BatchedLogService(std::shared_ptr<ServiceClientBase> serviceClient, std::string appId,
                                     const std::shared_ptr<core::threading::ThreadDispatcherBase>& dispatcher,
                                     std::shared_ptr<BatchLogSettings> settings,
                                     const PerformanceFiling& performance, core::FloodLimits flood)
    : serviceClient_(std::move(serviceClient)),
      dispatcher_(dispatcher),
      appId_(std::move(appId)),
      path_(core::Format("log/v1/app/{0}/levels", appId_)),
      performancePath_(core::Format("log/v1/app/{0}/perf/sn/{1}/client/{2}/", appId_, performance.snid,
                                    performance.clientId)),
      flood_(flood) {
  // The batchers are members: their senders never run after this service is gone.
  core::Batcher<Job>::RunJobRetryDelegate send =
      [this](const std::vector<Job>& jobs, const std::function<void(bool)>& done) { SendBatch(jobs, done); };
  // Metrics fall back to the log settings. This copy must be taken before settings is moved into
  // the first batcher, or the fallback would be null.
  std::shared_ptr<core::BatcherSettings> metricSettings = performance.settings;
  if (!metricSettings) metricSettings = settings;
  // Each batcher asks for its own heartbeat; without a dispatcher both get null.
  batcher_ = std::make_unique<core::Batcher<Job>>(dispatcher ? dispatcher->GenerateHeartBeat() : nullptr,
                                                  std::move(send), std::move(settings));
  batcher_->OnBeforeBatch().Subscribe(
      [this](const core::Batcher<Job>&, const core::JobBatchEventArgs<Job>& e) {
        // The windows are a member, so the count carries over from batch to batch. Metrics have no
        // such cut.
        core::CutFlood(e.Jobs, floodWindows_, flood_);
      });
  batcher_->OnJobDropped().Subscribe([](const core::Batcher<Job>&, const core::JobDroppedEventArgs<Job>& e) {
    // A cut names its window; any other drop names the batcher's cause.
    if (e.Cause == core::JobDroppedCause::Canceled && e.CancelReason) {
      Log::Warn("Dropping log messages: {0}", *e.CancelReason);
    } else {
      Log::Warn("Dropping log messages: {0}", core::ToString(e.Cause));
    }
  });
  core::Batcher<PerformanceMetricPtr>::RunJobRetryDelegate sendMetrics =
      [this](const std::vector<PerformanceMetricPtr>& metrics, const std::function<void(bool)>& done) {
        SendMetrics(metrics, done);
      };
  // A separate queue, so metrics and log entries do not use up each other's room.
  performanceBatcher_ = std::make_unique<core::Batcher<PerformanceMetricPtr>>(
      dispatcher ? dispatcher->GenerateHeartBeat() : nullptr, std::move(sendMetrics),
      std::move(metricSettings));
  performanceBatcher_->OnJobDropped().Subscribe([](const core::Batcher<PerformanceMetricPtr>&,
                                                   const core::JobDroppedEventArgs<PerformanceMetricPtr>& e) {
    Log::Warn("Dropping log messages: {0} performance metric", core::ToString(e.Cause));
  });
}

// Leaves out Metric(), which SendMetrics puts in the path when it sends one metric alone.
core::JsonObject PerformanceMetric::ToJson() const {
  core::JsonObject object;
  object.Set("name", Name);
  object.Set("value", Value);
  object.Set("unit", Unit);
  return object;
}

// Logs the exception and returns, so it goes no further from here.
void LogServiceBase::ListenerFailed(const std::exception_ptr& error) {
  core::Log<LogServiceBase>::Error(error, "A log call listener failed: {0}", core::ExceptionToString(error));
}

// Bypasses the batcher, so flood cutting and batch retries do not apply to this entry.
platform::Task<core::Result<>> BatchedLogService::Log(const LogEntry& entry) {
  return Announce(BeginLog(), "Log", PostEntry(entry));
}

// Success here means queued, not delivered: an entry dropped later shows up only as a warning in
// the log.
platform::Task<LogBatchResult> BatchedLogService::Log(const std::vector<LogEntry>& entries,
                                                      const core::JsonObject& batchModifiers) {
  return Announce(BeginLogBatch(), "Log", QueueEntries(entries, batchModifiers));
}

platform::Task<core::Result<>> BatchedLogService::LogPerformance(const PerformanceMetricPtr& metric) {
  // Uses the list path with one element, then narrows the batch result to the plain result this
  // overload promises.
  auto queued = QueueMetrics({metric}).ContinueWith(
      [](const platform::Task<LogBatchResult>& done) { return static_cast<core::Result<>>(done.Result()); });
  return Announce(BeginLog(), "LogPerformance", std::move(queued));
}

platform::Task<LogBatchResult> BatchedLogService::LogPerformance(
    const std::vector<PerformanceMetricPtr>& metrics) {
  return Announce(BeginLogBatch(), "LogPerformance", QueueMetrics(metrics));
}

// Unlike the queued calls, this one makes a single attempt, and the returned task completes when
// the reply has been handled.
platform::Task<core::Result<>> BatchedLogService::PostEntry(const LogEntry& entry) {
  using Outcome = core::Result<>;
  if (IsDisposed())
    return platform::Task<Outcome>::FromResult(Outcome::Error(core::AnyValue(), std::string("Disposed.")));
  platform::TaskCompletionSource<Outcome> outcome;
  // Path and body are built in the capture, on the calling thread, so the entry reference need not
  // outlive this call. The service itself is not captured, only its client.
  OnServiceThread([outcome, client = serviceClient_,
                   path = core::Format("log/v1/app/{0}/level/{1}", appId_, entry.Level()),
                   body = core::Json::Serialize(entry.Entry())]() mutable {
    // Nothing waits for this continuation: it handles the outcome itself.
    (void)client->RequestJsonWithString(path, net::WebMethod::Post, body)
        .ContinueWith([outcome](const platform::Task<ServiceClientJsonResult>& finished) mutable {
          outcome.TrySetResult(EntryOutcome(finished));
        });
  });
  return outcome.Task();
}

// Accepts the list whole or not at all. With a limit of 100 and 98 queued there is room for 2, so
// three metrics are all refused and none is added.
platform::Task<LogBatchResult> BatchedLogService::QueueMetrics(
    const std::vector<PerformanceMetricPtr>& metrics) {
  if (IsDisposed())
    return platform::Task<LogBatchResult>::FromResult(LogBatchResult(std::string("Disposed.")));
  // Without max, a queue above its limit would give a negative number, and the cast would turn
  // that into a huge room.
  const auto room = static_cast<std::size_t>(
      std::max(0, performanceBatcher_->MaxQueuedJobs() - performanceBatcher_->QueuedJobs()));
  if (metrics.size() > room) {
    return platform::Task<LogBatchResult>::FromResult(
        LogBatchResult(std::string("Too many performance metrics are queued")));
  }
  std::vector<core::Result<>> queued;
  for (const PerformanceMetricPtr& metric : metrics) {
    // A null metric gets an error in its own place, so results keep the order of the input, and
    // SendMetrics can dereference what it receives.
    if (!metric) {
      queued.push_back(core::Result<>::Error(core::AnyValue(), std::string("No metric.")));
      continue;
    }
    performanceBatcher_->Add(metric);
    queued.push_back(core::Result<>::Success());
  }
  return platform::Task<LogBatchResult>::FromResult(LogBatchResult(std::move(queued)));
}

// Follows the same rule as QueueMetrics: no partial acceptance, and an empty list succeeds with no
// results.
platform::Task<LogBatchResult> BatchedLogService::QueueEntries(const std::vector<LogEntry>& entries,
                                                               const core::JsonObject& batchModifiers) {
  if (IsDisposed())
    return platform::Task<LogBatchResult>::FromResult(LogBatchResult(std::string("Disposed.")));
  const auto room = static_cast<std::size_t>(std::max(0, batcher_->MaxQueuedJobs() - batcher_->QueuedJobs()));
  if (entries.size() > room) {
    return platform::Task<LogBatchResult>::FromResult(
        LogBatchResult(std::string("Too many log entries are queued")));
  }
  std::vector<core::Result<>> queued;
  for (const LogEntry& entry : entries) {
    // The job keeps the modifiers along with the entry, because sending happens after this call
    // has returned.
    batcher_->Add(Job{entry, batchModifiers});
    queued.push_back(core::Result<>::Success());
  }
  return platform::Task<LogBatchResult>::FromResult(LogBatchResult(std::move(queued)));
}

// Asks both queues to send now instead of waiting for their own schedule; it does not wait for
// replies.
void BatchedLogService::Flush() {
  if (IsDisposed()) return;
  batcher_->SendBatchImmediately();
  performanceBatcher_->SendBatchImmediately();
}

// The exchange lets only the first call through, even with several threads, and raises the flag
// before either batcher shuts down.
void BatchedLogService::Dispose() {
  if (disposed_.exchange(true)) return;
  batcher_->Dispose();
  performanceBatcher_->Dispose();
}

// The body has the form {"batchModifiers": {...}, "entries": [{"level": ..., "entry": ...}]}, with
// entries in job order.
void BatchedLogService::SendBatch(const std::vector<Job>& jobs, const std::function<void(bool)>& done) {
  core::JsonValue::List entries;
  for (const Job& job : jobs) {
    core::JsonObject item;
    item.Set("level", job.entry.Level());
    item.Set("entry", job.entry.Entry());
    entries.emplace_back(std::move(item));
  }
  core::JsonObject body;
  // Calling front() on an empty vector is undefined, hence the test for a batch without jobs.
  body.Set("batchModifiers", jobs.empty() ? core::JsonObject() : jobs.front().batchModifiers);
  body.Set("entries", std::move(entries));
  Post(path_, body, done);
}

// The address depends on the count: one metric goes to "metric/" plus its Metric() with a bare
// object as body, several go to "metrics" inside a list.
void BatchedLogService::SendMetrics(const std::vector<PerformanceMetricPtr>& metrics,
                                    const std::function<void(bool)>& done) {
  if (metrics.size() == 1) {
    Post(performancePath_ + "metric/" + metrics.front()->Metric(), metrics.front()->ToJson(), done);
    return;
  }
  core::JsonValue::List list;
  for (const PerformanceMetricPtr& metric : metrics) list.emplace_back(metric->ToJson());
  core::JsonObject body;
  body.Set("metrics", std::move(list));
  Post(performancePath_ + "metrics", body, done);
}

// The body is serialised before the hand-over, so the caller's object may be gone when the request
// runs.
void BatchedLogService::Post(const std::string& path, const core::JsonObject& body,
                             const std::function<void(bool)>& done) {
  // The request holds only the batcher's callback: a reply after disposal is the batcher's to drop.
  OnServiceThread([client = serviceClient_, path, text = core::Json::Serialize(body), done] {
    // Nothing waits for this continuation: it handles the outcome itself.
    (void)client->RequestJsonWithString(path, net::WebMethod::Post, text)
        .ContinueWith([done](const platform::Task<ServiceClientJsonResult>& finished) {
          if (finished.IsFaulted()) finished.MarkExceptionObserved();
          // True only for a completed reply that failed and is marked retryable. The order
          // matters, as Result() is read only after the task is known to have succeeded. A faulted
          // request gives false, so it is not retried.
          const bool retry = finished.IsCompletedSuccessfully() && !finished.Result().IsSuccessful() &&
                             finished.Result().IsRetryable();
          // False covers both delivered and given up; the batcher learns only whether to send
          // again.
          done(retry);
        });
  });
}

// Without a dispatcher the call runs right here on the caller's thread, before this method
// returns.
void BatchedLogService::OnServiceThread(std::function<void()> call) const {
  if (dispatcher_) {
    dispatcher_->Invoke(std::move(call));
  } else {
    call();
  }
}

}  // namespace kavrik::kit::remotelog
