/*
 * Builds the outcome of a request and prints it. A success leaves the base Result without an
 * error; a failure stores a WebErrorInfo there that names the same request and response as the
 * result itself. Rewrap relies on this pairing to retell an outcome for another request.
 */
#include "net/foundation/web_result.h"

#include <fmt/format.h>

#include "net/foundation/web_request_base.h"

namespace kavrik::net {

namespace {

// A null pointer prints as an empty string, so results without a request or response can still be
// printed.
std::string TextOf(const std::shared_ptr<WebRequestBase>& request) {
  return request ? request->ToString() : "";
}
std::string TextOf(const std::shared_ptr<IWebResponse>& response) {
  return response ? response->ToString() : "";
}

}  // namespace

std::string WebErrorInfo::ToString() const {
  // The net:: qualifier is needed: inside this member, a plain ToString would find the member
  // itself and not the enum overload.
  return fmt::format("[WebErrorInfo: ErrorType={}, Request={}, Response={}]", net::ToString(ErrorType),
                     TextOf(Request), TextOf(Response));
}

WebResult::WebResult(std::shared_ptr<WebRequestBase> request, std::shared_ptr<IWebResponse> response)
    : request_(std::move(request)), response_(std::move(response)) {}

// The base is initialised before the members, so WebErrorInfo must copy request and response here.
// Moving them into it would leave request_ and response_ null.
WebResult::WebResult(std::shared_ptr<WebRequestBase> request, std::shared_ptr<IWebResponse> response,
                     bool isRetryable, WebError error, std::optional<std::string> message,
                     std::shared_ptr<core::ErrorInfo<>> innerError, std::exception_ptr exception)
    : core::Result<WebErrorInfo>(std::make_shared<core::ErrorInfo<WebErrorInfo>>(
          WebErrorInfo{error, request, response}, std::move(message), std::move(innerError),
          std::move(exception))),
      request_(std::move(request)),
      response_(std::move(response)),
      isRetryable_(isRetryable) {}

// TypedError() is reached only after the success check, since a success has no error to read.
WebError WebResult::Error() const {
  return PeekSuccessful() ? WebError::None : TypedError()->Error().ErrorType;
}

std::string WebResult::Message() const { return PeekSuccessful() ? std::string() : TypedError()->Message(); }

WebResult WebResult::Rewrap(std::shared_ptr<WebRequestBase> request) const {
  if (PeekSuccessful()) return WebResult(std::move(request), response_);
  const auto& info = TypedError();
  // The new request goes into both the result and its error info, while response, retry flag,
  // message, inner error and exception are kept.
  WebResult result(std::move(request), response_, isRetryable_, info->Error().ErrorType, info->Message(),
                   info->InnerError(), info->Exception());
  // A rewrapped error is handed back already marked as checked; the success path above sets no
  // mark.
  result.SetErrorChecked(true);
  return result;
}

std::string WebResult::ToString() const {
  if (PeekSuccessful())
    return fmt::format("Success - Request: {}\nResponse: {}", TextOf(request_), TextOf(response_));
  return fmt::format("Error - Error Info: {}, Retryable: {}, Request: {}\nResponse: {}",
                     TypedError()->ToString(), isRetryable_ ? "True" : "False", TextOf(request_),
                     TextOf(response_));
}

}  // namespace kavrik::net
