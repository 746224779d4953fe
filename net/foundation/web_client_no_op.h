// WebClientNoOp and WebRequestManual: a web client that sends nothing; each request's Send()
// completes only when the test or stand-in calls SetSuccess or SetError, which also raise the
// request's OnSuccess or OnError (and so the client's).
//
// Main thread only; shared by std::shared_ptr (std::make_shared).
#pragma once

#include <memory>

#include "net/foundation/web_client_base.h"
#include "platform/tasks/task_completion_source.h"

namespace kavrik::net {

// Keeps whatever the caller sets and hands it back unchanged, so a test can inspect the URL,
// method, headers and body. The setters do not look at sent_, so a value read after Send() may be
// one that was set later.
class WebRequestManual final : public WebRequestBase {
 public:
  using WebRequestBase::Dispose;

  WebRequestManual(WebMethod method, std::string url, std::optional<Bytes> body);

  const std::string& Url() const override { return url_; }
  void SetUrl(std::string url) override { url_ = std::move(url); }
  WebMethod Method() const override { return method_; }
  void SetMethod(WebMethod method) override { method_ = method; }
  // The returned map is the stored one, so callers edit it in place. Its keys are case-sensitive:
  // "Accept" and "accept" are two entries.
  HeaderMap& Headers() override { return headers_; }
  core::TimeSpan AgeTimeSpan() const override { return core::TimeSpan::zero(); }
  core::TimeSpan TimeoutTimeSpan() const override { return timeout_; }
  void SetTimeoutTimeSpan(core::TimeSpan timeout) override { timeout_ = timeout; }
  core::TimeSpan ProgressTimeoutTimeSpan() const override { return progressTimeout_; }
  void SetProgressTimeoutTimeSpan(core::TimeSpan timeout) override { progressTimeout_ = timeout; }
  // An absent value means no body; a present but empty vector is a body of zero bytes.
  const std::optional<Bytes>& GetBytes() const override { return bytes_; }
  void SetBytes(std::optional<Bytes> bytes) override { bytes_ = std::move(bytes); }
  bool HoldCompletion() const override { return hold_; }
  void SetHoldCompletion(bool hold) override { hold_ = hold; }
  platform::Task<WebResult> Send() override;
  bool HasSent() const override { return sent_; }
  // There are no steps in between: progress reads 0 while the request is pending and 1 once
  // completed_ is set.
  float Progress() const override { return completed_ ? 1.0f : 0.0f; }
  float UploadProgress() const override { return completed_ ? 1.0f : 0.0f; }

  void SetSuccess(std::shared_ptr<IWebResponse> response);
  void SetError(bool isRetryable, WebError error, std::string message);

 protected:
  // Declaring this overload would hide the parameterless Dispose() of the base; the
  // using-declaration at the top of the class keeps it callable.
  void Dispose(bool /*disposing*/) override {}

 private:
  void Complete(const WebResult& result);

  WebMethod method_;
  std::string url_;
  std::optional<Bytes> bytes_;
  HeaderMap headers_;
  core::TimeSpan timeout_{};
  core::TimeSpan progressTimeout_{};
  bool hold_ = false;
  // Separate from completed_ because a request can be sent and still wait for its outcome:
  // HasSent() is then true while Progress() is 0.
  bool sent_ = false;
  bool completed_ = false;
  platform::TaskCompletionSource<WebResult> completion_;
};

class WebClientNoOp final : public WebClientBase {
 public:
  using WebClientBase::CreateRequest;
  // The using-declaration above keeps the base's other CreateRequest overloads visible, which this
  // override would otherwise hide.
  std::shared_ptr<WebRequestBase> CreateRequest(WebMethod method, const std::optional<std::string>& url,
                                                std::optional<WebRequestBase::Bytes> payload) override;
};

}  // namespace kavrik::net
