#include "kit/common/service_client.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <utility>

#include "core/logging/log.h"
#include "core/logging/secret_masker.h"
#include "core/result/preconditions.h"
#include "core/text/format.h"
#include "core/threading/v_task_extensions.h"
#include "core/util/weak_self.h"
#include "kit/common/service_utils.h"

namespace kavrik::kit {

using core::threading::VTaskExtensions;
using Log = core::Log<ServiceClient>;

namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

// Windows shells need the body's own double quotes escaped inside the double-quoted argument.
std::string EscapeDoubleQuotes(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    if (c == '"') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

bool HeaderIs(const net::IWebResponse& response, const char* name, std::string_view expected) {
  const auto value = response.GetHeader(name);
  return value && EqualsIgnoreCase(*value, expected);
}

}  // namespace

struct ServiceClient::Outgoing {
  std::shared_ptr<net::WebRequestBase> request;
  std::optional<net::WebRequestBase::Bytes> body;
};

ServiceClient::ServiceClient(std::shared_ptr<net::WebClientBase> webClient,
                             std::shared_ptr<const ServicesSettings> settings,
                             std::shared_ptr<core::DeviceInfoBase> deviceInfo)
    : webClient_(std::move(webClient)),
      settings_(std::move(settings)),
      deviceInfo_(std::move(deviceInfo)),
      readySource_(platform::TaskCompletionSource<bool>()) {
  readyToken_ = Ready().Subscribe([this](ServiceClientBase&) { OnReady(); });
}

ServiceClient::~ServiceClient() { Dispose(true); }

void ServiceClient::Dispose(bool /*disposing*/) {
  if (disposed_) return;
  disposed_ = true;
  readySource_.reset();
  Ready().Unsubscribe(readyToken_);
  if (session_) session_->TokenSet().Unsubscribe(sessionToken_);
}

platform::Task<bool> ServiceClient::WaitForReady() {
  if (!readySource_) return platform::Task<bool>::FromResult(false);
  return readySource_->Task();
}

void ServiceClient::SetInternalAuth() { isInternalAuth_ = true; }

bool ServiceClient::HasUserAuth() const { return session_ && session_->HasToken() && !isInternalAuth_; }

void ServiceClient::SetSession(SessionPtr session) {
  if (disposed_) return;
  if (session_) session_->TokenSet().Unsubscribe(sessionToken_);
  session_ = std::move(session);
  SessionIsSet().Raise(*this);
  CheckReady();
  WatchSession(session_);
}

void ServiceClient::WatchSession(const SessionPtr& session) {
  if (!session) return;
  const auto weak = core::WeakSelf(*this);
  sessionToken_ = session->TokenSet().Subscribe([weak](const ServiceSession&) {
    if (auto self = weak.lock()) self->CheckReady();
  });
}

void ServiceClient::CheckReady() {
  if (disposed_) return;
  if (HasUserAuth()) {
    readySource_->TrySetResult(true);
    Ready().Raise(*this);
  } else if (readySource_->Task().IsCompleted()) {
    readySource_ = platform::TaskCompletionSource<bool>();
  }
}

void ServiceClient::OnReady() {
  isSessionValid_ = true;
  sessionRestoredRequestId_ = currentRequestId_;
}

ServiceClient::StringTask ServiceClient::DoRequest(const std::string& uri, net::WebMethod method,
                                                   const std::optional<std::string>& json,
                                                   SessionPtr overrideSession, SettingsPtr overrideSettings,
                                                   const std::optional<HeaderMap>& headers) {
  const SettingsPtr settings = SettingsOr(overrideSettings);
  if (!core::Preconditions::NotNull(settings, "settings"))
    return StringTask::FromResult(PreconditionFailure("settings"));
  HeaderMap all = headers.value_or(HeaderMap{});
  all["app-id"] = settings->VarloAppId().value_or("");
  if (isInternalAuth_) all["auth-type"] = "app";
  const SessionPtr session = overrideSession ? overrideSession : session_;
  if (session && session->HasToken() && !isInternalAuth_) {
    all["Authorization"] = "token " + session->Token();
    all["network-id"] = std::to_string(static_cast<std::int32_t>(session->Snid()));
  }
  const std::int64_t requestId = currentRequestId_;
  const auto weak = core::WeakSelf(*this);
  return VTaskExtensions::CallbackOrForwardErrors(DoSimpleRequest(uri, method, json, all, settings),
                                                  [weak, requestId](const StringTask& done) {
                                                    if (auto self = weak.lock()) {
                                                      self->InspectSessionState(requestId, done.Result());
                                                    }
                                                    return done.Result();
                                                  });
}

void ServiceClient::InspectSessionState(std::int64_t requestId, const ServiceClientStringResult& result) {
  if (!isSessionValid_ || requestId < sessionRestoredRequestId_) return;
  const auto& response = result.Response();
  if (!response || response->Status() != 403) return;
  if (HeaderIs(*response, "ERROR-CATEGORY", "pbr.auth.Expired") ||
      HeaderIs(*response, "ERROR-CATEGORY", "pbr.auth.NetworkTokenInvalid")) {
    isSessionValid_ = false;
    SessionExpired().Raise(*this);
  } else if (HeaderIs(*response, "ERROR-CATEGORY", "pbr.auth.Exception") &&
             HeaderIs(*response, "ERROR-MESSAGE", "vis.account.accountNotFound")) {
    isSessionValid_ = false;
    AccountDeleted().Raise(*this);
  }
}

ServiceClient::StringTask ServiceClient::DoSimpleRequest(const std::string& uri, net::WebMethod method,
                                                         const std::optional<std::string>& json,
                                                         const std::optional<HeaderMap>& headers,
                                                         SettingsPtr overrideSettings) {
  const SettingsPtr settings = SettingsOr(overrideSettings);
  if (!core::Preconditions::NotNull(settings, "settings"))
    return StringTask::FromResult(PreconditionFailure("settings"));
  const std::string path = !uri.empty() && uri.front() == '/' ? uri.substr(1) : uri;
  Outgoing outgoing = Prepare(path, method, json, headers, *settings);
  if (!outgoing.request) {
    return StringTask::FromResult(
        ServiceClientStringResult::Error(TransportError::InternalError, nullptr, nullptr,
                                         "Web request could not be created.", nullptr, false));
  }
  const std::int64_t requestId = currentRequestId_++;
  Log::Info("Request #{2} - Service Call to {0}: {1}", path, outgoing.request->ToString(), requestId);
  Log::Trace(CurlLine(*outgoing.request, method == net::WebMethod::Get ? std::nullopt : json));
  return Send(path, requestId, outgoing.request, *settings);
}

ServiceClient::Outgoing ServiceClient::Prepare(const std::string& uri, net::WebMethod method,
                                               const std::optional<std::string>& json,
                                               const std::optional<HeaderMap>& headers,
                                               const ServicesSettings& settings) {
  Outgoing outgoing;
  if (method != net::WebMethod::Get && json)
    outgoing.body = net::WebRequestBase::Bytes(json->begin(), json->end());
  bool compressed = false;
  const auto threshold = settings.MinimumCompressionLength();
  if (outgoing.body && threshold && outgoing.body->size() >= *threshold) {
    auto gzipped = ServiceUtils::CreateGzipCompressionStream(*outgoing.body);
    if (gzipped.size() < outgoing.body->size()) {
      outgoing.body = std::move(gzipped);
      compressed = true;
    }
  }
  const bool hasBody = outgoing.body.has_value();
  if (!core::Preconditions::NotNull(webClient_, "webClient")) return outgoing;
  outgoing.request =
      webClient_->CreateRequest(method, settings.VarloServiceUrl() + uri, std::move(outgoing.body));
  if (outgoing.request) SetHeaders(*outgoing.request, headers, hasBody, compressed, settings);
  return outgoing;
}

void ServiceClient::SetHeaders(net::WebRequestBase& request, const std::optional<HeaderMap>& headers,
                               bool hasBody, bool compressed, const ServicesSettings& settings) {
  HeaderMap& out = request.Headers();
  if (hasBody) out["Content-Type"] = "application/json";
  if (headers) {
    for (const auto& [name, value] : *headers) out[name] = value;
  }
  if (compressed) {
    if (out.contains("Content-Encoding"))
      Log::Warn("Overwriting the provided Content-Encoding headers with gzip.");
    out["Content-Encoding"] = "gzip";
  }
  if (!out.contains("app-id")) out["app-id"] = settings.VarloAppId().value_or("");
  out["client-id"] = std::to_string(deviceInfo_ ? deviceInfo_->GetClientId() : -1);
  if (vtAppLoadId_) out["Vt-App-Load-Id"] = std::to_string(*vtAppLoadId_);
}

std::string ServiceClient::CurlLine(net::WebRequestBase& request,
                                    const std::optional<std::string>& json) const {
  const bool windows = deviceInfo_ && deviceInfo_->Platform() == core::Platform::Windows;
  const char quote = windows ? '"' : '\'';
  std::string line = "curl -i -X " + std::string(net::UpperName(request.Method()));
  for (const auto& [name, value] : request.Headers()) {
    line += std::string(" -H ") + quote + name + ":" +
            core::logging::SecretMasker::MaskHeaderValue(name, value) + quote;
  }
  if (json) {
    std::string body = core::logging::SecretMasker::Mask(*json);
    if (windows) body = EscapeDoubleQuotes(body);
    line += std::string(" -d ") + quote + body + quote;
  }
  return line + " " + core::logging::SecretMasker::Mask(request.Url());
}

ServiceClient::StringTask ServiceClient::Send(const std::string& uri, std::int64_t requestId,
                                              const std::shared_ptr<net::WebRequestBase>& request,
                                              const ServicesSettings& settings) {
  platform::TaskCompletionSource<ServiceClientStringResult> target;
  auto self = core::SharedSelf(*this);
  auto onDone = [self, target, uri, requestId, request](const platform::Task<net::WebResult>& web,
                                                        bool timedOut) mutable {
    if (timedOut) {
      Log::Info("Response #{1} - Service Call to {0} timed out.", uri, requestId);
      target.TrySetResult(ServiceClientStringResult::Error(TransportError::Timeout, request, nullptr,
                                                           "Web request timed out.", nullptr, true));
      // Nobody reads its answer any more: aborting it frees its connection now, not when the
      // server gets round to replying.
      request->Dispose();
    } else if (web.IsFaulted()) {
      Log::Info("Response #{1} - Service Call to {0} resulted in an exception.", uri, requestId);
      target.TrySetException(core::threading::detail::FirstError(web));
    } else if (web.IsCanceled()) {
      Log::Info("Response #{1} - Service Call to {0} was canceled.", uri, requestId);
      target.TrySetResult(ServiceClientStringResult::Error(TransportError::Unknown, request, nullptr,
                                                           "Web request canceled.", nullptr, false));
    } else {
      const ServiceClientStringResult result = self->Complete(web.Result(), request);
      Log::Info("Response #{2} - Service Call to {0} completed: {1}", uri, result.ToString(), requestId);
      target.TrySetResult(result);
    }
  };
  platform::Task<net::WebResult> sent = VTaskExtensions::CallbackWithTimeout(
      request->Send(), std::move(onDone), settings.ServiceTimeoutTimeSpan(), settings.ThreadDispatcher());
  // The mirror task carries the same fault or the time-out; only `target` is read.
  (void)sent.ContinueWith([](const platform::Task<net::WebResult>& done) {
    if (done.IsFaulted()) done.MarkExceptionObserved();
  });
  return target.Task();
}

ServiceClientStringResult ServiceClient::Complete(const net::WebResult& web,
                                                  const std::shared_ptr<net::WebRequestBase>& request) const {
  const auto& response = web.Response();
  // An empty body is a text; only a missing response has none.
  const bool hasText = response != nullptr;
  if (web.PeekSuccessful() && (hasText || (settings_ && settings_->AllowNullHttpResponses()))) {
    Log::Trace("Response succeeded!");
    return ServiceClientStringResult::Success(hasText ? response->Text() : std::string(), request, response);
  }
  Log::Trace("Response failed!");
  const std::string message = web.PeekSuccessful()
                                  ? "Response text is null, which is not allowed by ServicesSettings."
                                  : "Web request error.";
  return ServiceClientStringResult::Error(TransportError::InternalError, request, response, message,
                                          web.ErrorInfo(), web.IsRetryable());
}

}  // namespace kavrik::kit
