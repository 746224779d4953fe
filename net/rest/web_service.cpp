#include "net/rest/web_service.h"

namespace kavrik::net::rest {

WebService& WebService::Instance() {
  static WebService webInstance;
  return webInstance;
}

void WebService::SetWebService(std::shared_ptr<IWebService> webService) {
  _webService = std::move(webService);
  if (_webService) _webService->SetEnvironment(AppEnvironment::Instance().Environment());
}

void WebService::SetWebToken(std::optional<std::string> token) { _webService->SetWebToken(std::move(token)); }

void WebService::SendRequest(std::shared_ptr<WebRequest> request, std::function<void(bool)> onResult) {
  platform::Task<bool> task;
  try {
    task = _webService->SendRequest(std::move(request));
  } catch (...) {
    task = platform::Task<bool>::FromException(std::current_exception());
  }
  task.ContinueWith([onResult](const platform::Task<bool>& done) {
    if (!done.IsCompletedSuccessfully()) done.MarkExceptionObserved();
    if (!onResult) return;
    onResult(done.IsCompletedSuccessfully() && done.Result());
  });
}

platform::Task<bool> WebService::UploadFile(std::shared_ptr<UploadFileRequest> request) {
  return _webService->UploadFile(std::move(request));
}

}  // namespace kavrik::net::rest
