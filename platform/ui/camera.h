// Camera: an orthographic camera component. It looks along +z from its object's world position,
// world +y up (the transform's rotation is not applied), and shows OrthographicSize world units
// above and below its centre and OrthographicSize x Aspect to either side, across the whole
// screen (Screen's pixels, (0, 0) at the lower-left corner).
//
// Conversions (all exact affine maps, computed in double and rounded once to float):
//   screen x = W/2 + (world x - camera x) x W / (2 x size x aspect)
//   screen y = H/2 + (world y - camera y) x H / (2 x size)
//   screen z = world z - camera z          (the depth in front of the camera)
// and their inverses; viewport points are screen points divided by (W, H). A screen point's z is
// the depth at which ScreenToWorldPoint places the world point.
//
// Aspect is the screen's width / height unless set explicitly (ResetAspect returns to that).
// Main() is the first camera (in the order they became enabled) that is enabled on an active
// object; canvases in camera space and the renderer's world sprites go through a camera.
// A clone copies the settings (size, explicit aspect, background); like any camera it counts for
// Main() once it is enabled, after the cameras enabled before it, so cloning never moves Main().
//
// Owned by its scene object; main thread only.
#pragma once

#include <optional>

#include "platform/assets/cloneable.h"
#include "platform/engine/math.h"
#include "platform/ui/component_registry.h"

namespace kavrik::platform {

class Camera final : public Cloneable<Camera> {
 public:
  static Camera* Main();

  float OrthographicSize() const { return orthographicSize_; }
  // A size that is not finite and above 0 is refused with a console error.
  void SetOrthographicSize(float size);
  float Aspect() const;
  void SetAspect(float aspect);
  void ResetAspect() { aspect_.reset(); }

  Color BackgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(Color color) { backgroundColor_ = color; }

  int PixelWidth() const;
  int PixelHeight() const;

  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // In double, so that the default aspect (W / H) maps x exactly as y.
  double ExactAspect() const;
  // World units per pixel along x and y.
  double UnitsPerPixelX() const;
  double UnitsPerPixelY() const;

  static ComponentRegistry<Camera>& Registry();

  float orthographicSize_ = 5.0f;
  std::optional<float> aspect_;
  Color backgroundColor_ = Color::Black();
};

}  // namespace kavrik::platform
