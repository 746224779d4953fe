#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine_time.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_data.h"
#include "platform/ui/rect_transform.h"

namespace kavrik::platform {

namespace {

// Below this (canvas units) an end counts as reached, so that float noise neither pulls nor holds
// the content.
constexpr float kReached = 0.001f;

float CanvasScale(const RectTransform& content) {
  for (const Transform* node = &content.GetTransform(); node != nullptr; node = node->Parent()) {
    if (const auto* canvas = node->GetSceneObject().GetComponent<Canvas>()) return canvas->ScaleFactor();
  }
  return 1.0f;
}

float& Along(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Along(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// What an overshoot `over` past an end shows in a view `viewSize` long: less than the view, less
// the farther the pointer goes.
float Rubber(float over, float viewSize) {
  if (viewSize <= 0.0f) return 0.0f;
  const float shown = (1.0f - 1.0f / (std::abs(over) * 0.55f / viewSize + 1.0f)) * viewSize;
  return over < 0.0f ? -shown : shown;
}

// The overshoot past an end that Rubber shows as `shown`: where a drag must start for the row to
// stay where it is drawn.
float Unrubber(float shown, float viewSize) {
  if (viewSize <= 0.0f) return shown;
  const float drawn = std::min(std::abs(shown), viewSize * 0.999f);
  const float over = drawn * viewSize / ((viewSize - drawn) * 0.55f);
  return shown < 0.0f ? -over : over;
}

// One frame of a critically damped spring from `current` towards `target` taking about
// `smoothTime` seconds; `speed` is carried from frame to frame. It never passes the target.
float Spring(float current, float target, float& speed, float smoothTime, float dt) {
  const float omega = 2.0f / std::max(0.0001f, smoothTime);
  const float x = omega * dt;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (speed + omega * change) * dt;
  speed = (speed - omega * temp) * decay;
  const float next = target + (change + temp) * decay;
  if ((target - current > 0.0f) == (next > target)) {
    speed = 0.0f;
    return target;
  }
  return next;
}

// The lowest and highest corner of `content` in `view`'s local space.
void BoundsIn(const RectTransform& view, const RectTransform& content, Vector2& low, Vector2& high) {
  low = {INFINITY, INFINITY};
  high = {-INFINITY, -INFINITY};
  for (const Vector3& corner : content.GetWorldCorners()) {
    const Vector3 local = view.GetTransform().InverseTransformPoint(corner);
    low = {std::min(low.x, local.x), std::min(low.y, local.y)};
    high = {std::max(high.x, local.x), std::max(high.y, local.y)};
  }
}

}  // namespace

ScrollRect::ScrollRect(const ScrollRect& other)
    : Cloneable(other),
      content_(other.content_),
      viewport_(other.viewport_),
      horizontal_(other.horizontal_),
      vertical_(other.vertical_),
      movementType_(other.movementType_),
      elasticity_(other.elasticity_) {}

void ScrollRect::RemapReferences(const CloneMap& map) {
  map.Remap(content_);
  map.Remap(viewport_);
}

RectTransform* ScrollRect::Viewport() const {
  if (RectTransform* viewport = viewport_.Get()) return viewport;
  return GetSceneObject().GetComponent<RectTransform>();
}

bool ScrollRect::AtRest() const { return !dragging_ && OffsetFrom({}) == Vector2{}; }

Vector2 ScrollRect::OffsetFrom(Vector2 delta) const {
  const RectTransform* content = Content();
  const RectTransform* view = Viewport();
  if (movementType_ == MovementType::Unrestricted || content == nullptr || view == nullptr) return {};
  Vector2 low;
  Vector2 high;
  BoundsIn(*view, *content, low, high);
  const Rect viewRect = view->GetRect();
  const Vector2 viewLow{viewRect.XMin(), viewRect.YMin()};
  const Vector2 viewHigh{viewRect.XMax(), viewRect.YMax()};
  Vector2 offset;
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? horizontal_ : vertical_)) continue;
    float min = Along(low, axis);
    float max = Along(high, axis);
    const float viewSize = Along(viewHigh, axis) - Along(viewLow, axis);
    if (const float excess = viewSize - (max - min); excess > 0.0f) {
      // Smaller than the view: a view-sized block that keeps the content's pivot side in place.
      const float centre = (min + max) * 0.5f - excess * (Along(content->Pivot(), axis) - 0.5f);
      min = centre - viewSize * 0.5f;
      max = centre + viewSize * 0.5f;
    }
    const float toLow = Along(viewLow, axis) - (min + Along(delta, axis));
    const float toHigh = Along(viewHigh, axis) - (max + Along(delta, axis));
    if (toLow < -kReached) {
      Along(offset, axis) = toLow;
    } else if (toHigh > kReached) {
      Along(offset, axis) = toHigh;
    }
  }
  return offset;
}

