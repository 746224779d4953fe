// QueuedRequest: the request of QueuedWebClient: forwards every property to the inner request of
// the wrapped client and re-raises the inner request's events with results told about itself.
// Send() hands it to its client's queue; its task completes when the inner request's does, or
// when the queue overflows, purges it or is disposed.
//
// Main thread only; made by QueuedWebClient (Create), shared by std::shared_ptr.
#pragma once

#include <memory>

#include "net/foundation/web_request_base.h"
#include "platform/tasks/task_completion_source.h"

namespace kavrik::net {

class QueuedWebClient;

class QueuedRequest final : public WebRequestBase {
 public:
  using WebRequestBase::Dispose;
  static std::shared_ptr<QueuedRequest> Create(std::shared_ptr<WebRequestBase> inner,
                                               std::weak_ptr<QueuedWebClient> client);
  QueuedRequest(std::shared_ptr<WebRequestBase> inner, std::weak_ptr<QueuedWebClient> client);
  ~QueuedRequest() override;

  const std::string& Url() const override { return inner_->Url(); }
  void SetUrl(std::string url) override { inner_->SetUrl(std::move(url)); }
  WebMethod Method() const override { return inner_->Method(); }
  void SetMethod(WebMethod method) override { inner_->SetMethod(method); }
  HeaderMap& Headers() override { return inner_->Headers(); }
  const std::optional<ParameterList>& Parameters() const override { return inner_->Parameters(); }
  void SetParameters(std::optional<ParameterList> parameters) override {
    inner_->SetParameters(std::move(parameters));
  }
  core::TimeSpan AgeTimeSpan() const override { return inner_->AgeTimeSpan(); }
  core::TimeSpan TimeoutTimeSpan() const override { return inner_->TimeoutTimeSpan(); }
  void SetTimeoutTimeSpan(core::TimeSpan timeout) override { inner_->SetTimeoutTimeSpan(timeout); }
  core::TimeSpan ProgressTimeoutTimeSpan() const override { return inner_->ProgressTimeoutTimeSpan(); }
  void SetProgressTimeoutTimeSpan(core::TimeSpan timeout) override {
    inner_->SetProgressTimeoutTimeSpan(timeout);
  }
  const std::optional<Bytes>& GetBytes() const override { return inner_->GetBytes(); }
  void SetBytes(std::optional<Bytes> bytes) override { inner_->SetBytes(std::move(bytes)); }
  bool HoldCompletion() const override { return inner_->HoldCompletion(); }
  void SetHoldCompletion(bool hold) override { inner_->SetHoldCompletion(hold); }
  platform::Task<WebResult> Send() override;
  bool HasSent() const override { return inner_->HasSent(); }
  float Progress() const override { return inner_->Progress(); }
  float UploadProgress() const override { return inner_->UploadProgress(); }
  std::string ToString() const override { return inner_->ToString(); }

 protected:
  void Dispose(bool disposing) override;

 private:
  friend class QueuedWebClient;

  void Subscribe();
  void Unsubscribe();
  // Marks the request failed and completes it with `message`, unless the inner one was sent.
  void Fail(const std::string& message);
  void SendInner();
  WebResult Error(const std::string& message);

  std::shared_ptr<WebRequestBase> inner_;
  std::weak_ptr<QueuedWebClient> client_;
  platform::TaskCompletionSource<WebResult> completion_;
  platform::SubscriptionToken started_ = 0, success_ = 0, error_ = 0;
  bool failed_ = false;
  bool disposed_ = false;
};

}  // namespace kavrik::net
