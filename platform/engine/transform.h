// Transform: a scene object's place in the hierarchy and in space.
//
// Hierarchy: a parent (nullptr for a root object) and ordered children; the sibling index is the
// position among the parent's children, or among the scene's root objects for a root. Reparenting
// may keep the world position, rotation and scale (the default) or the local ones. An object can
// never become the child of itself or of its own descendant, nor be attached to or from an object
// that is being destroyed (refused with a console error).
//
// Space: local position, rotation and scale relative to the parent; world values are derived
// through the parent chain. World scale ("lossy") is the product of the local scales and ignores
// rotation of non-uniform scale.
//
// Part of its SceneObject and lives as long as it. Main thread only.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/engine/math.h"

namespace kavrik::platform {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& GetSceneObject() const { return owner_; }

  Transform* Parent() const { return parent_; }
  // Appends this object to `parent`'s children (nullptr: makes it a root object).
  void SetParent(Transform* parent, bool worldPositionStays = true);
  std::size_t ChildCount() const { return children_.size(); }
  // nullptr, with a console error, when `index` is out of range.
  Transform* GetChild(std::size_t index) const;
  std::size_t SiblingIndex() const;
  // Moves this object among its siblings; an index past the end moves it to the end.
  void SetSiblingIndex(std::size_t index);
  // True when `ancestor` is this transform or one of its ancestors.
  bool IsChildOf(const Transform& ancestor) const;

  Vector3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 position) { localPosition_ = position; }
  Quaternion LocalRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion rotation) { localRotation_ = rotation; }
  Vector3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vector3 scale) { localScale_ = scale; }

  Vector3 Position() const;
  void SetPosition(Vector3 position);
  Quaternion Rotation() const;
  void SetRotation(Quaternion rotation);
  Vector3 LossyScale() const;

  // Local point of this transform -> world point, and back.
  Vector3 TransformPoint(Vector3 localPoint) const;
  Vector3 InverseTransformPoint(Vector3 worldPoint) const;

 private:
  friend class Engine;
  friend class SceneObject;

  std::vector<Transform*>& Siblings() const;
  bool CanLinkTo(const Transform* parent) const;
  void Unlink();
  void LinkLast(Transform* parent);

  SceneObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::One();
};

}  // namespace kavrik::platform
