#include "app/views/widgets/sliders/step_color_slider_handler.h"

#include <cmath>

#include "app/util/util.h"
#include "platform/engine/transform.h"
#include "platform/ui/camera.h"

namespace kavrik::app {

platform::Vector2 StepColorSliderHandler::WorldPoint(platform::Vector2 screen) const {
  platform::Camera* camera = platform::Camera::Main();
  if (camera == nullptr) return screen;
  const float depth = camera->GetTransform().Position().z - _position.z;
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
  _lastMousePosition = WorldPoint(eventData.position);
}

void StepColorSliderHandler::OnDrag(platform::PointerEventData& eventData) {
  _eventData = eventData.position;
  const platform::Vector2 point = WorldPoint(eventData.position);
  if (_stepEnabled && std::hypot(point.x - _lastMousePosition.x, point.y - _lastMousePosition.y) <= 1.0f)
    return;
  NewStep(point);
}

void StepColorSliderHandler::OnEndDrag(platform::PointerEventData&) { SnapToPoint(false); }

void StepColorSliderHandler::SetHandlePosition(const platform::PointerEventData& eventData) {
  NewStep(WorldPoint(eventData.position));
}

void StepColorSliderHandler::SetButtonStep(bool add) {
  const float x = LocalPosition().x + (add ? 60.0f : -60.0f);
  SetLocalPosition({x, 0, 0});
  SnapToPoint(_stepEnabled);
}

void StepColorSliderHandler::SetResetStep(float fillRate) {
  const float x = _minValue + (_maxValue - _minValue) * fillRate;
  const platform::Vector3 keep = _stepEnabled ? LocalPosition() : _position;
  SetScaledStep(x, keep.y, keep.z, true);
}

void StepColorSliderHandler::SetStepColorSliderHandler(float min, float max, std::vector<float> points,
                                                       bool stepEnabled) {
  _minValue = min;
  _maxValue = max;
  _stepPositionList = std::move(points);
  _stepEnabled = stepEnabled;
}

void StepColorSliderHandler::NewStep(platform::Vector2 point) {
  const float x = _position.x - 100.0f * (point.x - _lastMousePosition.x);
  if (!_stepEnabled) _lastMousePosition = point;
  SetScaledStep(x, _position.y, _position.z, false);
}

void StepColorSliderHandler::SetScaledStep(float x, float y, float z, bool reset) {
  if (!reset) {
    const platform::Vector3 current = LocalPosition();
    x += current.x;
    y += current.y;
    z += current.z;
  }
  SetLocalPosition({SetHandleLimits(x), y, z});
  SnapToPoint(_stepEnabled);
}

void StepColorSliderHandler::SnapToPoint(bool snap) {
  platform::Vector3 local = LocalPosition();
  float x = local.x;
  if (_stepEnabled || snap) {
    x = Util::ClosestFloat(_stepPositionList, x);
    const int index = Util::GetIndex(_stepPositionList, x);
    if (index != _stepIndex && _eventData) _lastMousePosition = WorldPoint(*_eventData);
    _stepIndex = index;
  } else {
    x = SetHandleLimits(x);
  }
  local.x = x;
  SetLocalPosition(local);
  HandleDrag.Raise(FillRate(x));
}

float StepColorSliderHandler::FillRate(float x) const {
  const float range = _maxValue - _minValue;
  if (range <= 0) return 0;
  const float h = x < _minValue + range / 2 ? -0.5f : 0.5f;
  return std::fabs(std::fabs(x) / range + h);
}

}  // namespace kavrik::app
