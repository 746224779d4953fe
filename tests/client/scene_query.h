// What the headless scene shows: every active component of a type, found through the roots'
// transforms, so a test can find the view or button a player would see.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"

namespace kavrik::client::testing {

template <typename T>
void Collect(const platform::Transform& transform, std::vector<T*>& found) {
  if (!transform.GetSceneObject().ActiveInHierarchy()) return;
  for (T* component : transform.GetSceneObject().GetComponents<T>()) found.push_back(component);
  for (std::size_t i = 0; i < transform.ChildCount(); ++i) Collect(*transform.GetChild(i), found);
}

// Every T on screen.
template <typename T>
std::vector<T*> Shown() {
  std::vector<T*> found;
  for (platform::SceneObject* root : platform::Engine::Instance().RootObjects())
    Collect(root->GetTransform(), found);
  return found;
}

template <typename T>
bool OnScreen() {
  return !Shown<T>().empty();
}

}  // namespace kavrik::client::testing
