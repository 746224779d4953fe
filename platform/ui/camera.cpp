/*
 * Converts between world, screen and viewport points for an orthographic camera, and keeps the
 * enabled cameras in a registry whose first entry is Main. The conversions start from the object's
 * world position, the orthographic size and the aspect, and read the screen's size afresh at each
 * call, so a resize needs no notice. Screen conversions go through the units-per-pixel helpers;
 * world to viewport and back work from the half extents instead.
 */
#include "platform/ui/camera.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/engine/console.h"
#include "platform/engine/transform.h"
#include "platform/ui/screen.h"

namespace kavrik::platform {

ComponentRegistry<Camera>& Camera::Registry() {
  static ComponentRegistry<Camera> registry;
  return registry;
}

Camera* Camera::Main() { return Registry().First(); }

void Camera::OnEnable() { Registry().Add(this); }
void Camera::OnDisable() { Registry().Remove(this); }

void Camera::SetOrthographicSize(float size) {
  // The finite test is needed for NaN, which compares false with `<= 0`. A size of 0 would make
  // the conversions from world points divide by zero.
  if (!std::isfinite(size) || size <= 0.0f) {
    Console::Instance().LogError(fmt::format("Camera::SetOrthographicSize refused: {0}", size));
    return;
  }
  orthographicSize_ = size;
}

float Camera::Aspect() const {
  if (aspect_) return *aspect_;
  return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight());
}

void Camera::SetAspect(float aspect) {
  if (!std::isfinite(aspect) || aspect <= 0.0f) {
    Console::Instance().LogError(fmt::format("Camera::SetAspect refused: {0}", aspect));
    return;
  }
  aspect_ = aspect;
}

int Camera::PixelWidth() const { return Screen::Instance().Width(); }
int Camera::PixelHeight() const { return Screen::Instance().Height(); }

// Kept apart from Aspect, whose float result would round 1920 / 1080 and make x differ slightly
// from y. For that screen and size 5, both axes come to 10 / 1080 units per pixel.
double Camera::ExactAspect() const {
  return aspect_ ? static_cast<double>(*aspect_) : static_cast<double>(PixelWidth()) / PixelHeight();
}

double Camera::UnitsPerPixelX() const {
  // With an explicit aspect x and y can differ: at aspect 1 on a 1920 x 1080 screen, size 5 gives
  // 10 / 1920 along x and 10 / 1080 along y.
  return 2.0 * static_cast<double>(orthographicSize_) * ExactAspect() / PixelWidth();
}

double Camera::UnitsPerPixelY() const { return 2.0 * static_cast<double>(orthographicSize_) / PixelHeight(); }

namespace {

struct Point {
  double x;
  double y;
  double z;
};

Vector3 ToVector(Point p) {
  return {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
}

}  // namespace

// Both directions run in double from the float inputs, so each result is rounded once.
Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  // For a 1920 x 1080 screen, size 5 and the camera at x = 2, world x = 7 lies 5 units right of
  // centre, which is 540 pixels, so screen x is 960 + 540 = 1500.
  const Vector3 eye = GetTransform().Position();
  return ToVector({PixelWidth() * 0.5 + (static_cast<double>(world.x) - eye.x) / UnitsPerPixelX(),
                   PixelHeight() * 0.5 + (static_cast<double>(world.y) - eye.y) / UnitsPerPixelY(),
                   static_cast<double>(world.z) - eye.z});
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  // Undoes WorldToScreenPoint: in the same setting, screen x = 1500 gives 2 + 540 x 10 / 1080 = 7.
  const Vector3 eye = GetTransform().Position();
  return ToVector({eye.x + (static_cast<double>(screen.x) - PixelWidth() * 0.5) * UnitsPerPixelX(),
                   eye.y + (static_cast<double>(screen.y) - PixelHeight() * 0.5) * UnitsPerPixelY(),
                   static_cast<double>(eye.z) + screen.z});
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
  return ToVector({static_cast<double>(screen.x) / PixelWidth(),
                   static_cast<double>(screen.y) / PixelHeight(), static_cast<double>(screen.z)});
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
  return ToVector({static_cast<double>(viewport.x) * PixelWidth(),
                   static_cast<double>(viewport.y) * PixelHeight(), static_cast<double>(viewport.z)});
}

// Works without pixels, so with an explicit aspect the screen's size plays no part. In the setting
// above the half width is 5 x 16 / 9, and world x = 7 gives 0.78125, the same as 1500 / 1920.
Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Vector3 eye = GetTransform().Position();
  const double halfWidth = static_cast<double>(orthographicSize_) * ExactAspect();
  const double halfHeight = orthographicSize_;
  return ToVector({0.5 + (static_cast<double>(world.x) - eye.x) / (2.0 * halfWidth),
                   0.5 + (static_cast<double>(world.y) - eye.y) / (2.0 * halfHeight),
                   static_cast<double>(world.z) - eye.z});
}

// Inverse of WorldToViewportPoint; 0.5 is the camera's centre, and z is added to the camera's z as
// a depth.
Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  const Vector3 eye = GetTransform().Position();
  const double halfWidth = static_cast<double>(orthographicSize_) * ExactAspect();
  const double halfHeight = orthographicSize_;
  return ToVector({eye.x + (static_cast<double>(viewport.x) - 0.5) * 2.0 * halfWidth,
                   eye.y + (static_cast<double>(viewport.y) - 0.5) * 2.0 * halfHeight,
                   static_cast<double>(eye.z) + viewport.z});
}

}  // namespace kavrik::platform
