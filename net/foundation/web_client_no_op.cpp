#include "net/foundation/web_client_no_op.h"

#include <utility>

#include "core/result/multi_preconditions.h"

namespace kavrik::net {

WebRequestManual::WebRequestManual(WebMethod method, std::string url, std::optional<Bytes> body)
    : method_(method), url_(std::move(url)), bytes_(std::move(body)) {}

platform::Task<WebResult> WebRequestManual::Send() {
  if (!sent_) {
    sent_ = true;
    RaiseStarted();
  }
  return completion_.Task();
}

void WebRequestManual::SetSuccess(std::shared_ptr<IWebResponse> response) {
  Complete(WebResult(shared_from_this(), std::move(response)));
}

void WebRequestManual::SetError(bool isRetryable, WebError error, std::string message) {
  Complete(WebResult(shared_from_this(), nullptr, isRetryable, error, std::move(message)));
}

void WebRequestManual::Complete(const WebResult& result) {
  if (completed_) return;
  completed_ = true;
  RaiseEnded(result);
  std::exchange(completion_, {}).TrySetResult(result);
}

std::shared_ptr<WebRequestBase> WebClientNoOp::CreateRequest(WebMethod method,
                                                             const std::optional<std::string>& url,
                                                             std::optional<WebRequestBase::Bytes> payload) {
  core::MultiPreconditions checks;
  checks.False(disposed_, "disposed");
  checks.NotNullStruct(url, "url");
  if (!checks.IsSuccessful()) return nullptr;
  auto request = std::make_shared<WebRequestManual>(method, *url, std::move(payload));
  request->SetHoldCompletion(HoldCompletion());
  ForwardEvents(*request);
  return request;
}

}  // namespace kavrik::net
