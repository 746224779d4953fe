/*
 * Keeps the cached hierarchy-active flag in step with an object's own flag and its ancestors',
 * attaches components and searches subtrees for them. RefreshActiveInHierarchy serves both
 * SetActive and Transform::SetParent: it first collects the objects whose flag flips, then passes
 * their components to Engine::SyncComponent.
 */
#include "platform/engine/scene_object.h"

#include <fmt/format.h>

#include "platform/engine/console.h"
#include "platform/engine/engine.h"

namespace kavrik::platform {

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Engine::CallScope scope(Engine::Instance());
  RefreshActiveInHierarchy();
}

Component* SceneObject::Attach(const std::shared_ptr<Component>& component) {
  if (IsGoing()) {
    Console::Instance().LogError(
        fmt::format("AddComponent refused: scene object \"{0}\" is destroyed or being destroyed", name_));
    return nullptr;
  }
  Engine& engine = Engine::Instance();
  Engine::CallScope scope(engine);
  // The back pointer and the list entry come before SyncComponent, so a hook run from there can
  // already reach the object and find the component on it.
  component->sceneObject_ = this;
  components_.push_back(component);
  engine.RegisterComponent(*component);
  engine.SyncComponent(*component);
  // A hook may have destroyed the component; the caller's shared_ptr keeps it valid for this
  // check.
  return component->IsDestroyed() ? nullptr : component.get();
}

Component* SceneObject::FindInChildren(const std::function<bool(Component&)>& matches,
                                       bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  for (const auto& component : components_) {
    if (matches(*component)) return component.get();
  }
  for (const Transform* child : transform_.children_) {
    if (Component* found = child->owner_.FindInChildren(matches, includeInactive)) return found;
  }
  return nullptr;
}

void SceneObject::CollectActivationChanges(std::vector<std::shared_ptr<SceneObject>>& changed) {
  const Transform* parent = transform_.parent_;
  const bool active = activeSelf_ && (parent == nullptr || parent->owner_.activeInHierarchy_);
  if (active == activeInHierarchy_) return;  // nor does anything below change
  activeInHierarchy_ = active;
  // The shared pointer keeps the object alive through the hooks, even if one of them destroys it.
  changed.push_back(SharedSelf());
  for (Transform* child : transform_.children_) child->owner_.CollectActivationChanges(changed);
}

void SceneObject::RefreshActiveInHierarchy() {
  // Every flag of the subtree is settled before the first hook runs, so hooks see one state.
  std::vector<std::shared_ptr<SceneObject>> changed;
  CollectActivationChanges(changed);
  Engine& engine = Engine::Instance();
  for (const auto& object : changed) {
    // Iterates over a copy, because a hook may add or remove components and so invalidate
    // iterators into the object's own list.
    const std::vector<std::shared_ptr<Component>> components = object->components_;
    for (const auto& component : components) engine.SyncComponent(*component);
  }
}

}  // namespace kavrik::platform
