// Sequence: a tween that plays other tweens and callbacks on one timeline.
//
// Building (only before the sequence is first stepped or completed; later calls are refused with
// a console error). Each added tween gets a start time on the timeline:
//   Append(t)            start = the end of everything added so far, plus t's own delay.
//   Join(t)              start = the start of the tween (or interval) added just before, plus t's
//                        own delay; the first one, with nothing before it, at its own delay. So
//                        tweens joined with the same delay d start at d, 2d, 3d...
//   Insert(time, t)      start = `time` plus t's own delay.
//   AppendInterval(s)    an empty stretch of s seconds at the end; a Join after it starts with it.
//   AppendCallback(f)    f runs at the end of everything added so far.
//   InsertCallback(t, f) f runs at time t.
// A tween plays from its start for all its loops; the timeline lasts until the last one ends (or
// the last callback time). Callbacks do not count as "the tween added just before" for Join.
// A tween can be added only while it is alive, not nested yet, not yet stepped and not this
// sequence or one that holds it; it then leaves the manager and is driven by the sequence alone:
// its own time scale and update type are ignored, its delay is fixed, an endless loop count counts
// as 1 (console warning), and its control calls are refused.
//
// Playing. When the timeline moves forwards by a step, everything on it between the old and the
// new time happens in time order, even when one step jumps past several starts and ends: at each
// start, end or callback time on the way, every nested tween that covers it is set to that time,
// then the next. At one time, things happen in the order they were added: a callback, or a tween's
// OnStart, OnUpdate, OnStepComplete and OnComplete (each nested tween keeps the order of tween.h).
// A nested tween whose target dies counts as ended and the sequence goes on.
//
// Loops of a sequence: Restart (and Incremental, which plays as Restart) put every nested tween
// back to its start values, latest added first, and play the timeline again with all callbacks.
// Yoyo plays every second loop backwards: nested tweens are set to their places, latest added
// first, without any callback; the forward loops after it run the callbacks again. Rewind and
// Restart put the nested tweens back to their start values the same way, without callbacks.
// Killing a sequence kills its nested tweens: its OnKill runs, then theirs in the order added.
//
// Main thread only; made by Tweens::NewSequence() (or Create) and shared by std::shared_ptr.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/tween/tween.h"

namespace kavrik::platform {

class Sequence final : public TweenSettings<Sequence> {
  struct PassKey {
    explicit PassKey() = default;
  };

 public:
  // An empty, playing sequence, handed to the TweenManager.
  static std::shared_ptr<Sequence> Create();

  explicit Sequence(PassKey) {}

  Sequence& Append(std::shared_ptr<Tween> tween);
  Sequence& Join(std::shared_ptr<Tween> tween);
  Sequence& Insert(double time, std::shared_ptr<Tween> tween);
  // The same for a tween met through its fluent setters:
  //   sequence->Join(Tweens::Move(transform, to, 0.3)->SetDelay(d));
  Sequence& Append(Tween& tween) { return Append(tween.shared_from_this()); }
  Sequence& Join(Tween& tween) { return Join(tween.shared_from_this()); }
  Sequence& Insert(double time, Tween& tween) { return Insert(time, tween.shared_from_this()); }
  Sequence& AppendInterval(double seconds);
  Sequence& AppendCallback(Callback callback);
  Sequence& InsertCallback(double time, Callback callback);

 protected:
  double LoopDuration() const override { return duration_; }
  bool Render(std::int64_t loop, double loopTime, bool silent) override;
  void BeginLoop(std::int64_t loop) override;
  void RewindValues() override;
  void OnDied(bool withCallbacks) override;
  void ReleaseResources() override;

 private:
  // A nested tween (tween set) or a callback (callback set) at its place on the timeline.
  struct Item {
    std::shared_ptr<Tween> tween;
    Callback callback;
    double start = 0.0;
    double end = 0.0;
    bool fired = false;  // a callback that has run in this loop
  };

  bool CanBuild(std::string_view operation, double time) const;
  bool CanNest(std::string_view operation, const std::shared_ptr<Tween>& tween) const;
  void Nest(std::shared_ptr<Tween> tween, double slot);
  void AddCallback(double time, Callback callback);

  bool PlayForwardTo(double position);
  double NextEventAfterPosition(double limit) const;
  bool PassTo(double time, std::uint64_t generation);
  void AdvanceNested(const Item& item, double time);
  void PlaceAt(double position);
  static void PlaceNested(Tween& nested, double local, double length);
  void RestartNested();

  std::vector<Item> items_;
  double duration_ = 0.0;
  double lastStart_ = 0.0;  // start of the tween or interval added last: where Join starts
  double position_ = 0.0;   // where the nested tweens were last set, within the loop
};

}  // namespace kavrik::platform
