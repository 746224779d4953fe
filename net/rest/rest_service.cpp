/*
 * Carries a request from its model to the web client and its outcome back to the caller.
 * SendRequest and SendModelRequest both go through Exchange, which serializes, builds, logs and
 * sends; their continuations then reduce the result to a bool or hand it to ReadModel. UploadFile
 * takes its own path, with a raw payload and a ready URL. The token, base URL and environment are
 * read while a request is built, so changing them affects later sends only. The service must be
 * owned by a std::shared_ptr before the first send, because the continuations hold on to it.
 */
#include "net/rest/rest_service.h"

#include <fmt/format.h>

#include "core/json/json.h"
#include "core/logging/log.h"
#include "core/logging/secret_masker.h"

namespace kavrik::net::rest {

namespace {

using Log = core::Log<RestService>;

// Stands in when the constructor gets no reporter, so the other methods can call reporter_ without
// a null check.
class LoggingReporter final : public IRestErrorReporter {
 public:
  // ReadModel and ReportTimeout pass the message as built, so the masking for this log line
  // happens here.
  void Notify(const std::string& name, const std::string& message) override {
    Log::Error("{0}: {1}", name, core::logging::SecretMasker::Mask(message));
  }
  void LogParseException(const std::string& message) override {
    Log::Error("HttpResponseParseException: {0}", core::logging::SecretMasker::Mask(message));
  }
};

std::string TransportMessage(const WebResult& result) { return result.Message(); }

// Both ends are included: with 200 to 299, status 299 passes and 300 does not.
bool InRange(int status, int low, int high) { return status >= low && status <= high; }

// A record with code 0 and neither text says nothing, just like an absent one. A message that is
// present but empty still counts, since only its presence is tested.
bool SaysAnything(const std::optional<WebError>& error) {
  return error.has_value() && (error->code != 0 || error->message.has_value() || error->trace_id.has_value());
}

}  // namespace

// The web client is used without a null check, so the caller must pass a real one.
RestService::RestService(std::shared_ptr<WebClientBase> webClient,
                         std::shared_ptr<IRestErrorReporter> reporter)
    : webClient_(std::move(webClient)),
      reporter_(reporter ? std::move(reporter) : std::make_shared<LoggingReporter>()) {}

std::shared_ptr<WebRequestBase> RestService::CreateWebRequest(const WebRequest& request,
                                                              const std::string& baseUrl,
                                                              const std::string& json) {
  // The request has the last word on the address: SumoTrackRequest drops baseUrl and uses its own.
  WebUrlBuilder builder = request.GetUrlBuilder(baseUrl);
  std::shared_ptr<WebRequestBase> webRequest;
  if (request.Encoding() == ParameterEncoding::JsonEncode) {
    // The cast needs HttpMethod and WebMethod to keep the same numeric values; reordering one of
    // them would change the verb without a compile error.
    webRequest = webClient_->CreateRequest(static_cast<WebMethod>(request.Method()), builder.Build(),
                                           WebRequestBase::Bytes(json.begin(), json.end()));
    // The null test is needed here because the common one comes only after all three branches.
    if (webRequest) webRequest->Headers()["Content-Type"] = "application/json";
  } else if (request.Method() != HttpMethod::Get) {
    webRequest = webClient_->CreateRequest(builder.Build(), request.GetParameters());
  } else {
    // The parameters must be added before Build(), as the query is their only way into a Get
    // request.
    builder.AddParameters(request.GetParameters());
    webRequest = webClient_->CreateRequest(WebMethod::Get, builder.Build(), std::nullopt);
  }
  // Exchange turns this exception into a faulted task; a direct caller of this public method gets
  // it thrown.
  if (webRequest == nullptr) throw std::runtime_error("The web client did not create a request.");
  // An empty token counts as none; otherwise the header would be "Bearer " with nothing after it.
  if (webToken_.has_value() && !webToken_->empty())
    webRequest->Headers()["Authorization"] = "Bearer " + *webToken_;
  return webRequest;
}

platform::Task<WebResult> RestService::Exchange(const std::shared_ptr<WebRequest>& request) {
  try {
    // Serialized once for both body and log. For a form or a query the JSON is not sent; it only
    // serves as the logged body of a form.
    const std::string json = request->ToJsonString();
    const auto webRequest = CreateWebRequest(
        *request, baseUrl_.empty() ? EnvironmentExtension::BaseUrl(environment_) : baseUrl_, json);
    LogWebRequest(*request, *webRequest, json);
    // Only the logging needs the service, so a weak reference is enough: if the service is gone,
    // the result is still passed on.
    const std::weak_ptr<RestService> weak = weak_from_this();
    return webRequest->Send().ContinueWith(
        [weak, request, webRequest](const platform::Task<WebResult>& task) {
          const WebResult& result = task.Result();
          if (const auto self = weak.lock(); self && request->ShouldLogResponse())
            self->LogWebResponse(result, *webRequest);
          return result;
        });
  } catch (...) {
    // Whatever is thrown before or during Send() ends up in the task, so callers have one place to
    // look for failures.
    return platform::Task<WebResult>::FromException(std::current_exception());
  }
}

platform::Task<std::shared_ptr<WebResponse>> RestService::SendModelRequest(
    std::shared_ptr<WebRequest> request, ModelFactory factory) {
  // Keeps the service alive until the answer is read. shared_from_this throws std::bad_weak_ptr
  // when no std::shared_ptr owns the object, and here that reaches the caller directly.
  const auto self = shared_from_this();
  return Exchange(request).ContinueWith([self, request, factory](const platform::Task<WebResult>& task) {
    return self->ReadModel(*request, task.Result(), factory);
  });
}

// Three outcomes: no response or an unreadable body gives a new failure model, a good answer gives
// the model as read, and a bad one gives the model marked as failed. For example, status 500 with
// error code 7 keeps 7, while status 500 with {} gets -1.
std::shared_ptr<WebResponse> RestService::ReadModel(const WebRequest& request, const WebResult& result,
                                                    const ModelFactory& factory) {
  const auto& response = result.Response();
  if (response == nullptr) {
    ReportTimeout("SendRequest", request, result);
    return FailureResponse(factory);
  }
  try {
    // The body is parsed before the status is looked at, so that the error record of a failed
    // answer can be read. An HTML page sent with status 502 therefore ends in the catch block as a
    // parse failure.
    const core::JsonValue json = core::Json::Deserialize(response->Text());
    const auto* object = json.GetIf<core::JsonObject>();
    if (object == nullptr) throw HttpResponseParseException("The answer is not a JSON object.");
    auto model = factory();
    model->Read(*object);
    // Status 200 alone is not enough: an answer with status 200 and error code 7 is also reported
    // and marked as failed.
    const bool ok = result.IsSuccessful() && InRange(response->Status(), 200, 299) && model->Success();
    if (ok) return model;
    const std::string message =
        fmt::format("[RestService] Http Request failed with status: {}, ErrorInfo: {} {}", response->Status(),
                    TransportMessage(result), model->Error() ? model->Error()->ToString() : "");
    Log::Error("{0}", core::logging::SecretMasker::Mask(message));
    reporter_->Notify("HTTP Error", message);
    // A failed exchange never reads as a success. The backend's error record reaches the caller as
    // it came, code 0 included (its message and trace id are what support needs); an answer with
    // no error that says anything (a 500 with some other JSON) carries the client's own failure.
    if (!SaysAnything(model->Error())) model->error = WebError{-1, std::nullopt, std::nullopt};
    // Needed when the record has code 0 but a message or trace id: it is kept as it came, and
    // Success() would otherwise return true.
    model->MarkExchangeFailed();
    return model;
  } catch (const std::exception& e) {
    const std::string message =
        std::string("[RestService] Exception occured while parsing response: ") + e.what();
    Log::Error("{0}", message);
    reporter_->LogParseException(message);
    return FailureResponse(factory);
  }
}

// Accepts status 200 only, so 204 gives false here although ReadModel would take it. The body is
// not parsed, and a bad status gives false without a call to the reporter.
platform::Task<bool> RestService::SendRequest(std::shared_ptr<WebRequest> request) {
  const auto self = shared_from_this();
  return Exchange(request).ContinueWith([self, request](const platform::Task<WebResult>& task) {
    const WebResult& result = task.Result();
    if (result.Response() == nullptr) {
      self->ReportTimeout("SendRequest", *request, result);
      return false;
    }
    return result.IsSuccessful() && result.Response()->Status() == 200;
  });
}

platform::Task<bool> RestService::UploadFile(std::shared_ptr<UploadFileRequest> request) {
  try {
    const auto& payload = request->Payload();
    const auto webRequest =
        webClient_->CreateRequest(static_cast<WebMethod>(request->Method()), request->EndPoint(),
                                  WebRequestBase::Bytes(payload.begin(), payload.end()));
    if (webRequest == nullptr) throw std::runtime_error("The web client did not create a request.");
    // Must be set before Send() to apply to this upload.
    webRequest->SetTimeoutTimeSpan(kUploadTimeout);
    webRequest->Headers()["Content-Type"] = request->ContentType();
    // The empty text keeps the payload out of the log.
    LogWebRequest(*request, *webRequest, "");
    const auto self = shared_from_this();
    return webRequest->Send().ContinueWith(
        [self, request, webRequest](const platform::Task<WebResult>& task) {
          const WebResult& result = task.Result();
          self->LogWebResponse(result, *webRequest);
          if (result.Response() == nullptr) {
            self->ReportTimeout("UploadFile", *request, result);
            return false;
          }
          // Any 2xx status counts, so an upload answered with 201 succeeds.
          return result.IsSuccessful() && InRange(result.Response()->Status(), 200, 299);
        });
  } catch (...) {
    return platform::Task<bool>::FromException(std::current_exception());
  }
}

// Called for any result without a response, whatever the cause, so the "Timeout" in the texts
// covers more than an expired wait.
void RestService::ReportTimeout(const std::string& where, const WebRequest& request,
                                const WebResult& result) {
  const std::string message = GetErrorMsg(request, result);
  reporter_->Notify("HTTP Timeout Error", message);
  Log::Error("[RestService]::{0}:HttpTimeoutError {1}", where, core::logging::SecretMasker::Mask(message));
}

// The code -1 alone makes Success() false, so the model needs no MarkExchangeFailed. The factory
// must be callable more than once, as ReadModel may already have used it.
std::shared_ptr<WebResponse> RestService::FailureResponse(const ModelFactory& factory) const {
  auto model = factory();
  model->error = rest::WebError{-1, std::nullopt, std::nullopt};
  return model;
}

// Gives, for example, "no answer | kavrik::net::rest::WebLoginRequest" when the transport message
// is "no answer".
std::string RestService::GetErrorMsg(const WebRequest& request, const WebResult& webResult) {
  return TransportMessage(webResult) + " | " + request.ClassName();
}

void RestService::LogWebRequest(const WebRequest& request, WebRequestBase& webRequest,
                                const std::string& jsonString) {
  if (!request.ShouldLogRequest()) return;
  // The buffer is shared with LogWebResponse, so each of them clears it first and finishes its
  // line before returning.
  strBuilder_.clear();
  strBuilder_ += fmt::format(">>> HTTP[{}]: {}\n", ToString(webRequest.Method()),
                             core::logging::SecretMasker::Mask(webRequest.Url()));
  // A Get with UrlEncode has no body line, since its parameters already show in the URL.
  if (request.Encoding() == ParameterEncoding::JsonEncode || request.Method() != HttpMethod::Get) {
    strBuilder_ += "Body: " + core::logging::SecretMasker::Mask(jsonString) + "\n";
  }
  strBuilder_ +=
      "Headers: " + core::Json::Serialize(core::logging::SecretMasker::MaskHeaders(webRequest.Headers())) +
      "\n";
  // Passed as an argument, not as the format text, so braces in the JSON are not taken for
  // placeholders.
  Log::Info("{0}", strBuilder_);
}

void RestService::LogWebResponse(const WebResult& webResult, const WebRequestBase& webRequest) {
  strBuilder_.clear();
  const std::string url = core::logging::SecretMasker::Mask(webRequest.Url());
  // Without a response there is no status or body, so the transport message is logged instead.
  if (const auto& response = webResult.Response()) {
    strBuilder_ += fmt::format("<<< HTTP[{}]: {}\n{}\n", response->Status(), url,
                               core::logging::SecretMasker::Mask(response->Text()));
  } else {
    strBuilder_ += fmt::format("<<< HTTP: {} | Error = {}", url, TransportMessage(webResult));
  }
  Log::Info("{0}", strBuilder_);
}

}  // namespace kavrik::net::rest
