// Tween: the base of every tween, a property tween (Tweener, tweener.h) or a Sequence
// (sequence.h). Tweens are made by the factories of Tweens (tweens.h), shared by std::shared_ptr,
// and stepped by the TweenManager (tween_manager.h) once per frame while they live.
//
// THE RULES (later code relies on them exactly)
//
// Timeline. A tween waits Delay() seconds, then plays Loops() loops of Duration(false) seconds
// (-1: without end). Restart loops begin again at the start values; Yoyo loops alternate forwards
// and backwards (a backward loop is the forward one mirrored in time, ease included); Incremental
// loops each go on from the end of the last by the same change. A tween reads its start values
// when it first starts (after its delay), once in its life; Rewind and Restart go back to them.
//
// Time. In each frame a playing tween that is not nested advances by the frame's DeltaTime
// (the engine's time scale applied) x TweenManager's global time scale x its own time scale; with
// SetUpdate(true) by the frame's UnscaledDeltaTime x its own time scale, so neither time scale
// holds it. A frame that gives a tween no time does not step it at all (no callback runs).
// Tweens are stepped once per frame, after Update (see tween_manager.h), in the order they were
// created. A tween created in frame N, whatever the phase (also in a tween callback), is first
// stepped in frame N+1 and gets that frame's whole delta; one created between frames, in the next
// frame. A loop ends when its time is reached to within a nanosecond.
//
// Callbacks, in one step of one tween, in this order:
//   OnStart         once per play-through, when the delay is over, before the first value is set.
//   OnUpdate        after each time the value is set (once per step, and once per loop end).
//   OnStepComplete  after the value at a loop's end has been set and its OnUpdate has run.
//   OnComplete      after the final value, its OnUpdate and the last OnStepComplete.
//   OnKill          when the tween dies: right after OnComplete (a tween that completes dies), or
//                   in Kill(). Never when it dies with its target.
// A step that passes several loop ends runs them in order, each with its OnUpdate and
// OnStepComplete; after 64 loop ends in one step, further whole loops are skipped silently (a
// yoyo skips an even number, so its direction holds).
//
// Control (every call is a no-op on a dead tween; on a nested one it is refused with a console
// warning: the sequence controls its tweens):
//   Pause / Play    stop and resume stepping; the value stays where it is.
//   Complete()      one step to the end, at once, with the callbacks of that step: a finite tween
//                   ends where its last loop ends (loops between are skipped: one OnStepComplete
//                   for the current loop's end, one for the last); an endless one ends at the end
//                   of the current loop. Works while paused; skips what is left of the delay.
//   Kill(false)     dies where it stands: no value changes, only OnKill runs.
//   Kill(true)      Complete(), then dies if it still lives (OnComplete may have restarted it).
//   Rewind(delay)   back to the start values (when it had started), paused, OnStart due again,
//                   no callback; with `includeDelay` the delay is waited again, else skipped.
//   Restart(delay)  Rewind, then Play.
//
// Re-entrancy. Callbacks may create, kill, complete, rewind or restart any tween, their own
// included. When a callback kills, completes, rewinds or restarts the tween it belongs to (or a
// sequence that holds it), the step that ran it ends there; the new state holds and, for
// Complete, that call's own callbacks have already run. A tween killed during the manager's step
// is not stepped again, even if its turn in that frame had not come yet.
//
// Dying with the target. A tween whose target (SetTarget, or the transform given to a factory) is
// a destroyed scene object or component dies at its next step, or when a value is about to be set,
// without any callback; its getter and setter are never called again, so they may hold raw
// pointers to the target. A nested tween whose target dies is treated as ended, and its sequence
// goes on.
//
// Exceptions. A callback's exception is written to the Console and the step goes on. A getter's or
// setter's exception is written too, and the tween dies without callbacks.
//
// Main thread only. A dead tween drops its callbacks, getter and setter at once (or when the call
// it is inside returns), so captures in them do not outlive it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>

#include "platform/tween/tween_target.h"

namespace kavrik::platform {

class Sequence;
class TweenManager;

enum class LoopType { Restart, Yoyo, Incremental };

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  using Callback = std::function<void()>;
  static constexpr int kInfiniteLoops = -1;

  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;
  virtual ~Tween() = default;

  void Play();
  void Pause();
  void Complete();
  void Kill(bool complete = false);
  void Rewind(bool includeDelay = true);
  void Restart(bool includeDelay = true);

  // False once the tween has died (completed or killed, or with its target).
  bool IsActive() const { return !killed_; }
  bool IsPlaying() const { return !killed_ && playing_; }
  bool IsNested() const { return parent_ != nullptr; }
  // OnStart has run in this play-through.
  bool HasStarted() const { return startFired_; }
  double Delay() const { return delay_; }
  // One loop, or all of them (infinity for endless loops); the delay is not included.
  double Duration(bool includeLoops = true) const;
  // Time played since the start (delay not included): in the current loop, or over all loops.
  double Elapsed(bool includeLoops = true) const;
  int Loops() const { return loops_; }
  LoopType GetLoopType() const { return loopType_; }
  std::int64_t CompletedLoops() const { return completedLoops_; }
  double TimeScale() const { return timeScale_; }
  bool IsUnscaled() const { return unscaled_; }
  const TweenTarget& Target() const { return target_; }

 protected:
  enum class Hook : std::size_t { Start, Update, StepComplete, Complete, Kill };

  Tween();

