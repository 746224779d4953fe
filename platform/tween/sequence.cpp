/*
 * Keeps tweens and callbacks as timed items and brings them to the sequence's position whenever it
 * is rendered. A forward render with callbacks goes through PlayForwardTo, which moves from event
 * to event and lets PassTo bring the items up to each one. Backward and silent renders go through
 * PlaceAt, which sets values without running callbacks. Both leave position_ where the items were
 * last set, and RestartNested puts it back to 0 together with the items. Nested tweens point back
 * to the sequence through parent_ until ReleaseResources clears it.
 */
#include "platform/tween/sequence.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "platform/engine/console.h"
#include "platform/tween/tween_manager.h"

namespace kavrik::platform {

namespace {

// Start and end times are sums of doubles, so comparisons on the timeline allow for this much
// rounding.
constexpr double kTimeEpsilon = 1e-9;

}  // namespace

std::shared_ptr<Sequence> Sequence::Create() {
  auto sequence = std::make_shared<Sequence>(PassKey());
  TweenManager::Instance().Register(sequence);
  return sequence;
}

Sequence& Sequence::Append(std::shared_ptr<Tween> tween) {
  if (CanBuild("Append", 0.0) && CanNest("Append", tween)) Nest(std::move(tween), duration_);
  return *this;
}

Sequence& Sequence::Join(std::shared_ptr<Tween> tween) {
  if (CanBuild("Join", 0.0) && CanNest("Join", tween)) Nest(std::move(tween), lastStart_);
  return *this;
}

Sequence& Sequence::Insert(double time, std::shared_ptr<Tween> tween) {
  if (CanBuild("Insert", time) && CanNest("Insert", tween)) Nest(std::move(tween), time);
  return *this;
}

Sequence& Sequence::AppendInterval(double seconds) {
  if (!CanBuild("AppendInterval", seconds)) return *this;
  // Makes a following Join start together with the interval rather than with the tween before it.
  lastStart_ = duration_;
  duration_ += seconds;
  return *this;
}

Sequence& Sequence::AppendCallback(Callback callback) {
  if (CanBuild("AppendCallback", 0.0)) AddCallback(duration_, std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCallback(double time, Callback callback) {
  if (CanBuild("InsertCallback", time)) AddCallback(time, std::move(callback));
  return *this;
}

bool Sequence::CanBuild(std::string_view operation, double time) const {
  const char* reason = nullptr;
  if (!IsActive()) {
    reason = "the sequence is dead";
  } else if (stepped_) {
    reason = "the sequence has already started";
  } else if (!std::isfinite(time) || time < 0.0) {
    reason = "a time must be a finite value of 0 or more";
  }
  if (reason == nullptr) return true;
  Console::Instance().LogError(fmt::format("Sequence::{0} refused: {1}", operation, reason));
  return false;
}

bool Sequence::CanNest(std::string_view operation, const std::shared_ptr<Tween>& tween) const {
  const char* reason = nullptr;
  if (tween == nullptr) {
    reason = "no tween";
  } else if (!tween->IsActive()) {
    reason = "the tween is dead";
  } else if (tween->parent_ != nullptr) {
    reason = "the tween is already in a sequence";
  } else if (tween->stepped_) {
    reason = "the tween has already run";
  } else {
    // Walks up from this sequence through its holders. If A holds B, adding A to B is refused
    // here, since the ring would have no end.
    for (const Tween* holder = this; holder != nullptr; holder = holder->parent_) {
      if (holder == tween.get()) reason = "a sequence cannot hold itself";
    }
  }
  if (reason == nullptr) return true;
  Console::Instance().LogError(fmt::format("Sequence::{0} refused: {1}", operation, reason));
  return false;
}

// Fixes the tween's place when it is added. With a timeline of 2 s, appending a tween with a delay
// of 0.5 and two loops of 1 s gives start 2.5 and end 4.5. The delay is part of the start, so it
// is marked as elapsed; an endless loop count is cut to 1 because the end would otherwise be
// infinite.
void Sequence::Nest(std::shared_ptr<Tween> tween, double slot) {
  if (tween->loops_ == kInfiniteLoops) {
    Console::Instance().LogWarning("Sequence: a nested tween cannot loop without end; it plays one loop");
    tween->loops_ = 1;
  }
  tween->parent_ = this;
  tween->delayElapsed_ = tween->delay_;
  const double start = slot + tween->delay_;
  const double end = start + tween->Duration(true);
  lastStart_ = start;
  duration_ = std::max(duration_, end);
  items_.push_back(Item{std::move(tween), nullptr, start, end});
}

void Sequence::AddCallback(double time, Callback callback) {
  duration_ = std::max(duration_, time);
  // An empty callback still lengthens the timeline but leaves no item.
  if (callback) items_.push_back(Item{nullptr, std::move(callback), time, time});
}

bool Sequence::Render(std::int64_t loop, double loopTime, bool silent) {
  // In a 3 s Yoyo sequence, loop 1 at loop time 1 stands at position 2.
  const bool backward = GetLoopType() == LoopType::Yoyo && loop % 2 == 1;
  const double position = backward ? duration_ - loopTime : loopTime;
  if (!silent && !backward) return PlayForwardTo(position);
  PlaceAt(position);
  return IsActive();
}

// Stops at each event on the way to `position`. Going from 0.5 to 1.5 with a running tween that
// ends at 1 and another that starts at 1, it stops at 1, where both are handled, and then at 1.5.
// It returns false as soon as a callback has ended or replaced this run.
bool Sequence::PlayForwardTo(double position) {
  const std::uint64_t generation = Generation();
  for (;;) {
    const double stop = NextEventAfterPosition(position);
    if (!PassTo(stop, generation)) return false;
    position_ = std::max(position_, stop);
    if (stop >= position) return true;
  }
}

// The earliest start, end or callback time after position_ and before `limit` (or `limit`).
double Sequence::NextEventAfterPosition(double limit) const {
  double next = limit;
  for (const Item& item : items_) {
    // A tween that has not started offers its start as the next event, a started one its end.
    double event = item.start;
    if (item.tween == nullptr) {
      if (item.fired) continue;
    } else {
      const Tween& nested = *item.tween;
      if (nested.killed_ || nested.complete_) continue;
      if (nested.startFired_) event = item.end;
    }
    if (event > position_ + kTimeEpsilon && event < next) next = event;
  }
  return next;
}

bool Sequence::PassTo(double time, std::uint64_t generation) {
  // By index: a callback may kill this sequence (its items stay until the render returns).
  for (std::size_t i = 0; i < items_.size(); ++i) {
    Item& item = items_[i];
    if (item.tween != nullptr) {
      AdvanceNested(item, time);
    } else if (!item.fired && item.start <= time + kTimeEpsilon) {
      // Marked before the call: if the callback rewinds the sequence, the mark is cleared and must
      // stay cleared for the next play.
      item.fired = true;
      Invoke(item.callback, "Sequence");
    }
    if (!IsCurrent(generation)) return false;
  }
  return true;
}

void Sequence::AdvanceNested(const Item& item, double time) {
  // This copy keeps the tween alive while its own callbacks run.
  const std::shared_ptr<Tween> nested = item.tween;
  if (nested->killed_ || nested->complete_ || item.start > time + kTimeEpsilon) return;
  const double length = item.end - item.start;
  // Close to the end the full length is used, so that rounding cannot leave the last loop
  // unfinished. For an item from 2.5 to 4.5 at time 3.7, local is 1.2; if 1.0 has been played, Run
  // gets 0.2.
  const double local = time >= item.end - kTimeEpsilon ? length : std::max(0.0, time - item.start);
  // Run is called directly, without Advance, so the nested tween's delay, time scale and paused
  // state play no part and stepped_ has to be set here.
  nested->stepped_ = true;
  nested->Run(std::max(0.0, local - nested->Elapsed(true)), false);
}

void Sequence::PlaceAt(double position) {
  // Going from the last item to the first lets the tween added earliest write last where several
  // move the same value. Tweens that have not started are skipped, as they have no start values to
  // go back to.
  for (std::size_t i = items_.size(); i-- > 0;) {
    const Item& item = items_[i];
    if (item.tween == nullptr || item.tween->killed_ || !item.tween->startFired_) continue;
    const std::shared_ptr<Tween> nested = item.tween;
    if (position < item.start - kTimeEpsilon) {
      // Holding busy_ puts off the release of the tween's resources until its values are back.
      ++nested->busy_;
      nested->RewindValues();
      --nested->busy_;
      nested->ReleaseWhenIdle();
    } else {
      PlaceNested(*nested, position - item.start, item.end - item.start);
    }
  }
  position_ = position;
}

// Finds the loop and the time within it. With three loops of 1 s, local 1.5 is loop 1 at 0.5, and
// local 3 is loop 2 at its full length, not the start of a fourth. This renders only; the nested
// tween's own loop count and time stay as they were.
void Sequence::PlaceNested(Tween& nested, double local, double length) {
  const double loop = nested.LoopDuration();
  std::int64_t index = 0;
  double loopTime = loop;
  if (local < length - kTimeEpsilon && loop > kTimeEpsilon) {
    index = static_cast<std::int64_t>(std::floor(local / loop));
    loopTime = local - static_cast<double>(index) * loop;
  } else if (nested.loops_ > 1) {
    index = nested.loops_ - 1;
  }
  nested.CallRender(index, loopTime, true);
}

void Sequence::BeginLoop(std::int64_t loop) {
  // The nested tweens must stay started here, because PlaceAt skips those that are not.
  if (GetLoopType() == LoopType::Yoyo && loop % 2 == 1) return;  // plays back from where it stands
  RestartNested();
}

void Sequence::RewindValues() { RestartNested(); }

void Sequence::RestartNested() {
  for (std::size_t i = items_.size(); i-- > 0;) {
    Item& item = items_[i];
    item.fired = false;
    if (item.tween != nullptr && !item.tween->killed_) item.tween->ResetPlayThrough(true);
  }
  position_ = 0.0;
}

void Sequence::OnDied(bool withCallbacks) {
  for (const Item& item : items_) {
    // Die is called directly because Kill is refused for a nested tween.
    if (item.tween != nullptr) item.tween->Die(withCallbacks);
  }
}

void Sequence::ReleaseResources() {
  for (const Item& item : items_) {
    // Others may still share the tween, and parent_ is a plain pointer that must not outlive the
    // sequence.
    if (item.tween != nullptr) item.tween->parent_ = nullptr;
  }
  items_.clear();
}

}  // namespace kavrik::platform
