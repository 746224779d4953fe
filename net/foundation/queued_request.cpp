/*
 * Passes a request through the queue and ties its outcome to the task that Send() returned. Send()
 * puts it into the client's queue; later the client calls either SendInner(), which starts the
 * inner request, or Fail(), which completes the task with an error. completion_ is swapped for a
 * fresh source whenever it is completed or handed on, so none is used twice.
 */
#include "net/foundation/queued_request.h"

#include <utility>

#include "core/logging/log.h"
#include "core/logging/secret_masker.h"
#include "core/util/weak_self.h"
#include "net/foundation/queued_web_client.h"

namespace kavrik::net {

std::shared_ptr<QueuedRequest> QueuedRequest::Create(std::shared_ptr<WebRequestBase> inner,
                                                     std::weak_ptr<QueuedWebClient> client) {
  auto request = std::make_shared<QueuedRequest>(std::move(inner), std::move(client));
  // Subscribe() needs weak_from_this(), which is still empty inside a constructor, so it runs as a
  // second step.
  request->Subscribe();
  return request;
}

QueuedRequest::QueuedRequest(std::shared_ptr<WebRequestBase> inner, std::weak_ptr<QueuedWebClient> client)
    : inner_(std::move(inner)), client_(std::move(client)) {}

QueuedRequest::~QueuedRequest() { Unsubscribe(); }

void QueuedRequest::Subscribe() {
  const std::weak_ptr<WebRequestBase> weak = weak_from_this();
  const auto reraise = [weak](RequestEvent& (WebRequestBase::*target)()) {
    // The handlers hold this object weakly: it owns the inner request whose events hold them, and
    // a strong pointer would close a cycle.
    return [weak, target](const WebRequestEventArgs& args) {
      const auto self = weak.lock();
      if (self == nullptr) return;
      std::optional<WebResult> result;
      if (args.Result.has_value()) result = args.Result->Rewrap(self);
      ((*self).*target)().Raise(WebRequestEventArgs{self, result});
    };
  };
  started_ = inner_->OnRequestStarted().Subscribe(reraise(&WebRequestBase::OnRequestStarted));
  success_ = inner_->OnSuccess().Subscribe(reraise(&WebRequestBase::OnSuccess));
  error_ = inner_->OnError().Subscribe(reraise(&WebRequestBase::OnError));
}

void QueuedRequest::Unsubscribe() {
  inner_->OnRequestStarted().Unsubscribe(started_);
  inner_->OnSuccess().Unsubscribe(success_);
  inner_->OnError().Unsubscribe(error_);
}

WebResult QueuedRequest::Error(const std::string& message) {
  return WebResult(shared_from_this(), nullptr, true, WebError::UnknownError, message);
}

platform::Task<WebResult> QueuedRequest::Send() {
  const auto client = client_.lock();
  if (disposed_ || client == nullptr)
    return platform::Task<WebResult>::FromResult(Error("QueuedRequest is disposed"));
  // Taken before Schedule(), which may send the request at once: SendInner() then swaps
  // completion_, and a task read afterwards would belong to the wrong source.
  auto task = completion_.Task();
  if (!failed_) {
    core::Log<QueuedWebClient>::Info("Scheduling request to: {0} with {1} items in the queue.",
                                     core::logging::SecretMasker::Mask(Url()), client->QueueLength());
    if (!client->Schedule(QueuedWebClient::Item{core::SharedSelf(*this), {}})) {
      std::exchange(completion_, {}).TrySetResult(Error("QueuedRequest is overflown"));
    }
  }
  return task;
}

void QueuedRequest::Fail(const std::string& message) {
  // Once the inner request is sent, its own outcome completes the task.
  if (inner_->HasSent()) return;
  failed_ = true;
  core::Log<QueuedWebClient>::Info("Marking request to {0} with a failure for reason: {1}",
                                   core::logging::SecretMasker::Mask(Url()), message);
  std::exchange(completion_, {}).TrySetResult(Error(message));
}

void QueuedRequest::SendInner() {
  // The completion source travels with the continuation, so the caller's task completes even if
  // this object is gone by then; the result is then passed on without Rewrap().
  const std::weak_ptr<QueuedRequest> weak = core::SharedSelf(*this);
  // Nothing waits for this continuation: it handles the outcome itself.
  (void)inner_->Send().ContinueWith([weak, client = client_, completion = std::exchange(completion_, {})](
                                        const platform::Task<WebResult>& task) mutable {
    const auto self = weak.lock();
    if (task.IsFaulted()) {
      completion.TrySetException(task.Exception()->InnerExceptions().front());
    } else if (task.IsCanceled()) {
      completion.TrySetCanceled();
    } else {
      completion.TrySetResult(self ? task.Result().Rewrap(self) : task.Result());
    }
    // Comes last because CompleteItem() disposes this request and may start the next one.
    if (const auto owner = client.lock(); owner && self) owner->CompleteItem(self);
  });
}

void QueuedRequest::Dispose(bool /*disposing*/) {
  if (disposed_) return;
  disposed_ = true;
  // Unsubscribing first keeps any event raised by the inner disposal from being passed on.
  Unsubscribe();
  inner_->Dispose();
}

}  // namespace kavrik::net
