// What the event system hands to the UI event handlers (event_handlers.h).
//
// RaycastResult: one object under a screen point. PointerEventData: the state of one pointer (a
// finger, or the mouse) across its press, drag and release, kept by the EventSystem between
// frames and passed to every handler of that pointer. Object handles are ObjectRefs: a handler may
// destroy what they name, and later handlers then see nullptr.
//
// Main thread only; a handler may keep a copy, but the live data is the EventSystem's.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"

namespace kavrik::platform {

struct RaycastResult {
  ObjectRef<SceneObject> gameObject;
  Vector2 screenPosition;
  // The point hit, in world space (for overlay canvases world units are screen pixels).
  Vector3 worldPosition;
  // Along the camera's view; 0 for overlay canvases.
  float distance = 0.0f;
  int sortingLayer = 0;
  int sortingOrder = 0;

  bool IsValid() const { return gameObject.IsAlive(); }
};

struct BaseEventData {
  // Set by a handler that wants later handlers of the same event to know it was dealt with.
  bool used = false;
};

struct PointerEventData : BaseEventData {
  int pointerId = 0;
  Vector2 position;
  Vector2 delta;
  Vector2 pressPosition;
  Vector2 scrollDelta;
  // Clicks in a row on the same object, each within kClickInterval of the one before.
  int clickCount = 0;
  double clickTime = 0.0;
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;

  // The object under the pointer that last got an enter event.
  ObjectRef<SceneObject> pointerEnter;
  // The object that took the press (its pointer-down handler, or the click handler).
  ObjectRef<SceneObject> pointerPress;
  // The object that the release may click.
  ObjectRef<SceneObject> pointerClick;
  // The object that receives drag events of this press.
  ObjectRef<SceneObject> pointerDrag;
  // The object that took the previous press: clicks in a row count only on the same object.
  ObjectRef<SceneObject> lastPress;
  // Every object that got an enter event and no exit event yet (pointerEnter and its ancestors).
  std::vector<ObjectRef<SceneObject>> hovered;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;

  static constexpr double kClickInterval = 0.3;
};

}  // namespace kavrik::platform
