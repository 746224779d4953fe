// What the headless scene shows: every active component of a type, found through the roots'
// transforms, so a test can find the view or button a player would see; where an object lies on
// the screen, and whether a finger can tap it there.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/screen_checks.h"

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

using screen_checks::PathOf;
using screen_checks::ScreenPointOf;

// Whether a finger can tap `object` where the player sees it: its screen point lies on the screen
// and the first object a touch there meets is `object` or lies below it. When not, `problem` says
// why: "<path> off the screen at (x, y)", "<path> covered by <path> at (x, y)" or that it takes no
// touch.
inline bool Tappable(platform::SceneObject& object, std::string& problem) {
  problem = screen_checks::TapProblem(object);
  return problem.empty();
}

}  // namespace kavrik::client::testing
