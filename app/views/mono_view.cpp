/*
 * Caches the transform that MonoView's accessors dereference, and switches pooled views on and off
 * once initialised.
 */
#include "app/views/mono_view.h"

#include "platform/engine/scene_object.h"

namespace kavrik::app::views {

void MonoView::Initialize() {
  transform_ = &GetTransform();
  isInitialized_ = true;
}

void PoolingView::SetHide(bool hide) {
  if (IsInitialized()) GetSceneObject().SetActive(!hide);
}

}  // namespace kavrik::app::views
