// EngineRequestRun: one attempt of an engine web request: wraps one platform HttpRequest, watches
// its progress once per engine frame and reports how the attempt ended, exactly once.
//
// Endings: Finished (the HTTP layer is done and completion is not held), TimedOut (its time-out
// elapsed), Canceled (Cancel was called) or NoProgress (the progress time-out is non-zero and
// passed without any change of progress). HoldCompletion keeps a finished attempt running until it
// is released. Main thread only; owned by its request; the callback is not called after
// destruction.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/text/date_time.h"
#include "net/foundation/web_request_base.h"
#include "platform/web/http_request.h"

namespace kavrik::net {

class EngineRequestRun {
 public:
  enum class Ending { Finished, TimedOut, Canceled, NoProgress };
  using EndCallback = std::function<void(Ending)>;

  EngineRequestRun(const std::string& url, WebMethod method, const WebRequestBase::HeaderMap& headers,
                   const std::optional<WebRequestBase::Bytes>& body, bool holdCompletion);

  void Start(int timeoutSeconds, core::TimeSpan progressTimeout, EndCallback onEnd);
  void SetHoldCompletion(bool hold);
  void Cancel();

  const platform::HttpRequest& Request() const { return *request_; }
  float Progress() const { return request_->DownloadProgress(); }
  float UploadProgress() const { return request_->UploadProgress(); }

 private:
  void CheckFrame();
  void OnHttpDone();
  void End(Ending ending);

  std::unique_ptr<platform::HttpRequest> request_;
  bool hold_;
  core::TimeSpan progressTimeout_{};
  float lastProgress_ = -1.0f;
  float lastChangeTime_ = 0.0f;
  std::optional<Ending> pendingEnding_;
  bool ended_ = false;
  EndCallback onEnd_;
};

}  // namespace kavrik::net
