#include "core/engine/scene_object_util.h"

namespace kavrik::core {

void SceneObjectUtil::RecurseSceneObjects(platform::SceneObject& sceneObject,
                                          const std::function<void(platform::SceneObject&)>& action) {
  action(sceneObject);
  const platform::Transform& transform = sceneObject.GetTransform();
  for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
    RecurseSceneObjects(transform.GetChild(i)->GetSceneObject(), action);
  }
}

}  // namespace kavrik::core
