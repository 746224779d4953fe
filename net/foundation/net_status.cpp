/*
 * Turns web traffic into an online or offline verdict. Two sources feed it: the web client's
 * started, success and error events, and ActiveCheck(), which sends a GET to the test address and
 * reports through FinishCheck(). Both lead to SetIsOnline() of the base class, which stores the
 * state and raises the events. The event handlers capture a bare this, so Unsubscribe() has to run
 * before the object goes; Dispose(true) and the destructor see to it.
 */
#include "net/foundation/net_status.h"

#include <algorithm>
#include <cctype>

#include "core/logging/log.h"
#include "core/result/multi_preconditions.h"
#include "core/util/weak_self.h"

namespace kavrik::net {

namespace {

using Log = core::Log<NetStatus>;

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

}  // namespace

NetStatus::NetStatus(std::shared_ptr<WebClientBase> webClient,
                     const std::shared_ptr<core::threading::ThreadDispatcherBase>& threadDispatcher,
                     const std::shared_ptr<const NetSettings>& settings)
    : NetStatusCommon(settings, threadDispatcher) {
  core::MultiPreconditions checks;
  checks.NotNull(webClient, "webClient");
  checks.NotNull(threadDispatcher, "threadDispatcher");
  if (!checks.IsSuccessful() || settings == nullptr) return;
  webClient_ = std::move(webClient);
  errorToken_ =
      webClient_->OnError().Subscribe([this](const WebRequestEventArgs& args) { OnRequestFailed(args); });
  successToken_ =
      webClient_->OnSuccess().Subscribe([this](const WebRequestEventArgs& a) { NotifyRequestSuccess(a); });
  startedToken_ = webClient_->OnRequestStarted().Subscribe([this](const WebRequestEventArgs& args) {
    NotifyRequestStarted(args.Request ? args.Request->TimeoutTimeSpan() : core::TimeSpan::zero());
  });
  // The setting must be a bare host: "probe" becomes PROBE between the scheme and the slash. A
  // host name ignores case, but a path in the setting would be upper-cased too.
  testConnectUrl_ = "https://" + Upper(settings->ActiveCheckUrl()) + "/";
}

NetStatus::~NetStatus() { Unsubscribe(); }

void NetStatus::Unsubscribe() {
  if (webClient_ == nullptr) return;
  webClient_->OnError().Unsubscribe(errorToken_);
  webClient_->OnSuccess().Unsubscribe(successToken_);
  webClient_->OnRequestStarted().Unsubscribe(startedToken_);
}

void NetStatus::OnRequestFailed(const WebRequestEventArgs& args) {
  if (!args.Result.has_value() || args.Result->PeekSuccessful()) return NotifyRequestSuccess(args);
  switch (args.Result->Error()) {
    case WebError::SslError:
    case WebError::ProgressTimeout:
    case WebError::Timeout:
    case WebError::NoDns:
    case WebError::NoInternet: return NotifyRequestError();
    // This code is settled by its text. The search is case-sensitive: "No Internet connection"
    // with a small c does not match and counts as online.
    case WebError::UnknownError: {
      const std::string message = args.Result->Message();
      if (message.find("Cannot connect to destination host") != std::string::npos ||
          message.find("No Internet Connection") != std::string::npos) {
        return NotifyRequestError();
      }
      return NotifyRequestSuccess(args);
    }
    default: return NotifyRequestSuccess(args);
  }
}

platform::Task<void> NetStatus::ActiveCheck() {
  Log::Trace("Started active check");
  if (IsDisposed() || webClient_ == nullptr) {
    Log::Debug("NetStatus is disposed, IsOnline: {0}", "False");
    return platform::Task<void>::CompletedTask();
  }
  const auto request = webClient_->CreateRequest(testConnectUrl_, std::nullopt);
  // Without a request the check still ends in FinishCheck(), so the first check counts as
  // performed and its waiters are released.
  if (request == nullptr) {
    FinishCheck(false);
    return platform::Task<void>::CompletedTask();
  }
  request->SetMethod(WebMethod::Get);
  request->SetTimeoutTimeSpan(Settings()->ActiveCheckTimeoutTimeSpan());
  const auto weak = core::WeakSelf(*this);
  // The lambda keeps the request alive until the reply is in, but holds the status weakly, so a
  // slow probe does not prolong its life.
  return request->Send().ContinueWith([weak, request](const platform::Task<WebResult>& task) {
    bool online = false;
    try {
      const WebResult& result = task.Result();
      request->Dispose();
      // Status 0 passes as well as 200, while a 204 counts as offline.
      online = result.IsSuccessful() && result.Response() != nullptr &&
               (result.Response()->Status() == 200 || result.Response()->Status() == 0);
    } catch (...) {
      Log::Debug(std::current_exception(), "TestConnect thrown an exception: ");
    }
    if (const auto self = weak.lock()) self->FinishCheck(online);
  });
}

void NetStatus::FinishCheck(bool online) {
  if (IsDisposed()) {
    Log::Debug("NetStatus is disposed, IsOnline: {0}", "False");
    return;
  }
  // The force flag overrides the verdict of active checks only: a successful ordinary request
  // still sets the status online.
  SetIsOnline(online && !forceFailPeriodicCheck_);
  Log::Debug("Active check finished, IsOnline: {0}", IsOnline() ? "True" : "False");
}

void NetStatus::Dispose(bool disposing) {
  if (IsDisposed()) return;
  // Has to precede the base Dispose(): once isDisposed_ is set, SetIsOnline() returns early and
  // listeners would not hear WentOffline.
  SetIsOnline(false);
  NetStatusCommon::Dispose(disposing);
  if (disposing) {
    Unsubscribe();
    webClient_ = nullptr;
  }
}

}  // namespace kavrik::net
