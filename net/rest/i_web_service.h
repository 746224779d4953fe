// IHttpService and IWebService: what the WebService facade needs of the REST client.
//
// SendModelRequest reads the answer into the model that `factory` makes (the typed send); the
// template SendRequest<T> of WebService builds on it. Every task completes on the main thread.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "net/rest/environment.h"
#include "net/rest/rest_models.h"
#include "net/rest/web_request.h"
#include "platform/tasks/task.h"

namespace kavrik::net::rest {

class IHttpService {
 public:
  virtual ~IHttpService() = default;
  virtual rest::Environment Environment() const = 0;
  virtual void SetEnvironment(rest::Environment environment) = 0;
  virtual const std::optional<std::string>& WebToken() const = 0;
  virtual void SetWebToken(std::optional<std::string> token) = 0;
};

class IWebService : public IHttpService {
 public:
  using ModelFactory = std::function<std::shared_ptr<WebResponse>()>;

  virtual platform::Task<bool> SendRequest(std::shared_ptr<WebRequest> request) = 0;
  virtual platform::Task<std::shared_ptr<WebResponse>> SendModelRequest(std::shared_ptr<WebRequest> request,
                                                                        ModelFactory factory) = 0;
  virtual platform::Task<bool> UploadFile(std::shared_ptr<UploadFileRequest> request) = 0;
};

// Where the REST client reports failures (the app's crash reporter). The default only logs.
class IRestErrorReporter {
 public:
  virtual ~IRestErrorReporter() = default;
  virtual void Notify(const std::string& name, const std::string& message) = 0;
  // An answer that could not be read (an HttpResponseParseException carrying `message`).
  virtual void LogParseException(const std::string& message) = 0;
};

}  // namespace kavrik::net::rest
