/*
 * Draws the current scene into a texture at the screen's size, reinitialising it only when its
 * size differs, so repeated captures can reuse one texture.
 */
#include "platform/render/screen_capture.h"

#include "platform/render/scene_renderer.h"
#include "platform/render/texture.h"
#include "platform/ui/screen.h"

namespace kavrik::platform {

void ScreenCapture::CaptureScreenshotIntoTexture(Texture2D& target) {
  const Screen& screen = Screen::Instance();
  if (target.Width() != screen.Width() || target.Height() != screen.Height()) {
    target.Reinitialize(screen.Width(), screen.Height());
  }
  SceneRenderer::Render(target);
}

}  // namespace kavrik::platform
