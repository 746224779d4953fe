// Screen: the display the game draws to, in pixels with (0, 0) at the lower-left corner.
//
// - The device (SimulateDevice): its native width, height, DPI and safe area (the part not covered
//   by notches and rounded corners), as a phone would report them. The headless default is
//   1280 x 720 at 160 DPI with the whole screen safe.
// - SetResolution renders at another size: Width and Height change at once, the safe area is
//   scaled with them, the DPI stays the device's. FullScreen is recorded.
// - RenderScale: the render pipeline's resolution scale (0 < scale <= 2), a setting recorded for
//   the performance tiers; the headless renderer always draws at the full resolution.
// Target frame rate, sleep time-out and multi-touch are Application's settings (application.h).
//
// Main thread only. ResetForTests restores the defaults.
#pragma once

#include "platform/ui/ui_types.h"

namespace kavrik::platform {

class Screen {
 public:
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;
  static constexpr float kDefaultDpi = 160.0f;

  static Screen& Instance();

  int Width() const { return width_; }
  int Height() const { return height_; }
  // 0 when the device cannot tell.
  float Dpi() const { return dpi_; }
  // The device's safe area in the current resolution's pixels.
  Rect SafeArea() const;
  bool FullScreen() const { return fullScreen_; }

  // Sizes of 0 or less are refused with a console error.
  void SetResolution(int width, int height, bool fullScreen);

  float RenderScale() const { return renderScale_; }
  // A scale outside (0, 2] (or not finite) is refused with a console error.
  void SetRenderScale(float scale);

  // The device the game runs on; also resets the resolution to the device's native size. A
  // non-positive size, or a negative or infinite DPI, is refused; a DPI of 0 is kept, as phones
  // that cannot tell their density report it (readers pick their own fallback). The safe area is
  // clipped to the screen.
  void SimulateDevice(int width, int height, float dpi, Rect safeArea);
  void SimulateDevice(int width, int height, float dpi) {
    SimulateDevice(width, height, dpi,
                   Rect{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)});
  }

  void ResetForTests();

 private:
  Screen() { ResetForTests(); }

  int nativeWidth_ = kDefaultWidth;
  int nativeHeight_ = kDefaultHeight;
  Rect nativeSafeArea_;
  int width_ = kDefaultWidth;
  int height_ = kDefaultHeight;
  float dpi_ = kDefaultDpi;
  float renderScale_ = 1.0f;
  bool fullScreen_ = true;
};

}  // namespace kavrik::platform
