/*
 * Moves the knob and reports its fill rate. Drags, track taps, buttons and resets all end in
 * SnapToPoint, which places the knob, updates the step index and raises HandleDrag.
 * SetStepColorSliderHandler must come first, as it supplies the track ends, the step points and
 * the mode. Pointer movement is measured from lastMousePosition_, whose updating differs between
 * the modes.
 */
#include "app/views/widgets/sliders/step_color_slider_handler.h"

#include <cmath>

#include "app/util/util.h"
#include "platform/engine/transform.h"
#include "platform/ui/camera.h"

namespace kavrik::app {

platform::Vector2 StepColorSliderHandler::WorldPoint(platform::Vector2 screen) const {
  platform::Camera* camera = platform::Camera::Main();
  if (camera == nullptr) return screen;
  const float depth = camera->GetTransform().Position().z - position_.z;
  const platform::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, depth});
  return {world.x, world.y};
}

platform::Vector3 StepColorSliderHandler::LocalPosition() const {
  return (handle != nullptr ? handle->GetTransform() : GetTransform()).LocalPosition();
}

void StepColorSliderHandler::SetLocalPosition(platform::Vector3 position) {
  (handle != nullptr ? handle->GetTransform() : GetTransform()).SetLocalPosition(position);
}

void StepColorSliderHandler::OnBeginDrag(platform::PointerEventData& eventData) {
  lastMousePosition_ = WorldPoint(eventData.position);
}

void StepColorSliderHandler::OnDrag(platform::PointerEventData& eventData) {
  // Stored before the distance check, so SnapToPoint can restart the measurement from the latest
  // pointer position.
  eventData_ = eventData.position;
  const platform::Vector2 point = WorldPoint(eventData.position);
  if (stepEnabled_ && std::hypot(point.x - lastMousePosition_.x, point.y - lastMousePosition_.y) <= 1.0f)
    return;
  NewStep(point);
}

void StepColorSliderHandler::OnEndDrag(platform::PointerEventData&) { SnapToPoint(false); }

void StepColorSliderHandler::SetHandlePosition(const platform::PointerEventData& eventData) {
  NewStep(WorldPoint(eventData.position));
}

void StepColorSliderHandler::SetButtonStep(bool add) {
  // In step mode 60 units must be more than half the gap between points, or the knob snaps back to
  // where it was.
  const float x = LocalPosition().x + (add ? 60.0f : -60.0f);
  SetLocalPosition({x, 0, 0});
  SnapToPoint(stepEnabled_);
}

void StepColorSliderHandler::SetResetStep(float fillRate) {
  // On a track from -200 to 200, a rate of 0.25 gives x = -100.
  const float x = minValue_ + (maxValue_ - minValue_) * fillRate;
  const platform::Vector3 keep = stepEnabled_ ? LocalPosition() : position_;
  SetScaledStep(x, keep.y, keep.z, true);
}

void StepColorSliderHandler::SetStepColorSliderHandler(float min, float max, std::vector<float> points,
                                                       bool stepEnabled) {
  minValue_ = min;
  maxValue_ = max;
  stepPositionList_ = std::move(points);
  stepEnabled_ = stepEnabled;
}

void StepColorSliderHandler::NewStep(platform::Vector2 point) {
  const float x = position_.x - 100.0f * (point.x - lastMousePosition_.x);
  // Free mode applies each event's own change; step mode keeps the old anchor so that small
  // movements add up to a step.
  if (!stepEnabled_) lastMousePosition_ = point;
  SetScaledStep(x, position_.y, position_.z, false);
}

void StepColorSliderHandler::SetScaledStep(float x, float y, float z, bool reset) {
  // Without reset the arguments are offsets from the knob's current local position; with it they
  // are the position itself.
  if (!reset) {
    const platform::Vector3 current = LocalPosition();
    x += current.x;
    y += current.y;
    z += current.z;
  }
  SetLocalPosition({SetHandleLimits(x), y, z});
  SnapToPoint(stepEnabled_);
}

void StepColorSliderHandler::SnapToPoint(bool snap) {
  platform::Vector3 local = LocalPosition();
  float x = local.x;
  if (stepEnabled_ || snap) {
    x = Util::ClosestFloat(stepPositionList_, x);
    const int index = Util::GetIndex(stepPositionList_, x);
    // Restarting here makes the next step need a full unit of travel again. Before the first drag
    // there is no pointer position to use.
    if (index != stepIndex_ && eventData_) lastMousePosition_ = WorldPoint(*eventData_);
    stepIndex_ = index;
  } else {
    x = SetHandleLimits(x);
  }
  local.x = x;
  SetLocalPosition(local);
  // Raised last, because listeners read GetStepIndex() while handling it.
  HandleDrag.Raise(FillRate(x));
}

float StepColorSliderHandler::FillRate(float x) const {
  const float range = maxValue_ - minValue_;
  if (range <= 0) return 0;
  // On a track from -200 to 200, x = -100 gives |0.25 - 0.5| = 0.25 and x = 100 gives 0.75. The
  // formula relies on a track centred on 0.
  const float h = x < minValue_ + range / 2 ? -0.5f : 0.5f;
  return std::fabs(std::fabs(x) / range + h);
}

}  // namespace kavrik::app
