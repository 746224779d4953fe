// BuildOutOfSight: how prefabs and clones make a new scene-object tree so that no hook of it runs
// before the whole tree, with the state of every component, exists.
//
// `build` makes the tree's root as a child of a fresh, inactive holder object; nothing under the
// holder is active in the hierarchy, so AddComponent runs no Awake or OnEnable. The root then moves
// under `parent` (nullptr: the scene's root level) keeping its world placement or its local one, as
// `worldPositionStays` says; a UI root placed in local space keeps its own anchors, pivot, size delta
// and anchored position under `parent` (rect_transform.h). Awake and OnEnable of the tree run there,
// in the engine's order. The holder is destroyed before the call returns.
//
// Returns the root, or nullptr when it could not be placed (the parent is being destroyed: the
// engine's console error says so) or was destroyed during the build; the partial tree is then
// destroyed. An exception from `build` propagates after the partial tree is destroyed.
//
// Main thread only.
#pragma once

#include <functional>

namespace kavrik::platform {

class SceneObject;
class Transform;

SceneObject* BuildOutOfSight(const std::function<SceneObject&(Transform& holder)>& build, Transform* parent,
                             bool worldPositionStays);

}  // namespace kavrik::platform
