/*
 * Turns the screen size into a canvas scale factor by blending the width and height ratios in log2
 * space. A changed setting only makes the canvas on the same object refresh its layout; without a
 * canvas nothing more happens.
 */
#include "platform/ui/canvas_reference_scaler.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/engine/console.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/canvas.h"

namespace kavrik::platform {

void CanvasReferenceScaler::SetReferenceResolution(Vector2 resolution) {
  // Both sides divide the screen size in ScaleFactorFor, so zero must not be stored.
  if (!std::isfinite(resolution.x) || !std::isfinite(resolution.y) || resolution.x <= 0.0f ||
      resolution.y <= 0.0f) {
    Console::Instance().LogError(fmt::format(
        "CanvasReferenceScaler::SetReferenceResolution refused: {0} x {1}", resolution.x, resolution.y));
    return;
  }
  referenceResolution_ = resolution;
  RefreshCanvas();
}

void CanvasReferenceScaler::SetMatchWidthOrHeight(float match) {
  match_ = std::isfinite(match) ? std::clamp(match, 0.0f, 1.0f) : 0.0f;
  RefreshCanvas();
}

float CanvasReferenceScaler::ScaleFactorFor(int screenWidth, int screenHeight) const {
  // At 1600 x 600 against 800 x 600 the logs are 1 and 0; match 0.5 gives 2^0.5, about 1.41.
  const double logWidth = std::log2(screenWidth / static_cast<double>(referenceResolution_.x));
  const double logHeight = std::log2(screenHeight / static_cast<double>(referenceResolution_.y));
  return static_cast<float>(std::exp2(logWidth + (logHeight - logWidth) * match_));
}

void CanvasReferenceScaler::OnDisable() {
  if (auto* canvas = GetSceneObject().GetComponent<Canvas>()) canvas->SetScaleFactor(1.0f);
}

void CanvasReferenceScaler::RefreshCanvas() {
  if (auto* canvas = GetSceneObject().GetComponent<Canvas>()) canvas->RefreshLayout();
}

}  // namespace kavrik::platform
