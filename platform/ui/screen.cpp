/*
 * Keeps two sizes for one display, the device's native one and the current resolution, and works
 * out the safe area from their ratio on request. SimulateDevice sets both sizes together, while
 * SetResolution changes only the current one. A refused call logs an error and leaves the state as
 * it was.
 */
#include "platform/ui/screen.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/engine/console.h"

namespace kavrik::platform {

Screen& Screen::Instance() {
  static Screen screen;
  return screen;
}

// The render scale is reset separately because SimulateDevice does not touch it.
void Screen::ResetForTests() {
  renderScale_ = 1.0f;
  SimulateDevice(kDefaultWidth, kDefaultHeight, kDefaultDpi);
}

Rect Screen::SafeArea() const {
  // Native sizes are kept above zero by SimulateDevice, so neither division can be by zero.
  const float sx = static_cast<float>(width_) / static_cast<float>(nativeWidth_);
  const float sy = static_cast<float>(height_) / static_cast<float>(nativeHeight_);
  return {nativeSafeArea_.x * sx, nativeSafeArea_.y * sy, nativeSafeArea_.width * sx,
          nativeSafeArea_.height * sy};
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
  if (width <= 0 || height <= 0) {
    Console::Instance().LogError(fmt::format("Screen::SetResolution refused: {0} x {1}", width, height));
    return;
  }
  width_ = width;
  height_ = height;
  fullScreen_ = fullScreen;
}

void Screen::SetRenderScale(float scale) {
  // NaN would pass both range comparisons, hence the separate finiteness test.
  if (!std::isfinite(scale) || scale <= 0.0f || scale > 2.0f) {
    Console::Instance().LogError(fmt::format("Screen::SetRenderScale refused: {0}", scale));
    return;
  }
  renderScale_ = scale;
}

void Screen::SimulateDevice(int width, int height, float dpi, Rect safeArea) {
  if (width <= 0 || height <= 0 || !(dpi >= 0.0f) || !std::isfinite(dpi)) {
    Console::Instance().LogError(
        fmt::format("Screen::SimulateDevice refused: {0} x {1} at {2} DPI", width, height, dpi));
    return;
  }
  const auto w = static_cast<float>(width);
  const auto h = static_cast<float>(height);
  const float xMin = std::clamp(safeArea.XMin(), 0.0f, w);
  const float yMin = std::clamp(safeArea.YMin(), 0.0f, h);
  // The upper corner is clamped from the lower one, not from 0, so the size cannot turn negative:
  // an area from x 1300 to 1400 on a 1280 wide screen becomes width 0 at x 1280.
  nativeSafeArea_ =
      Rect::MinMax(xMin, yMin, std::clamp(safeArea.XMax(), xMin, w), std::clamp(safeArea.YMax(), yMin, h));
  nativeWidth_ = width_ = width;
  nativeHeight_ = height_ = height;
  dpi_ = dpi;
  fullScreen_ = true;
}

}  // namespace kavrik::platform
