/*
 * Arranges a parent's active RectTransform children in a row or column and detects when that has
 * to be done again. LateUpdate compares a stored hash of the layout's inputs with a fresh one; a
 * mismatch or the dirty flag leads to Rebuild, which collects the children, hands them to the
 * subclass's Arrange and stores a new hash. Arrange measures children through ChildSize and writes
 * the results through Place. PreferredSize uses the same measuring but moves nothing, so an outer
 * group can ask a nested one for its size.
 */
#include "platform/ui/layout_group.h"

#include <algorithm>

#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace kavrik::platform {

namespace {

float Along(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

template <typename T>
const T* Live(const SceneObject& object) {
  const T* component = object.GetComponent<T>();
  return component != nullptr && component->IsActiveAndEnabled() ? component : nullptr;
}

}  // namespace

void LayoutGroup::SetPadding(RectOffset padding) {
  padding_ = padding;
  dirty_ = true;
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment) {
  childAlignment_ = alignment;
  dirty_ = true;
}

// Recurses through nested groups: a live group's PreferredSize can measure its own children
// through this method again. The group wins over a graphic on the same element; a disabled group
// falls back to the graphic.
Vector2 LayoutGroup::PreferredSizeOf(const RectTransform& element) {
  if (const auto* group = Live<LayoutGroup>(element.GetSceneObject())) return group->PreferredSize();
  const Graphic* graphic = element.ElementGraphic();
  return graphic != nullptr && graphic->IsActiveAndEnabled() ? graphic->PreferredSize() : Vector2{};
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> children;
  const Transform& transform = GetTransform();
  for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
    SceneObject& child = transform.GetChild(i)->GetSceneObject();
    if (!child.ActiveSelf()) continue;
    if (auto* rect = child.GetComponent<RectTransform>()) children.push_back(rect);
  }
  return children;
}

Rect LayoutGroup::InnerRect() const {
  const Rect rect = RectTransform::Of(GetSceneObject()).GetRect();
  return {rect.x + padding_.left, rect.y + padding_.bottom, rect.width - padding_.Horizontal(),
          rect.height - padding_.Vertical()};
}

// Converts an offset measured downwards from the top into the y-up anchored position of the pivot.
// With left 10, top 20, size 100 x 40 and pivot (0.5, 0.5), the pivot lands at (60, -40).
void LayoutGroup::Place(RectTransform& child, float left, float top, Vector2 size) const {
  const Vector2 pivot = child.Pivot();
  const Vector2 anchored{left + pivot.x * size.x, -(top + (1.0f - pivot.y) * size.y)};
  child.Assign({0.0f, 1.0f}, {0.0f, 1.0f}, size, anchored);
}

void LayoutGroup::Rebuild() {
  // Fitting comes first because it may resize the rectangle that Arrange divides up.
  if (auto* fitter = GetSceneObject().GetComponent<ContentSizeFitter>();
      fitter != nullptr && fitter->IsActiveAndEnabled()) {
    fitter->Fit();
  }
  const std::vector<RectTransform*> children = LayoutChildren();
  // Arrange divides by the child count and subtracts one from the unsigned size, so it must not
  // see an empty list.
  if (!children.empty()) Arrange(children);
  dirty_ = false;
  // Taken after arranging, so that sizes written by this pass do not look like a change in the
  // next LateUpdate.
  signature_ = Signature();
}

void LayoutGroup::LateUpdate() {
  if (dirty_ || Signature() != signature_) Rebuild();
}

std::uint64_t LayoutGroup::Signature() const {
  constexpr std::uint64_t kSeed = 14695981039346656037ull;
  std::uint64_t hash =
      HashOf(kSeed, RectTransform::Of(GetSceneObject()).GetRect(), padding_, childAlignment_, SettingsHash());
  const bool controls = ControlsChildSize();
  for (const RectTransform* child : LayoutChildren()) {
    // Hashing each address in sibling order makes adding, removing or reordering children change
    // the result; positions are left out.
    hash = HashOf(hash, child, child->GetRect().Size());
    if (controls) hash = HashOf(hash, PreferredSizeOf(*child));
  }
  return hash;
}

void HorizontalOrVerticalLayoutGroup::SetSpacing(float spacing) {
  spacing_ = spacing;
  SetLayoutDirty();
}

