// Batcher<TJob>: a FIFO queue of jobs handed in batches to the owner's sender.
//
// A batch leaves on a heartbeat tick when MaxBatchSize jobs wait, or when IntervalTimeSpan has
// passed since the last batch; at most MaxConcurrentBatches batches are out at once. The sender's
// completion verdict may hand a batch back (CountedRetry counts against MaxRetries, UncountedRetry
// does not). The queue never holds more than MaxQueuedJobs: the oldest job goes first. Every job
// thrown away is reported through OnJobDropped; OnBeforeBatch listeners may cancel single jobs.
//
// Failures: an OnBeforeBatch or OnJobDropped handler or a sender that throws is caught and logged
// at Error as "Exception thrown during execution" (source BatcherLog); the jobs of the batch that
// could not leave go back to the head of the queue, so nothing is lost. A completion arriving after
// Dispose is counted and its jobs are discarded.
//
// Threads: Add and the completion callback may be called from any thread; processing passes run
// on the heartbeat's thread (or the caller of SendBatchImmediately). Events are raised with no lock
// held, so a handler may add to this batcher or to another whose handlers add back, from any
// thread. Completion callbacks hold the batcher weakly: one that arrives after the batcher is gone
// does nothing. The destructor waits for event handlers and the sender running on other threads to
// return, and neither runs after it returned: a handler or the sender must not block on the thread
// that destroys the batcher. A handler may destroy (or dispose of) the batcher on its own
// thread: the handlers after it in that raise are not called, no event follows (not even the drops
// of jobs it cancelled), and the call it ran in sends nothing more.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <ranges>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/logging/log.h"
#include "core/result/preconditions.h"
#include "core/storage/batcher_settings.h"
#include "core/storage/batcher_types.h"
#include "core/threading/action.h"
#include "core/threading/timer.h"
#include "core/util/event.h"
#include "core/util/time_util.h"

namespace kavrik::core {

// The log source of batchers of every job type.
class BatcherLog {};

template <typename TJob>
class Batcher {
 public:
  using Jobs = std::vector<TJob>;
  using RunJobRetryTypeDelegate = std::function<void(const Jobs&, std::function<void(BatchRetryType)>)>;
  using RunJobDelegate = std::function<void(const Jobs&, std::function<void()>)>;
  using RunJobRetryDelegate = std::function<void(const Jobs&, std::function<void(bool)>)>;
  using JobDroppedEvent = Event<const Batcher&, const JobDroppedEventArgs<TJob>&>;
  using BeforeBatchEvent = Event<const Batcher&, const JobBatchEventArgs<TJob>&>;

  Batcher(std::shared_ptr<threading::IHeartBeat> heartBeat, RunJobRetryTypeDelegate runJob,
          std::shared_ptr<BatcherSettings> settings);
  Batcher(std::shared_ptr<threading::IHeartBeat> heartBeat, RunJobDelegate runJob,
          std::shared_ptr<BatcherSettings> settings)
      : Batcher(std::move(heartBeat), Wrap(std::move(runJob)), std::move(settings)) {}
  Batcher(std::shared_ptr<threading::IHeartBeat> heartBeat, RunJobRetryDelegate runJob,
          std::shared_ptr<BatcherSettings> settings)
      : Batcher(std::move(heartBeat), Wrap(std::move(runJob)), std::move(settings)) {}
  Batcher(const Batcher&) = delete;
  Batcher& operator=(const Batcher&) = delete;
  // Marks the batcher disposed, then waits for an event being raised or a batch being sent on
  // another thread to end; raises none and sends none afterwards.
  virtual ~Batcher() {
    Dispose(true);
    state_->ReleaseOwner();
  }

  JobDroppedEvent& OnJobDropped() { return state_->onJobDropped; }
  BeforeBatchEvent& OnBeforeBatch() { return state_->onBeforeBatch; }

