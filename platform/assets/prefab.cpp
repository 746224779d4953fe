/*
 * Turns a stored builder function into a new tree: a root named after the prefab is made under an
 * inactive holder, the builder fills it, and BuildOutOfSight moves it to its parent.
 */
#include "platform/assets/prefab.h"

#include <utility>

#include <fmt/format.h>

#include "platform/assets/out_of_sight_build.h"
#include "platform/engine/console.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"

namespace kavrik::platform {

// An empty function becomes a null pointer, so one pointer test tells whether the prefab is set.
Prefab::Prefab(std::string name, Builder builder)
    : name_(std::move(name)),
      builder_(builder != nullptr ? std::make_shared<const Builder>(std::move(builder)) : nullptr) {}

SceneObject* Prefab::Instantiate(Transform* parent, bool instantiateInWorldSpace) const {
  if (builder_ == nullptr) {
    Console::Instance().LogError(fmt::format("Prefab::Instantiate: the prefab \"{0}\" is empty", name_));
    return nullptr;
  }
  // Held for the call: the builder may replace the registration that shares it.
  const std::shared_ptr<const Builder> builder = builder_;
  return BuildOutOfSight(
      [&](Transform& holder) -> SceneObject& {
        SceneObject& root = CreateChild(holder.GetSceneObject(), name_);
        (*builder)(root);
        return root;
      },
      parent, instantiateInWorldSpace);
}

SceneObject& CreateChild(SceneObject& parent, std::string name) {
  SceneObject& child = Engine::Instance().CreateSceneObject(std::move(name));
  // False keeps the new object's local values as they are, instead of adjusting them to hold its
  // world placement.
  child.GetTransform().SetParent(&parent.GetTransform(), false);
  return child;
}

}  // namespace kavrik::platform
