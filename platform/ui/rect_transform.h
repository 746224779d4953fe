// RectTransform: the rectangle of a UI element, laid out relative to its parent's rectangle. It
// sits on top of the object's Transform: the Transform keeps the element's local position (its
// pivot point), rotation and scale; the RectTransform adds the rectangle and keeps the Transform's
// local x and y in line with it.
//
// The maths (all in the parent's local space; P is the parent's rectangle, or a zero rectangle at
// the origin when the parent has no RectTransform or there is no parent):
//   anchor corners    A0 = P.min + P.size x anchorMin,  A1 = P.min + P.size x anchorMax
//   size              = (A1 - A0) + sizeDelta
//   anchor reference  R = A0 + (A1 - A0) x pivot
//   local position xy = R + anchoredPosition
//   rect (own space)  = (-pivot x size, size)
//   offsetMin         = anchoredPosition - sizeDelta x pivot       (lower-left corner - A0)
//   offsetMax         = anchoredPosition + sizeDelta x (1 - pivot) (upper-right corner - A1)
// What stays fixed:
// - Setting anchors, pivot or size delta keeps anchoredPosition (the rectangle moves with them);
//   setting an offset keeps the opposite corner. Moving the Transform directly (a tween of its
//   position) moves the rectangle: anchoredPosition is read back from the Transform.
// - When the parent's rectangle changes, each child keeps its anchoredPosition and sizeDelta, so
//   stretched children resize with it; the change goes down the hierarchy at once.
// - SetParent with worldPositionStays keeps the world position and the rectangle's size (size
//   delta and anchored position are recomputed for the new parent); without it, anchors, anchored
//   position and size delta are kept. A reparent through the plain Transform is treated like the
//   first kind at the next access of the RectTransform. A parent that gains a RectTransform
//   counts as a parent whose rectangle changed (from the zero rectangle).
// A new RectTransform has anchors and pivot (0.5, 0.5) and size delta (100, 100); it leaves the
// Transform's position as it was.
//
// Cloning (clone.h) copies anchors, pivot and size delta. A copy inside the cloned tree keeps its
// anchored position relative to its copied parent: when the copy's rectangle differs from the
// original's, the children follow as they follow any change of their parent's rectangle. The Graphic
// and CanvasGroup registrations are not copied: the copy's own graphic and group register when they
// awake.
// The root of a new tree (a prefab's instance, a clone) placed under its parent in local space keeps
// its own layout there, anchors, pivot, size delta and anchored position, as a layout made for any
// parent size must: a root stretched over its canvas covers it, one anchored at the top rests there.
//
// Owned by its scene object; main thread only.
#pragma once

#include <array>

#include "platform/assets/cloneable.h"
#include "platform/engine/math.h"
#include "platform/ui/ui_types.h"

namespace kavrik::platform {

class Camera;
class CanvasGroup;
class Graphic;
class SceneObject;

class RectTransform final : public Cloneable<RectTransform> {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };

  RectTransform() = default;
  RectTransform(const RectTransform& other);
  void RemapReferences(const CloneMap& map) override;

  // The RectTransform of `object`, added first when it has none.
  static RectTransform& Of(SceneObject& object);

  Vector2 AnchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 anchor);
  Vector2 AnchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 anchor);
  Vector2 Pivot() const { return pivot_; }
  void SetPivot(Vector2 pivot);
  Vector2 SizeDelta() const;
  void SetSizeDelta(Vector2 sizeDelta);
  Vector2 AnchoredPosition() const;
  void SetAnchoredPosition(Vector2 position);
  Vector2 OffsetMin() const;
  void SetOffsetMin(Vector2 offset);
  Vector2 OffsetMax() const;
  void SetOffsetMax(Vector2 offset);
  // Sets the size along one axis, keeping the anchors (sizeDelta absorbs the difference).
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // The rectangle in the element's own local space (its pivot at the origin).
  Rect GetRect() const;
  // The rectangle in the parent's local space.
  Rect RectInParent() const;
  // Lower-left, upper-left, upper-right, lower-right, in world space.
  std::array<Vector3, 4> GetWorldCorners() const;

  void SetParent(Transform* parent, bool worldPositionStays = true);
  // Lays the element out, under its present parent, as its anchors, pivot, size delta and anchored
  // position put it under `parent` (nullptr: no parent rectangle), so that a move under `parent`
  // that keeps its local placement leaves it laid out there. How a new tree's root is placed
  // (out_of_sight_build.h), where the hooks of the move may read the layout before it settles.
  void KeepLayoutUnder(const Transform* parent);

  // The point of the element's local space under `screenPoint`: on the element's plane through
  // `camera`, or with world = screen pixels when `camera` is nullptr (screen-space-overlay).
  Vector2 ScreenPointToLocalPoint(Vector2 screenPoint, const Camera* camera) const;
  bool ContainsScreenPoint(Vector2 screenPoint, const Camera* camera) const;

  // The Graphic and the CanvasGroup of this element, as they registered when they awoke; nullptr
  // when there is none. The renderer's and the raycaster's scene walks read them here.
  Graphic* ElementGraphic() const { return graphic_; }
  CanvasGroup* ElementGroup() const { return group_; }

 protected:
  void Awake() override;

 private:
  friend class Canvas;
  friend class CanvasGroup;
  friend class Graphic;
  friend class LayoutGroup;

  // Runs `edit` (which may change anchors, pivot, size delta and the anchored position it is
  // given), then places the Transform and tells the children when the rectangle changed.
  template <typename Edit>
  void Change(Edit&& edit);
  // Adopts a new parent reached through the plain Transform; see the header comment.
  void Sync() const;
  Rect CurrentParentRect() const;
  Vector2 AnchorReference(Rect parentRect) const;
  Vector2 SizeIn(Rect parentRect) const;
  void PlaceAt(Vector2 anchoredPosition);
  // One change of anchors, size delta and anchored position, for layout groups.
  void Assign(Vector2 anchorMin, Vector2 anchorMax, Vector2 sizeDelta, Vector2 anchoredPosition);
  void OnParentRectChanged();
  void PropagateToChildren();

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  // Kept in line by Sync from const accessors: the layout reference of the last parent seen.
  mutable Vector2 sizeDelta_{100.0f, 100.0f};
  mutable const Transform* parent_ = nullptr;
  mutable Rect parentRect_;
  mutable bool synced_ = false;
  // Components live as long as their object, so these never dangle.
  Graphic* graphic_ = nullptr;
  CanvasGroup* group_ = nullptr;
};

}  // namespace kavrik::platform
