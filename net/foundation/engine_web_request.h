// EngineWebRequest: the request of EngineWebClient: sends itself through the engine's HTTP
// facility with a time-out and repeats an attempt at once after a retryable low-level failure,
// at most MaxInternalErrorRetries times; then it classifies the answer into one WebResult. A Post
// or Patch is not repeated after a link lost mid-exchange, since the server may have applied it.
//
// Send() completes its task exactly once, on the main thread during an engine frame (or at once
// when the request is refused), after OnSuccess or OnError. OnInternalWebError reports every
// low-level failure (request, error text, whether it will be retried). Disposing a running request
// cancels it (Canceled). Main thread only; made and shared by EngineWebClient.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/text/date_time.h"
#include "net/foundation/engine_request_run.h"
#include "net/foundation/net_settings.h"
#include "net/foundation/web_client_base.h"
#include "platform/tasks/task_completion_source.h"

namespace kavrik::net {

class EngineWebRequest final : public WebRequestBase {
 public:
  using WebRequestBase::Dispose;
  using InternalErrorEvent = platform::Event<const WebRequestBase&, const std::string&, bool>;

  EngineWebRequest(WebClientBase::RewriteHookFunction rewriteHook,
                   std::shared_ptr<const NetSettings> settings);
  ~EngineWebRequest() override;

  const std::string& Url() const override { return url_; }
  void SetUrl(std::string url) override { url_ = std::move(url); }
  WebMethod Method() const override { return method_; }
  void SetMethod(WebMethod method) override { method_ = method; }
  HeaderMap& Headers() override { return headers_; }
  core::TimeSpan AgeTimeSpan() const override;
  core::TimeSpan TimeoutTimeSpan() const override { return timeout_; }
  void SetTimeoutTimeSpan(core::TimeSpan timeout) override { timeout_ = timeout; }
  core::TimeSpan ProgressTimeoutTimeSpan() const override { return progressTimeout_; }
  void SetProgressTimeoutTimeSpan(core::TimeSpan timeout) override { progressTimeout_ = timeout; }
  const std::optional<Bytes>& GetBytes() const override { return bytes_; }
  void SetBytes(std::optional<Bytes> bytes) override { bytes_ = std::move(bytes); }
  bool HoldCompletion() const override { return hold_; }
  void SetHoldCompletion(bool hold) override;
  platform::Task<WebResult> Send() override;
  bool HasSent() const override { return sent_; }
  float Progress() const override { return run_ ? run_->Progress() : 0.0f; }
  float UploadProgress() const override { return run_ ? run_->UploadProgress() : 0.0f; }
  InternalErrorEvent& OnInternalWebError() { return onInternalWebError_; }

  // The response classification of one finished attempt.
  static WebResult GetResult(const std::shared_ptr<WebRequestBase>& request,
                             const platform::HttpRequest& http, bool ownTimeoutRanOut);

 protected:
  void Dispose(bool disposing) override;

 private:
  void StartAttempt();
  void OnAttemptEnded(EngineRequestRun::Ending ending);
  void OnLowLevelError(const std::string& errorText);
  WebResult ErrorResult(WebError error, std::string message) const;
  std::string TimedOutMessage() const;
  void Complete(const WebResult& result);

  WebClientBase::RewriteHookFunction rewriteHook_;
  std::shared_ptr<const NetSettings> settings_;
  std::string url_;
  WebMethod method_ = WebMethod::Get;
  HeaderMap headers_;
  std::optional<Bytes> bytes_;
  core::TimeSpan timeout_;
  core::TimeSpan progressTimeout_;
  bool hold_ = false;
  bool sent_ = false;
  bool disposed_ = false;
  bool completed_ = false;
  int retriesLeft_;
  // On the clock every component reads, in whole ticks: seconds in a float since the process's
  // first read lose the milliseconds that decide a time-out once the process has run for hours.
  core::DateTime sendTime_{};
  std::unique_ptr<EngineRequestRun> run_;
  std::unique_ptr<EngineRequestRun> retiredRun_;  // kept until the call stack of its callback is gone
  platform::TaskCompletionSource<WebResult> completion_;
  std::shared_ptr<WebRequestBase> selfWhileRunning_;  // a sent request lives until it completes
  InternalErrorEvent onInternalWebError_;
};

}  // namespace kavrik::net
