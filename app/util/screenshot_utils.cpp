/*
 * Keeps the installed service in a function-local static, created on first use and reached by both
 * public methods through one accessor; installing null makes later requests do nothing.
 */
#include "app/util/screenshot_utils.h"

#include <utility>

namespace kavrik::app::util {

std::shared_ptr<IScreenshotService>& ScreenshotUtils::ScreenshotService() {
  static std::shared_ptr<IScreenshotService> service;
  return service;
}

void ScreenshotUtils::SetScreenshotService(std::shared_ptr<IScreenshotService> service) {
  ScreenshotService() = std::move(service);
}

void ScreenshotUtils::TakeScreenshot(ScreenshotCallback callback) {
  if (const auto& service = ScreenshotService()) service->TakeScreenshot(std::move(callback));
}

}  // namespace kavrik::app::util
