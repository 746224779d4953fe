/*
 * Runs routines as stacks of enumerators, and delayed method calls, in passes made once their
 * waits are over. Start runs the first step at once; a later step begins when a pass finds the
 * routine due, goes through Resume and Advance, and ends in a new Wait or in Finish. Finished
 * routines stay in the list, only marked, until Compact or Clear removes them, so a pass can walk
 * it by index while the code it calls starts or stops others. The owner's routineCount_ counts its
 * unfinished routines.
 */
#include "platform/engine/routine_scheduler.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include <fmt/format.h>

#include "platform/engine/component.h"
#include "platform/engine/console.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_time.h"
#include "platform/engine/guarded_call.h"

namespace kavrik::platform {

namespace {

// Sums of decimal frame steps land a hair off the mark (0.1 x 10 < 1.0); a time wait counts as
// over within a microsecond of its end so that such a sum still ends it in the expected frame.
constexpr double kTimeTolerance = 1e-6;

// For every kind but Custom and EndOfFrame, which their passes decide themselves.
bool IsOver(const Wait& wait) {
  const Time& time = Time::Instance();
  // No wait ends in the frame it began, not even one of zero seconds: begun in frame 7, it can end
  // from frame 8 on.
  if (time.FrameCount() <= wait.frame) return false;
  switch (wait.kind) {
    case Wait::Kind::NextFrame: return true;
    case Wait::Kind::ScaledTime: return time.ElapsedTime() + kTimeTolerance >= wait.until;
    case Wait::Kind::Realtime: return time.RealtimeSinceStartup() + kTimeTolerance >= wait.until;
    case Wait::Kind::EndOfFrame:
    case Wait::Kind::Custom: return false;
  }
  return false;
}

// Lists the nested enumerators from the outermost in, as in "routine Outer > Inner of ...", and
// skips those without a name.
std::string DescribeRoutine(const Routine& routine) {
  std::string names;
  for (const Enumerator& step : routine.stack) {
    if (step.Name().empty()) continue;
    if (!names.empty()) names += " > ";
    names += step.Name();
  }
  return fmt::format("routine {0}of {1}", names.empty() ? std::string() : names + " ",
                     routine.owner->Describe());
}

}  // namespace

bool RoutineHandle::IsRunning() const {
  const std::shared_ptr<Routine> routine = routine_.lock();
  // A finished routine stays in the list until it is compacted, so a live pointer alone does not
  // mean it runs.
  return routine != nullptr && !routine->finished;
}

RoutineHandle RoutineScheduler::Start(Component& owner, Enumerator routine) {
  auto started = std::make_shared<Routine>();
  started->owner = &owner;
  started->stack.push_back(std::move(routine));
  // Counted and listed before the first step, so a StopAll made from within that step finds it.
  ++owner.routineCount_;
  routines_.push_back(started);
  Engine::CallScope scope(Engine::Instance());
  // Runs up to the first wait, so the returned handle may already name a finished routine.
  Resume(started);
  return RoutineHandle(started);
}

void RoutineScheduler::Stop(const RoutineHandle& handle, const Component& owner) {
  const std::shared_ptr<Routine> routine = handle.routine_.lock();
  // A handle to another component's routine is ignored.
  if (routine != nullptr && !routine->finished && routine->owner == &owner) Finish(*routine);
}

void RoutineScheduler::StopAll(const Component& owner) {
  // By index: ending a routine destroys its frames, whose destructors may start new routines.
  for (std::size_t i = 0; i < routines_.size() && owner.routineCount_ > 0; ++i) {
    // Refers to the routine itself, not to the vector's slot, so it survives the list growing
    // during Finish.
    Routine& routine = *routines_[i];
    if (!routine.finished && routine.owner == &owner) Finish(routine);
  }
}

void RoutineScheduler::Invoke(Component& target, std::string methodName, double delaySeconds) {
  // std::max(0.0, NaN) yields 0.0, so without this test a NaN delay would pass as no delay.
  if (std::isnan(delaySeconds)) {
    Console::Instance().LogError(fmt::format("Invoke of \"{0}\" needs a delay, not NaN", methodName));
    return;
  }
  const Time& time = Time::Instance();
  Wait wait;
  wait.kind = Wait::Kind::ScaledTime;
  wait.frame = time.FrameCount();
  wait.until = time.ElapsedTime() + std::max(0.0, delaySeconds);
  calls_.push_back({ObjectRef<Component>(target), std::move(methodName), std::move(wait)});
}

void RoutineScheduler::ResumeAfterUpdate() {
  // Routines started during the pass land beyond this count; Start has already given them their
  // first step.
  const std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (routines_[i]->finished || !IsDue(*routines_[i])) continue;
    // The copied pointer keeps the routine alive and stays valid if its step makes the vector
    // reallocate.
    const std::shared_ptr<Routine> routine = routines_[i];
    Resume(routine);
  }
  RunDueCalls();
}

void RoutineScheduler::ResumeAtEndOfFrame() {
  // Waits that begin during this pass carry the new serial and belong to the next frame's pass.
  const std::uint64_t serial = ++endOfFrameSerial_;
  const std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const Routine& candidate = *routines_[i];
    if (candidate.finished || candidate.wait.kind != Wait::Kind::EndOfFrame) continue;
    // If this pass raises the serial from 4 to 5, earlier waits carry 4 and resume now; one begun
    // during the pass carries 5 and is left for the pass with serial 6.
    if (candidate.wait.endOfFrameSerial >= serial) continue;
    const std::shared_ptr<Routine> routine = routines_[i];
    Resume(routine);
  }
}

void RoutineScheduler::Compact() {
  // Erasing shifts later routines to lower indexes, so this must not run while a pass or StopAll
  // is walking the list.
  std::erase_if(routines_, [](const std::shared_ptr<Routine>& routine) { return routine->finished; });
}

