// QueuedWebClient: wraps another web client with a bounded FIFO queue (256 items), at most
// MaxConcurrentRequests active requests, and an online gate fed by a NetStatusBase.
//
// A queued request's Send() completes at once with "QueuedRequest is overflown" when the queue is
// full. While offline the queue waits WebQueueWaitForInternetTimeoutTimeSpan for the network (zero:
// not at all) and then fails every waiting item with "Purging all web requests: " and the reason.
// Delayed items (callbacks) run in queue order with failure=false, or with failure=true when purged,
// and take no slot. Main thread only; shared by std::shared_ptr (std::make_shared).
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/threading/thread_dispatcher_base.h"
#include "core/threading/timer.h"
#include "net/foundation/net_settings.h"
#include "net/foundation/net_status_base.h"
#include "net/foundation/web_client_base.h"

namespace kavrik::net {

class QueuedRequest;

// A callback queued in place of a request; `failure` is true when the queue was purged.
using DelayedWebRequest = std::function<void(bool failure)>;

class QueuedWebClient final : public WebClientBase {
 public:
  using WebClientBase::Dispose;
  static constexpr std::size_t MaxRequestQueueSize = 256;

  QueuedWebClient(std::shared_ptr<WebClientBase> client, std::shared_ptr<NetStatusBase> netStatus,
                  std::shared_ptr<const NetSettings> settings,
                  std::shared_ptr<core::threading::ThreadDispatcherBase> threadDispatcher);
  ~QueuedWebClient() override;

  using WebClientBase::CreateRequest;
  std::shared_ptr<WebRequestBase> CreateRequest(WebMethod method, const std::optional<std::string>& url,
                                                std::optional<WebRequestBase::Bytes> payload) override;
  // `name` stands for the callback's type and method in the log.
  void QueueDelayedRequest(DelayedWebRequest callback, const std::string& name = "DelayedWebRequest.Invoke");

  std::size_t QueueLength() const { return queue_.size(); }
  int ActiveCount() const { return active_; }

 protected:
  void Dispose(bool disposing) override;

 private:
  friend class QueuedRequest;
  struct Item {
    std::shared_ptr<QueuedRequest> request;
    DelayedWebRequest delayed;
  };

  // False when the queue was full and the item was not queued.
  bool Schedule(Item item);
  void Pump();
  void PumpOnline();
  void WaitForNetwork();
  void OnWaitEnded(bool online);
  void Purge(const std::string& reason);
  void SendItem(const std::shared_ptr<QueuedRequest>& request);
  void CompleteItem(const std::shared_ptr<QueuedRequest>& request);

  std::shared_ptr<WebClientBase> client_;
  std::shared_ptr<NetStatusBase> netStatus_;
  std::shared_ptr<const NetSettings> settings_;
  std::shared_ptr<core::threading::ThreadDispatcherBase> threadDispatcher_;
  std::deque<Item> queue_;
  // The requests started by a pump and not yet completed; the client keeps them alive.
  std::vector<std::shared_ptr<QueuedRequest>> activeRequests_;
  int active_ = 0;
  bool waiting_ = false;
  bool pumping_ = false;
  std::shared_ptr<core::threading::ITimer> waitTimer_;
};

}  // namespace kavrik::net
