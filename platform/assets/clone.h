// Clone: a copy of an existing scene-object tree (what the engine's Instantiate of an object does;
// re-running a prefab is not a clone: it would lose what happened to the original since).
//
// The copy has, for the original and each descendant, in order: the name, the own active flag, the
// hide flags, the local position, rotation and scale, and a copy of each component that implements
// ICloneable (cloneable.h), in component order, with the original's enabled flag. Not copied: the
// survives-scene-change flag, running routines, pending Invoke calls, and components without
// ICloneable (one console warning each). References inside the tree are remapped through
// RemapReferences before any hook of the copy runs; the copy is built out of sight
// (out_of_sight_build.h), so its Awake and OnEnable run once it is complete, when it is placed.
//
// Placement: the copy goes under `parent` (nullptr: the scene's root level). With a parent and
// instantiateInWorldSpace false, the copy's root keeps the original's local position, rotation and
// scale, now relative to `parent` (a UI root its anchors, pivot, size delta and anchored position,
// rect_transform.h); otherwise (no parent, or in world space) it takes the original's world position,
// rotation and scale.
//
// Returns the copy's root; nullptr, with a console error, when the original is destroyed or the
// copy could not be placed. An exception from a CloneTo or RemapReferences propagates after the
// partial copy is destroyed. The copy is not tracked by the AssetLoader: it is destroyed through
// the engine (or its pool), not released.
//
// Main thread only.
#pragma once

namespace kavrik::platform {

class SceneObject;
class Transform;

SceneObject* Clone(const SceneObject& original, Transform* parent = nullptr,
                   bool instantiateInWorldSpace = false);

}  // namespace kavrik::platform
