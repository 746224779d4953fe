// ScreenCapture: a picture of the whole screen, user interface included. The headless screen is
// what SceneRenderer draws, so a capture renders the scene as it stands.
//
// Main thread only.
#pragma once

namespace kavrik::platform {

class Texture2D;

class ScreenCapture {
 public:
  // Resizes `target` to the screen's width and height and draws the scene into it (every pixel
  // opaque).
  static void CaptureScreenshotIntoTexture(Texture2D& target);
};

}  // namespace kavrik::platform
