/*
 * Compares the clock with a stored reference timestamp on heartbeat ticks and raises the event
 * once the gap reaches the interval. Start sets that reference and subscribes Update, Update moves
 * it forward and calls RaiseOnUpdate, and Stop or Dispose removes the subscription. The settings
 * object is shared with the caller, so an interval changed there counts from the next tick.
 */
#include "core/threading/periodic_job_scheduler.h"

#include <exception>
#include <utility>

#include "core/logging/log.h"
#include "core/result/preconditions.h"
#include "core/util/time_util.h"

namespace kavrik::core::threading {

std::shared_ptr<PeriodicJobSchedulerSettings> PeriodicJobSchedulerSettings::Builder::Build() const {
  if (!Preconditions::True(interval_ > TimeSpan::zero(), "Interval > TimeSpan.Zero")) return nullptr;
  return std::make_shared<PeriodicJobSchedulerSettings>(interval_);
}

PeriodicJobScheduler::PeriodicJobScheduler(std::shared_ptr<IHeartBeat> heartBeat,
                                           std::shared_ptr<PeriodicJobSchedulerSettings> settings) {
  // The chain short-circuits, so settings is dereferenced only after its null check has passed.
  const bool valid =
      Preconditions::NotNull(heartBeat, "heartBeat") && Preconditions::NotNull(settings, "settings") &&
      Preconditions::True(settings->Interval() > TimeSpan::zero(), "settings.Interval > TimeSpan.Zero");
  if (!valid) return;
  heartBeat_ = std::move(heartBeat);
  settings_ = std::move(settings);
}

PeriodicJobScheduler::~PeriodicJobScheduler() { Dispose(true); }

bool PeriodicJobScheduler::Start(std::optional<TimeSpan> initialDelay) {
  if (!CheckNotDisposed(disposed_)) return false;
  if (state_ != PeriodicJobSchedulerState::Stopped || !heartBeat_) return false;
  // With an interval of 60 s and a delay of 10 s the reference lies 50 s in the past, so the gap
  // reaches 60 s after 10 s.
  runReferenceTimestamp_ =
      TimeUtil::CurrentDateTime() - settings_->Interval() + initialDelay.value_or(TimeSpan::zero());
  // The lambda holds a bare this, so the subscription must be removed before the object goes; the
  // destructor does that through Dispose(true).
  subscription_ = heartBeat_->HeartBeat().Subscribe([this] { Update(); });
  state_ = PeriodicJobSchedulerState::Running;
  return true;
}

bool PeriodicJobScheduler::Stop() {
  if (!CheckNotDisposed(disposed_)) return false;
  if (state_ != PeriodicJobSchedulerState::Running) return false;
  Unsubscribe();
  state_ = PeriodicJobSchedulerState::Stopped;
  return true;
}

void PeriodicJobScheduler::Update() {
  // A tick raised from inside an OnUpdate handler is ignored instead of nesting a second run.
  if (disposed_ || updating_) return;
  updating_ = true;
  const DateTime now = TimeUtil::CurrentDateTime();
  if (now - runReferenceTimestamp_ >= settings_->Interval()) {
    // Moved before the handlers run, so the time they take counts towards the next interval.
    runReferenceTimestamp_ = now;
    RaiseOnUpdate();
  }
  updating_ = false;
}

void PeriodicJobScheduler::RaiseOnUpdate() {
  if (!Preconditions::False(disposed_,
                            "PeriodicJobScheduler was already disposed when calling RaiseOnBatchFlush()"))
    return;
  if (!onUpdate_.HasHandlers()) return;
  // An exception escaping from here would skip the reset of updating_ in Update, and later ticks
  // would be ignored.
  try {
    onUpdate_.Raise(this, PeriodicJobSchedulerUpdateEventArgs{});
  } catch (...) {
    Log<PeriodicJobScheduler>::Error(std::current_exception(), "RaiseOnUpdate() failed");
  }
}

TimeSpan PeriodicJobScheduler::Interval() const {
  if (disposed_ || !settings_) return TimeSpan::zero();
  return settings_->Interval();
}

void PeriodicJobScheduler::SetInterval(TimeSpan value) {
  if (!CheckNotDisposed(disposed_) || !Preconditions::True(value > TimeSpan::zero(), "value > TimeSpan.Zero"))
    return;
  if (settings_) settings_->SetInterval(value);
}

PeriodicJobSchedulerState PeriodicJobScheduler::State() const {
  return disposed_ ? PeriodicJobSchedulerState::Stopped : state_;
}

void PeriodicJobScheduler::Unsubscribe() {
  if (subscription_ && heartBeat_) heartBeat_->HeartBeat().Unsubscribe(*subscription_);
  subscription_.reset();
}

void PeriodicJobScheduler::Dispose(bool disposing) {
  if (disposed_.exchange(true)) return;
  if (disposing) Unsubscribe();
}

}  // namespace kavrik::core::threading