  // What the fluent setters of TweenSettings do. Invalid values are refused with a console error.
  void ApplyDelay(double seconds);
  void ApplyLoops(int loops, LoopType type);
  void ApplyTimeScale(double scale);
  void ApplyUnscaled(bool unscaled) { unscaled_ = unscaled; }
  void ApplyTarget(TweenTarget target) { target_ = std::move(target); }
  void ApplyCallback(Hook hook, Callback callback);

  // Seconds of one loop.
  virtual double LoopDuration() const = 0;
  // Reads the start values when the tween first starts; false when it died doing so.
  virtual bool Begin() { return true; }
  // Sets the values for `loopTime` seconds into loop `loop` (the count of loops before it).
  // `silent`: placing without callbacks anywhere below (rewinds, a sequence playing backwards).
  // False when this step must stop: the tween died or was changed meanwhile.
  virtual bool Render(std::int64_t loop, double loopTime, bool silent) = 0;
  // Loop `loop` begins (its time is 0).
  virtual void BeginLoop(std::int64_t /*loop*/) {}
  // Puts the start values back, without callbacks; called only when the tween had started.
  virtual void RewindValues() = 0;
  // The tween has just died; a sequence takes its tweens with it.
  virtual void OnDied(bool /*withCallbacks*/) {}
  // Drops getters, setters and nested tweens.
  virtual void ReleaseResources() {}

  std::uint64_t Generation() const { return generation_; }
  // The tween is alive and nothing changed it since `generation` was read.
  bool IsCurrent(std::uint64_t generation) const { return generation == generation_ && !killed_; }
  void Die(bool withCallbacks);
  // Runs `callback` (held in `slot`) so that it may replace, clear or outlive its own slot.
  static void Invoke(Callback& slot, std::string_view what);

 private:
  friend class Sequence;
  friend class TweenManager;

  bool RefuseNested(std::string_view operation) const;
  // Outermost step: the delay, then the timeline.
  void Advance(double seconds);
  // Moves the timeline on by `seconds` (or, with `toEnd`, to the end) with all callbacks.
  void Run(double seconds, bool toEnd);
  void RunLoops(double seconds, bool toEnd, std::uint64_t generation);
  bool IsLastLoop(bool toEnd) const;
  double SkipWholeLoops(double seconds);
  bool RenderAndNotify(std::uint64_t generation);
  bool CallRender(std::int64_t loop, double loopTime, bool silent);
  void Finish(std::uint64_t generation);
  bool Fire(Hook hook, std::uint64_t generation);
  // Back to the start of the play-through, values included.
  void ResetPlayThrough(bool includeDelay);
  void ReleaseWhenIdle();

  double delay_ = 0.0;
  double delayElapsed_ = 0.0;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  std::int64_t completedLoops_ = 0;
  double loopTime_ = 0.0;
  double timeScale_ = 1.0;
  bool unscaled_ = false;
  bool playing_ = true;
  bool startFired_ = false;
  bool complete_ = false;
  bool killed_ = false;
  bool stepped_ = false;  // time has been given to it: it can no longer join a sequence
  bool releasePending_ = false;
  int busy_ = 0;  // depth of Render calls now running
  std::uint64_t generation_ = 0;
  std::uint64_t createdFrame_ = 0;
  Sequence* parent_ = nullptr;
  TweenTarget target_;
  std::array<Callback, 5> hooks_;
};

// The fluent setters, returning the concrete tween so that calls chain:
//   Tweens::Move(transform, to, 0.3)->SetDelay(0.1).SetEase(Ease::OutQuad).OnComplete(done);
template <typename Derived>
class TweenSettings : public Tween {
 public:
  // Before the tween starts; a nested tween's delay is fixed when it is added to its sequence.
  Derived& SetDelay(double seconds) { return Self(&TweenSettings::ApplyDelay, seconds); }
  // `loops` 1 or more, or kInfiniteLoops.
  Derived& SetLoops(int loops, LoopType type = LoopType::Restart) {
    return Self(&TweenSettings::ApplyLoops, loops, type);
  }
  // 0 or more; ignored while nested (the outermost tween's scale counts).
  Derived& SetTimeScale(double scale) { return Self(&TweenSettings::ApplyTimeScale, scale); }
  // true: unscaled time (ignored while nested).
  Derived& SetUpdate(bool unscaled) { return Self(&TweenSettings::ApplyUnscaled, unscaled); }
  Derived& SetTarget(TweenTarget target) { return Self(&TweenSettings::ApplyTarget, target); }
  Derived& OnStart(Callback callback) {
    return Self(&TweenSettings::ApplyCallback, Hook::Start, std::move(callback));
  }
  Derived& OnUpdate(Callback callback) {
    return Self(&TweenSettings::ApplyCallback, Hook::Update, std::move(callback));
  }
  Derived& OnStepComplete(Callback callback) {
    return Self(&TweenSettings::ApplyCallback, Hook::StepComplete, std::move(callback));
  }
  Derived& OnComplete(Callback callback) {
    return Self(&TweenSettings::ApplyCallback, Hook::Complete, std::move(callback));
  }
  Derived& OnKill(Callback callback) {
    return Self(&TweenSettings::ApplyCallback, Hook::Kill, std::move(callback));
  }

 protected:
  TweenSettings() = default;

 private:
  template <typename Setter, typename... Args>
  Derived& Self(Setter setter, Args&&... args) {
    (this->*setter)(std::forward<Args>(args)...);
    return static_cast<Derived&>(*this);
  }
};

}  // namespace kavrik::platform
