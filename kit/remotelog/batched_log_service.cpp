#include "kit/remotelog/batched_log_service.h"

#include <utility>

#include "core/json/json.h"
#include "core/logging/log.h"
#include "core/text/format.h"
#include "core/threading/v_task_extensions.h"

namespace kavrik::kit::remotelog {

namespace {

using Log = core::Log<BatchedLogService>;

}  // namespace

BatchedLogService::BatchedLogService(std::shared_ptr<ServiceClientBase> serviceClient, std::string appId,
                                     const std::shared_ptr<core::threading::ThreadDispatcherBase>& dispatcher,
                                     std::shared_ptr<BatchLogSettings> settings)
    : serviceClient_(std::move(serviceClient)), path_(core::Format("log/v1/app/{0}/levels", appId)) {
  core::Batcher<Job>::RunJobRetryDelegate send =
      [this](const std::vector<Job>& jobs, std::function<void(bool)> done) { SendBatch(jobs, done); };
  batcher_ = std::make_unique<core::Batcher<Job>>(dispatcher ? dispatcher->GenerateHeartBeat() : nullptr,
                                                  std::move(send), std::move(settings));
  batcher_->OnJobDropped().Subscribe([](const core::Batcher<Job>&, const core::JobDroppedEventArgs<Job>& e) {
    Log::Warn("Dropping log messages: {0}", core::ToString(e.Cause));
  });
}

platform::Task<LogBatchResult> BatchedLogService::Log(const std::vector<LogEntry>& entries,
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
    batcher_->Add(Job{entry, batchModifiers});
    queued.push_back(core::Result<>::Success());
  }
  return platform::Task<LogBatchResult>::FromResult(LogBatchResult(std::move(queued)));
}

void BatchedLogService::Flush() {
  if (!IsDisposed()) batcher_->SendBatchImmediately();
}

void BatchedLogService::Dispose() {
  if (disposed_.exchange(true)) return;
  batcher_->Dispose();
}

void BatchedLogService::SendBatch(const std::vector<Job>& jobs, const std::function<void(bool)>& done) {
  core::JsonValue::List entries;
  for (const Job& job : jobs) {
    core::JsonObject item;
    item.Set("level", job.entry.Level());
    item.Set("entry", job.entry.Entry());
    entries.emplace_back(std::move(item));
  }
  core::JsonObject body;
  body.Set("batchModifiers", jobs.empty() ? core::JsonObject() : jobs.front().batchModifiers);
  body.Set("entries", std::move(entries));
  auto request =
      serviceClient_->RequestJsonWithString(path_, net::WebMethod::Post, core::Json::Serialize(body));
  // The continuation holds only the batcher's callback: a reply after disposal is the batcher's to drop.
  request.ContinueWith([done](const platform::Task<ServiceClientJsonResult>& finished) {
    if (finished.IsFaulted()) finished.MarkExceptionObserved();
    const bool retry = finished.IsCompletedSuccessfully() && !finished.Result().IsSuccessful() &&
                       finished.Result().IsRetryable();
    done(retry);
  });
}

}  // namespace kavrik::kit::remotelog
