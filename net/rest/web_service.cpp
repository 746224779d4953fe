/*
 * Passes requests on to the one IWebService held in webService_ and turns a missing service into
 * an ordinary failed result. The token, the callback send and the upload go through HasService
 * first, so SetWebService has to run before them.
 */
#include "net/rest/web_service.h"

#include "core/logging/log.h"

namespace kavrik::net::rest {

WebService& WebService::Instance() {
  static WebService webInstance;
  return webInstance;
}

void WebService::SetWebService(std::shared_ptr<IWebService> webService) {
  webService_ = std::move(webService);
  if (webService_) webService_->SetEnvironment(AppEnvironment::Instance().Environment());
}

void WebService::SetWebToken(std::optional<std::string> token) {
  if (!HasService("SetWebToken", nullptr)) return;
  webService_->SetWebToken(std::move(token));
}

void WebService::SendRequest(std::shared_ptr<WebRequest> request, const std::function<void(bool)>& onResult) {
  if (!HasService("SendRequest", request.get())) {
    if (onResult) onResult(false);
    return;
  }
  platform::Task<bool> task;
  try {
    // A throw from the call itself becomes a faulted task, so both kinds of failure end in the
    // continuation below.
    task = webService_->SendRequest(std::move(request));
  } catch (...) {
    task = platform::Task<bool>::FromException(std::current_exception());
  }
  // Nothing waits for this continuation: it handles the outcome itself.
  (void)task.ContinueWith([onResult](const platform::Task<bool>& done) {
    // Comes before the onResult check so that a fault is marked even when no callback was given.
    if (!done.IsCompletedSuccessfully()) done.MarkExceptionObserved();
    if (!onResult) return;
    onResult(done.IsCompletedSuccessfully() && done.Result());
  });
}

platform::Task<bool> WebService::UploadFile(std::shared_ptr<UploadFileRequest> request) {
  if (!HasService("UploadFile", request.get())) return platform::Task<bool>::FromResult(false);
  // The task goes back as it is: a fault in it reaches the caller and is not turned into false.
  return webService_->UploadFile(std::move(request));
}

bool WebService::HasService(std::string_view operation, const WebRequest* request) const {
  if (webService_) return true;
  // The class names the request without its address or body.
  core::Log<WebService>::Error("[WebService]::{0} refused: no web service was set, {1} is dropped", operation,
                               request ? request->ClassName() : std::string("the web token"));
  return false;
}

}  // namespace kavrik::net::rest
