// ScreenshotUtils: the static access point through which game code asks for a screenshot. Until a
// service is installed (start-up installs one) a request does nothing and its callback is never
// called. Main thread only; holds the installed service for the run.
#pragma once

#include <memory>

#include "app/util/screenshot_service.h"

namespace kavrik::app::util {

class ScreenshotUtils {
 public:
  static void SetScreenshotService(std::shared_ptr<IScreenshotService> service);
  static void TakeScreenshot(ScreenshotCallback callback);

 private:
  static std::shared_ptr<IScreenshotService>& ScreenshotService();
};

}  // namespace kavrik::app::util
