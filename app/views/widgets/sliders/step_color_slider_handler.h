// StepColorSliderHandler: the draggable knob of the step colour slider.
//
// Drags, taps on the track and the plus/minus buttons become a knob x within [min, max] and a
// fill rate in 0..1, reported through HandleDrag. The knob moves against the pointer's world-x
// change, scaled by 100. In step mode the knob snaps to the closest step point and moves only once
// the pointer is more than 1 world unit from where the drag began or last changed step.
//
// The pointer's world position is the main camera's screen-to-world point at the knob's depth;
// with no main camera the screen position is used as it is. Scene component: main thread only.
#pragma once

#include <optional>
#include <vector>

#include "platform/common/event.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/rect_transform.h"

namespace kavrik::app {

class StepColorSliderHandler : public platform::Component,
                               public platform::IBeginDragHandler,
                               public platform::IDragHandler,
                               public platform::IEndDragHandler {
 public:
  void OnBeginDrag(platform::PointerEventData& eventData) override;
  void OnDrag(platform::PointerEventData& eventData) override;
  void OnEndDrag(platform::PointerEventData& eventData) override;

  // A tap on the track.
  void SetHandlePosition(const platform::PointerEventData& eventData);
  // The plus (true) or minus (false) button: 60 units right or left, then snapped in step mode.
  void SetButtonStep(bool add);
  void SetResetStep(float fillRate);
  void SetStepColorSliderHandler(float min, float max, std::vector<float> points, bool stepEnabled);
  int GetStepIndex() const { return stepIndex_; }
  // A positive x limited to at most max, any other to at least min.
  float SetHandleLimits(float x) const { return x > 0 ? SetHandleMaxValue(x) : SetHandleMinValue(x); }
  float SetHandleMinValue(float x) const { return x < minValue_ ? minValue_ : x; }
  float SetHandleMaxValue(float x) const { return x > maxValue_ ? maxValue_ : x; }
  // | |x| / (max - min) + h |, h = -0.5 left of the track's middle and +0.5 from it on.
  float FillRate(float x) const;

  platform::Vector3 Position() const { return position_; }
  void SetPosition(platform::Vector3 position) { position_ = position; }
  platform::Vector3 LocalPosition() const;
  void SetLocalPosition(platform::Vector3 position);

  platform::RectTransform* handle = nullptr;
  platform::Event<float> HandleDrag;

 private:
  void NewStep(platform::Vector2 point);
  void SetScaledStep(float x, float y, float z, bool reset);
  void SnapToPoint(bool snap);
  platform::Vector2 WorldPoint(platform::Vector2 screen) const;

  bool stepEnabled_ = false;
  float minValue_ = 0;
  float maxValue_ = 0;
  platform::Vector2 lastMousePosition_{};
  std::vector<float> stepPositionList_;
  int stepIndex_ = 0;
  std::optional<platform::Vector2> eventData_;  // screen position of the last drag event
  platform::Vector3 position_{};
};

}  // namespace kavrik::app
