/*
 * Runs one request as a chain of attempts that share a single deadline. Send checks its
 * preconditions, pins the object through selfWhileRunning_ and starts the first attempt; the
 * ending of each EngineRequestRun arrives in OnAttemptEnded, which either completes the request or
 * lets OnLowLevelError spend one of retriesLeft_ and go back to StartAttempt. Time is counted from
 * sendTime_, which retries do not reset, so a later attempt gets only what is left of timeout_.
 */
#include "net/foundation/engine_web_request.h"

#include <fmt/format.h>

#include <charconv>
#include <chrono>
#include <regex>
#include <utility>

#include "core/logging/log.h"
#include "core/logging/secret_masker.h"
#include "core/result/multi_preconditions.h"
#include "core/util/time_util.h"
#include "net/foundation/web_error_table.h"

namespace kavrik::net {

namespace {

// Accepts the text only if all of it is a number: "12a", an empty text and a value too large for
// int all give nullopt.
std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string Seconds(core::TimeSpan span) {
  return fmt::format("{}", std::chrono::duration<double>(span).count());
}

// Takes the status from the first source that has one: the response code, then the STATUS header,
// then an error text such as "404: Not Found". "HTTP/1.1 503 Service Unavailable" gives 503. The
// error text is read only when the header is absent, and 0 means that no status was found.
int StatusOf(const platform::HttpRequest& http) {
  long status = http.ResponseCode();
  if (status >= 1) return static_cast<int>(status);
  const auto& headers = http.ResponseHeaders();
  if (const auto it = headers.find("STATUS"); it != headers.end()) {
    std::smatch match;
    if (std::regex_search(it->second, match, std::regex("HTTP.* ([0-9]+)")))
      status = ParseInt(match.str(1)).value_or(0);
  } else if (http.Error().size() > 4 && http.Error()[3] == ':') {
    status = ParseInt(std::string_view(http.Error()).substr(0, 3)).value_or(0);
  }
  return status < 0 ? 0 : static_cast<int>(status);
}

bool MayHaveReachedServer(const std::string& errorText) {
  return errorText == "The network connection was lost." || WebErrorTable::PlatformCode(errorText) == -1005;
}

bool RetryableStatus(int status) { return status == 502 || status == 503 || status == 504; }

}  // namespace

EngineWebRequest::EngineWebRequest(WebClientBase::RewriteHookFunction rewriteHook,
                                   std::shared_ptr<const NetSettings> settings)
    : rewriteHook_(std::move(rewriteHook)),
      settings_(std::move(settings)),
      timeout_(settings_->DefaultTimeoutTimeSpan()),
      progressTimeout_(settings_->DefaultProgressTimeoutTimeSpan()),
      retriesLeft_(settings_->MaxInternalErrorRetries()) {}

EngineWebRequest::~EngineWebRequest() = default;

core::TimeSpan EngineWebRequest::AgeTimeSpan() const {
  if (!sent_) return core::TimeSpan::zero();
  return std::chrono::duration_cast<core::TimeSpan>(core::TimeUtil::CurrentDateTime() - sendTime_);
}

// The flag is stored as well as passed on, because a retry builds its new run from hold_.
void EngineWebRequest::SetHoldCompletion(bool hold) {
  hold_ = hold;
  if (run_ != nullptr) run_->SetHoldCompletion(hold);
}

platform::Task<WebResult> EngineWebRequest::Send() {
  core::MultiPreconditions checks;
  checks.False(disposed_, "disposed");
  checks.False(sent_, "sent");
  checks.NotNullOrEmpty(url_, "No URL specified for web request.");
  if (!checks.IsSuccessful()) {
    // A refused request leaves sent_ false, so one that only lacked a URL can be sent once it has
    // one.
    return platform::Task<WebResult>::FromResult(ErrorResult(WebError::UnknownError, checks.ErrorMessage()));
  }
  sent_ = true;
  selfWhileRunning_ = shared_from_this();
  // The hook gets the request before StartAttempt copies URL, method, headers and body into a run,
  // so its changes reach the first attempt. Its own running time is not charged to the time-out,
  // since sendTime_ is set afterwards.
  if (rewriteHook_) rewriteHook_(*this);
  sendTime_ = core::TimeUtil::CurrentDateTime();
  RaiseStarted();
  // The task must be taken before StartAttempt, which can finish the request at once and swap
  // completion_ for a fresh source; a task taken later would belong to that new source and stay
  // pending.
  auto task = completion_.Task();
  StartAttempt();
  return task;
}

void EngineWebRequest::StartAttempt() {
  // A zero timeout_ means no limit. Otherwise a 15 s time-out with 4 s used leaves 11 s for this
  // attempt.
  const core::TimeSpan remaining =
      timeout_ == core::TimeSpan::zero() ? core::TimeSpan::zero() : timeout_ - AgeTimeSpan();
  if (timeout_ != core::TimeSpan::zero() && remaining <= core::TimeSpan::zero()) {
    core::Log<EngineWebRequest>::Info("Request timed out before it could be sent: {0}",
                                      core::logging::SecretMasker::Mask(url_));
    completed_ = true;
    // Moving the self-reference into a local keeps the object alive until this method returns,
    // even if it was the last owner.
    const auto keepAlive = std::move(selfWhileRunning_);
    std::exchange(completion_, {}).TrySetResult(ErrorResult(WebError::Timeout, TimedOutMessage()));
    return;
  }
  // On a retry this code runs inside the old run's callback, and the caller's errorText may refer
  // to that run's request, so the run is parked here and not destroyed.
  retiredRun_ = std::move(run_);
  run_ = std::make_unique<EngineRequestRun>(url_, method_, headers_, bytes_, hold_);
  // Whole seconds, as the HTTP layer takes them; a remainder under one second still limits the
  // attempt (truncating it to 0 would mean no limit at all).
  auto seconds = std::chrono::duration_cast<std::chrono::seconds>(remaining).count();
  // 2.9 s left is passed on as 2, and 0.4 s is raised from 0 to 1.
  if (seconds == 0 && remaining > core::TimeSpan::zero()) seconds = 1;
  run_->Start(static_cast<int>(seconds), progressTimeout_,
              [this](EngineRequestRun::Ending e) { OnAttemptEnded(e); });
}

void EngineWebRequest::OnAttemptEnded(EngineRequestRun::Ending ending) {
  const auto& http = run_->Request();
  // Time-out, cancellation and lack of progress end the request whatever retries are left; only
  // the remaining case looks at the error text.
  if (ending == EngineRequestRun::Ending::TimedOut)
    return Complete(ErrorResult(WebError::Timeout, TimedOutMessage()));
  if (ending == EngineRequestRun::Ending::Canceled)
    return Complete(ErrorResult(WebError::Canceled, "Request canceled."));
  if (ending == EngineRequestRun::Ending::NoProgress) {
    return Complete(
        ErrorResult(WebError::ProgressTimeout,
                    "Request made no progress for " + Seconds(progressTimeout_) + " seconds and timed out."));
  }
  if (!WebErrorTable::IsRetryableLowLevel(http.Error())) {
    // Without a time-out the last argument is false, so an unknown failure is then not reported as
    // Timeout.
    return Complete(
        GetResult(shared_from_this(), http, timeout_ != core::TimeSpan::zero() && AgeTimeSpan() >= timeout_));
  }
  OnLowLevelError(http.Error());
}

void EngineWebRequest::OnLowLevelError(const std::string& errorText) {
  // A Post or Patch whose link broke mid-exchange may already have been applied by the server
  // (a bonus collected twice): it is never repeated automatically.
  if ((method_ == WebMethod::Post || method_ == WebMethod::Patch) && MayHaveReachedServer(errorText))
    retriesLeft_ = 0;
  // Raised before the count drops, so the flag tells whether a retry follows. With 3 retries, four
  // failures in a row report true, true, true, false.
  onInternalWebError_.Raise(*this, errorText, retriesLeft_ > 0);
  if (retriesLeft_ < 1) {
    const std::string message = "Gave up retrying after low-level network error: " + errorText;
    core::Log<EngineWebRequest>::Warn("{0}", message);
    return Complete(ErrorResult(WebErrorTable::FromErrorText(errorText), message));
  }
  --retriesLeft_;
  StartAttempt();
}

WebResult EngineWebRequest::GetResult(const std::shared_ptr<WebRequestBase>& request,
                                      const platform::HttpRequest& http, bool ownTimeoutRanOut) {
  const int status = StatusOf(http);
  const bool hasError = !http.Error().empty();
  // The body is dropped only when there is an error text and the status is below 400, as when a
  // 200 answer breaks off. A 404 keeps its body for the caller to read.
  const bool keepBody = !(status < 400 && hasError);
  std::string text = keepBody ? http.DownloadedText() : std::string();
  auto bytes = keepBody ? http.DownloadedBytes() : std::vector<std::uint8_t>();
  auto response =
      std::make_shared<BasicWebResponse>(status, std::move(text), std::move(bytes), http.ResponseHeaders());
  WebError error = WebErrorTable::FromErrorText(http.Error());
  bool retryable = false;
  // An unknown failure with a status other than 200 or none, or any failure with an error status,
  // is the status's; an unknown one without is a timeout when the request's own timer ran out.
  if ((error == WebError::UnknownError && status != 200 && status != 0) ||
      (error != WebError::None && status >= 400)) {
    // A 503 becomes a retryable Status error and a 404 a final one, even if the text alone mapped
    // to another error.
    error = WebError::Status;
    retryable = RetryableStatus(status);
  } else if (error == WebError::UnknownError) {
    error = ownTimeoutRanOut ? WebError::Timeout : WebError::UnknownError;
    retryable = ownTimeoutRanOut;
  } else {
    retryable = error == WebError::NetworkingError || error == WebError::ProgressTimeout ||
                error == WebError::Timeout || error == WebError::NoDns || error == WebError::NoInternet;
  }
  // The error text decides success: when it maps to None, the status is not consulted.
  if (error == WebError::None) return WebResult(request, response);
  return WebResult(request, response, retryable, error, http.Error());
}

// Serves endings that have no response to show, so the response is null. The cast is needed
// because this const method gets only a pointer to const from weak_from_this().
WebResult EngineWebRequest::ErrorResult(WebError error, std::string message) const {
  return WebResult(std::const_pointer_cast<WebRequestBase>(weak_from_this().lock()), nullptr, true, error,
                   std::move(message));
}

std::string EngineWebRequest::TimedOutMessage() const {
  return "Request timed out after " + Seconds(timeout_) + " seconds.";
}

void EngineWebRequest::Complete(const WebResult& result) {
  if (completed_) return;
  // Set before the event is raised, so a handler that disposes the request does not cancel a run
  // that has already ended.
  completed_ = true;
  const auto keepAlive = std::move(selfWhileRunning_);
  RaiseEnded(result);
  // The result refers to this request: the source is let go so that no cycle keeps it alive.
  std::exchange(completion_, {}).TrySetResult(result);
}

void EngineWebRequest::Dispose(bool /*disposing*/) {
  if (disposed_) return;
  disposed_ = true;
  // Cancelling only asks the run to stop; the result comes through OnAttemptEnded with the
  // Canceled ending. Disposing before Send just makes Send refuse.
  if (run_ != nullptr && sent_ && !completed_) run_->Cancel();
}

}  // namespace kavrik::net
