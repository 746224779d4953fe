// Input: keys, touches and the mouse pointer, as the current frame sees them.
//
// Injection (the device's input, or a test): every Inject call takes effect in the next frame,
// whether it is made between frames or during one (then it is for the frame after). The events of
// one frame keep the order in which they were injected.
//
// Queries answer for the current frame (between frames: the frame just run):
// - GetKeyDown / GetKeyUp: the key went down / up in this frame (true for exactly one frame);
//   GetKey: the key is held. InjectKeyTap puts the key down in the next frame and up in the one
//   after.
// - Touches: fingers that are down, or went up in this frame, with the phase of their last event
//   in this frame (Stationary when they had none). With Application's multi-touch flag off, a
//   finger that goes down while another is down is ignored until it goes up, so there is at most
//   one touch, as on a device.
// - PointerEventsThisFrame: the accepted pointer events of this frame (touches and the mouse
//   pointer, kMousePointerId), which the EventSystem turns into UI events. Events that make no
//   sense (a finger down twice, up or moved while not down, the mouse button pressed twice) are
//   dropped with a console warning.
// The state follows Time's frame count: frames in which nobody asked still count (an event of
// such a frame still changes what is held or touching, but is never reported as of a later
// frame), and a reset of the engine's time (a new test) clears the input state.
//
// Main thread only. ResetForTests clears everything.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "platform/engine/math.h"

namespace kavrik::platform {

// Values of the keys the game reads (ASCII codes, as the engine numbers them).
enum class KeyCode : std::uint16_t { None = 0, Backspace = 8, Tab = 9, Return = 13, Escape = 27, Space = 32 };

enum class TouchPhase : std::uint8_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Stationary;
};

struct PointerInput {
  enum class Kind : std::uint8_t { Down, Move, Up, Scroll };

  Kind kind = Kind::Move;
  int pointerId = 0;
  Vector2 position;
  Vector2 scrollDelta;
};

class Input {
 public:
  static constexpr int kMousePointerId = -1;

  static Input& Instance();

  bool GetKeyDown(KeyCode key);
  bool GetKey(KeyCode key);
  bool GetKeyUp(KeyCode key);

  int TouchCount();
  // A default touch, with a console error, for an index out of range.
  Touch GetTouch(int index);
  Vector2 MousePosition();
  bool MousePressed();

  const std::vector<PointerInput>& PointerEventsThisFrame();

  void InjectKeyDown(KeyCode key) { QueueKey(key, true, 1); }
  void InjectKeyUp(KeyCode key) { QueueKey(key, false, 1); }
  void InjectKeyTap(KeyCode key);
  // Finger ids are 0 or more; a negative id is refused with a console error.
  void InjectTouchDown(int fingerId, Vector2 screenPoint);
  void InjectTouchMove(int fingerId, Vector2 screenPoint);
  void InjectTouchUp(int fingerId, Vector2 screenPoint);
  // A touch down and up at one point, both in the next frame.
  void InjectTap(int fingerId, Vector2 screenPoint);
  void InjectMouseDown(Vector2 screenPoint);
  void InjectMouseMove(Vector2 screenPoint);
  void InjectMouseUp(Vector2 screenPoint);
  void InjectScroll(Vector2 screenPoint, Vector2 delta);

  void ResetForTests();

 private:
  struct Injected {
    std::uint64_t dueFrame = 0;
    bool isKey = false;
    bool keyDown = false;
    KeyCode key = KeyCode::None;
    PointerInput pointer;
  };

  Input() = default;

  void Sync();
  void DetectTimeReset();
  void QueueKey(KeyCode key, bool down, std::uint64_t framesAhead);
  void QueueTouch(PointerInput::Kind kind, int fingerId, Vector2 point);
  void QueuePointer(PointerInput event);
  void BeginFrame();
  void ApplyKey(const Injected& event, bool thisFrame);
  bool AcceptPointer(const PointerInput& event);
  bool AcceptTouch(const PointerInput& event);
  bool AcceptMouse(const PointerInput& event);
  Touch* FindTouch(int fingerId);

  std::vector<Injected> pending_;
  std::uint64_t syncedFrame_ = 0;
  std::set<KeyCode> held_;
  std::set<KeyCode> downThisFrame_;
  std::set<KeyCode> upThisFrame_;
  std::vector<Touch> touches_;
  std::set<int> ignoredFingers_;
  std::vector<PointerInput> frameEvents_;
  Vector2 mousePosition_;
  bool mousePressed_ = false;
};

}  // namespace kavrik::platform
