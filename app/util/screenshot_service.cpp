/*
 * Runs each capture as a coroutine that shares ownership of the capture state. CaptureJob waits
 * for the end of the frame, gets a taker and a texture, yields the taker's own job, encodes the
 * result, clears the state and then calls back.
 */
#include "app/util/screenshot_service.h"

#include <utility>

#include "app/reporting/logger.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/yield_instruction.h"
#include "platform/render/jpeg.h"
#include "platform/render/screen_capture.h"

namespace kavrik::app::util {

platform::Enumerator ScreenshotTaker::CaptureScreenshot(std::shared_ptr<platform::Texture2D> target) {
  platform::ScreenCapture::CaptureScreenshotIntoTexture(*target);
  co_return;
}

ScreenshotService::ScreenshotService(std::shared_ptr<core::threading::ICoroutinesPackage> coroutinesPackage)
    : coroutinesPackage_(std::move(coroutinesPackage)) {}

void ScreenshotService::TakeScreenshot(ScreenshotCallback callback) {
  // The null test comes first, so a missing package takes the same error path as a refused job.
  // The callback is moved into the job, so after a refusal it is not kept for a retry.
  if (coroutinesPackage_ == nullptr ||
      coroutinesPackage_->GetCoroutines().Begin(CaptureJob(capture_, std::move(callback))) == nullptr) {
    reporting::Logger::Error("[ScreenshotService]::TakeScreenshot the capture could not be started");
  }
}

platform::Enumerator ScreenshotService::CaptureJob(std::shared_ptr<Capture> capture,
                                                   ScreenshotCallback callback) {
  co_yield platform::WaitForEndOfFrame{};
  ScreenshotTaker& taker = TakerOf(*capture);
  if (capture->screenshotTexture == nullptr)
    capture->screenshotTexture = std::make_shared<platform::Texture2D>(2, 2);
  // The local reference keeps the texture alive through the encoding even if the shared state is
  // cleared in the meantime.
  const std::shared_ptr<platform::Texture2D> texture = capture->screenshotTexture;
  co_yield taker.CaptureScreenshot(texture);
  std::vector<std::uint8_t> bytes = platform::EncodeToJpg(*texture, kJpegQuality);
  if (bytes.empty())
    reporting::Logger::Error("[ScreenshotService]::TakeScreenshot the capture could not be encoded");
  // Clearing comes before the callback, so a callback that asks for another screenshot does not
  // find this job's taker or texture in the state.
  Finish(*capture);
  if (callback) callback(std::move(bytes));
}

ScreenshotTaker& ScreenshotService::TakerOf(Capture& capture) {
  // A taker that is still alive is reused; otherwise a new scene object is made and remembered, so
  // that Finish can destroy it.
  if (ScreenshotTaker* existing = capture.screenshotTaker.Get()) return *existing;
  auto& object = platform::Engine::Instance().CreateSceneObject(kTakerObjectName);
  ScreenshotTaker* taker = object.AddComponent<ScreenshotTaker>();
  capture.screenshotTaker = taker;
  return *taker;
}

void ScreenshotService::Finish(Capture& capture) {
  if (ScreenshotTaker* taker = capture.screenshotTaker.Get()) {
    platform::Engine::Instance().Destroy(taker->GetSceneObject());
  }
  capture.screenshotTaker = nullptr;
  capture.screenshotTexture = nullptr;
}

}  // namespace kavrik::app::util
