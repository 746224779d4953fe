/*
 * Drives one HTTP attempt from Send to a single reported ending. The frame check and Cancel note
 * their reason in pendingEnding_ before aborting, and the completion handler gives that reason
 * precedence over the HTTP outcome. A finished but held attempt parks its ending in the same field
 * until the hold is released.
 */
#include "net/foundation/engine_request_run.h"

#include <chrono>

#include "core/util/time_util.h"

namespace kavrik::net {

EngineRequestRun::EngineRequestRun(const std::string& url, WebMethod method,
                                   const WebRequestBase::HeaderMap& headers,
                                   const std::optional<WebRequestBase::Bytes>& body, bool holdCompletion)
    : request_(std::make_unique<platform::HttpRequest>(url, std::string(UpperName(method)))),
      hold_(holdCompletion) {
  for (const auto& [name, value] : headers) request_->SetRequestHeader(name, value);
  if (body.has_value() && !body->empty()) request_->SetUploadData(*body);
}

void EngineRequestRun::Start(int timeoutSeconds, core::TimeSpan progressTimeout, EndCallback onEnd) {
  onEnd_ = std::move(onEnd);
  progressTimeout_ = progressTimeout;
  lastChangeTime_ = core::TimeUtil::CurrentTime();
  request_->SetTimeoutSeconds(timeoutSeconds);
  request_->SetOnFrame([this] { CheckFrame(); });
  request_->SetOnCompleted([this] { OnHttpDone(); });
  request_->Send();
}

void EngineRequestRun::SetHoldCompletion(bool hold) {
  hold_ = hold;
  if (!hold_ && pendingEnding_.has_value()) End(*pendingEnding_);
}

void EngineRequestRun::Cancel() {
  if (ended_) return;
  pendingEnding_ = Ending::Canceled;
  // A held attempt is already done, so it is ended here directly, and Canceled replaces the parked
  // Finished.
  if (request_->IsDone()) {
    End(Ending::Canceled);
  } else {
    request_->Abort();
  }
}

void EngineRequestRun::CheckFrame() {
  const float progress = request_->DownloadProgress() + request_->UploadProgress();
  const float now = core::TimeUtil::CurrentTime();
  // lastProgress_ starts at -1, so the first check counts as a change even at progress 0 and
  // restarts the clock.
  if (progress != lastProgress_) {
    lastProgress_ = progress;
    lastChangeTime_ = now;
    return;
  }
  const float limit = std::chrono::duration<float>(progressTimeout_).count();
  // A zero limit turns the watch off. With a limit of 10 s and the last change at 5 s, a check at
  // 15 s passes and one at 16 s aborts.
  if (limit > 0 && now - lastChangeTime_ > limit) {
    pendingEnding_ = Ending::NoProgress;
    request_->Abort();
  }
}

void EngineRequestRun::OnHttpDone() {
  if (pendingEnding_.has_value()) {
    End(*pendingEnding_);
  } else if (request_->TimedOut()) {
    End(Ending::TimedOut);
  } else {
    pendingEnding_ = Ending::Finished;
    if (!hold_) End(Ending::Finished);
  }
}

void EngineRequestRun::End(Ending ending) {
  if (ended_) return;
  ended_ = true;
  // The callback may replace this run: nothing of it is touched afterwards.
  auto callback = std::move(onEnd_);
  if (callback) callback(ending);
}

}  // namespace kavrik::net
