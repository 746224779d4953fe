/*
 * Carries a tween through its delay, start, loops, completion and death, leaving the values
 * themselves to Begin, Render, BeginLoop and RewindValues. Advance uses up the delay and hands the
 * rest to Run, which starts the tween once and lets RunLoops split the time into loops. Callbacks
 * may kill, rewind or complete the tween in the middle of a step, so Run, ResetPlayThrough and Die
 * each raise generation_, and a step that finds its number outdated stops. busy_ and
 * releasePending_ hold back ReleaseResources while a render or rewind is under way.
 */
#include "platform/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "platform/engine/console.h"
#include "platform/engine/engine_time.h"
#include "platform/engine/guarded_call.h"

namespace kavrik::platform {

namespace {

// A loop or a delay counts as over when less than this is left of it.
constexpr double kTimeEpsilon = 1e-9;
// Loop ends handled one by one in one step; beyond, whole loops are skipped without callbacks.
constexpr int kMaxLoopEndsPerStep = 64;

// Indexed by the value of Hook, so the order must match that enum.
constexpr std::string_view kHookNames[] = {"OnStart", "OnUpdate", "OnStepComplete", "OnComplete", "OnKill"};

}  // namespace

Tween::Tween() : createdFrame_(Time::Instance().FrameCount()) {}

void Tween::Play() {
  if (killed_ || RefuseNested("Play")) return;
  playing_ = true;
}

void Tween::Pause() {
  if (killed_ || RefuseNested("Pause")) return;
  playing_ = false;
}

void Tween::Complete() {
  if (killed_ || RefuseNested("Complete")) return;
  // Callbacks may drop the last outside reference; this one keeps the tween alive until the call
  // returns.
  const auto self = shared_from_this();
  // Completing counts as a step and skips what is left of the delay. It works on a paused tween
  // too, because Run does not look at playing_.
  stepped_ = true;
  delayElapsed_ = delay_;
  Run(0.0, true);
}

void Tween::Kill(bool complete) {
  if (killed_ || RefuseNested("Kill")) return;
  const auto self = shared_from_this();
  // Complete usually ends in Die by way of Finish; the Die below then returns at once, so OnKill
  // does not run twice.
  if (complete) Complete();
  Die(true);
}

void Tween::Rewind(bool includeDelay) {
  if (killed_ || RefuseNested("Rewind")) return;
  const auto self = shared_from_this();
  playing_ = false;
  ResetPlayThrough(includeDelay);
}

void Tween::Restart(bool includeDelay) {
  if (killed_ || RefuseNested("Restart")) return;
  Rewind(includeDelay);
  if (!killed_) playing_ = true;
}

double Tween::Duration(bool includeLoops) const {
  const double loop = LoopDuration();
  if (!includeLoops) return loop;
  // The endless marker is not a count and cannot be multiplied.
  if (loops_ == kInfiniteLoops) return std::numeric_limits<double>::infinity();
  return loop * loops_;
}

double Tween::Elapsed(bool includeLoops) const {
  return includeLoops ? static_cast<double>(completedLoops_) * LoopDuration() + loopTime_ : loopTime_;
}

void Tween::ApplyDelay(double seconds) {
  if (!std::isfinite(seconds) || seconds < 0.0) {
    Console::Instance().LogError(
        fmt::format("Tween delay must be a finite value of 0 or more, not {0}", seconds));
    return;
  }
  // A nested tween's start on the timeline was worked out from its delay, so a later change would
  // not move it.
  if (startFired_ || parent_ != nullptr) {
    Console::Instance().LogWarning("Tween::SetDelay ignored: the tween has started or is nested");
    return;
  }
  delay_ = seconds;
}

void Tween::ApplyLoops(int loops, LoopType type) {
  if (loops < 1 && loops != kInfiniteLoops) {
    Console::Instance().LogError(fmt::format("Tween loops must be 1 or more, or -1, not {0}", loops));
    return;
  }
  if (loops == kInfiniteLoops && parent_ != nullptr) {
    Console::Instance().LogWarning(
        "Tween::SetLoops: a nested tween cannot loop without end; it keeps its loops");
    return;
  }
  loops_ = loops;
  loopType_ = type;
}

void Tween::ApplyTimeScale(double scale) {
  if (!std::isfinite(scale) || scale < 0.0) {
    Console::Instance().LogError(
        fmt::format("Tween time scale must be a finite value of 0 or more, not {0}", scale));
    return;
  }
  timeScale_ = scale;
}

void Tween::ApplyCallback(Hook hook, Callback callback) {
  if (killed_) return;  // a dead tween keeps nothing
  hooks_[static_cast<std::size_t>(hook)] = std::move(callback);
}

bool Tween::RefuseNested(std::string_view operation) const {
  if (parent_ == nullptr) return false;
  Console::Instance().LogWarning(
      fmt::format("Tween::{0} refused: the tween is nested in a sequence, which controls it", operation));
  return true;
}

void Tween::Advance(double seconds) {
  if (killed_ || !playing_) return;  // the manager has checked the target
  stepped_ = true;
  if (delayElapsed_ < delay_) {
    // With a delay of 0.5, of which 0.4 has passed, a step of 0.25 spends 0.1 on waiting and plays
    // the other 0.15.
    const double wait = delay_ - delayElapsed_;
    if (seconds < wait - kTimeEpsilon) {
      delayElapsed_ += seconds;
      return;
    }
    seconds = std::max(0.0, seconds - wait);
    delayElapsed_ = delay_;
  }
  Run(seconds, false);
}

void Tween::Run(double seconds, bool toEnd) {
  const std::uint64_t generation = ++generation_;
  if (!startFired_) {
    // Set before Begin and OnStart, so that a Complete called from OnStart does not start the
    // tween a second time.
    startFired_ = true;
    if (!Begin() || !IsCurrent(generation) || !Fire(Hook::Start, generation)) return;
  }
  RunLoops(seconds, toEnd, generation);
}

// Plays `seconds` loop by loop. With loops of 1 s standing at 0.7, a step of 0.5 renders the end
// of the loop using 0.3, runs OnStepComplete, then renders the next loop at 0.2. Each loop handled
// here is rendered at its exact end before it is counted, so Render gets the index of the loop
// that is ending.
void Tween::RunLoops(double seconds, bool toEnd, std::uint64_t generation) {
  const double loop = LoopDuration();
  int loopEnds = 0;
  for (;;) {
    const double room = loop - loopTime_;
    if (!toEnd && seconds < room - kTimeEpsilon) {
      loopTime_ += seconds;
      RenderAndNotify(generation);
      return;
    }
    seconds = std::max(0.0, seconds - room);
    loopTime_ = loop;
    if (!RenderAndNotify(generation)) return;
    ++completedLoops_;
    if (!Fire(Hook::StepComplete, generation)) return;
    if (IsLastLoop(toEnd)) {
      Finish(generation);
      return;
    }
    // Jumps to the last loop: with 5 loops and 1 completed, the count becomes 4 and the next pass
    // renders the end of the fifth. The loops between are neither rendered nor reported.
    if (toEnd) completedLoops_ = std::max<std::int64_t>(completedLoops_, loops_ - 1);
    loopTime_ = 0.0;
    BeginLoop(completedLoops_);
    if (++loopEnds >= kMaxLoopEndsPerStep) seconds = SkipWholeLoops(seconds);
  }
}

bool Tween::IsLastLoop(bool toEnd) const {
  if (loops_ != kInfiniteLoops) return completedLoops_ >= loops_;
  // An endless tween without length would never let the step end.
  return toEnd || LoopDuration() <= kTimeEpsilon;
}

// Returns the time left after the skipped loops. The last loop is kept back so that it still ends
// with its callbacks, and Yoyo skips an even number to keep its direction. With 200 loops of 1 s,
// 64 completed and 500 s left, the skip is 135, or 134 for Yoyo. Without a length the loop count
// alone limits the skip; endless tweens of that kind have already ended through IsLastLoop.
double Tween::SkipWholeLoops(double seconds) {
  const double loop = LoopDuration();
  auto skip = loop > kTimeEpsilon ? static_cast<std::int64_t>(std::floor(seconds / loop))
                                  : std::numeric_limits<std::int64_t>::max();
  if (loops_ != kInfiniteLoops) skip = std::min<std::int64_t>(skip, loops_ - 1 - completedLoops_);
  if (loopType_ == LoopType::Yoyo) skip -= skip % 2;
  if (skip <= 0) return seconds;
  completedLoops_ += skip;
  BeginLoop(completedLoops_);
  return std::max(0.0, seconds - static_cast<double>(skip) * loop);
}

bool Tween::RenderAndNotify(std::uint64_t generation) {
  if (!CallRender(completedLoops_, loopTime_, false) || !IsCurrent(generation)) return false;
  return Fire(Hook::Update, generation);
}

bool Tween::CallRender(std::int64_t loop, double loopTime, bool silent) {
  // A counter rather than a flag, since a callback run inside Render can lead to another render of
  // the same tween. What Render is using, such as a sequence's items, stays until the outermost
  // one returns.
  ++busy_;
  const bool goOn = Render(loop, loopTime, silent);
  --busy_;
  ReleaseWhenIdle();
  return goOn;
}

void Tween::Finish(std::uint64_t generation) {
  complete_ = true;
  if (!Fire(Hook::Complete, generation)) return;
  // A nested tween stays alive after completing, because its sequence may still rewind it or play
  // it again.
  if (parent_ == nullptr) Die(true);
}

bool Tween::Fire(Hook hook, std::uint64_t generation) {
  Callback& slot = hooks_[static_cast<std::size_t>(hook)];
  if (slot) Invoke(slot, kHookNames[static_cast<std::size_t>(hook)]);
  if (killed_) slot = nullptr;  // restored by Invoke after the tween died inside it
  return IsCurrent(generation);
}

void Tween::Invoke(Callback& slot, std::string_view what) {
  // The callback is moved out so that it can replace or clear its own slot without destroying the
  // function that is running. It is put back only if the slot is still empty, so a newly set
  // callback wins. Meanwhile the same hook, fired again from inside, finds nothing to call.
  Callback running = std::move(slot);
  slot = nullptr;
  GuardedCall(running, [&] { return fmt::format("{0} callback of a tween", what); });
  if (!slot) slot = std::move(running);
}

void Tween::ResetPlayThrough(bool includeDelay) {
  ++generation_;
  // A tween that has not started has not changed its values, so there is nothing to put back.
  if (startFired_) {
    ++busy_;
    RewindValues();
    --busy_;
    ReleaseWhenIdle();
  }
  startFired_ = false;
  complete_ = false;
  completedLoops_ = 0;
  loopTime_ = 0.0;
  // Without includeDelay the delay counts as already waited, and the next step plays at once.
  delayElapsed_ = includeDelay ? 0.0 : delay_;
}

void Tween::Die(bool withCallbacks) {
  if (killed_) return;
  // Set before anything else runs, so a Kill or Die from within OnKill returns at once.
  killed_ = true;
  playing_ = false;
  ++generation_;
  // Taken out first, because the loop below empties the hooks, which also frees whatever the
  // callbacks hold.
  Callback onKill = std::move(hooks_[static_cast<std::size_t>(Hook::Kill)]);
  for (Callback& hook : hooks_) hook = nullptr;
  if (withCallbacks && onKill) Invoke(onKill, kHookNames[static_cast<std::size_t>(Hook::Kill)]);
  OnDied(withCallbacks);
  releasePending_ = true;
  ReleaseWhenIdle();
}

void Tween::ReleaseWhenIdle() {
  if (busy_ > 0 || !releasePending_) return;
  // Cleared before the call, so one death releases the resources once.
  releasePending_ = false;
  ReleaseResources();
}

}  // namespace kavrik::platform
