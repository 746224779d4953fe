// RestService: the client of the game's REST backend over a shared web client.
//
// Builds each HTTP request from a WebRequest (JSON body with "Content-Type: application/json", a
// form, or a GET query; the four client parameters always; "Authorization: Bearer <token>" once a
// web token is set), logs it and its answer with every credential masked, and turns the outcome
// into a model, a bool or an upload verdict. Failures are values: a typed send yields the model the
// server sent when it could be read, else the failure response (error code -1); missing answers
// and unreadable bodies go to the error reporter. A model read from a failed exchange never reads
// as a success: it keeps the backend's error record as it came (code, message, trace id), and one
// whose answer had no error record saying anything gets the failure response's error. Uploads go to their
// complete URL, without the bearer header, with a 15 s time-out.
//
// Main thread only; shared by std::shared_ptr; the web client is shared, not owned.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "net/foundation/web_client_base.h"
#include "net/rest/i_web_service.h"

namespace kavrik::net::rest {

class HttpResponseParseException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class RestService final : public IWebService, public std::enable_shared_from_this<RestService> {
 public:
  static constexpr auto kUploadTimeout = std::chrono::seconds(15);

  explicit RestService(std::shared_ptr<WebClientBase> webClient,
                       std::shared_ptr<IRestErrorReporter> reporter = nullptr);

  rest::Environment Environment() const override { return environment_; }
  void SetEnvironment(rest::Environment environment) override { environment_ = environment; }
  const std::optional<std::string>& WebToken() const override { return webToken_; }
  void SetWebToken(std::optional<std::string> token) override { webToken_ = std::move(token); }
  // The backend's address instead of the environment's ("https://host[:port]", no trailing "/");
  // empty: the environment's.
  void SetBaseUrl(std::string baseUrl) { baseUrl_ = std::move(baseUrl); }

  platform::Task<bool> SendRequest(std::shared_ptr<WebRequest> request) override;
  platform::Task<std::shared_ptr<WebResponse>> SendModelRequest(std::shared_ptr<WebRequest> request,
                                                                ModelFactory factory) override;
  platform::Task<bool> UploadFile(std::shared_ptr<UploadFileRequest> request) override;

  std::shared_ptr<WebRequestBase> CreateWebRequest(const WebRequest& request, const std::string& baseUrl,
                                                   const std::string& json);
  void LogWebRequest(const WebRequest& request, WebRequestBase& webRequest, const std::string& jsonString);
  void LogWebResponse(const WebResult& webResult, const WebRequestBase& webRequest);
  static std::string GetErrorMsg(const WebRequest& request, const WebResult& webResult);

 private:
  // Builds, logs and sends; the task faults when the request cannot be built or sent.
  platform::Task<WebResult> Exchange(const std::shared_ptr<WebRequest>& request);
  std::shared_ptr<WebResponse> ReadModel(const WebRequest& request, const WebResult& result,
                                         const ModelFactory& factory);
  std::shared_ptr<WebResponse> FailureResponse(const ModelFactory& factory) const;
  void ReportTimeout(const std::string& where, const WebRequest& request, const WebResult& result);

  rest::Environment environment_ = rest::Environment::Production;
  std::optional<std::string> webToken_;
  std::string baseUrl_;
  std::shared_ptr<WebClientBase> webClient_;
  std::shared_ptr<IRestErrorReporter> reporter_;
  std::string strBuilder_;
};

}  // namespace kavrik::net::rest
