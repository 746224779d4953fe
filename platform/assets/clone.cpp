/*
 * Copies a live scene-object tree in two passes inside one out-of-sight build. The first walks the
 * original depth first, making each object with its components and recording the pairs of original
 * and copy in a map; the second lets the copied components swap their references through that map.
 * The passes can't be merged, because a reference may point to an object that the walk reaches
 * later. Map and list live for one call.
 */
#include "platform/assets/clone.h"

#include <vector>

#include <fmt/format.h>

#include "platform/assets/cloneable.h"
#include "platform/assets/out_of_sight_build.h"
#include "platform/assets/prefab.h"
#include "platform/engine/console.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/rect_transform.h"

namespace kavrik::platform {

// Transforms are not added to the map, so the lookup goes through the owning scene object; for one
// outside the tree, Find gives back that same object and so the same transform.
Transform* CloneMap::Find(Transform* original) const {
  if (original == nullptr) return nullptr;
  return &Find(&original->GetSceneObject())->GetTransform();
}

namespace {

struct CopyPass {
  CloneMap map;
  std::vector<ICloneable*> copies;  // components to remap, in copy order
};

void CopyComponents(const SceneObject& original, SceneObject& copy, CopyPass& pass) {
  for (Component* component : original.GetComponents<Component>()) {
    const auto* cloneable = dynamic_cast<const ICloneable*>(component);
    if (cloneable == nullptr) {
      Console::Instance().LogWarning(fmt::format(
          "Clone: {0} implements no ICloneable; the copy goes without it", component->Describe()));
      continue;
    }
    Component* copied = cloneable->CloneTo(copy);
    // A component left out has no map entry, so a reference to it keeps pointing at the original's
    // component after remapping.
    if (copied == nullptr) continue;
    copied->SetEnabled(component->Enabled());
    pass.map.Add(*component, *copied);
    if (auto* remappable = dynamic_cast<ICloneable*>(copied)) pass.copies.push_back(remappable);
  }
}

// Copies `original` with its subtree as the last child of `parent`.
SceneObject& CopyTree(const SceneObject& original, SceneObject& parent, CopyPass& pass) {
  SceneObject& copy = CreateChild(parent, original.Name());
  const Transform& from = original.GetTransform();
  Transform& to = copy.GetTransform();
  to.SetLocalPosition(from.LocalPosition());
  to.SetLocalRotation(from.LocalRotation());
  to.SetLocalScale(from.LocalScale());
  copy.SetHideFlags(original.GetHideFlags());
  copy.SetActive(original.ActiveSelf());
  pass.map.Add(original, copy);
  CopyComponents(original, copy, pass);
  // Children are copied in index order, which keeps their sibling order. The copy grows under the
  // holder, so the loop does not meet its own output even when the clone's final parent lies
  // inside the original.
  for (std::size_t i = 0; i < from.ChildCount(); ++i)
    CopyTree(from.GetChild(i)->GetSceneObject(), copy, pass);
  return copy;
}

}  // namespace

SceneObject* Clone(const SceneObject& original, Transform* parent, bool instantiateInWorldSpace) {
  if (original.IsDestroyed()) {
    Console::Instance().LogError(fmt::format("Clone refused: \"{0}\" is destroyed", original.Name()));
    return nullptr;
  }
  const bool inWorldSpace = parent == nullptr || instantiateInWorldSpace;
  SceneObject* copy = BuildOutOfSight(
      [&](Transform& holder) -> SceneObject& {
        CopyPass pass;
        SceneObject& root = CopyTree(original, holder.GetSceneObject(), pass);
        if (inWorldSpace) {
          // The holder sits at the origin, so local values here are world values.
          const Transform& from = original.GetTransform();
          // For example, an original at local x 2 under an unrotated, unscaled parent at x 10 gets
          // 12 here, replacing the 2 that CopyTree set.
          root.GetTransform().SetLocalPosition(from.Position());
          root.GetTransform().SetLocalRotation(from.Rotation());
          root.GetTransform().SetLocalScale(from.LossyScale());
        }
        for (ICloneable* copied : pass.copies) copied->RemapReferences(pass.map);
        const auto* fromRect = original.GetComponent<RectTransform>();
        auto* toRect = root.GetComponent<RectTransform>();
        // A UI copy keeps its place by its anchors, not by the original parent's coordinates.
        if (!inWorldSpace && fromRect != nullptr && toRect != nullptr)
          toRect->SetAnchoredPosition(fromRect->AnchoredPosition());
        return root;
      },
      parent, inWorldSpace);
  // Also reached when a hook of the copy destroyed it during placement.
  if (copy == nullptr) {
    Console::Instance().LogError(
        fmt::format("Clone: the copy of \"{0}\" could not be placed under its parent", original.Name()));
  }
  return copy;
}

}  // namespace kavrik::platform
