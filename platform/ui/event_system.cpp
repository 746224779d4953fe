/*
 * Keeps one record per pointer id and sends each input event down one path: find the record,
 * raycast at the new position, then run the press, move, release or scroll step on the object hit.
 * The steps share state through the record: a press stores the targets that later moves and the
 * release act on. Objects are kept as handles and resolved again after handlers have run, so one
 * destroyed midway reads as null and is skipped.
 */
#include "platform/ui/event_system.h"

#include <fmt/format.h>

#include "platform/engine/console.h"
#include "platform/engine/engine_time.h"
#include "platform/ui/camera.h"
#include "platform/ui/draw_list.h"

namespace kavrik::platform {

namespace {

RaycastResult ResultOf(const DrawItem& item, Vector2 screenPoint) {
  Vector3 world{screenPoint.x, screenPoint.y, 0.0f};
  // The item's distance serves as the depth to unproject at, so the world point lies at the item's
  // own depth.
  if (item.camera != nullptr)
    world = item.camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, item.order.distance});
  return {ObjectRef<SceneObject>(item.object),
          screenPoint,
          world,
          item.order.distance,
          item.sortingLayerId,
          item.order.sortingOrder};
}

float SquaredLength(Vector2 v) { return v.x * v.x + v.y * v.y; }

}  // namespace

ComponentRegistry<EventSystem>& EventSystem::Registry() {
  static ComponentRegistry<EventSystem> registry;
  return registry;
}

EventSystem* EventSystem::Current() { return Registry().First(); }

void EventSystem::OnDisable() {
  Registry().Remove(this);
  pointers_.clear();
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) {
  const std::vector<DrawItem> items = DrawList::Collect(DrawList::Purpose::Raycast, screenPoint);
  std::vector<RaycastResult> hits;
  // Collect lists what is drawn first at the front, so walking it backwards puts the topmost hit
  // first.
  for (auto it = items.rbegin(); it != items.rend(); ++it) hits.push_back(ResultOf(*it, screenPoint));
  return hits;
}

const PointerEventData* EventSystem::PointerData(int pointerId) const {
  const auto it = pointers_.find(pointerId);
  // Map nodes do not move when other pointers are added, so the address holds until OnDisable
  // empties the map.
  return it != pointers_.end() ? &it->second : nullptr;
}

void EventSystem::SetSelectedGameObject(SceneObject* selected) {
  if (selecting_) {
    Console::Instance().LogError(
        fmt::format("Attempting to select {0} while already selecting an object.",
                    selected != nullptr ? selected->Name() : std::string("nothing")));
    return;
  }
  if (selected == selected_.Get()) return;
  // Both ends are held as handles because a deselect handler may destroy the new object;
  // target.Get() is then null and no select is sent.
  const ObjectRef<SceneObject> target(selected);
  const ObjectRef<SceneObject> previous = selected_;
  selecting_ = true;
  BaseEventData data;
  Execute<IDeselectHandler>(previous.Get(), data,
                            [](IDeselectHandler& h, BaseEventData& d) { h.OnDeselect(d); });
  // Switched between the two calls, so deselect handlers still read the old selection and select
  // handlers read the new one.
  selected_ = target;
  Execute<ISelectHandler>(target.Get(), data, [](ISelectHandler& h, BaseEventData& d) { h.OnSelect(d); });
  selecting_ = false;
}

void EventSystem::Update() {
  if (Current() != this) return;
  // A local list, so input that a handler injects cannot disturb this loop.
  const std::vector<PointerInput> events = Input::Instance().PointerEventsThisFrame();
  for (const PointerInput& input : events) {
    if (Current() != this) return;  // a handler disabled this event system
    Process(input);
  }
}

PointerEventData& EventSystem::DataFor(const PointerInput& input) {
  const auto [it, created] = pointers_.try_emplace(input.pointerId);
  PointerEventData& data = it->second;
  if (created) {
    data.pointerId = input.pointerId;
    // Seeds a new pointer with its first position, so the delta Aim computes for that event is
    // zero rather than a jump from the origin.
    data.position = input.position;
  }
  // The record outlives the event, so a flag set during an earlier one must not carry over.
  data.used = false;
  return data;
}

EventSystem::Handle EventSystem::Aim(PointerEventData& data, Vector2 position) {
  // Needs the previous position, so it comes before the overwrite. Going from (10, 10) to (13, 14)
  // gives (3, 4).
  data.delta = position - data.position;
  data.position = position;
  const std::vector<RaycastResult> hits = RaycastAll(position);
  // With nothing hit, the result has an empty handle, which the later steps take as no object
  // under the pointer.
  data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
  return data.pointerCurrentRaycast.gameObject;
}

