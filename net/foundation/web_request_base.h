// WebRequestBase: one HTTP request of a web client: filled by the caller, sent once, and ended by
// exactly one WebResult (never an exception for network trouble).
//
// Events: OnRequestStarted (no result), then one of OnSuccess or OnError, each raised before the
// task of Send() completes. Parameters are the form fields the client encoded into the body, kept
// by the base. Disposable: Dispose() releases what the request holds; a disposed request refuses
// to send. Main thread only; shared by std::shared_ptr.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/text/date_time.h"
#include "net/foundation/web_result.h"
#include "platform/common/event.h"
#include "platform/tasks/task.h"

namespace kavrik::net {

class WebRequestBase : public std::enable_shared_from_this<WebRequestBase> {
 public:
  using HeaderMap = std::map<std::string, std::string>;
  using ParameterList = std::vector<std::pair<std::string, std::string>>;
  using Bytes = std::vector<std::uint8_t>;
  using RequestEvent = platform::Event<const WebRequestEventArgs&>;

  WebRequestBase() = default;
  WebRequestBase(const WebRequestBase&) = delete;
  WebRequestBase& operator=(const WebRequestBase&) = delete;
  virtual ~WebRequestBase() = default;

  void Dispose() { Dispose(true); }
  RequestEvent& OnRequestStarted() { return onRequestStarted_; }
  RequestEvent& OnError() { return onError_; }
  RequestEvent& OnSuccess() { return onSuccess_; }

  virtual const std::string& Url() const = 0;
  virtual void SetUrl(std::string url) = 0;
  virtual WebMethod Method() const = 0;
  virtual void SetMethod(WebMethod method) = 0;
  virtual HeaderMap& Headers() = 0;
  virtual const std::optional<ParameterList>& Parameters() const { return parameters_; }
  virtual void SetParameters(std::optional<ParameterList> parameters) { parameters_ = std::move(parameters); }
  virtual core::TimeSpan AgeTimeSpan() const = 0;
  virtual core::TimeSpan TimeoutTimeSpan() const = 0;
  virtual void SetTimeoutTimeSpan(core::TimeSpan timeout) = 0;
  virtual core::TimeSpan ProgressTimeoutTimeSpan() const = 0;
  virtual void SetProgressTimeoutTimeSpan(core::TimeSpan timeout) = 0;
  virtual const std::optional<Bytes>& GetBytes() const = 0;
  virtual void SetBytes(std::optional<Bytes> bytes) = 0;
  // The body as UTF-8 text; absent without a body.
  std::optional<std::string> Text() const;
  void SetText(std::optional<std::string> text);
  virtual bool HoldCompletion() const = 0;
  virtual void SetHoldCompletion(bool hold) = 0;
  virtual platform::Task<WebResult> Send() = 0;
  virtual bool HasSent() const = 0;
  virtual float Progress() const = 0;
  virtual float UploadProgress() const = 0;
  // "<METHOD> <url>" with the credentials of the URL masked.
  virtual std::string ToString() const;

 protected:
  virtual void Dispose(bool disposing) = 0;
  void RaiseStarted();
  void RaiseEnded(const WebResult& result);

 private:
  RequestEvent onRequestStarted_;
  RequestEvent onError_;
  RequestEvent onSuccess_;
  std::optional<ParameterList> parameters_;
};

}  // namespace kavrik::net
