// WebErrorInfo, WebResult and WebRequestEventArgs: what a web request ends with.
//
// A WebResult is a Result whose error value is a WebErrorInfo (transport error, the request and
// the answer, if any), plus the request, the answer and whether trying again may help. Values;
// copies share the request and answer. Main thread, like the requests they describe.
#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "core/result/result.h"
#include "net/foundation/web_response.h"
#include "net/foundation/web_types.h"

namespace kavrik::net {

class WebRequestBase;

struct WebErrorInfo {
  WebError ErrorType = WebError::UnknownError;
  std::shared_ptr<WebRequestBase> Request;
  std::shared_ptr<IWebResponse> Response;

  // "[WebErrorInfo: ErrorType={0}, Request={1}, Response={2}]"
  std::string ToString() const;
  friend bool operator==(const WebErrorInfo& a, const WebErrorInfo& b) {
    return a.ErrorType == b.ErrorType && a.Request == b.Request && a.Response == b.Response;
  }
};

class WebResult : public core::Result<WebErrorInfo> {
 public:
  // Success.
  WebResult(std::shared_ptr<WebRequestBase> request, std::shared_ptr<IWebResponse> response);
  // Error.
  WebResult(std::shared_ptr<WebRequestBase> request, std::shared_ptr<IWebResponse> response, bool isRetryable,
            WebError error, std::optional<std::string> message,
            std::shared_ptr<core::ErrorInfo<>> innerError = nullptr, std::exception_ptr exception = nullptr);

  const std::shared_ptr<WebRequestBase>& Request() const { return request_; }
  const std::shared_ptr<IWebResponse>& Response() const { return response_; }
  bool IsRetryable() const { return isRetryable_; }
  // The transport error: None for a success. Does not mark the result checked.
  WebError Error() const;
  // The error message, empty for a success. Does not mark the result checked.
  std::string Message() const;
  // The same outcome, told about `request` in place of the original one.
  WebResult Rewrap(std::shared_ptr<WebRequestBase> request) const;

  std::string ToString() const override;

 private:
  std::shared_ptr<WebRequestBase> request_;
  std::shared_ptr<IWebResponse> response_;
  bool isRetryable_ = false;
};

struct WebRequestEventArgs {
  std::shared_ptr<WebRequestBase> Request;
  std::optional<WebResult> Result;  // absent for the "started" event
  std::shared_ptr<IWebResponse> Response() const { return Result ? Result->Response() : nullptr; }
};

}  // namespace kavrik::net