void RoutineScheduler::Clear() {
  // Finish lowers each owner's count, so the owners of unfinished routines must still exist here.
  for (std::size_t i = 0; i < routines_.size(); ++i) Finish(*routines_[i]);
  routines_.clear();
  calls_.clear();
  endOfFrameSerial_ = 0;
}

// std::any_cast matches the exact type, so a custom instruction has to be yielded as a shared_ptr
// to the base class, not to a derived one. A null instruction or an unrecognised value keeps the
// kind a new Wait starts with.
Wait RoutineScheduler::MakeWait(const std::any& yielded) const {
  const Time& time = Time::Instance();
  Wait wait;
  wait.frame = time.FrameCount();
  wait.endOfFrameSerial = endOfFrameSerial_;
  if (const auto* seconds = std::any_cast<WaitForSeconds>(&yielded)) {
    wait.kind = Wait::Kind::ScaledTime;
    wait.until = time.ElapsedTime() + seconds->seconds;
  } else if (const auto* realtime = std::any_cast<WaitForSecondsRealtime>(&yielded)) {
    wait.kind = Wait::Kind::Realtime;
    wait.until = time.RealtimeSinceStartup() + realtime->seconds;
  } else if (std::any_cast<WaitForEndOfFrame>(&yielded) != nullptr) {
    wait.kind = Wait::Kind::EndOfFrame;
  } else if (const auto* custom = std::any_cast<std::shared_ptr<CustomYieldInstruction>>(&yielded)) {
    if (*custom != nullptr) {
      wait.kind = Wait::Kind::Custom;
      wait.custom = *custom;
    }
  }
  return wait;
}

bool RoutineScheduler::IsDue(Routine& routine) {
  if (routine.wait.kind != Wait::Kind::Custom) return IsOver(routine.wait);
  if (Time::Instance().FrameCount() <= routine.wait.frame) return false;
  // KeepWaiting may stop its own routine, and Finish then resets wait.custom; this copy keeps the
  // instruction alive until the call returns.
  const std::shared_ptr<CustomYieldInstruction> instruction = routine.wait.custom;
  bool keepWaiting = true;
  if (!GuardedCall([&] { keepWaiting = instruction->KeepWaiting(); },
                   [&] { return DescribeRoutine(routine); })) {
    Finish(routine);
    return false;
  }
  return !keepWaiting && !routine.finished;
}

void RoutineScheduler::Resume(const std::shared_ptr<Routine>& routine) {
  // While this is set, Finish only marks the routine and leaves its enumerators in place, since
  // one of them is executing.
  routine->running = true;
  const bool suspended = Advance(*routine);
  routine->running = false;
  // Also when stopped during the step: its frames could not be released while they ran.
  if (!suspended || routine->finished) Finish(*routine);
}

// Returns true when the routine is suspended on a new wait, and false when it has ended, failed or
// been stopped.
bool RoutineScheduler::Advance(Routine& routine) {
  for (;;) {
    bool more = false;
    const bool ok = GuardedCall([&] { more = routine.stack.back().MoveNext(); },
                                [&] { return DescribeRoutine(routine); });
    if (!ok || routine.finished) return false;
    if (!more) {
      routine.stack.pop_back();
      if (routine.stack.empty()) return false;
      continue;  // the parent goes on in the same step
    }
    const std::any& yielded = routine.stack.back().Current();
    if (const auto* child = std::any_cast<std::shared_ptr<Enumerator>>(&yielded)) {
      const std::shared_ptr<Enumerator> nested = *child;  // kept: push_back may move the parent
      if (nested != nullptr) routine.stack.push_back(std::move(*nested));
      // No frame passes here: the child takes its first step at once, or the parent goes straight
      // on when the yielded pointer was null.
      continue;
    }
    routine.wait = MakeWait(yielded);
    return true;
  }
}

// May be called twice for one routine. When a step stops its own routine, the first call marks it
// and lowers the count; the second, from Resume, finds running cleared and releases the
// enumerators.
void RoutineScheduler::Finish(Routine& routine) {
  if (!routine.finished) {
    routine.finished = true;
    --routine.owner->routineCount_;
    routine.wait.custom.reset();
  }
  if (!routine.running) {
    // Destroyed after the stack is emptied: frame destructors may call back into the scheduler.
    const std::vector<Enumerator> doomed = std::move(routine.stack);
    routine.stack.clear();
  }
}

void RoutineScheduler::RunDueCalls() {
  // Taken out before any runs: a called method may schedule new calls.
  const auto split = std::stable_partition(calls_.begin(), calls_.end(),
                                           [](const DelayedCall& call) { return !IsOver(call.wait); });
  // The partition is stable, so calls due in the same pass run in the order they were made, not by
  // their end times: after a long frame, a delay of 0.3 requested before one of 0.1 runs first.
  const std::vector<DelayedCall> due(std::make_move_iterator(split), std::make_move_iterator(calls_.end()));
  calls_.erase(split, calls_.end());
  for (const DelayedCall& call : due) {
    Component* target = call.target.Get();
    // The target may have been destroyed since the request, even by an earlier call in this loop.
    if (target == nullptr) continue;
    // Starts as true so that a call that throws is not also reported as an unregistered method.
    bool found = true;
    GuardedCall([&] { found = target->CallMethod(call.methodName, std::string()); },
                [&] { return fmt::format("Invoke of \"{0}\" on {1}", call.methodName, target->Describe()); });
    if (!found) {
      Console::Instance().LogWarning(
          fmt::format("Invoke: no method \"{0}\" is registered on {1}", call.methodName, target->Describe()));
    }
  }
}

}  // namespace kavrik::platform
