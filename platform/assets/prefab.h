// Prefab: a named template of a scene-object tree. Its builder makes the tree's contents on a root
// object it is given (named after the prefab): components with their settings, and child objects
// (CreateChild). Views and singletons are made only from prefabs, never put together ad hoc.
//
// Instantiate builds a new tree each time, out of sight (out_of_sight_build.h): the builder runs on
// a root that is not yet active in the hierarchy, so no Awake or OnEnable runs until the whole tree
// exists; then the root goes under `parent` and the tree's hooks run there.
//   - instantiateInWorldSpace false: the root's position, rotation and scale, as the builder left
//     them, are local to `parent`; true: they are world values, kept under `parent`.
//   - The builder may deactivate its root or any child; those stay inactive.
//   - A builder's exception destroys the partial tree and propagates.
//
// A cheap value (the builder is shared), copyable into component fields. Instantiate and
// CreateChild are main-thread only; copies may be made on any thread.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace kavrik::platform {

class SceneObject;
class Transform;

class Prefab {
 public:
  using Builder = std::function<void(SceneObject& root)>;

  // An empty prefab: IsSet() is false and Instantiate makes nothing.
  Prefab() = default;
  Prefab(std::string name, Builder builder);

  const std::string& Name() const { return name_; }
  bool IsSet() const { return builder_ != nullptr; }

  // The new tree's root; nullptr, with a console error, for an empty prefab or when the root could
  // not be placed under `parent` (being destroyed).
  SceneObject* Instantiate(Transform* parent = nullptr, bool instantiateInWorldSpace = false) const;

 private:
  std::string name_;
  std::shared_ptr<const Builder> builder_;
};

// A new child of `parent` with identity local placement; for prefab builders.
SceneObject& CreateChild(SceneObject& parent, std::string name);

}  // namespace kavrik::platform
