/*
 * Maintains the links between transforms and computes world values on demand by walking the parent
 * chain, so moving an ancestor needs no update below it. SetParent checks the link, relinks,
 * optionally rewrites the local values and then lets the owner refresh its active state. Siblings
 * supplies the ordered list, children or scene roots, that linking and reordering work on.
 */
#include "platform/engine/transform.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/engine/console.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"

namespace kavrik::platform {

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || !CanLinkTo(parent)) return;
  // World values must be read before Unlink, since they depend on the old parent chain.
  const Vector3 position = Position();
  const Quaternion rotation = Rotation();
  const Vector3 scale = LossyScale();
  Unlink();
  LinkLast(parent);
  if (worldPositionStays) {
    SetPosition(position);
    SetRotation(rotation);
    // Divides out the new parent's world scale: a world scale of 2 under a parent of 4 becomes a
    // local scale of 0.5.
    localScale_ = Vector3::InverseScale(scale, parent != nullptr ? parent->LossyScale() : Vector3::One());
  }
  Engine::CallScope scope(Engine::Instance());
  // The new ancestors may differ in active state, so the moved subtree's flags are derived again
  // once the links are final.
  owner_.RefreshActiveInHierarchy();
}

Transform* Transform::GetChild(std::size_t index) const {
  if (index < children_.size()) return children_[index];
  Console::Instance().LogError(fmt::format("GetChild: index {0} is out of range; \"{1}\" has {2} children",
                                           index, owner_.Name(), children_.size()));
  return nullptr;
}

std::size_t Transform::SiblingIndex() const {
  const std::vector<Transform*>& siblings = Siblings();
  const auto it = std::find(siblings.begin(), siblings.end(), this);
  return it != siblings.end() ? static_cast<std::size_t>(it - siblings.begin()) : 0;
}

void Transform::SetSiblingIndex(std::size_t index) {
  std::vector<Transform*>& siblings = Siblings();
  const auto it = std::find(siblings.begin(), siblings.end(), this);
  if (it == siblings.end()) return;
  siblings.erase(it);
  // The index counts positions after the removal. Moving A in [A, B, C] to 2 leaves [B, C] and
  // inserts at 2, giving [B, C, A]; an index of 9 is clamped to the same place.
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size())), this);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t != nullptr; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

Vector3 Transform::Position() const {
  return parent_ != nullptr ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 position) {
  localPosition_ = parent_ != nullptr ? parent_->InverseTransformPoint(position) : position;
}

Quaternion Transform::Rotation() const {
  Quaternion rotation = localRotation_;
  // Each ancestor multiplies from the left, so the root's rotation ends up outermost.
  for (const Transform* t = parent_; t != nullptr; t = t->parent_) rotation = t->localRotation_ * rotation;
  return rotation;
}

void Transform::SetRotation(Quaternion rotation) {
  localRotation_ = parent_ != nullptr ? parent_->Rotation().Inverse() * rotation : rotation;
}

Vector3 Transform::LossyScale() const {
  Vector3 scale = localScale_;
  for (const Transform* t = parent_; t != nullptr; t = t->parent_)
    scale = Vector3::Scale(t->localScale_, scale);
  return scale;
}

Vector3 Transform::TransformPoint(Vector3 localPoint) const {
  for (const Transform* t = this; t != nullptr; t = t->parent_) {
    // Scale, then rotation, then translation takes the point up one level. With scale 2, no
    // rotation and position x = 5, a local x of 1 becomes 7 in the parent's space.
    localPoint = t->localRotation_ * Vector3::Scale(t->localScale_, localPoint) + t->localPosition_;
  }
  return localPoint;
}

Vector3 Transform::InverseTransformPoint(Vector3 worldPoint) const {
  // The recursion reaches the root first, so the ancestors' transforms are undone from the
  // outermost inwards. This level then reverses its own steps: x = 7 less 5 is 2, divided by scale
  // 2 is 1.
  const Vector3 inParent = parent_ != nullptr ? parent_->InverseTransformPoint(worldPoint) : worldPoint;
  return Vector3::InverseScale(localRotation_.Inverse() * (inParent - localPosition_), localScale_);
}

std::vector<Transform*>& Transform::Siblings() const {
  return parent_ != nullptr ? parent_->children_ : Engine::Instance().roots_;
}

bool Transform::CanLinkTo(const Transform* parent) const {
  std::string problem;
  if (owner_.IsGoing()) {
    problem = fmt::format("\"{0}\" is destroyed or being destroyed", owner_.Name());
  } else if (parent != nullptr && parent->owner_.IsGoing()) {
    problem = fmt::format("the new parent \"{0}\" is destroyed or being destroyed", parent->owner_.Name());
  } else if (parent != nullptr && parent->IsChildOf(*this)) {
    problem = fmt::format("\"{0}\" cannot become a child of itself or of its descendant \"{1}\"",
                          owner_.Name(), parent->owner_.Name());
  }
  if (problem.empty()) return true;
  Console::Instance().LogError("SetParent refused: " + problem);
  return false;
}

void Transform::Unlink() {
  // The list must be fetched while parent_ still names the old parent; afterwards Siblings would
  // return the scene roots.
  std::vector<Transform*>& siblings = Siblings();
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::LinkLast(Transform* parent) {
  parent_ = parent;
  Siblings().push_back(this);
}

}  // namespace kavrik::platform
