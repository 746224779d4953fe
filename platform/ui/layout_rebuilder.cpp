/*
 * Walks a subtree depth first and applies each object's layout on the way back up, so parents
 * measure children that are already laid out.
 */
#include "platform/ui/layout_rebuilder.h"

#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"

namespace kavrik::platform {

namespace {

void RebuildSubtree(Transform& node) {
  SceneObject& object = node.GetSceneObject();
  // Also true of the root: under an inactive ancestor nothing is rebuilt.
  if (!object.ActiveInHierarchy()) return;
  for (std::size_t i = 0; i < node.ChildCount(); ++i) RebuildSubtree(*node.GetChild(i));
  // A disabled group does not block the fitter; the else branch still runs it.
  if (auto* group = object.GetComponent<LayoutGroup>(); group != nullptr && group->IsActiveAndEnabled()) {
    group->Rebuild();
  } else if (auto* fitter = object.GetComponent<ContentSizeFitter>();
             fitter != nullptr && fitter->IsActiveAndEnabled()) {
    fitter->Fit();
  }
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
  RebuildSubtree(root.GetTransform());
}

}  // namespace kavrik::platform
