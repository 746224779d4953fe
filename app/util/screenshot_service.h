// IScreenshotService / ScreenshotService: a picture of the whole screen, user interface included,
// as a small JPEG (quality 10) for the player's feedback report.
//
// TakeScreenshot starts one capture job on the coroutines package: at the end of the current
// frame (the frame fully drawn) a ScreenshotTaker on the scene object "ScreenshotTaker" captures
// the screen into a texture, the texture is encoded and the bytes go to the callback (when given);
// then the taker's object is destroyed and the texture dropped. A job whose package refuses it
// (disposed) is logged and never calls back. An encoding failure is logged at Error and calls back
// with no bytes, so that a waiting report goes on without a picture.
//
// Main thread only; the job runs across frames on the package's dispatcher (the engine's main
// thread). The package must outlive the service's jobs.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/threading/coroutines.h"
#include "platform/engine/component.h"
#include "platform/engine/enumerator.h"
#include "platform/engine/object.h"
#include "platform/render/texture.h"

namespace kavrik::app::util {

using ScreenshotCallback = std::function<void(std::vector<std::uint8_t>)>;

class IScreenshotService {
 public:
  virtual ~IScreenshotService() = default;
  virtual void TakeScreenshot(ScreenshotCallback callback) = 0;
};

// The screen capture facility: captures the screen, user interface included, into a texture.
class ScreenshotTaker final : public platform::Component {
 public:
  // The capture job; it ends when `target` holds the screen (opaque RGB).
  platform::Enumerator CaptureScreenshot(std::shared_ptr<platform::Texture2D> target);
};

class ScreenshotService final : public IScreenshotService {
 public:
  static constexpr int kJpegQuality = 10;
  static constexpr const char* kTakerObjectName = "ScreenshotTaker";

  explicit ScreenshotService(std::shared_ptr<core::threading::ICoroutinesPackage> coroutinesPackage);

  void TakeScreenshot(ScreenshotCallback callback) override;

 private:
  // What one capture holds between its steps; shared with the job, which may outlive the service.
  struct Capture {
    platform::ObjectRef<ScreenshotTaker> screenshotTaker;
    std::shared_ptr<platform::Texture2D> screenshotTexture;
  };

  static platform::Enumerator CaptureJob(std::shared_ptr<Capture> capture, ScreenshotCallback callback);
  static ScreenshotTaker& TakerOf(Capture& capture);
  static void Finish(Capture& capture);

  std::shared_ptr<core::threading::ICoroutinesPackage> coroutinesPackage_;
  std::shared_ptr<Capture> capture_ = std::make_shared<Capture>();
};

}  // namespace kavrik::app::util
