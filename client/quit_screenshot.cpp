/*
 * Drives a small state machine from the frame loop's stop check: waiting for the quit wish,
 * waiting for the picture, done. The picture arrives through a callback that shares its result
 * with Poll by way of state_.
 */
#include "client/quit_screenshot.h"

#include <fstream>
#include <system_error>
#include <utility>
#include <vector>

#include "app/reporting/logger.h"
#include "app/util/screenshot_utils.h"

namespace kavrik::client {

QuitScreenshot::QuitScreenshot(std::filesystem::path file, std::function<bool()> quitWanted)
    : file_(std::move(file)), quitWanted_(std::move(quitWanted)) {}

bool QuitScreenshot::Poll() {
  if (waitedFrames_ < 0) {
    if (!quitWanted_()) return false;
    waitedFrames_ = 0;
    // The callback may come after this object is gone; state_ goes with it, so the expired handle
    // is tested before `this` is touched.
    std::weak_ptr<State> state = state_;
    app::util::ScreenshotUtils::TakeScreenshot([this, state](const std::vector<std::uint8_t>& jpeg) {
      if (state.expired()) return;
      Write(jpeg);
    });
    return false;  // the frame at whose end the picture is taken
  }
  if (state_->delivered) return true;
  // With a limit of 5, the four Polls after the request let the loop go on and the fifth logs the
  // error and ends it.
  if (++waitedFrames_ < kMaxWaitFrames) return false;
  app::reporting::Logger::Error(
      "[QuitScreenshot]::Poll no screenshot came within {0} frames; \"{1}\" is not written", kMaxWaitFrames,
      file_.string());
  return true;
}

void QuitScreenshot::Write(const std::vector<std::uint8_t>& jpeg) {
  // Set before anything can fail, so an empty picture or a failed write also ends the wait.
  state_->delivered = true;
  if (jpeg.empty()) {
    app::reporting::Logger::Error("[QuitScreenshot]::Write the screenshot came without a picture");
    return;
  }
  std::filesystem::path partial = file_;
  partial += ".partial";
  {
    // The inner scope closes the stream before the file is renamed.
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
    if (!out.flush()) {
      app::reporting::Logger::Error("[QuitScreenshot]::Write cannot write \"{0}\"", partial.string());
      return;
    }
  }
  std::error_code error;
  std::filesystem::rename(partial, file_, error);
  if (error) {
    app::reporting::Logger::Error("[QuitScreenshot]::Write cannot move the picture to \"{0}\": {1}",
                                  file_.string(), error.message());
    std::filesystem::remove(partial, error);
    return;
  }
  state_->written = true;
  app::reporting::Logger::Info("[QuitScreenshot]::Write wrote \"{0}\" ({1} bytes)", file_.string(),
                               jpeg.size());
}

}  // namespace kavrik::client
