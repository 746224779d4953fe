// EventSystem: turns the pointer input of each frame into UI events, and keeps the selected
// object. A scene has one (Current: the first that is enabled on an active object; others stay
// idle). It works in its Update: every pointer event of the frame (Input::PointerEventsThisFrame),
// in the order injected, is raycast and delivered before Update returns.
//
// Raycast (RaycastAll): everything under a screen point that takes rays, topmost first, in the
// drawing order of draw_list.h: UI graphics that are raycast targets (not under a canvas group
// that stops blocking raycasts) and box colliders through the main camera. The first is the
// object "under" the pointer.
//
// Delivery: an event goes to every live handler component of one object. "Up the hierarchy"
// means: the object under the pointer, else the nearest ancestor that has a handler of the kind.
// - Press: the selection is cleared unless the select handler up the hierarchy is the selected
//   object; enter and exit events follow the pointer (see Move); pointer down goes up the
//   hierarchy; the pressed object is the one that took it, else the click handler up the
//   hierarchy; the click target is the click handler up the hierarchy; the drag target the drag
//   handler up the hierarchy.
// - Move: objects the pointer left get exit (from the old object up to, not including, the
//   nearest ancestor common with the new one), then the new ones get enter (from the new object up
//   to that ancestor). While pressed with a drag target: once the pointer is PixelDragThreshold
//   pixels from the press position, begin drag; then, if the pressed object is not the drag
//   target, it gets pointer up and the press can no longer click; then drag, on every move.
// - Release: pointer up to the pressed object; click to the click target if the click handler up
//   the hierarchy from the object now under the pointer is that target and the press may still
//   click (a drag of the pressed object itself does not stop it); end drag if dragging; for a
//   touch, exit from everything it had entered.
// - Scroll: up the hierarchy from the object under the point.
// Handlers may destroy objects or change the scene; each step reads the state again. An
// exception from a handler is written to the console and the next handler runs.
//
// Selection: SetSelectedGameObject sends deselect to the old object, then select to the new one;
// selecting again from inside those handlers is refused with a console error.
//
// Cloning: a tree that carries the event system (a whole scene's root) keeps one in its copy, so
// the copy still takes input once the original is gone. The copy takes the drag threshold only;
// pointers, selection and the selecting flag stay with the original. While the original is live the
// copy is an idle second system (see Current), so cloning never moves where input goes.
//
// Owned by its scene object; main thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/assets/cloneable.h"
#include "platform/engine/component.h"
#include "platform/engine/guarded_call.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/component_registry.h"
#include "platform/ui/event_data.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/input.h"

namespace kavrik::platform {

class EventSystem final : public Cloneable<EventSystem> {
 public:
  static constexpr int kDefaultDragThreshold = 10;

  EventSystem() = default;
  EventSystem(const EventSystem& other) : Cloneable(other), dragThreshold_(other.dragThreshold_) {}

  static EventSystem* Current();

  SceneObject* CurrentSelectedGameObject() const { return selected_.Get(); }
  void SetSelectedGameObject(SceneObject* selected);
  bool AlreadySelecting() const { return selecting_; }

  int PixelDragThreshold() const { return dragThreshold_; }
  void SetPixelDragThreshold(int pixels) { dragThreshold_ = pixels < 0 ? 0 : pixels; }

  // The state of a pointer the system has seen; nullptr for one it has not.
  const PointerEventData* PointerData(int pointerId) const;

  static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);

  // Calls `call(handler, eventData)` on every live T of `object`; true when there was one.
  template <typename T, typename Data, typename Call>
  static bool Execute(SceneObject* object, Data& eventData, Call&& call);
  // Execute on the first object, from `object` up through its ancestors, that has a live T;
  // returns that object (nullptr when none has).
  template <typename T, typename Data, typename Call>
  static SceneObject* ExecuteHierarchy(SceneObject* object, Data& eventData, Call&& call);
  // The first object from `object` up that has a live T; nullptr when none.
  template <typename T>
  static SceneObject* GetEventHandler(SceneObject* object);

 protected:
  void OnEnable() override { Registry().Add(this); }
  void OnDisable() override;
  void Update() override;

 private:
  template <typename T>
  static bool HasHandler(const SceneObject& object);

  using Handle = ObjectRef<SceneObject>;

  void Process(const PointerInput& input);
  PointerEventData& DataFor(const PointerInput& input);
  Handle Aim(PointerEventData& data, Vector2 position);
  void Press(PointerEventData& data, const Handle& over);
  void Drag(PointerEventData& data);
  void Release(PointerEventData& data, const Handle& over, bool isTouch);
  void Scroll(PointerEventData& data, const Handle& over, Vector2 delta);
  void ExitAndEnter(PointerEventData& data, const Handle& newEnter);
  void ExitAll(PointerEventData& data);
  void DeselectIfSelectionChanged(const Handle& over);

  static ComponentRegistry<EventSystem>& Registry();

  std::map<int, PointerEventData> pointers_;
  ObjectRef<SceneObject> selected_;
  bool selecting_ = false;
  int dragThreshold_ = kDefaultDragThreshold;
};

template <typename T>
bool EventSystem::HasHandler(const SceneObject& object) {
  for (Component* component : object.GetComponents<Component>()) {
    if (component->IsActiveAndEnabled() && dynamic_cast<T*>(component) != nullptr) return true;
  }
  return false;
}

template <typename T, typename Data, typename Call>
bool EventSystem::Execute(SceneObject* object, Data& eventData, Call&& call) {
  if (object == nullptr || object->IsDestroyed()) return false;
  // Handles, not pointers: a handler may destroy the object and its other components.
  std::vector<ObjectRef<Component>> components;
  for (Component* component : object->GetComponents<Component>()) components.emplace_back(component);
  bool found = false;
  for (const ObjectRef<Component>& handle : components) {
    Component* component = handle.Get();
    if (component == nullptr || !component->IsActiveAndEnabled()) continue;
    T* handler = dynamic_cast<T*>(component);
    if (handler == nullptr) continue;
    found = true;
    GuardedCall([&] { call(*handler, eventData); },
                [&] { return "UI event handler of " + component->Describe(); });
  }
  return found;
}

template <typename T, typename Data, typename Call>
SceneObject* EventSystem::ExecuteHierarchy(SceneObject* object, Data& eventData, Call&& call) {
  SceneObject* target = GetEventHandler<T>(object);
  Execute<T>(target, eventData, call);
  return target;
}

template <typename T>
SceneObject* EventSystem::GetEventHandler(SceneObject* object) {
  for (Transform* t = object != nullptr ? &object->GetTransform() : nullptr; t != nullptr; t = t->Parent()) {
    if (HasHandler<T>(t->GetSceneObject())) return &t->GetSceneObject();
  }
  return nullptr;
}

}  // namespace kavrik::platform
