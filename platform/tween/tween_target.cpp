/*
 * Reduces each kind of target to an address for comparing and, when tracked, a weak handle for its
 * lifetime.
 */
#include "platform/tween/tween_target.h"

#include "platform/engine/component.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"

namespace kavrik::platform {

TweenTarget::TweenTarget(Component& component)
    : TweenTarget(&component, ObjectRef<Object>(component), true) {}

TweenTarget::TweenTarget(SceneObject& object) : TweenTarget(&object, ObjectRef<Object>(object), true) {}

TweenTarget::TweenTarget(Transform& transform)
    : TweenTarget(&transform, ObjectRef<Object>(transform.GetSceneObject()), true) {}

// The empty handle is never asked: with tracked false, IsAlive does not look at it.
TweenTarget TweenTarget::Untracked(const void* id) { return TweenTarget(id, ObjectRef<Object>(), false); }

}  // namespace kavrik::platform
