// ScrollRect: lets the player drag a content rectangle inside a view. While the component is
// enabled, a drag that begins on its object moves the content's anchored position with the
// pointer, along the enabled axes, in canvas units (screen delta / the canvas's scale factor);
// disabling the component (SetEnabled(false)) freezes the content where it is and ignores drags,
// which is how a tutorial step holds a list still. Content may be unset (drags then do nothing).
//
// The movement type bounds the content by the viewport (the viewport's rectangle, or the scroll
// rect's own when none is set), along each scrolled axis:
// - Unrestricted (the default): the content follows the pointer anywhere.
// - Clamped: the content stops at its ends: it never leaves an edge of the viewport uncovered.
// - Elastic: dragged past an end, the content follows the pointer less and less (the overshoot
//   o shown is (1 - 1 / (|o| x 0.55 / view + 1)) x view, which stays below the view's size);
//   released, it springs back to that end over about Elasticity seconds (a critically damped
//   spring on the unscaled frame time, in LateUpdate).
// A content smaller than the viewport counts as the viewport's size, placed where the content's
// pivot puts it: it rests there (a centred pivot: centred) and the ends are that resting place.
// The ends are read each frame from the content's and the viewport's rectangles, so a content that
// grows or a viewport that moves is bounded where it is now; the content's parent is expected to
// share the viewport's scale (the viewport itself, as a scroll view lays it out).
//
// A clone copies the axes, the movement type and the elasticity; a content or viewport inside the
// cloned tree is remapped to its copy. Owned by its scene object; main thread only.
#pragma once

#include "platform/assets/cloneable.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/ui/event_handlers.h"

namespace kavrik::platform {

class RectTransform;

class ScrollRect final : public Cloneable<ScrollRect>,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };
  static constexpr float kDefaultElasticity = 0.1f;

  ScrollRect() = default;
  ScrollRect(const ScrollRect& other);
  void RemapReferences(const CloneMap& map) override;

  RectTransform* Content() const { return content_.Get(); }
  void SetContent(RectTransform* content) { content_ = content; }
  // The rectangle the content is bounded by: the viewport set, else the scroll rect's own.
  RectTransform* Viewport() const;
  void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
  bool Horizontal() const { return horizontal_; }
  void SetHorizontal(bool horizontal) { horizontal_ = horizontal; }
  bool Vertical() const { return vertical_; }
  void SetVertical(bool vertical) { vertical_ = vertical; }
  MovementType Movement() const { return movementType_; }
  void SetMovement(MovementType type) { movementType_ = type; }
  float Elasticity() const { return elasticity_; }
  // Seconds; a negative value counts as 0 (the spring then closes at once).
  void SetElasticity(float seconds) { elasticity_ = seconds < 0.0f ? 0.0f : seconds; }
  bool IsDragging() const { return dragging_; }
  // Not dragged and not springing back: the content lies between its ends, or is unrestricted.
  bool AtRest() const;

  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;

 protected:
  void LateUpdate() override;
  void OnDisable() override;

 private:
  // How far the content, moved by `delta` from where it is, must move along the scrolled axes to
  // lie between its ends; zero for unrestricted content or without content or viewport.
  Vector2 OffsetFrom(Vector2 delta) const;
  // `position` along the scrolled axes only.
  void MoveContentTo(Vector2 position);

  ObjectRef<RectTransform> content_;
  ObjectRef<RectTransform> viewport_;
  bool horizontal_ = true;
  bool vertical_ = true;
  MovementType movementType_ = MovementType::Unrestricted;
  float elasticity_ = kDefaultElasticity;
  bool dragging_ = false;
  // Where the content was when the drag began, and how far the pointer has moved since, in canvas
  // units.
  Vector2 dragStart_{};
  Vector2 dragMoved_{};
  // The spring's speed along each axis, canvas units per second.
  Vector2 springSpeed_{};
};

}  // namespace kavrik::platform