void ScrollRect::MoveContentTo(Vector2 position) {
  RectTransform* content = Content();
  if (content == nullptr) return;
  Vector2 moved = content->AnchoredPosition();
  if (horizontal_) moved.x = position.x;
  if (vertical_) moved.y = position.y;
  if (!(moved == content->AnchoredPosition())) content->SetAnchoredPosition(moved);
}

void ScrollRect::OnBeginDrag(PointerEventData&) {
  dragging_ = IsActiveAndEnabled() && Content() != nullptr;
  if (!dragging_) return;
  dragStart_ = Content()->AnchoredPosition();
  dragMoved_ = {};
  springSpeed_ = {};
  // A row caught while it springs back stays where it is drawn: the drag starts from the overshoot
  // that shows it there.
  const RectTransform* view = Viewport();
  if (movementType_ != MovementType::Elastic || view == nullptr) return;
  const Vector2 offset = OffsetFrom({});
  const Rect viewRect = view->GetRect();
  for (int axis = 0; axis < 2; ++axis) {
    const float over = Along(offset, axis);
    if (over != 0.0f)
      Along(dragStart_, axis) += over + Unrubber(-over, axis == 0 ? viewRect.width : viewRect.height);
  }
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  RectTransform* content = Content();
  if (!dragging_ || !IsActiveAndEnabled() || content == nullptr) return;
  const float scale = CanvasScale(*content);
  if (!(scale > 0.0f)) return;
  dragMoved_ = dragMoved_ + eventData.delta * (1.0f / scale);
  Vector2 position = dragStart_ + dragMoved_;
  const Vector2 offset = OffsetFrom(position - content->AnchoredPosition());
  const RectTransform* view = Viewport();
  for (int axis = 0; axis < 2 && movementType_ != MovementType::Unrestricted; ++axis) {
    const float over = Along(offset, axis);
    if (over == 0.0f) continue;
    Along(position, axis) += over;
    if (movementType_ == MovementType::Elastic && view != nullptr) {
      const Rect viewRect = view->GetRect();
      Along(position, axis) -= Rubber(over, axis == 0 ? viewRect.width : viewRect.height);
    }
  }
  MoveContentTo(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnDisable() {
  dragging_ = false;
  springSpeed_ = {};
}

void ScrollRect::LateUpdate() {
  RectTransform* content = Content();
  if (dragging_ || content == nullptr || movementType_ == MovementType::Unrestricted) return;
  const auto dt = static_cast<float>(Time::Instance().UnscaledDeltaTime());
  const Vector2 offset = OffsetFrom({});
  Vector2 position = content->AnchoredPosition();
  for (int axis = 0; axis < 2; ++axis) {
    float& speed = Along(springSpeed_, axis);
    const float over = Along(offset, axis);
    if (over == 0.0f) {
      speed = 0.0f;
      continue;
    }
    float& at = Along(position, axis);
    if (movementType_ == MovementType::Clamped || elasticity_ <= 0.0f) {
      at += over;
      speed = 0.0f;
    } else if (dt > 0.0f) {
      at = Spring(at, at + over, speed, elasticity_, dt);
    }
  }
  MoveContentTo(position);
}

}  // namespace kavrik::platform
