#include "platform/ui/scroll_rect.h"

#include "platform/ui/canvas.h"
#include "platform/ui/event_data.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace kavrik::platform {

namespace {

float CanvasScale(const RectTransform& content) {
  for (const Transform* node = &content.GetTransform(); node != nullptr; node = node->Parent()) {
    if (const auto* canvas = node->GetSceneObject().GetComponent<Canvas>()) return canvas->ScaleFactor();
  }
  return 1.0f;
}

}  // namespace

ScrollRect::ScrollRect(const ScrollRect& other)
    : Cloneable(other),
      content_(other.content_),
      horizontal_(other.horizontal_),
      vertical_(other.vertical_) {}

void ScrollRect::OnBeginDrag(PointerEventData&) { dragging_ = IsActiveAndEnabled() && Content() != nullptr; }

void ScrollRect::OnDrag(PointerEventData& eventData) {
  RectTransform* content = Content();
  if (!dragging_ || !IsActiveAndEnabled() || content == nullptr) return;
  const float scale = CanvasScale(*content);
  Vector2 position = content->AnchoredPosition();
  if (horizontal_) position.x += eventData.delta.x / scale;
  if (vertical_) position.y += eventData.delta.y / scale;
  content->SetAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

}  // namespace kavrik::platform