void EventSystem::Process(const PointerInput& input) {
  PointerEventData& data = DataFor(input);
  const Handle over = Aim(data, input.position);
  switch (input.kind) {
    case PointerInput::Kind::Down: Press(data, over); break;
    case PointerInput::Kind::Move:
      ExitAndEnter(data, over);
      Drag(data);
      break;
    case PointerInput::Kind::Up: Release(data, over, input.pointerId != Input::kMousePointerId); break;
    case PointerInput::Kind::Scroll: Scroll(data, over, input.scrollDelta); break;
  }
}

void EventSystem::Press(PointerEventData& data, const Handle& over) {
  data.eligibleForClick = true;
  data.delta = {};
  data.dragging = false;
  data.useDragThreshold = true;
  data.pressPosition = data.position;
  data.pointerPressRaycast = data.pointerCurrentRaycast;
  // Runs before pointer down, so an object selected by a pointer-down handler is not cleared again
  // by this same press.
  DeselectIfSelectionChanged(over);
  ExitAndEnter(data, over);
  Handle pressed(ExecuteHierarchy<IPointerDownHandler>(
      over.Get(), data, [](IPointerDownHandler& h, PointerEventData& d) { h.OnPointerDown(d); }));
  const Handle clickTarget(GetEventHandler<IPointerClickHandler>(over.Get()));
  // Covers both no pointer-down handler in the hierarchy and one whose object was destroyed while
  // handling the press.
  if (!pressed.IsAlive()) pressed = clickTarget;
  const double now = Time::Instance().RealtimeSinceStartup();
  // Time is measured from press to press. Presses on one object at 1.0, 1.2 and 1.6 s count 1, 2
  // and 1, as the last gap of 0.4 s is too long. A press that no object took restarts at 1.
  const bool again = pressed.IsAlive() && data.lastPress == pressed &&
                     now - data.clickTime < PointerEventData::kClickInterval;
  data.clickCount = again ? data.clickCount + 1 : 1;
  data.clickTime = now;
  data.pointerPress = pressed;
  data.lastPress = pressed;
  data.pointerClick = clickTarget;
  data.pointerDrag = Handle(GetEventHandler<IDragHandler>(over.Get()));
}

void EventSystem::Drag(PointerEventData& data) {
  if (!data.pointerDrag.IsAlive()) return;
  const auto threshold = static_cast<float>(dragThreshold_);
  // Tested until the drag begins; afterwards, moving back near the press position does not stop
  // it. Squares are compared to avoid a root: at threshold 10, a move of (6, 8) gives 36 + 64 =
  // 100 and starts the drag. A handler that clears useDragThreshold after the press lets the next
  // move start it.
  if (!data.dragging && (!data.useDragThreshold ||
                         SquaredLength(data.position - data.pressPosition) >= threshold * threshold)) {
    Execute<IBeginDragHandler>(data.pointerDrag.Get(), data,
                               [](IBeginDragHandler& h, PointerEventData& d) { h.OnBeginDrag(d); });
    data.dragging = true;
  }
  if (!data.dragging) return;
  if (!(data.pointerPress == data.pointerDrag)) {
    Execute<IPointerUpHandler>(data.pointerPress.Get(), data,
                               [](IPointerUpHandler& h, PointerEventData& d) { h.OnPointerUp(d); });
    data.eligibleForClick = false;
    // Emptying the handle keeps pointer up from being sent again on the next move or at release,
    // since Execute does nothing for null.
    data.pointerPress = {};
  }
  Execute<IDragHandler>(data.pointerDrag.Get(), data,
                        [](IDragHandler& h, PointerEventData& d) { h.OnDrag(d); });
}

void EventSystem::Release(PointerEventData& data, const Handle& over, bool isTouch) {
  Execute<IPointerUpHandler>(data.pointerPress.Get(), data,
                             [](IPointerUpHandler& h, PointerEventData& d) { h.OnPointerUp(d); });
  const Handle clickTarget = data.pointerClick;
  // The handler lookup is repeated here because pointer-up handlers may have changed the scene.
  // The alive check keeps a press without a click target from matching a release over nothing,
  // where both sides would be null.
  if (data.eligibleForClick && clickTarget.IsAlive() &&
      GetEventHandler<IPointerClickHandler>(over.Get()) == clickTarget.Get()) {
    Execute<IPointerClickHandler>(clickTarget.Get(), data,
                                  [](IPointerClickHandler& h, PointerEventData& d) { h.OnPointerClick(d); });
  }
  data.eligibleForClick = false;
  data.pointerPress = {};
  data.pointerClick = {};
  // The press fields are already cleared when end drag is sent, while dragging and pointerDrag
  // stay set until its handlers have run.
  if (data.dragging) {
    Execute<IEndDragHandler>(data.pointerDrag.Get(), data,
                             [](IEndDragHandler& h, PointerEventData& d) { h.OnEndDrag(d); });
  }
  data.dragging = false;
  data.pointerDrag = {};
  if (isTouch) {
    ExitAll(data);
  } else {
    // A mouse still hovers after its button is released, and may have moved since the last move
    // event, so its hover is brought up to date instead of dropped.
    ExitAndEnter(data, over);
  }
}

