// What the headless scene shows: every active component of a type, found through the roots'
// transforms, so a test can find the view or button a player would see; where an object lies on
// the screen, and whether a touch there meets it first.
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

inline std::string PathOf(platform::SceneObject& object) {
  std::string path;
  for (platform::Transform* at = &object.GetTransform(); at != nullptr; at = at->Parent())
    path.insert(0, at->GetSceneObject().Name()).insert(0, "/");
  return path;
}

// The screen point at the centre of `object`'s rectangle, through its root canvas's camera; for an
// object of the world (under no canvas), its position through the main camera.
inline platform::Vector2 ScreenPointOf(platform::SceneObject& object) {
  const auto corners = platform::RectTransform::Of(object).GetWorldCorners();
  const platform::Vector3 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2,
                                 (corners[0].z + corners[2].z) / 2};
  platform::Camera* camera = nullptr;
  bool onCanvas = false;
  for (platform::Transform* at = &object.GetTransform(); at != nullptr; at = at->Parent()) {
    auto* canvas = at->GetSceneObject().GetComponent<platform::Canvas>();
    if (canvas == nullptr || !canvas->IsRootCanvas()) continue;
    onCanvas = true;
    camera = canvas->EventCamera();
  }
  if (!onCanvas) camera = platform::Camera::Main();
  if (camera == nullptr) return {centre.x, centre.y};
  const platform::Vector3 screen = camera->WorldToScreenPoint(centre);
  return {screen.x, screen.y};
}

// Whether the first object a touch at `object`'s centre meets is `object` or lies below it; when
// not, `covered` names what it meets instead.
inline bool Uncovered(platform::SceneObject& object, std::string& covered) {
  const auto hits = platform::EventSystem::RaycastAll(ScreenPointOf(object));
  platform::SceneObject* top = hits.empty() ? nullptr : hits[0].gameObject.Get();
  if (top == nullptr) {
    covered = "nothing: it takes no touch";
    return false;
  }
  for (platform::Transform* at = &top->GetTransform(); at != nullptr; at = at->Parent())
    if (&at->GetSceneObject() == &object) return true;
  covered = PathOf(*top);
  return false;
}

}  // namespace kavrik::client::testing