void HorizontalOrVerticalLayoutGroup::SetChildControlWidth(bool control) {
  control_[0] = control;
  SetLayoutDirty();
}

void HorizontalOrVerticalLayoutGroup::SetChildControlHeight(bool control) {
  control_[1] = control;
  SetLayoutDirty();
}

void HorizontalOrVerticalLayoutGroup::SetChildForceExpandWidth(bool expand) {
  expand_[0] = expand;
  SetLayoutDirty();
}

void HorizontalOrVerticalLayoutGroup::SetChildForceExpandHeight(bool expand) {
  expand_[1] = expand;
  SetLayoutDirty();
}

Component* HorizontalLayoutGroup::CloneTo(SceneObject& copy) const {
  return copy.AddComponent<HorizontalLayoutGroup>(*this);
}

Component* VerticalLayoutGroup::CloneTo(SceneObject& copy) const {
  return copy.AddComponent<VerticalLayoutGroup>(*this);
}

std::uint64_t HorizontalOrVerticalLayoutGroup::SettingsHash() const {
  return HashOf(0, axis_, spacing_, control_, expand_);
}

float HorizontalOrVerticalLayoutGroup::ChildSize(const RectTransform& child, int axis) const {
  return control_[axis] ? Along(PreferredSizeOf(child), axis) : Along(child.GetRect().Size(), axis);
}

Vector2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
  const std::vector<RectTransform*> children = LayoutChildren();
  const int cross = 1 - axis_;
  float main = children.empty() ? 0.0f : spacing_ * static_cast<float>(children.size() - 1);
  float across = 0.0f;
  for (const RectTransform* child : children) {
    main += ChildSize(*child, axis_);
    across = std::max(across, ChildSize(*child, cross));
  }
  const RectOffset p = Padding();
  return axis_ == 0 ? Vector2{main + p.Horizontal(), across + p.Vertical()}
                    : Vector2{across + p.Horizontal(), main + p.Vertical()};
}

void HorizontalOrVerticalLayoutGroup::Arrange(const std::vector<RectTransform*>& children) {
  const Rect inner = InnerRect();
  const int cross = 1 - axis_;
  const float innerMain = Along(inner.Size(), axis_);
  const float innerCross = Along(inner.Size(), cross);
  // Fractions from the start of each axis: rows start at the left, columns at the top.
  const Vector2 anchor = AnchorFraction(ChildAlignment());
  const float mainFraction = axis_ == 0 ? anchor.x : 1.0f - anchor.y;
  const float crossFraction = axis_ == 0 ? 1.0f - anchor.y : anchor.x;

  std::vector<float> sizes;
  float total = spacing_ * static_cast<float>(children.size() - 1);
  for (const RectTransform* child : children) {
    sizes.push_back(ChildSize(*child, axis_));
    total += sizes.back();
  }
  // An inner width of 300, children of 50 and 70 and spacing 10 give a total of 130, so extra is
  // (300 - 130) / 2 = 85; the slots of 135 and 155 plus the spacing fill the width exactly.
  const float extra =
      expand_[axis_] && total < innerMain ? (innerMain - total) / static_cast<float>(children.size()) : 0.0f;
  const float used = total + extra * static_cast<float>(children.size());
  // Content that overflows starts at 0 whatever the alignment, so it runs past the far end only.
  // Without expansion, the 130 above centred in 300 starts at 170 * 0.5 = 85.
  float position = used < innerMain ? (innerMain - used) * mainFraction : 0.0f;
  for (std::size_t i = 0; i < children.size(); ++i) {
    RectTransform& child = *children[i];
    const float slot = sizes[i] + extra;
    const float main = control_[axis_] ? slot : sizes[i];
    // Zero for a controlled child, which fills its slot; an uncontrolled 50 centred in a slot of
    // 135 moves in by 42.5.
    const float offsetInSlot = (slot - main) * mainFraction;
    const float crossSize = control_[cross] && expand_[cross] ? innerCross : ChildSize(child, cross);
    const float crossPosition = (innerCross - crossSize) * crossFraction;
    const float start = position + offsetInSlot;
    if (axis_ == 0) {
      Place(child, Padding().left + start, Padding().top + crossPosition, {main, crossSize});
    } else {
      Place(child, Padding().left + crossPosition, Padding().top + start, {crossSize, main});
    }
    position += slot + spacing_;
  }
}

}  // namespace kavrik::platform