void EventSystem::Scroll(PointerEventData& data, const Handle& over, Vector2 delta) {
  data.scrollDelta = delta;
  ExecuteHierarchy<IScrollHandler>(over.Get(), data,
                                   [](IScrollHandler& h, PointerEventData& d) { h.OnScroll(d); });
  // The record persists, so the amount is reset to be non-zero only while scroll handlers run.
  data.scrollDelta = {};
}

void EventSystem::ExitAll(PointerEventData& data) {
  // The list is taken out of the record first, so exit handlers see nothing hovered and cannot
  // alter the list being walked.
  const std::vector<Handle> hovered = std::move(data.hovered);
  data.hovered.clear();
  data.pointerEnter = {};
  for (const Handle& object : hovered) {
    Execute<IPointerExitHandler>(object.Get(), data,
                                 [](IPointerExitHandler& h, PointerEventData& d) { h.OnPointerExit(d); });
  }
}

namespace {

// `from` and its ancestors up to, not including, `stop`.
std::vector<ObjectRef<SceneObject>> ChainUpTo(SceneObject* from, const Transform* stop) {
  std::vector<ObjectRef<SceneObject>> chain;
  // A null stop, meaning no common ancestor, takes the chain to the root; a null start gives an
  // empty chain.
  for (Transform* t = from != nullptr ? &from->GetTransform() : nullptr; t != nullptr && t != stop;
       t = t->Parent()) {
    chain.emplace_back(&t->GetSceneObject());
  }
  return chain;
}

}  // namespace

void EventSystem::ExitAndEnter(PointerEventData& data, const Handle& target) {
  SceneObject* newEnter = target.Get();
  SceneObject* old = data.pointerEnter.Get();
  // Without an object at both ends there is no common ancestor to find. If the old object was
  // destroyed, its surviving ancestors in the hovered list get exit here, and the new object's
  // whole chain is entered afresh.
  if (newEnter == nullptr || old == nullptr) {
    ExitAll(data);
    if (newEnter == nullptr) return;
    old = nullptr;
  }
  if (old == newEnter) return;
  const Transform* common = nullptr;
  // Climbs from the old object to the first transform that also holds the new one. Moving from an
  // icon in button A to button B of the same panel exits the icon and A and enters B, while the
  // panel gets neither event.
  for (const Transform* t = old != nullptr ? &old->GetTransform() : nullptr; t != nullptr; t = t->Parent()) {
    if (newEnter->GetTransform().IsChildOf(*t)) {
      common = t;
      break;
    }
  }
  // Both chains are taken before any handler runs: handlers may reshape the hierarchy.
  const std::vector<Handle> leaving = ChainUpTo(old, common);
  const std::vector<Handle> entering = ChainUpTo(newEnter, common);
  for (const Handle& object : leaving) {
    // Dropped before its handlers run, so the list no longer shows the object as hovered during
    // its own exit.
    std::erase_if(data.hovered, [&](const Handle& h) { return h == object; });
    Execute<IPointerExitHandler>(object.Get(), data,
                                 [](IPointerExitHandler& h, PointerEventData& d) { h.OnPointerExit(d); });
  }
  data.pointerEnter = target;
  for (const Handle& object : entering) {
    data.hovered.push_back(object);
    Execute<IPointerEnterHandler>(object.Get(), data,
                                  [](IPointerEnterHandler& h, PointerEventData& d) { h.OnPointerEnter(d); });
  }
}

// Compares the object that would handle select, not the one hit, so pressing a child of the
// selected object keeps the selection if no nearer select handler lies between. Pressing empty
// space yields null and clears it.
void EventSystem::DeselectIfSelectionChanged(const Handle& over) {
  if (GetEventHandler<ISelectHandler>(over.Get()) != selected_.Get()) SetSelectedGameObject(nullptr);
}

}  // namespace kavrik::platform
