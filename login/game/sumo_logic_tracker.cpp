/*
 * Turns sign-in milestones into collector requests or, in the no-op variant, into debug lines.
 * Each event method takes the time, lets Build fill in the data common to all records, adds its
 * own result or error fields and passes the record to Send, which posts it without waiting.
 * OnAppStarted has to come first, because it sets the cold-start time, session id and user type
 * that Build copies into later records. OnMainView closes the funnel through
 * loginFunnelCompleted_, after which Send drops whatever the other methods build, so the order of
 * calls decides what is posted.
 */
#include "login/game/sumo_logic_tracker.h"

#include <chrono>
#include <utility>

#include "app/reporting/crash_exceptions.h"
#include "core/device/device_info_engine_common.h"
#include "core/logging/log.h"
#include "core/text/to_text.h"
#include "core/util/time_util.h"

namespace kavrik::login {

namespace {

// An empty error code counts as no error, just like an absent one. OnVendorLogin and
// OnGameServerLogin choose between success and error by this test.
bool HasText(const OptionalText& text) { return text && !text->empty(); }

// Keeps fractions, so 1500 ms gives 1.5. The result is negative when `to` lies before `from`.
double SecondsBetween(core::DateTime from, core::DateTime to) {
  return std::chrono::duration<double>(to - from).count();
}

}  // namespace

SumoLogicTracker::SumoLogicTracker(SumoLogicSettings settings,
                                   std::shared_ptr<core::DeviceInfoBase> deviceInfo,
                                   std::shared_ptr<net::rest::IWebService> webService,
                                   std::shared_ptr<app::reporting::ICrashReporter> crashReporter)
    : settings_(std::move(settings)),
      deviceInfo_(std::move(deviceInfo)),
      webService_(std::move(webService)),
      crashReporter_(std::move(crashReporter)) {}

// The step goes both into the request and beside it in the Record, because Send needs it for its
// failure message. Before OnAppStarted has run, the session id and user type are empty strings and
// no cumulative time is set.
SumoLogicTracker::Record SumoLogicTracker::Build(const std::string& counter, const OptionalText& step,
                                                 core::DateTime time) const {
  Record record{
      std::make_shared<net::rest::SumoTrackRequest>(settings_.CollectorBaseUrl, settings_.CollectorToken),
      step};
  auto& request = *record.request;
  request.SetCounter(counter);
  if (step) request.SetStep(*step);
  request.SetTimestamp(core::FormatDateTime(time).value_or(""));
  // Without device info these four fields stay unset. With it, a value the device cannot give is
  // sent as an empty string.
  if (deviceInfo_) {
    request.SetOS(deviceInfo_->OperatingSystem().value_or(""));
    request.SetDeviceName(deviceInfo_->DeviceModel().value_or(""));
    request.SetConnectionType(deviceInfo_->ConnectionType().value_or(""));
    request.SetDeviceId(deviceInfo_->DeviceUniqueIdentifier().value_or(""));
  }
  request.SetSession(sessionId_);
  request.SetBuildNumber(settings_.BuildNumber);
  request.SetUserType(userType_);
  // Seconds since the cold start, left out unless positive. The launch record is built with the
  // cold-start time itself, so its difference is 0 and it carries no cumulative value; a record
  // made 7.5 s later carries one.
  if (coldStartTime_) {
    const double cumulative = SecondsBetween(*coldStartTime_, time);
    if (cumulative > 0) request.SetCumulative(core::ToText(cumulative));
  }
  return record;
}

void SumoLogicTracker::Send(const Record& record) {
  if (loginFunnelCompleted_) return;
  if (!webService_) {
    core::Log<SumoLogicTracker>::Error("[SumoLogicTracker]::Send: no web service");
    return;
  }
  // A record without a step gives just "Step=". The continuation copies this text and the reporter
  // instead of capturing the tracker, so it can still run after the tracker is gone.
  const std::string message = "Step=" + record.step.value_or("");
  // Nothing waits for this continuation: it handles the outcome itself.
  (void)webService_->SendRequest(record.request)
      .ContinueWith([reporter = crashReporter_, message](const platform::Task<bool>& task) {
        // Result is read only once the task has completed successfully. A faulted task, a
        // cancelled one and one that returned false all count as not accepted.
        const bool sent = task.IsCompletedSuccessfully() && task.Result();
        if (task.IsFaulted()) task.MarkExceptionObserved();
        if (sent) return;
        core::Log<SumoLogicTracker>::Warn("[SumoLogicTracker]::Send: record not accepted ({0})", message);
        if (reporter) reporter->LogException(app::reporting::SumoLogicRequestException(message));
      });
}

void SumoLogicTracker::OnAppStarted(core::DateTime dateTime, bool isFirstInstall) {
  // These three members must be set before Build reads them, so that the launch record already
  // carries the new session.
  coldStartTime_ = dateTime;
  sessionId_ = core::DeviceInfoEngineCommon::NewGuid();
  userType_ = isFirstInstall ? "new" : "existing";
  Send(Build("game_launch", "1", dateTime));
}

void SumoLogicTracker::OnInteractive() {
  const core::DateTime now = core::TimeUtil::CurrentDateTime();
  loginScreenTime_ = now;
  Send(Build("login_screen", "2", now));
}

void SumoLogicTracker::OnLoginStart(const std::string& loginType) {
  const core::DateTime now = core::TimeUtil::CurrentDateTime();
  loginStartTime_ = now;
  Record record = Build("login_click", "3", now);
  record.request->SetLoginMethod(loginType);
  Send(record);
}

void SumoLogicTracker::OnVendorLogin(const std::string& vendorName, const OptionalText& errorCode) {
  // The first success closes this step for errors as well. While the funnel is open, the calls
  // error, success, error give two records.
  if (vendorLoginFunnelCompleted_) return;
  Record record = Build("vendor_login", "4", core::TimeUtil::CurrentDateTime());
  record.request->SetVendorName(vendorName);
  if (!HasText(errorCode)) {
    record.request->SetResult("success");
    vendorLoginFunnelCompleted_ = true;
  } else {
    record.request->SetResult("error");
    record.request->SetErrorCode(*errorCode);
  }
  Send(record);
}

void SumoLogicTracker::OnWebLogin() {
  if (webServerLoginFunnelCompleted_) return;
  Record record = Build("web_server_login", "5", core::TimeUtil::CurrentDateTime());
  record.request->SetResult("success");
  webServerLoginFunnelCompleted_ = true;
  Send(record);
}

// Does not look at webServerLoginFunnelCompleted_, so a failure is sent even after a success.
void SumoLogicTracker::OnWebLoginFail(const OptionalText& errorCode) {
  Record record = Build("web_server_login", "5", core::TimeUtil::CurrentDateTime());
  record.request->SetResult("error");
  if (HasText(errorCode)) record.request->SetErrorCode(*errorCode);
  Send(record);
}

void SumoLogicTracker::OnGameServerLogin(const OptionalText& errorCode) {
  const bool success = !HasText(errorCode);
  // Holds back repeated successes only: success, success, error gives two records.
  if (success && gameServerLoginFunnelCompleted_) return;
  Record record = Build("game_server_login", "6", core::TimeUtil::CurrentDateTime());
  if (success) {
    record.request->SetResult("success");
    gameServerLoginFunnelCompleted_ = true;
  } else {
    record.request->SetResult("error");
    record.request->SetErrorCode(*errorCode);
  }
  Send(record);
}

void SumoLogicTracker::OnMainView() {
  // Sent before the flag is set; the other way round Send would drop this very record.
  Send(Build("lobby_seen", "7", core::TimeUtil::CurrentDateTime()));
  loginFunnelCompleted_ = true;
}

void SumoLogicTracker::OnSocketError(const OptionalText& errorCode, const OptionalText& description) {
  // A socket error belongs to no step of the funnel, so Build leaves the step field unset.
  Record record = Build("socket_error", std::nullopt, core::TimeUtil::CurrentDateTime());
  if (errorCode) record.request->SetResult(*errorCode);
  if (description) record.request->SetErrorCode(*description);
  Send(record);
}

void SumoLogicTracker::OnSuccessfulLogin() {
  const core::DateTime now = core::TimeUtil::CurrentDateTime();
  Record record = Build("login_time", "8", now);
  // The time since the cold start is the result of this record, or 0 when OnAppStarted never ran.
  // Send drops the record once OnMainView has run, so this call has to come before it.
  record.request->SetResult(core::ToText(coldStartTime_ ? SecondsBetween(*coldStartTime_, now) : 0.0));
  Send(record);
}

namespace {
using NoOpLog = core::Log<SumoLogicTrackerNoOp>;
// Tells an absent code, printed as "null", from an empty one, printed as nothing.
std::string OrNull(const OptionalText& text) { return text ? *text : std::string("null"); }
}  // namespace

void SumoLogicTrackerNoOp::OnAppStarted(core::DateTime dateTime, bool isFirstInstall) {
  // The finished text is passed as the argument of "{0}", so braces inside a logged value are not
  // part of the format string.
  NoOpLog::Debug("{0}",
                 std::string("[SumoLogicTrackerNoOp]::OnAppStarted: DateTime=" + core::ToText(dateTime) +
                             " IsFirstInstall=" + core::ToText(isFirstInstall)));
}
void SumoLogicTrackerNoOp::OnInteractive() {
  NoOpLog::Debug("{0}", std::string("[SumoLogicTrackerNoOp]::OnInteractive"));
}
void SumoLogicTrackerNoOp::OnLoginStart(const std::string& loginType) {
  NoOpLog::Debug("{0}", std::string("[SumoLogicTrackerNoOp]::OnLoginStart: LoginType=" + loginType));
}
void SumoLogicTrackerNoOp::OnVendorLogin(const std::string& vendorName, const OptionalText& errorCode) {
  NoOpLog::Debug("{0}", std::string("[SumoLogicTrackerNoOp]::OnVendorLogin: vendorName=" + vendorName +
                                    " ErrorCode=" + OrNull(errorCode)));
}
void SumoLogicTrackerNoOp::OnWebLogin() {
  NoOpLog::Debug("{0}", std::string("[SumoLogicTrackerNoOp]::OnWebLogin"));
}
void SumoLogicTrackerNoOp::OnWebLoginFail(const OptionalText& errorCode) {
  NoOpLog::Debug("{0}",
                 std::string("[SumoLogicTrackerNoOp]::OnWebLoginFail: ErrorCode=" + OrNull(errorCode)));
}
void SumoLogicTrackerNoOp::OnGameServerLogin(const OptionalText& errorCode) {
  NoOpLog::Debug("{0}",
                 std::string("[SumoLogicTrackerNoOp]::OnGameServerLogin: ErrorCode=" + OrNull(errorCode)));
}
void SumoLogicTrackerNoOp::OnMainView() {
  NoOpLog::Debug("{0}", std::string("[SumoLogicTrackerNoOp]::OnMainView"));
}
void SumoLogicTrackerNoOp::OnSocketError(const OptionalText& errorCode, const OptionalText& description) {
  NoOpLog::Debug("{0}", std::string("[SumoLogicTrackerNoOp]::OnSocketError: ErrorCode=" + OrNull(errorCode) +
                                    " Description?" + description.value_or("")));
}
void SumoLogicTrackerNoOp::OnSuccessfulLogin() {
  NoOpLog::Debug("{0}", std::string("[SumoLogicTrackerNoOp]::OnSuccessfulLogin"));
}

}  // namespace kavrik::login
