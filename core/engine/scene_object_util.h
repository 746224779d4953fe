// SceneObjectUtil: depth-first walks over a scene object and its descendants, parent before
// children, children in their transform's order. Main thread; the walk must not add or remove
// children of the objects it visits.
#pragma once

#include <functional>
#include <vector>

#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"

namespace kavrik::core {

class SceneObjectUtil {
 public:
  static void RecurseSceneObjects(platform::SceneObject& sceneObject,
                                  const std::function<void(platform::SceneObject&)>& action);

  // Appends the T components of the transform's object, then of each child's subtree in order.
  template <typename T>
  static void GetComponentsInChildren(const platform::Transform& transform, std::vector<T*>& result) {
    for (T* component : transform.GetSceneObject().GetComponents<T>()) result.push_back(component);
    for (std::size_t i = 0; i < transform.ChildCount(); ++i)
      GetComponentsInChildren(*transform.GetChild(i), result);
  }
};

}  // namespace kavrik::core
