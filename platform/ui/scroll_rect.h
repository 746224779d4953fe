// ScrollRect: lets the player drag a content rectangle inside a view. While the component is
// enabled, a drag that begins on its object moves the content's anchored position with the
// pointer, along the enabled axes, in canvas units (screen delta / the canvas's scale factor);
// disabling the component (SetEnabled(false)) freezes the content where it is and ignores drags,
// which is how a tutorial step holds a list still. Content may be unset (drags then do nothing).
//
// A clone copies the axes; a content inside the cloned tree is remapped to its copy. Owned by its
// scene object; main thread only.
#pragma once

#include "platform/assets/cloneable.h"
#include "platform/engine/object.h"
#include "platform/ui/event_handlers.h"

namespace kavrik::platform {

class RectTransform;

class ScrollRect final : public Cloneable<ScrollRect>,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
 public:
  ScrollRect() = default;
  ScrollRect(const ScrollRect& other);
  void RemapReferences(const CloneMap& map) override { map.Remap(content_); }

  RectTransform* Content() const { return content_.Get(); }
  void SetContent(RectTransform* content) { content_ = content; }
  bool Horizontal() const { return horizontal_; }
  void SetHorizontal(bool horizontal) { horizontal_ = horizontal; }
  bool Vertical() const { return vertical_; }
  void SetVertical(bool vertical) { vertical_ = vertical; }
  bool IsDragging() const { return dragging_; }

  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;

 protected:
  void OnDisable() override { dragging_ = false; }

 private:
  ObjectRef<RectTransform> content_;
  bool horizontal_ = true;
  bool vertical_ = true;
  bool dragging_ = false;
};

}  // namespace kavrik::platform
