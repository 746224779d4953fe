// The first live component of a kind among the scene's active objects, for the debug menu's
// singletons that are looked up on demand. Main thread only.
#pragma once

#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"

namespace kavrik::ads::debugmenu {

template <typename T>
T* FindInScene() {
  for (auto* root : platform::Engine::Instance().RootObjects()) {
    if (auto* found = root->GetComponentInChildren<T>()) return found;
  }
  return nullptr;
}

}  // namespace kavrik::ads::debugmenu
