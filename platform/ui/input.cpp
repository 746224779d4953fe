/*
 * Keeps injected events in a queue and replays the due ones into key, touch and mouse state when a
 * query needs the current frame. The public queries call Sync first; the first one in a new frame
 * runs BeginFrame, and later ones in that frame reuse its result. Keys go through ApplyKey and
 * pointer events through AcceptPointer, which drops those that do not fit the present state.
 * Frames in which nobody asked are caught up at the next query.
 */
#include "platform/ui/input.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/engine/application.h"
#include "platform/engine/console.h"
#include "platform/engine/engine_time.h"

namespace kavrik::platform {

namespace {

std::uint64_t CurrentFrame() { return Time::Instance().FrameCount(); }

void Warn(const PointerInput& event, const char* problem) {
  Console::Instance().LogWarning(
      fmt::format("Input: pointer {0} event dropped: {1}", event.pointerId, problem));
}

}  // namespace

Input& Input::Instance() {
  static Input input;
  return input;
}

void Input::ResetForTests() { *this = Input(); }

void Input::DetectTimeReset() {
  // A frame count lower than the last synced one shows that time was reset. The queueing methods
  // check this too: if only the next query noticed, it would throw away the event just queued.
  if (CurrentFrame() < syncedFrame_) ResetForTests();
}

void Input::Sync() {
  DetectTimeReset();
  // A second BeginFrame in the same frame would clear the down, up and pointer events already
  // gathered for it.
  if (CurrentFrame() == syncedFrame_) return;
  BeginFrame();
}

void Input::BeginFrame() {
  const std::uint64_t frame = CurrentFrame();
  syncedFrame_ = frame;
  downThisFrame_.clear();
  upThisFrame_.clear();
  frameEvents_.clear();
  // A finished touch stays visible for the frame it ended in, so it is removed only when the next
  // frame begins.
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (Touch& touch : touches_) {
    touch.phase = TouchPhase::Stationary;
    touch.deltaPosition = {};
  }
  // The stable partition keeps due events in injection order and leaves later ones, such as the up
  // half of a key tap, in the queue.
  const auto due = std::stable_partition(pending_.begin(), pending_.end(),
                                         [frame](const Injected& e) { return e.dueFrame <= frame; });
  const std::vector<Injected> now(pending_.begin(), due);
  pending_.erase(pending_.begin(), due);
  for (const Injected& event : now) {
    if (event.isKey) {
      // A key tap queued in frame 5 is due in 6 and 7; if the first query comes in frame 8, the
      // key is pressed and released here but reported as neither down nor up.
      ApplyKey(event, event.dueFrame == frame);
    } else if (AcceptPointer(event.pointer) && event.dueFrame == frame) {
      frameEvents_.push_back(event.pointer);
    }
  }
}

void Input::ApplyKey(const Injected& event, bool thisFrame) {
  if (event.keyDown) {
    // insert reports false for a key already held, so a repeated down is not a new press; likewise
    // erase gives 0 for an up without a down.
    if (held_.insert(event.key).second && thisFrame) downThisFrame_.insert(event.key);
  } else if (held_.erase(event.key) > 0 && thisFrame) {
    upThisFrame_.insert(event.key);
  }
}

bool Input::AcceptPointer(const PointerInput& event) {
  // Scrolling changes neither the button, the touches nor the stored mouse position.
  if (event.kind == PointerInput::Kind::Scroll) return true;
  return event.pointerId == kMousePointerId ? AcceptMouse(event) : AcceptTouch(event);
}

bool Input::AcceptMouse(const PointerInput& event) {
  if (event.kind == PointerInput::Kind::Down && mousePressed_) {
    Warn(event, "the mouse button is already down");
    return false;
  }
  if (event.kind == PointerInput::Kind::Up && !mousePressed_) {
    Warn(event, "the mouse button is not down");
    return false;
  }
  // Down sets the press, Up clears it and a move keeps it.
  mousePressed_ =
      event.kind == PointerInput::Kind::Down || (mousePressed_ && event.kind != PointerInput::Kind::Up);
  mousePosition_ = event.position;
  return true;
}

bool Input::AcceptTouch(const PointerInput& event) {
  const int finger = event.pointerId;
  // This comes before the other checks so that an ignored finger's moves and up are swallowed
  // without a warning. Its up frees the id for a new touch.
  if (ignoredFingers_.count(finger) > 0) {
    if (event.kind == PointerInput::Kind::Up) ignoredFingers_.erase(finger);
    return false;
  }
  Touch* touch = FindTouch(finger);
  if (event.kind == PointerInput::Kind::Down) {
    // A touch that ended earlier in this frame is still listed, and the same finger may go down
    // again.
    if (touch != nullptr && touch->phase != TouchPhase::Ended) {
      Warn(event, "the finger is already down");
      return false;
    }
    const bool othersDown = std::any_of(touches_.begin(), touches_.end(), [](const Touch& t) {
      return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
    });
    if (othersDown && !Application::Instance().MultiTouchEnabled()) {
      ignoredFingers_.insert(finger);
      return false;
    }
    // Removing the ended entry keeps one entry per finger. It also invalidates touch, which is not
    // used again on this path.
    if (touch != nullptr) std::erase_if(touches_, [finger](const Touch& t) { return t.fingerId == finger; });
    touches_.push_back({finger, event.position, {}, TouchPhase::Began});
  } else {
    if (touch == nullptr || touch->phase == TouchPhase::Ended) {
      Warn(event, "the finger is not down");
      return false;
    }
    // Moves within one frame add up: from 10 to 14 to 20 gives a delta of 10.
    touch->deltaPosition = touch->deltaPosition + (event.position - touch->position);
    touch->position = event.position;
    if (event.kind == PointerInput::Kind::Up) {
      touch->phase = TouchPhase::Ended;
    } else if (touch->phase != TouchPhase::Began) {
      touch->phase = TouchPhase::Moved;
    }
  }
  // Accepted touches move the mouse position too; the last event wins.
  mousePosition_ = event.position;
  return true;
}

Touch* Input::FindTouch(int fingerId) {
  const auto it =
      std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
  // Points into touches_, so adding or erasing touches makes it invalid.
  return it != touches_.end() ? &*it : nullptr;
}

bool Input::GetKeyDown(KeyCode key) {
  Sync();
  return downThisFrame_.count(key) > 0;
}

bool Input::GetKey(KeyCode key) {
  Sync();
  return held_.count(key) > 0;
}

bool Input::GetKeyUp(KeyCode key) {
  Sync();
  return upThisFrame_.count(key) > 0;
}

int Input::TouchCount() {
  Sync();
  return static_cast<int>(touches_.size());
}

Touch Input::GetTouch(int index) {
  Sync();
  if (index < 0 || index >= static_cast<int>(touches_.size())) {
    Console::Instance().LogError(
        fmt::format("Input::GetTouch: index {0} is out of range ({1} touches)", index, touches_.size()));
    return {};
  }
  return touches_[static_cast<std::size_t>(index)];
}

Vector2 Input::MousePosition() {
  Sync();
  return mousePosition_;
}

bool Input::MousePressed() {
  Sync();
  return mousePressed_;
}

// The reference is to the live list, which is refilled when a later frame is synced.
const std::vector<PointerInput>& Input::PointerEventsThisFrame() {
  Sync();
  return frameEvents_;
}

void Input::QueueKey(KeyCode key, bool down, std::uint64_t framesAhead) {
  DetectTimeReset();
  Injected event;
  event.dueFrame = CurrentFrame() + framesAhead;
  event.isKey = true;
  event.keyDown = down;
  event.key = key;
  pending_.push_back(event);
}

void Input::InjectKeyTap(KeyCode key) {
  // Separate due frames let GetKey see the key held: injected in frame 10, it goes down in 11 and
  // up in 12.
  QueueKey(key, true, 1);
  QueueKey(key, false, 2);
}

void Input::QueuePointer(PointerInput pointer) {
  DetectTimeReset();
  Injected event;
  event.dueFrame = CurrentFrame() + 1;
  event.pointer = pointer;
  pending_.push_back(event);
}

void Input::QueueTouch(PointerInput::Kind kind, int fingerId, Vector2 point) {
  // The mouse uses id -1, so a negative finger id could be routed to AcceptMouse.
  if (fingerId < 0) {
    Console::Instance().LogError(
        fmt::format("Input: finger id {0} is refused; finger ids are 0 or more", fingerId));
    return;
  }
  QueuePointer({kind, fingerId, point, {}});
}

void Input::InjectTouchDown(int fingerId, Vector2 point) {
  QueueTouch(PointerInput::Kind::Down, fingerId, point);
}
void Input::InjectTouchMove(int fingerId, Vector2 point) {
  QueueTouch(PointerInput::Kind::Move, fingerId, point);
}
void Input::InjectTouchUp(int fingerId, Vector2 point) {
  QueueTouch(PointerInput::Kind::Up, fingerId, point);
}

void Input::InjectTap(int fingerId, Vector2 point) {
  InjectTouchDown(fingerId, point);
  InjectTouchUp(fingerId, point);
}

// Mouse events go straight to QueuePointer, because QueueTouch refuses their negative id.
void Input::InjectMouseDown(Vector2 point) {
  QueuePointer({PointerInput::Kind::Down, kMousePointerId, point, {}});
}
void Input::InjectMouseMove(Vector2 point) {
  QueuePointer({PointerInput::Kind::Move, kMousePointerId, point, {}});
}
void Input::InjectMouseUp(Vector2 point) {
  QueuePointer({PointerInput::Kind::Up, kMousePointerId, point, {}});
}

void Input::InjectScroll(Vector2 point, Vector2 delta) {
  QueuePointer({PointerInput::Kind::Scroll, kMousePointerId, point, delta});
}

}  // namespace kavrik::platform
