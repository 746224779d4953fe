// PeriodicJobScheduler: turns the ticks of a heartbeat into one OnUpdate per interval.
//
// Start(initialDelay) subscribes to the heartbeat; without a delay the first OnUpdate comes on the
// first tick, with one it comes on the first tick at least initialDelay later. Afterwards a tick
// raises OnUpdate when at least Interval has passed since the tick that last raised it; missed
// intervals are not made up. Time is read from TimeUtil::CurrentDateTime, so a test that moves
// the clock override drives it. A handler's error is logged at Error as "RaiseOnUpdate() failed".
//
// Start refuses (false) unless stopped, Stop unless running; both refuse once disposed. Setting
// Interval to zero or less is refused and leaves it unchanged; a new interval counts from the last
// run. Dispose unsubscribes from the heartbeat but leaves the heartbeat itself running.
//
// Threads: no lock. Ticks must arrive one at a time (as every heartbeat here delivers them); Start,
// Stop, Dispose and destruction belong on the heartbeat's thread. OnUpdate handlers may be added
// and removed from any thread.
#pragma once

#include <atomic>
#include <memory>
#include <optional>

#include "core/text/date_time.h"
#include "core/threading/timer.h"

namespace kavrik::core::threading {

enum class PeriodicJobSchedulerState { Stopped = 0, Running = 1 };

// Carries nothing.
struct PeriodicJobSchedulerUpdateEventArgs {};

class PeriodicJobSchedulerSettings {
 public:
  class Builder {
   public:
    Builder() = default;
    explicit Builder(const PeriodicJobSchedulerSettings& settings) : interval_(settings.Interval()) {}

    TimeSpan Interval() const { return interval_; }
    Builder& SetInterval(TimeSpan interval) {
      interval_ = interval;
      return *this;
    }
    // nullptr, with the "Interval > TimeSpan.Zero" precondition reported, for a non-positive interval.
    std::shared_ptr<PeriodicJobSchedulerSettings> Build() const;

   private:
    TimeSpan interval_ = std::chrono::seconds(60);
  };

  explicit PeriodicJobSchedulerSettings(TimeSpan interval) : interval_(interval) {}

  TimeSpan Interval() const { return interval_; }
  void SetInterval(TimeSpan interval) { interval_ = interval; }

 private:
  TimeSpan interval_;
};

class PeriodicJobSchedulerBase {
 public:
  using UpdateEvent = Event<PeriodicJobSchedulerBase*, const PeriodicJobSchedulerUpdateEventArgs&>;

  virtual ~PeriodicJobSchedulerBase() = default;

  virtual void Dispose() { Dispose(true); }
  virtual bool Start(std::optional<TimeSpan> initialDelay = std::nullopt) = 0;
  virtual bool Stop() = 0;
  virtual TimeSpan Interval() const = 0;
  virtual void SetInterval(TimeSpan value) = 0;
  virtual PeriodicJobSchedulerState State() const = 0;
  virtual UpdateEvent& OnUpdate() = 0;

 protected:
  virtual void Dispose(bool disposing) = 0;
};

class PeriodicJobScheduler final : public PeriodicJobSchedulerBase {
 public:
  // Checks heartBeat ("heartBeat"), settings ("settings") and a positive interval
  // ("settings.Interval > TimeSpan.Zero"); when one fails, nothing is stored and Start refuses.
  PeriodicJobScheduler(std::shared_ptr<IHeartBeat> heartBeat,
                       std::shared_ptr<PeriodicJobSchedulerSettings> settings);
  ~PeriodicJobScheduler() override;
  PeriodicJobScheduler(const PeriodicJobScheduler&) = delete;
  PeriodicJobScheduler& operator=(const PeriodicJobScheduler&) = delete;

  using PeriodicJobSchedulerBase::Dispose;
  bool Start(std::optional<TimeSpan> initialDelay = std::nullopt) override;
  bool Stop() override;
  TimeSpan Interval() const override;
  void SetInterval(TimeSpan value) override;
  PeriodicJobSchedulerState State() const override;
  UpdateEvent& OnUpdate() override { return onUpdate_; }

 protected:
  void Dispose(bool disposing) override;

 private:
  void Update();
  void RaiseOnUpdate();
  void Unsubscribe();

  std::shared_ptr<IHeartBeat> heartBeat_;
  std::shared_ptr<PeriodicJobSchedulerSettings> settings_;
  std::atomic<bool> disposed_{false};
  bool updating_ = false;
  PeriodicJobSchedulerState state_ = PeriodicJobSchedulerState::Stopped;
  DateTime runReferenceTimestamp_ = kUnixEpoch;
  std::optional<SubscriptionToken> subscription_;
  UpdateEvent onUpdate_;
};

}  // namespace kavrik::core::threading
