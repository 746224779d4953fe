// TweenTarget: what a tween animates, for two purposes: killing tweens by target
// (TweenManager::Kill) and letting a tween die with the scene object or component it animates.
//
// A target made from a Component, a SceneObject or a Transform is tracked: it holds a weak handle
// (ObjectRef) to the component, or to the scene object that owns the object or transform, and
// IsAlive() turns false once that object is destroyed. Identity is the address of the thing given:
// a tween on a transform and a tween on a component of the same object are different targets.
// Untracked(id) names anything else by address; its lifetime is the caller's business.
//
// A plain value. Main thread only (like the ObjectRef it holds).
#pragma once

#include <utility>

#include "platform/engine/object.h"

namespace kavrik::platform {

class Component;
class SceneObject;
class Transform;

class TweenTarget {
 public:
  TweenTarget() = default;
  TweenTarget(Component& component);
  TweenTarget(SceneObject& object);
  TweenTarget(Transform& transform);

  static TweenTarget Untracked(const void* id);

  bool IsSet() const { return id_ != nullptr; }
  // False once a tracked target has been destroyed; always true for an unset or untracked one.
  bool IsAlive() const { return !tracked_ || life_.IsAlive(); }

  friend bool operator==(const TweenTarget& a, const TweenTarget& b) { return a.id_ == b.id_; }

 private:
  TweenTarget(const void* id, ObjectRef<Object> life, bool tracked)
      : id_(id), life_(std::move(life)), tracked_(tracked) {}

  const void* id_ = nullptr;
  ObjectRef<Object> life_;
  bool tracked_ = false;
};

}  // namespace kavrik::platform
