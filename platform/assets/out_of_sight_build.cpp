#include "platform/assets/out_of_sight_build.h"

#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/rect_transform.h"

namespace kavrik::platform {

SceneObject* BuildOutOfSight(const std::function<SceneObject&(Transform& holder)>& build, Transform* parent,
                             bool worldPositionStays) {
  Engine& engine = Engine::Instance();
  SceneObject& holder = engine.CreateSceneObject("[BuildOutOfSight]");
  holder.SetHideFlags(HideFlags::HideAndDontSave);
  holder.SetActive(false);
  const ObjectRef<SceneObject> holderRef(holder);
  ObjectRef<SceneObject> rootRef;
  try {
    rootRef = ObjectRef<SceneObject>(build(holder.GetTransform()));
  } catch (...) {
    if (SceneObject* alive = holderRef.Get()) engine.DestroyImmediate(*alive);
    throw;
  }
  SceneObject* root = rootRef.Get();
  if (root != nullptr && holderRef.IsAlive()) {
    // Laid out for `parent` before the move, whose hooks may already read the layout.
    if (auto* rect = root->GetComponent<RectTransform>(); rect != nullptr && !worldPositionStays)
      rect->KeepLayoutUnder(parent);
    root->GetTransform().SetParent(parent, worldPositionStays);
    // Placement runs the tree's Awake and OnEnable, which may destroy it (and free it: look first).
    root = rootRef.Get();
    if (root != nullptr && root->GetTransform().Parent() != parent) root = nullptr;
  } else {
    root = nullptr;
  }
  if (SceneObject* alive = holderRef.Get()) engine.DestroyImmediate(*alive);
  return root;
}

}  // namespace kavrik::platform
