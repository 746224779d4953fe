// Layout groups: components that place the children of their object inside its rectangle.
//
// The children laid out are those with a RectTransform whose object is active (ActiveSelf), in
// sibling order. A laid-out child is anchored to the group's upper-left corner (anchors (0, 1));
// its pivot is kept. A child's preferred size is that of a live layout group on it, else that of
// its live Graphic (an Image's native size, a TextLabel's text extent), else 0 x 0.
//
// Horizontal and vertical groups put the children in one row (left to right) or column (top
// down), Spacing apart, inside the rectangle minus Padding:
// - Along the row: each child takes its own width (with ChildControlWidth: its preferred width,
//   which becomes its width). With ChildForceExpandWidth the space left over is shared out
//   equally: controlled children grow by their share, the others are aligned in their share.
//   When the row is shorter than the space, ChildAlignment places it (left, centre or right).
// - Across: each child takes its own height (ChildControlHeight: its preferred height;
//   ChildControlHeight with ChildForceExpandHeight: the whole inner height) and is aligned by
//   ChildAlignment. A vertical group swaps the roles of width and height.
// - PreferredSize: padding + the children's widths + spacing between them, by padding + the
//   tallest child (a vertical group the other way round).
//
// When layout happens: Rebuild at once; and every LateUpdate, when the group was marked dirty
// (SetLayoutDirty, a setting changed, it was enabled) or when its rectangle or a laid-out child
// changed (a child added, removed, activated, deactivated or resized). Moving a child alone does
// not trigger a layout, so tweens of children run undisturbed until something else changes. A
// ContentSizeFitter on the same object is applied first. See layout_rebuilder.h for nested
// groups.
//
// Cloning copies the settings of every level; the copy lays out its own children afresh (it is
// dirty when enabled and remembers nothing of the original's layout). LayoutGroup is abstract, and
// Cloneable copies only a copyable base, so each concrete group implements CloneTo itself through
// its copy constructor; a new concrete group must do the same.
//
// Owned by its scene object; main thread only.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "platform/assets/cloneable.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/ui/ui_types.h"

namespace kavrik::platform {

class RectTransform;

class LayoutGroup : public Component, public ICloneable {
 public:
  RectOffset Padding() const { return padding_; }
  void SetPadding(RectOffset padding);
  TextAnchor ChildAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor alignment);

  void Rebuild();
  void SetLayoutDirty() { dirty_ = true; }
  virtual Vector2 PreferredSize() const = 0;

  // The preferred size of any element (see the header comment).
  static Vector2 PreferredSizeOf(const RectTransform& element);

 protected:
  LayoutGroup() = default;
  // Copies the settings only: a copy lays out its own children.
  LayoutGroup(const LayoutGroup& other)
      : Component(), ICloneable(), padding_(other.padding_), childAlignment_(other.childAlignment_) {}

  void OnEnable() override { dirty_ = true; }
  void LateUpdate() override;

  std::vector<RectTransform*> LayoutChildren() const;
  // The group's rectangle minus padding, in its own local space.
  Rect InnerRect() const;
  // Gives `child` the size and puts its upper-left corner `left` and `top` in from the group's
  // upper-left corner.
  void Place(RectTransform& child, float left, float top, Vector2 size) const;
  // Lays out `children` (never empty).
  virtual void Arrange(const std::vector<RectTransform*>& children) = 0;
  // The settings of the subclass that decide the layout; part of the change check.
  virtual std::uint64_t SettingsHash() const = 0;
  // FNV-1a over the bytes of each value, continuing from `seed`.
  template <typename... T>
  static std::uint64_t HashOf(std::uint64_t seed, const T&... values);
  virtual bool ControlsChildSize() const = 0;

 private:
  std::uint64_t Signature() const;

  RectOffset padding_;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
  bool dirty_ = true;
  std::uint64_t signature_ = 0;
};

template <typename... T>
std::uint64_t LayoutGroup::HashOf(std::uint64_t seed, const T&... values) {
  std::uint64_t hash = seed;
  auto add = [&hash](const auto& value) {
    using Value = std::remove_cvref_t<decltype(value)>;
    static_assert(std::is_trivially_copyable_v<Value>);
    // A pointer is hashed by its own bytes (the address), which is what the layout compares.
    // NOLINTBEGIN(bugprone-sizeof-expression): the size of the pointer itself is meant
    unsigned char bytes[sizeof(Value)];
    std::memcpy(bytes, &value, sizeof(Value));
    // NOLINTEND(bugprone-sizeof-expression)
    for (const unsigned char b : bytes) hash = (hash ^ b) * 1099511628211ull;
  };
  (add(values), ...);
  return hash;
}

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float Spacing() const { return spacing_; }
  void SetSpacing(float spacing);
  bool ChildControlWidth() const { return control_[0]; }
  void SetChildControlWidth(bool control);
  bool ChildControlHeight() const { return control_[1]; }
  void SetChildControlHeight(bool control);
  bool ChildForceExpandWidth() const { return expand_[0]; }
  void SetChildForceExpandWidth(bool expand);
  bool ChildForceExpandHeight() const { return expand_[1]; }
  void SetChildForceExpandHeight(bool expand);

  Vector2 PreferredSize() const override;

 protected:
  // axis 0 lays out along x (a row), 1 along y (a column).
  explicit HorizontalOrVerticalLayoutGroup(int axis) : axis_(axis) {}

  void Arrange(const std::vector<RectTransform*>& children) override;
  std::uint64_t SettingsHash() const override;
  bool ControlsChildSize() const override { return control_[0] || control_[1]; }

 private:
  // The size a child takes along `axis` before expansion.
  float ChildSize(const RectTransform& child, int axis) const;

  int axis_;
  float spacing_ = 0.0f;
  bool control_[2] = {false, false};
  bool expand_[2] = {false, false};
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
  Component* CloneTo(SceneObject& copy) const override;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
  Component* CloneTo(SceneObject& copy) const override;
};

}  // namespace kavrik::platform
