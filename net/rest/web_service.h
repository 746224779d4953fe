// WebService: the process-wide facade through which game code reaches the REST backend.
//
// SetWebService keeps the service and gives it AppEnvironment's environment; SetWebToken sets the
// session's bearer token. The callback forms start the send and return at once; the callback runs
// on the main thread when the task ends (a faulted boolean send reports false, a faulted typed send
// the failure response with code -1).
//
// Start-up hands over the service before any screen can send. A call that comes without one is a
// broken start-up order, never a crash: it logs one Error naming the operation and the request's
// class, and ends as a failure (false, or the failure response with code -1). Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "net/rest/i_web_service.h"

namespace kavrik::net::rest {

class WebService {
 public:
  static WebService& Instance();

  void SetWebService(std::shared_ptr<IWebService> webService);
  void SetWebToken(std::optional<std::string> token);
  const std::shared_ptr<IWebService>& Service() const { return webService_; }

  void SendRequest(std::shared_ptr<WebRequest> request, const std::function<void(bool)>& onResult);

  template <typename T>
  platform::Task<std::shared_ptr<T>> SendRequest(const std::shared_ptr<WebRequest>& request) {
    if (!HasService("SendRequest", request.get()))
      return platform::Task<std::shared_ptr<T>>::FromResult(Failure<T>());
    return Service()
        ->SendModelRequest(request, [] { return std::make_shared<T>(); })
        .ContinueWith([](const platform::Task<std::shared_ptr<WebResponse>>& task) {
          return std::static_pointer_cast<T>(task.Result());
        });
  }

  template <typename T>
  void SendRequest(std::shared_ptr<WebRequest> request, std::function<void(std::shared_ptr<T>)> onComplete) {
    // The outcome reaches onComplete; nothing waits for the continuation.
    (void)SendRequest<T>(std::move(request))
        .ContinueWith([onComplete](const platform::Task<std::shared_ptr<T>>& task) {
          if (!onComplete) return;
          if (task.IsCompletedSuccessfully()) return onComplete(task.Result());
          task.MarkExceptionObserved();
          onComplete(Failure<T>());
        });
  }

  platform::Task<bool> UploadFile(std::shared_ptr<UploadFileRequest> request);

  // For tests: drops the service.
  void ResetForTests() { webService_ = nullptr; }

 private:
  // The answer of a send that could not be made.
  template <typename T>
  static std::shared_ptr<T> Failure() {
    auto failure = std::make_shared<T>();
    failure->error = rest::WebError{-1, std::nullopt, std::nullopt};
    return failure;
  }
  // False, with the Error line, when no service was handed over.
  bool HasService(std::string_view operation, const WebRequest* request) const;

  std::shared_ptr<IWebService> webService_;
};

}  // namespace kavrik::net::rest
