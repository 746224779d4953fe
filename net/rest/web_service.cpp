#include "net/rest/web_service.h"

namespace kavrik::net::rest {

WebService& WebService::Instance() {
  static WebService webInstance;
  return webInstance;
}

void WebService::SetWebService(std::shared_ptr<IWebService> webService) {
  webService_ = std::move(webService);
  if (webService_) webService_->SetEnvironment(AppEnvironment::Instance().Environment());
}

void WebService::SetWebToken(std::optional<std::string> token) { webService_->SetWebToken(std::move(token)); }

void WebService::SendRequest(std::shared_ptr<WebRequest> request, const std::function<void(bool)>& onResult) {
  platform::Task<bool> task;
  try {
    task = webService_->SendRequest(std::move(request));
  } catch (...) {
    task = platform::Task<bool>::FromException(std::current_exception());
  }
  // Nothing waits for this continuation: it handles the outcome itself.
  (void)task.ContinueWith([onResult](const platform::Task<bool>& done) {
    if (!done.IsCompletedSuccessfully()) done.MarkExceptionObserved();
    if (!onResult) return;
    onResult(done.IsCompletedSuccessfully() && done.Result());
  });
}

platform::Task<bool> WebService::UploadFile(std::shared_ptr<UploadFileRequest> request) {
  return webService_->UploadFile(std::move(request));
}

}  // namespace kavrik::net::rest
