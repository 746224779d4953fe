/*
 * Finds a graphic's RectTransform and root canvas on demand, and by default paints the whole
 * rectangle in its colour.
 */
#include "platform/ui/graphic.h"

#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace kavrik::platform {

// rect_ is left null, so the copy looks up its own object's rectangle instead of the source's.
Graphic::Graphic(const Graphic& other)
    : Cloneable(other),
      color_(other.color_),
      raycastTarget_(other.raycastTarget_),
      material_(other.material_) {}

void Graphic::Awake() {
  RectTransform& rect = GetRectTransform();
  // The first graphic to register keeps the slot.
  if (rect.graphic_ == nullptr) rect.graphic_ = this;
}

RectTransform& Graphic::GetRectTransform() const {
  if (rect_ == nullptr) rect_ = &RectTransform::Of(GetSceneObject());
  return *rect_;
}

Canvas* Graphic::GetCanvas() const {
  Canvas* found = nullptr;
  for (const Transform* t = &GetTransform(); t != nullptr; t = t->Parent()) {
    auto* canvas = t->GetSceneObject().GetComponent<Canvas>();
    // The walk goes on to the top, so the outermost active canvas wins over a nearer one.
    if (canvas != nullptr && canvas->IsActiveAndEnabled()) found = canvas;
  }
  return found;
}

std::optional<Paint> Graphic::GetPaint() const {
  return Paint{GetRectTransform().GetRect(), color_, std::nullopt};
}

}  // namespace kavrik::platform
