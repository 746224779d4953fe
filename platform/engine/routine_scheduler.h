// RoutineScheduler: the Engine's runner of component routines and of delayed method calls. Part
// of the Engine; game code reaches it through Component::StartCoroutine, StopCoroutine and Invoke.
//
// A routine is a stack of Enumerators: a yielded Enumerator is pushed and runs at once, inline;
// when it ends its parent goes on in the same step. What the innermost one yields decides the
// wait (yield_instruction.h). Every wait lasts at least until the next frame, except the end of
// the current frame. A routine stopped from inside its own step ends when that step returns.
//
// Main thread only.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/enumerator.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace kavrik::platform {

class Component;

// When a suspended routine, or a delayed call, may go on.
struct Wait {
  enum class Kind : std::uint8_t { NextFrame, ScaledTime, Realtime, EndOfFrame, Custom };

  Kind kind = Kind::NextFrame;
  std::uint64_t frame = 0;             // Time's frame count when the wait began
  std::uint64_t endOfFrameSerial = 0;  // end-of-frame passes begun before the wait began
  double until = 0.0;                  // for the two time kinds
  std::shared_ptr<CustomYieldInstruction> custom;
};

struct Routine {
  Component* owner = nullptr;     // valid while not finished: a component's routines end before it goes
  std::vector<Enumerator> stack;  // outermost first
  Wait wait;
  bool running = false;
  bool finished = false;
};

class RoutineScheduler {
 public:
  // Registers the routine and runs its first step now.
  RoutineHandle Start(Component& owner, Enumerator routine);
  void Stop(const RoutineHandle& handle, const Component& owner);
  void StopAll(const Component& owner);
  void Invoke(Component& target, std::string methodName, double delaySeconds);

  // Frame step 4: routines whose wait (other than end of frame) is over, then due delayed calls.
  void ResumeAfterUpdate();
  // Frame step 6.
  void ResumeAtEndOfFrame();
  // Drops finished routines from the list; between frames only.
  void Compact();
  void Clear();

 private:
  struct DelayedCall {
    ObjectRef<Component> target;
    std::string methodName;
    Wait wait;
  };

  Wait MakeWait(const std::any& yielded) const;
  bool IsDue(Routine& routine);
  void Resume(const std::shared_ptr<Routine>& routine);
  bool Advance(Routine& routine);
  void Finish(Routine& routine);
  void RunDueCalls();

  std::vector<std::shared_ptr<Routine>> routines_;
  std::vector<DelayedCall> calls_;
  std::uint64_t endOfFrameSerial_ = 0;
};

}  // namespace kavrik::platform
