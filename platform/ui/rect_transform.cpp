/*
 * Keeps a UI element's rectangle and its Transform's local position consistent, working from
 * anchors, pivot and size delta against a cached parent rectangle. Accessors that depend on the
 * parent call Sync first, which adopts a parent set through the plain Transform. Edits of anchors,
 * pivot or size go through Change, which places the Transform again and tells the children if the
 * rectangle changed; OnParentRectChanged carries that notice down until a size stays the same. The
 * anchored position is not stored but derived from the Transform, so it must be read before
 * anything it depends on is altered.
 */
#include "platform/ui/rect_transform.h"

#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/camera.h"

namespace kavrik::platform {

namespace {

Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
Vector2 Lerp(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
constexpr Vector2 kOne{1.0f, 1.0f};

}  // namespace

RectTransform::RectTransform(const RectTransform& other)
    : Cloneable(other), anchorMin_(other.anchorMin_), anchorMax_(other.anchorMax_), pivot_(other.pivot_) {
  other.Sync();  // the size delta is only meaningful against the parent it was last synced with
  sizeDelta_ = other.sizeDelta_;
  parent_ = other.parent_;
  parentRect_ = other.parentRect_;
  // Starts with the original's parent as its reference; RemapReferences then decides whether that
  // holds for the copy.
  synced_ = true;
}

void RectTransform::RemapReferences(const CloneMap& map) {
  const Transform* parent = GetTransform().Parent();
  const bool parentCopied = parent_ != nullptr && parent != nullptr &&
                            map.Find(&parent_->GetSceneObject()) == &parent->GetSceneObject();
  if (parentCopied) {
    parent_ = parent;  // same reference rectangle; the copied parent tells of any change
    return;
  }
  // An unsynced copy takes its next parent's rectangle without recomputing the size delta, so the
  // copied layout applies there as it stands.
  synced_ = false;
  parent_ = nullptr;
  parentRect_ = {};
}

RectTransform& RectTransform::Of(SceneObject& object) {
  if (auto* existing = object.GetComponent<RectTransform>()) return *existing;
  RectTransform& added = *object.AddComponent<RectTransform>();
  added.PropagateToChildren();  // on an inactive object Awake has not told them
  return added;
}

void RectTransform::Sync() const {
  const Transform* parent = GetTransform().Parent();
  if (synced_ && parent == parent_) return;
  const Rect newParentRect = CurrentParentRect();
  // Must run while parentRect_ is still the old one. A stretched element (anchors 0 to 1) with
  // size delta -20 under width 200 is 180 wide; under width 300 its delta becomes 180 - 300 =
  // -120. On the first sync the delta is left alone.
  if (synced_) sizeDelta_ = SizeIn(parentRect_) - Mul(anchorMax_ - anchorMin_, newParentRect.Size());
  synced_ = true;
  parent_ = parent;
  parentRect_ = newParentRect;
}

void RectTransform::Awake() {
  Sync();
  // Children may already have synced against a zero rectangle; their parent pointer has not
  // changed, so their own Sync would not notice this one.
  PropagateToChildren();
}

Rect RectTransform::CurrentParentRect() const {
  const Transform* parent = GetTransform().Parent();
  if (parent == nullptr) return {};
  const auto* rect = parent->GetSceneObject().GetComponent<RectTransform>();
  return rect != nullptr ? rect->GetRect() : Rect{};
}

Vector2 RectTransform::AnchorReference(Rect parentRect) const {
  const Vector2 a0 = parentRect.Min() + Mul(parentRect.Size(), anchorMin_);
  const Vector2 a1 = parentRect.Min() + Mul(parentRect.Size(), anchorMax_);
  return Lerp(a0, a1, pivot_);
}

Vector2 RectTransform::SizeIn(Rect parentRect) const {
  return Mul(anchorMax_ - anchorMin_, parentRect.Size()) + sizeDelta_;
}

Vector2 RectTransform::SizeDelta() const {
  Sync();
  return sizeDelta_;
}

Rect RectTransform::GetRect() const {
  Sync();
  const Vector2 size = SizeIn(parentRect_);
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Rect RectTransform::RectInParent() const {
  const Rect own = GetRect();
  const Vector3 position = GetTransform().LocalPosition();
  return {own.x + position.x, own.y + position.y, own.width, own.height};
}

Vector2 RectTransform::AnchoredPosition() const {
  Sync();
  const Vector3 position = GetTransform().LocalPosition();
  return Vector2{position.x, position.y} - AnchorReference(parentRect_);
}

void RectTransform::PlaceAt(Vector2 anchoredPosition) {
  const Vector2 xy = AnchorReference(parentRect_) + anchoredPosition;
  const Vector3 position = GetTransform().LocalPosition();
  GetTransform().SetLocalPosition({xy.x, xy.y, position.z});
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
  Sync();
  PlaceAt(position);
}

template <typename Edit>
void RectTransform::Change(Edit&& edit) {
  Sync();
  // Read before the edit, because new anchors or a new pivot would give a different value for the
  // same Transform position.
  Vector2 anchored = AnchoredPosition();
  const Rect before = GetRect();
  edit(anchored);
  PlaceAt(anchored);
  if (!(GetRect() == before)) PropagateToChildren();
}

void RectTransform::Assign(Vector2 anchorMin, Vector2 anchorMax, Vector2 sizeDelta,
                           Vector2 anchoredPosition) {
  Change([&](Vector2& anchored) {
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    sizeDelta_ = sizeDelta;
    anchored = anchoredPosition;
  });
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
  Change([&](Vector2&) { anchorMin_ = anchor; });
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
  Change([&](Vector2&) { anchorMax_ = anchor; });
}

void RectTransform::SetPivot(Vector2 pivot) {
  Change([&](Vector2&) { pivot_ = pivot; });
}

void RectTransform::SetSizeDelta(Vector2 sizeDelta) {
  Change([&](Vector2&) { sizeDelta_ = sizeDelta; });
}

Vector2 RectTransform::OffsetMin() const { return AnchoredPosition() - Mul(SizeDelta(), pivot_); }

Vector2 RectTransform::OffsetMax() const { return AnchoredPosition() + Mul(SizeDelta(), kOne - pivot_); }

// With size delta 100, pivot 0.5 and anchored position 0, the offsets are -50 and 50. Setting this
// one to -30 gives shift 20, size delta 80 and anchored position 10, so the upper offset stays 10
// + 40 = 50.
void RectTransform::SetOffsetMin(Vector2 offset) {
  const Vector2 shift = offset - OffsetMin();
  Change([&](Vector2& anchored) {
    sizeDelta_ = sizeDelta_ - shift;
    anchored = anchored + Mul(shift, kOne - pivot_);
  });
}

void RectTransform::SetOffsetMax(Vector2 offset) {
  const Vector2 shift = offset - OffsetMax();
  Change([&](Vector2& anchored) {
    sizeDelta_ = sizeDelta_ + shift;
    anchored = anchored + Mul(shift, pivot_);
  });
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  Change([&](Vector2&) {
    if (axis == Axis::Horizontal) {
      // In a parent 400 wide with anchors 0.25 and 0.75, a size of 150 needs a delta of 150 - 200
      // = -50.
      sizeDelta_.x = size - (anchorMax_.x - anchorMin_.x) * parentRect_.width;
    } else {
      sizeDelta_.y = size - (anchorMax_.y - anchorMin_.y) * parentRect_.height;
    }
  });
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  const Rect r = GetRect();
  const Transform& t = GetTransform();
  return {t.TransformPoint({r.XMin(), r.YMin(), 0.0f}), t.TransformPoint({r.XMin(), r.YMax(), 0.0f}),
          t.TransformPoint({r.XMax(), r.YMax(), 0.0f}), t.TransformPoint({r.XMax(), r.YMin(), 0.0f})};
}

void RectTransform::SetParent(Transform* parent, bool worldPositionStays) {
  Sync();
  if (worldPositionStays) {
    GetTransform().SetParent(parent, true);
    // Adopts the new parent at once and keeps the size; the rectangle then stays the same, so
    // children need no notice.
    Sync();
    return;
  }
  const Vector2 anchored = AnchoredPosition();
  const Transform* before = GetTransform().Parent();
  GetTransform().SetParent(parent, false);
  if (GetTransform().Parent() == before) return;  // refused
  // Set by hand, since Sync would see a new parent and rewrite the size delta, which has to be
  // kept here.
  parent_ = GetTransform().Parent();
  parentRect_ = CurrentParentRect();
  PlaceAt(anchored);
  PropagateToChildren();
}

void RectTransform::KeepLayoutUnder(const Transform* parent) {
  Rect target;
  if (parent != nullptr) {
    if (const auto* rect = parent->GetSceneObject().GetComponent<RectTransform>()) target = rect->GetRect();
  }
  Sync();
  const Vector2 anchored = AnchoredPosition();
  const Vector2 size = SizeIn(target);
  Change([&](Vector2& placed) {
    sizeDelta_ = size - Mul(anchorMax_ - anchorMin_, parentRect_.Size());
    // Change adds the present anchor reference back, so subtracting it here leaves the local
    // position at the target's reference plus the anchored position.
    placed = AnchorReference(target) + anchored - AnchorReference(parentRect_);
  });
}

void RectTransform::OnParentRectChanged() {
  Sync();
  const Rect newParentRect = CurrentParentRect();
  if (newParentRect == parentRect_) return;
  const Vector2 anchored = AnchoredPosition();
  const Vector2 sizeBefore = SizeIn(parentRect_);
  parentRect_ = newParentRect;
  PlaceAt(anchored);
  if (!(SizeIn(parentRect_) == sizeBefore)) PropagateToChildren();
}

void RectTransform::PropagateToChildren() {
  const Transform& transform = GetTransform();
  for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
    // A child without a RectTransform ends the walk: elements directly below it see a zero parent
    // rectangle either way.
    if (auto* child = transform.GetChild(i)->GetSceneObject().GetComponent<RectTransform>()) {
      child->OnParentRectChanged();
    }
  }
}

Vector2 RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint, const Camera* camera) const {
  const Transform& t = GetTransform();
  const Vector3 origin = t.Position();
  Vector3 world{screenPoint.x, screenPoint.y, origin.z};
  if (camera != nullptr) {
    const float depth = origin.z - camera->GetTransform().Position().z;
    world = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, depth});
  }
  // The result is relative to the pivot, the same origin that GetRect uses, so ContainsScreenPoint
  // can compare the two directly, even when the element is rotated or scaled.
  const Vector3 local = t.InverseTransformPoint(world);
  return {local.x, local.y};
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint, const Camera* camera) const {
  return GetRect().Contains(ScreenPointToLocalPoint(screenPoint, camera));
}

}  // namespace kavrik::platform
