// ViewHandle<I>: how game code keeps a view it reaches through one of its interfaces (IScalable,
// ICardView) across frames. The view is a component of the engine's scene; the handle watches the
// scene object that carries the view's transform, so Get() gives nullptr once that object has been
// destroyed instead of a dangling pointer. A plain value; main thread only.
#pragma once

#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"

namespace kavrik::game::model {

template <typename I>
class ViewHandle {
 public:
  ViewHandle() = default;
  // `view` must be alive now (or nullptr).
  ViewHandle(I* view)  // NOLINT: a handle stands in for the pointer it is made from
      : view_(view), life_(view != nullptr ? &view->Transform().GetSceneObject() : nullptr) {}

  I* Get() const { return life_.IsAlive() ? view_ : nullptr; }
  I* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }

 private:
  I* view_ = nullptr;
  platform::ObjectRef<platform::SceneObject> life_;
};

}  // namespace kavrik::game::model
