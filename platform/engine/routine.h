// RoutineHandle: what Component::StartCoroutine returns, to stop that routine later or ask whether
// it still runs. A routine runs until its Enumerator ends, throws, is stopped, or its component is
// destroyed or its scene object deactivated. Copyable, a weak link: holding a handle keeps nothing
// alive. Main thread only.
#pragma once

#include <memory>

namespace kavrik::platform {

struct Routine;

class RoutineHandle {
 public:
  RoutineHandle() = default;

  // True while the routine has neither ended nor been stopped.
  bool IsRunning() const;

  friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) {
    return !a.routine_.owner_before(b.routine_) && !b.routine_.owner_before(a.routine_);
  }

 private:
  friend class RoutineScheduler;
  explicit RoutineHandle(std::weak_ptr<Routine> routine) : routine_(std::move(routine)) {}

  std::weak_ptr<Routine> routine_;
};

}  // namespace kavrik::platform
