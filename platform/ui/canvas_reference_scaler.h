// CanvasReferenceScaler: scales the Canvas on its object with the screen, so that a layout made
// for one reference resolution fills every screen. The scale factor is
//   2 ^ lerp(log2(width / reference width), log2(height / reference height), match)
// with match 0 following the width, 1 the height, and values between blending the two
// logarithmically. The canvas asks for the factor whenever it refreshes its layout; disabling the
// scaler returns the canvas to a factor of 1. A clone copies both settings.
//
// Owned by its scene object; main thread only.
#pragma once

#include "platform/assets/cloneable.h"
#include "platform/engine/math.h"

namespace kavrik::platform {

class CanvasReferenceScaler final : public Cloneable<CanvasReferenceScaler> {
 public:
  Vector2 ReferenceResolution() const { return referenceResolution_; }
  // A resolution with a side that is not finite and above 0 is refused with a console error.
  void SetReferenceResolution(Vector2 resolution);
  float MatchWidthOrHeight() const { return match_; }
  // Clamped to 0..1.
  void SetMatchWidthOrHeight(float match);

  float ScaleFactorFor(int screenWidth, int screenHeight) const;

 protected:
  void OnEnable() override { RefreshCanvas(); }
  void OnDisable() override;

 private:
  void RefreshCanvas();

  Vector2 referenceResolution_{800.0f, 600.0f};
  float match_ = 0.0f;
};

}  // namespace kavrik::platform
