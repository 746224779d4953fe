/*
 * Holds requests and callbacks in order and releases them while the network is up and a slot is
 * free. Schedule() adds an item and calls Pump(), which either starts items through PumpOnline()
 * or, when offline, lets WaitForNetwork() set up one wait. OnWaitEnded() then pumps again or
 * purges the queue. A started request comes back through CompleteItem(), which frees its slot and
 * pumps for the next one.
 */
#include "net/foundation/queued_web_client.h"

#include "core/logging/log.h"
#include "core/logging/secret_masker.h"
#include "core/result/multi_preconditions.h"
#include "core/text/date_time.h"
#include "core/util/weak_self.h"
#include "net/foundation/net_status.h"
#include "net/foundation/queued_request.h"

namespace kavrik::net {

QueuedWebClient::QueuedWebClient(std::shared_ptr<WebClientBase> client,
                                 std::shared_ptr<NetStatusBase> netStatus,
                                 std::shared_ptr<const NetSettings> settings,
                                 std::shared_ptr<core::threading::ThreadDispatcherBase> threadDispatcher)
    : client_(std::move(client)),
      netStatus_(std::move(netStatus)),
      settings_(std::move(settings)),
      threadDispatcher_(std::move(threadDispatcher)) {
  core::MultiPreconditions checks;
  checks.NotNull(client_, "client");
  checks.NotNull(netStatus_, "netStatus");
  checks.NotNull(settings_, "settings");
  checks.NotNull(threadDispatcher_, "threadDispatcher");
  // A missing dependency leaves the client disposed from the start: CreateRequest() then returns
  // null and QueueDelayedRequest() does nothing, so neither touches the null members.
  if (!checks.IsSuccessful()) disposed_ = true;
  if (dynamic_cast<NetStatus*>(netStatus_.get()) != nullptr) {
    core::Log<QueuedWebClient>::Info(
        "QueuedWebClient configured with the default NetStatus.  Requests will only be sent if some other "
        "process "
        "sets NetStatus.IsOnline.");
  }
}

QueuedWebClient::~QueuedWebClient() {
  if (waitTimer_) waitTimer_->Cancel();
}

std::shared_ptr<WebRequestBase> QueuedWebClient::CreateRequest(WebMethod method,
                                                               const std::optional<std::string>& url,
                                                               std::optional<WebRequestBase::Bytes> payload) {
  if (!core::Preconditions::False(disposed_, "disposed")) return nullptr;
  auto inner = client_->CreateRequest(method, url, std::move(payload));
  if (inner == nullptr) return nullptr;
  inner->SetHoldCompletion(HoldCompletion());
  auto request = QueuedRequest::Create(std::move(inner), core::SharedSelf(*this));
  // Ties the client's events to the wrapper, not to the inner request.
  ForwardEvents(*request);
  return request;
}

void QueuedWebClient::QueueDelayedRequest(DelayedWebRequest callback, const std::string& name) {
  if (!core::Preconditions::False(disposed_, "disposed") ||
      !core::Preconditions::NotNull(callback, "callback"))
    return;
  core::Log<QueuedWebClient>::Info("Scheduling delayed request: {0}.{1} with {2} in the queue", name,
                                   "Invoke", queue_.size());
  Schedule(Item{nullptr, std::move(callback)});
}

bool QueuedWebClient::Schedule(Item item) {
  // With 256 items waiting, the next one is refused. Pump() runs either way, and may start the new
  // item before this method returns.
  const bool queued = queue_.size() < MaxRequestQueueSize;
  if (queued) queue_.push_back(std::move(item));
  Pump();
  return queued;
}

void QueuedWebClient::Pump() {
  // Callbacks and requests that finish at once may call back into Pump(). The nested call returns
  // here, and the running loop picks up their work because it reads the queue and active_ anew on
  // each turn.
  if (pumping_) return;
  pumping_ = true;
  struct ClearFlag {
    bool& flag;
    ~ClearFlag() { flag = false; }
  } clear{pumping_};
  core::Log<QueuedWebClient>::Info("Pumping queued web requests.");
  if (netStatus_->IsOnline()) {
    PumpOnline();
  } else if (!waiting_) {
    WaitForNetwork();
  }
}

void QueuedWebClient::PumpOnline() {
  // The loop stops at the limit even when a callback is next: with a limit of 2 and a queue of two
  // requests and a callback, the callback waits until one of the two completes.
  while (active_ < settings_->MaxConcurrentRequests() && netStatus_->IsOnline() && !queue_.empty()) {
    Item item = std::move(queue_.front());
    queue_.pop_front();
    if (item.delayed) {
      item.delayed(false);
    } else {
      // Counted before sending, because CompleteItem() may run inside SendItem() and take the
      // count back.
      ++active_;
      activeRequests_.push_back(item.request);
      SendItem(item.request);
    }
  }
}

void QueuedWebClient::WaitForNetwork() {
  const core::TimeSpan timeout = settings_->WebQueueWaitForInternetTimeoutTimeSpan();
  if (timeout == core::TimeSpan::zero()) {
    core::Log<QueuedWebClient>::Info("No Internet connection.  Purging all pending requests.");
    Purge("No Internet connection, failing immediately.");
    return;
  }
  waiting_ = true;
  const auto weak = core::WeakSelf(*this);
  // Shared by the timer and the wait task: the first one decides and the later one is ignored.
  auto decided = std::make_shared<bool>(false);
  const auto decide = [weak, decided](bool online) {
    if (*decided) return;
    *decided = true;
    if (const auto self = weak.lock()) self->OnWaitEnded(online);
  };
  waitTimer_ = threadDispatcher_->StartTimer(timeout, [decide] { decide(false); });
  // Nothing waits for this continuation: it handles the outcome itself.
  (void)netStatus_->WaitUntilOnline().ContinueWith([decide](const platform::Task<bool>& task) {
    decide(task.IsCompletedSuccessfully() && task.Result());
  });
}

void QueuedWebClient::OnWaitEnded(bool online) {
  waiting_ = false;
  if (waitTimer_) waitTimer_->Cancel();
  if (disposed_) return;
  // Asked again because the network may be gone once more by the time this runs; the queue is then
  // purged as after a time-out.
  if (online && netStatus_->IsOnline()) {
    Pump();
    return;
  }
  std::string seconds;
  core::AppendTimeSpan(seconds, settings_->WebQueueWaitForInternetTimeoutTimeSpan());
  const auto waited =
      std::chrono::duration<double>(settings_->WebQueueWaitForInternetTimeoutTimeSpan()).count();
  core::Log<QueuedWebClient>::Info(
      "No Internet connection available after {0} seconds.  Purging all pending requests.", waited);
  Purge("No Internet connection after " + seconds);
}

void QueuedWebClient::Purge(const std::string& reason) {
  core::Log<QueuedWebClient>::Info("Purging all request for reason: {0}", reason);
  const std::string message = "Purging all web requests: " + reason;
  while (!queue_.empty()) {
    // Taken off the queue before it is told, as a callback may queue more; whatever it leaves
    // waiting is purged by this same loop.
    Item item = std::move(queue_.front());
    queue_.pop_front();
    if (item.delayed) {
      item.delayed(true);
      continue;
    }
    // Fail() completes the caller's task, which Dispose() alone would leave pending.
    item.request->Fail(message);
    item.request->Dispose();
  }
}

void QueuedWebClient::SendItem(const std::shared_ptr<QueuedRequest>& request) {
  if (request->failed_) {
    core::Log<QueuedWebClient>::Info(
        "Attempting to actually send a queued request after it was already marked as failed.  Completing and "
        "continuing.");
    CompleteItem(request);
    return;
  }
  request->SendInner();
}

void QueuedWebClient::CompleteItem(const std::shared_ptr<QueuedRequest>& request) {
  core::Log<QueuedWebClient>::Info("Request completed, {0} still queued.", queue_.size());
  --active_;
  // The request passed in must not refer to an element of activeRequests_, since the erase moves
  // or destroys those elements while it is still needed below.
  std::erase(activeRequests_, request);
  request->Dispose();
  Pump();
}

void QueuedWebClient::Dispose(bool /*disposing*/) {
  if (disposed_) return;
  // Set before the purge, so the callbacks it runs cannot queue new delayed items. Requests
  // already sent are left to finish.
  disposed_ = true;
  Purge("The QueuedWebClient is being disposed.");
}

}  // namespace kavrik::net
