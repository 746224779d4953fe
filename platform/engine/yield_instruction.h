// The engine's yield instructions: what a routine (an Enumerator started on a component) may yield
// to say how long it waits. Each wait lasts at least until the next frame.
//
//   co_yield nullptr;                      resume next frame, after Update
//   co_yield WaitForSeconds{1.5};          resume once 1.5 s of scaled time has passed
//   co_yield WaitForSecondsRealtime{1.5};  the same in unscaled real time
//   co_yield WaitForEndOfFrame{};          resume at the end of this frame, after LateUpdate
//   co_yield WaitUntil([&] { return ready; });
//   co_yield WaitWhile([&] { return busy; });
//   co_yield std::make_shared<MyInstruction>();   any CustomYieldInstruction
//   co_yield OtherRoutine();               run a nested Enumerator; resume when it ends
//
// A predicate that captures by value something with a destructor (a shared_ptr, a string) is
// named before the yield, not written inside it:
//
//   const auto done = [request] { return request->IsDone(); };
//   co_yield WaitUntil(done);
//
// GCC 12 destroys a capturing lambda built inside a co_yield operand twice, which releases what it
// holds once too often (a use after free when the routine ends or is stopped).
//
// Any other yielded value waits one frame, like nullptr. A time wait is over in the first frame
// whose clock is within a microsecond of its end, so that ten steps of 0.1 s end a 1 s wait.
// Plain values; no engine state, any thread.
#pragma once

#include <functional>
#include <utility>

namespace kavrik::platform {

struct WaitForSeconds {
  double seconds = 0.0;
};

struct WaitForSecondsRealtime {
  double seconds = 0.0;
};

struct WaitForEndOfFrame {};

// A wait decided by code: the engine asks KeepWaiting() once per frame, after Update, from the
// frame after the yield on, and resumes the routine in the first frame it returns false. An
// exception from KeepWaiting ends the routine like one from the routine itself.
class CustomYieldInstruction {
 public:
  virtual ~CustomYieldInstruction() = default;
  virtual bool KeepWaiting() = 0;
};

// Waits until `predicate` returns true.
class WaitUntil final : public CustomYieldInstruction {
 public:
  explicit WaitUntil(std::function<bool()> predicate) : predicate_(std::move(predicate)) {}
  bool KeepWaiting() override { return !predicate_(); }

 private:
  std::function<bool()> predicate_;
};

// Waits while `predicate` returns true.
class WaitWhile final : public CustomYieldInstruction {
 public:
  explicit WaitWhile(std::function<bool()> predicate) : predicate_(std::move(predicate)) {}
  bool KeepWaiting() override { return predicate_(); }

 private:
  std::function<bool()> predicate_;
};

}  // namespace kavrik::platform