  // The entry points that raise events hold the state for the whole call, as the heartbeat's pass
  // and the completion do: a handler may destroy this batcher, and the call then ends on the state
  // alone, raising nothing more.
  void Add(TJob job) {
    const std::shared_ptr<State> state = state_;
    if (CheckNotDisposed()) state->Queue(QueuedJob{std::move(job), 0});
  }
  // Queues each job in order, and none once a handler disposed of the batcher; an exception from
  // walking `jobs` reaches the caller, and the jobs taken before it stay queued.
  template <std::ranges::input_range Range>
  requires(!std::is_convertible_v<const Range&, TJob>) void Add(const Range& jobs) {
    const std::shared_ptr<State> state = state_;
    if (!CheckNotDisposed()) return;
    state->addingList = true;
    struct Clear {
      std::atomic<bool>& flag;
      ~Clear() { flag = false; }
    } clear{state->addingList};
    for (const auto& job : jobs) {
      if (state->disposed) break;
      state->Queue(QueuedJob{job, 0});
    }
  }
  void SendBatchImmediately() {
    const std::shared_ptr<State> state = state_;
    if (!CheckNotDisposed()) return;
    state->startTimeForNextBatch = kMinDateTime;
    state->Process(true);
  }

  void Pause() { state_->paused = true; }
  void Resume() { state_->paused = false; }
  bool IsPaused() const { return state_->paused; }
  void SetIsPaused(bool paused) { state_->paused = paused; }
  DateTime TimeOfLastBatch() const { return state_->timeOfLastBatch; }
  std::int32_t QueuedJobs() const { return CheckNotDisposed() ? state_->Size() : 0; }

  std::int32_t MaxQueuedJobs() const { return Read(&BatcherSettings::MaxQueuedJobs); }
  void SetMaxQueuedJobs(std::int32_t v) { Write(v > 0, "value > 0", &BatcherSettings::SetMaxQueuedJobs, v); }
  std::int32_t MaxConcurrentBatches() const { return Read(&BatcherSettings::MaxConcurrentBatches); }
  void SetMaxConcurrentBatches(std::int32_t v) {
    Write(v > 0, "value > 0", &BatcherSettings::SetMaxConcurrentBatches, v);
  }
  std::int32_t MaxBatchSize() const { return Read(&BatcherSettings::MaxBatchSize); }
  void SetMaxBatchSize(std::int32_t v) { Write(v > 0, "value > 0", &BatcherSettings::SetMaxBatchSize, v); }
  std::int32_t MaxRetries() const { return Read(&BatcherSettings::MaxRetries); }
  void SetMaxRetries(std::int32_t v) { Write(v >= 0, "value >= 0", &BatcherSettings::SetMaxRetries, v); }
  TimeSpan IntervalTimeSpan() const { return Read(&BatcherSettings::IntervalTimeSpan); }
  void SetIntervalTimeSpan(TimeSpan v) {
    Write(v >= TimeSpan::zero(), "value >= TimeSpan.Zero", &BatcherSettings::SetIntervalTimeSpan, v);
  }

  class DrainRange;
  // Takes the queued jobs out batch by batch, without events, sender or in-flight counting.
  // Iterate it once.
  DrainRange DrainBatches() { return DrainRange(*this); }

  virtual void Dispose() { Dispose(true); }

 protected:
  virtual void Dispose(bool disposing);

 private:
  struct QueuedJob {
    TJob Job;
    std::int32_t Retries = 0;
  };
  class State;

  static RunJobRetryTypeDelegate Wrap(RunJobDelegate runJob);
  static RunJobRetryTypeDelegate Wrap(RunJobRetryDelegate runJob);
  bool CheckNotDisposed() const { return threading::CheckNotDisposed(state_->disposed); }
  template <typename T>
  T Read(T (BatcherSettings::*getter)() const) const {
    return CheckNotDisposed() ? (state_->settings.get()->*getter)() : T{};
  }
  template <typename T>
  void Write(bool valid, std::string_view check, void (BatcherSettings::*setter)(T), T value) {
    if (CheckNotDisposed() && Preconditions::True(valid, check)) (state_->settings.get()->*setter)(value);
  }

  std::shared_ptr<State> state_;
  std::shared_ptr<threading::IHeartBeat> heartBeat_;
  SubscriptionToken heartBeatToken_ = 0;
};

}  // namespace kavrik::core

#include "core/storage/batcher_state.h"
