// The shared state and processing of Batcher<TJob>; included by batcher.h only.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <iterator>
#include <mutex>
#include <thread>
#include <vector>

namespace kavrik::core {

template <typename TJob>
class Batcher<TJob>::State {
 public:
  State(const Batcher& owner, RunJobRetryTypeDelegate run, std::shared_ptr<BatcherSettings> s)
      : runJob(std::move(run)), settings(std::move(s)), owner_(&owner) {}

  void Queue(QueuedJob job) {
    std::vector<QueuedJob> dropped;
    {
      std::lock_guard lock(mutex_);
      if (queue_.empty() && settings->ResetTimerOnNewBatch()) {
        startTimeForNextBatch = TimeUtil::CurrentDateTime();
      }
      const auto limit = static_cast<std::size_t>(disposed ? 0 : std::max(settings->MaxQueuedJobs(), 0));
      while (!queue_.empty() && queue_.size() >= limit) {
        dropped.push_back(std::move(queue_.front()));
        queue_.pop_front();
      }
      if (limit > 0) queue_.push_back(std::move(job));
    }
    // Raised outside the lock, so that a handler may queue again.
    for (const auto& old : dropped) RaiseDropped(old.Job, JobDroppedCause::QueueSizeExceeded, std::nullopt);
  }

  std::int32_t Size() const {
    std::lock_guard lock(mutex_);
    return static_cast<std::int32_t>(queue_.size());
  }

  // Up to MaxBatchSize jobs from the head of the live queue.
  std::vector<QueuedJob> TakeHead() {
    std::lock_guard lock(mutex_);
    return TakeFrom(queue_);
  }

  void Process(bool ignorePaused);
  void Complete(const std::vector<QueuedJob>& batch, BatchRetryType retry);

  // Clears the events' sender: called by the batcher's destructor once the batcher is marked
  // disposed, it waits until no event is being raised and no batch is being handed to the sender
  // on another thread (a heartbeat pass, a late completion), so that neither runs on or starts
  // after the destructor returned. A raise on the destroying thread itself is the handler (or the
  // sender) that destroys the batcher, which this returns to.
  void ReleaseOwner() {
    std::unique_lock lock(raisingMutex_);
    disposed = true;
    owner_ = nullptr;
    const auto self = std::this_thread::get_id();
    raiseEnded_.wait(lock, [&] {
      return std::all_of(raisers_.begin(), raisers_.end(), [&](std::thread::id id) { return id == self; });
    });
  }
  RunJobRetryTypeDelegate runJob;
  std::shared_ptr<BatcherSettings> settings;
  JobDroppedEvent onJobDropped;
  BeforeBatchEvent onBeforeBatch;
  std::atomic<std::int32_t> numRunning{0};
  std::atomic<bool> disposed{false};
  std::atomic<bool> updating{false};
  std::atomic<bool> addingList{false};
  std::atomic<bool> paused{false};
  std::atomic<DateTime> startTimeForNextBatch{kMinDateTime};
  std::atomic<DateTime> timeOfLastBatch{kMinDateTime};
  std::weak_ptr<State> self;

 private:
  using JobQueue = std::deque<QueuedJob>;

  // One raise of an event, or one call of the sender: the batcher, or null once it is disposed or
  // destroyed (a disposed batcher raises nothing and sends nothing). The raise counts as running,
  // on its thread, until the scope ends. No lock is held meanwhile, so a handler may queue to this
  // batcher or to another whose handlers queue back, from any thread.
  class RaiseScope {
   public:
    explicit RaiseScope(State& state) : state_(state) {
      std::lock_guard lock(state_.raisingMutex_);
      owner_ = state_.disposed ? nullptr : state_.owner_;
      if (owner_ != nullptr) state_.raisers_.push_back(std::this_thread::get_id());
    }
    RaiseScope(const RaiseScope&) = delete;
    RaiseScope& operator=(const RaiseScope&) = delete;
    ~RaiseScope() {
      if (owner_ == nullptr) return;
      std::lock_guard lock(state_.raisingMutex_);
      auto& raisers = state_.raisers_;
      raisers.erase(std::find(raisers.begin(), raisers.end(), std::this_thread::get_id()));
      state_.raiseEnded_.notify_all();
    }
    const Batcher* Owner() const { return owner_; }
    // False once the batcher is disposed of or destroyed, on any thread: the handlers after that
    // are not called.
    bool Live() const {
      std::lock_guard lock(state_.raisingMutex_);
      return state_.owner_ != nullptr && !state_.disposed;
    }

   private:
    State& state_;
    const Batcher* owner_ = nullptr;
  };

  // The sender of the events, null once the batcher is destroyed (a pass driven by the heartbeat or
  // a late completion may still hold this state), and the threads of the raises running now.
  const Batcher* owner_;
  std::vector<std::thread::id> raisers_;
  mutable std::mutex raisingMutex_;
  std::condition_variable raiseEnded_;

  std::vector<QueuedJob> TakeFrom(JobQueue& from) const {
    const auto count = std::min(from.size(), static_cast<std::size_t>(std::max(settings->MaxBatchSize(), 0)));
    std::vector<QueuedJob> batch(std::make_move_iterator(from.begin()),
                                 std::make_move_iterator(from.begin() + static_cast<std::ptrdiff_t>(count)));
    from.erase(from.begin(), from.begin() + static_cast<std::ptrdiff_t>(count));
    return batch;
  }
  bool MayRun(DateTime now) const {
    std::lock_guard lock(mutex_);
    if (queue_.empty() || numRunning >= settings->MaxConcurrentBatches()) return false;
    return queue_.size() >= static_cast<std::size_t>(settings->MaxBatchSize()) ||
           now - startTimeForNextBatch.load() >= settings->IntervalTimeSpan();
  }
  void RaiseDropped(const TJob& job, JobDroppedCause cause, std::optional<std::string> reason) {
    const RaiseScope raise(*this);
    if (raise.Owner() == nullptr || !onJobDropped.HasHandlers()) return;
    onJobDropped.SafeRaiseWhile([&raise] { return raise.Live(); },
                                [](const std::exception_ptr& e) { LogFailure(e); }, *raise.Owner(),
                                JobDroppedEventArgs<TJob>{job, cause, std::move(reason)});
  }
  static void LogFailure(const std::exception_ptr& e) {
    Log<BatcherLog>::Error(e, "Exception thrown during execution");
  }
  std::vector<QueuedJob> Filter(std::vector<QueuedJob> batch);
  bool Start(const std::vector<QueuedJob>& batch);
  void Restore(JobQueue& aside, std::vector<QueuedJob>& batch) {
    aside.insert(aside.begin(), std::make_move_iterator(batch.begin()), std::make_move_iterator(batch.end()));
  }
  void Merge(JobQueue& aside) {
    std::lock_guard lock(mutex_);
    for (auto& job : queue_) aside.push_back(std::move(job));
    queue_.swap(aside);
  }

  mutable std::mutex mutex_;
  JobQueue queue_;
};

template <typename TJob>
void Batcher<TJob>::State::Process(bool ignorePaused) {
  if (addingList || updating.exchange(true)) return;
  struct Clear {
    std::atomic<bool>& flag;
    ~Clear() { flag = false; }
  } clear{updating};
  const DateTime now = TimeUtil::CurrentDateTime();
  if (!MayRun(now)) return;
  JobQueue aside;
  {
    std::lock_guard lock(mutex_);
    aside.swap(queue_);
  }
  bool prepared = false;
  while (!aside.empty() && !disposed && numRunning < settings->MaxConcurrentBatches() &&
         !(paused && !ignorePaused)) {
    std::vector<QueuedJob> batch = TakeFrom(aside);
    std::vector<QueuedJob> kept;
    try {
      kept = Filter(batch);
    } catch (...) {
      LogFailure(std::current_exception());
      Restore(aside, batch);
      break;
    }
    prepared = true;
    // A handler that disposed of the batcher, or destroyed it, keeps what it let through from the
    // sender: jobs of a disposed batcher are not sent (Start checks again, against a destructor
    // on another thread).
    if (disposed) {
      Restore(aside, kept);
      break;
    }
    if (!kept.empty() && !Start(kept)) {
      Restore(aside, kept);
      break;
    }
  }
  if (prepared) {
    startTimeForNextBatch = now;
    timeOfLastBatch = now;
  }
  Merge(aside);
}

// The batch without the jobs that OnBeforeBatch handlers cancelled; a handler's exception leaves.
template <typename TJob>
auto Batcher<TJob>::State::Filter(std::vector<QueuedJob> batch) -> std::vector<QueuedJob> {
  std::vector<CancelableJob<TJob>> wrapped;
  {
    const RaiseScope raise(*this);
    if (raise.Owner() == nullptr || !onBeforeBatch.HasHandlers()) return batch;
    wrapped.reserve(batch.size());
    for (const auto& job : batch) wrapped.emplace_back(job.Job);
    onBeforeBatch.RaiseWhile([&raise] { return raise.Live(); }, *raise.Owner(),
                             JobBatchEventArgs<TJob>{wrapped});
  }
  std::vector<QueuedJob> kept;
  for (std::size_t i = 0; i < batch.size(); ++i) {
    if (!wrapped[i].IsCanceled()) {
      kept.push_back(std::move(batch[i]));
    } else {
      RaiseDropped(wrapped[i].Job(), JobDroppedCause::Canceled, wrapped[i].CancelReason());
    }
  }
  return kept;
}

// Hands the batch to the sender; false when the batcher is disposed of or destroyed, or when the
// sender threw before calling back (the batch is then the caller's to keep, and a late callback is
// ignored). The call counts as a raise, so that a destructor on another thread waits for it.
template <typename TJob>
bool Batcher<TJob>::State::Start(const std::vector<QueuedJob>& batch) {
  const RaiseScope raise(*this);
  if (raise.Owner() == nullptr) return false;
  auto jobs = std::make_shared<std::vector<QueuedJob>>(batch);
  auto called = std::make_shared<std::atomic<bool>>(false);
  Jobs plain;
  plain.reserve(jobs->size());
  for (const auto& job : *jobs) plain.push_back(job.Job);
  auto callback = [weak = self, jobs, called](BatchRetryType retry) {
    if (called->exchange(true)) return;
    if (auto state = weak.lock()) state->Complete(*jobs, retry);
  };
  ++numRunning;
  try {
    runJob(plain, callback);
    return true;
  } catch (...) {
    LogFailure(std::current_exception());
    if (called->exchange(true)) return true;
    --numRunning;
    return false;
  }
}

template <typename TJob>
void Batcher<TJob>::State::Complete(const std::vector<QueuedJob>& batch, BatchRetryType retry) {
  if (retry != BatchRetryType::None && !disposed) {
    for (QueuedJob job : batch) {
      if (disposed) break;  // by a drop handler
      if (retry == BatchRetryType::CountedRetry) {
        if (job.Retries >= settings->MaxRetries()) {
          RaiseDropped(job.Job, JobDroppedCause::MaxRetriesReached, std::nullopt);
          continue;
        }
        ++job.Retries;
      }
      Queue(std::move(job));
    }
  }
  --numRunning;
}

template <typename TJob>
class Batcher<TJob>::DrainRange {
 public:
  class Iterator {
   public:
    using value_type = Jobs;
    using difference_type = std::ptrdiff_t;
    Iterator() = default;
    explicit Iterator(DrainRange* range) : range_(range) { Next(); }
    const Jobs& operator*() const { return current_; }
    Iterator& operator++() {
      Next();
      return *this;
    }
    void operator++(int) { Next(); }
    bool operator==(std::default_sentinel_t) const { return range_ == nullptr; }

   private:
    void Next() {
      if (range_ == nullptr || !range_->Step(current_)) range_ = nullptr;
    }
    DrainRange* range_ = nullptr;
    Jobs current_;
  };

  explicit DrainRange(Batcher& batcher) : batcher_(batcher) {}
  Iterator begin() { return Iterator(this); }
  std::default_sentinel_t end() const { return {}; }

 private:
  bool Step(Jobs& out) {
    if (first_) {
      first_ = false;
      usable_ = batcher_.CheckNotDisposed();
    }
    State& state = *batcher_.state_;
    if (!usable_ || state.numRunning >= state.settings->MaxConcurrentBatches()) return false;
    std::vector<QueuedJob> batch = state.TakeHead();
    if (batch.empty()) return false;
    out.clear();
    for (auto& job : batch) out.push_back(std::move(job.Job));
    return true;
  }

  Batcher& batcher_;
  bool first_ = true;
  bool usable_ = false;
};

template <typename TJob>
Batcher<TJob>::Batcher(std::shared_ptr<threading::IHeartBeat> heartBeat, RunJobRetryTypeDelegate runJob,
                       std::shared_ptr<BatcherSettings> settings) {
  if (!settings) settings = std::make_shared<BatcherSettings>();
  state_ = std::make_shared<State>(*this, std::move(runJob), std::move(settings));
  state_->self = state_;
  if (!Preconditions::NotNull(heartBeat, "heartBeat") || !Preconditions::NotNull(state_->runJob, "runJob")) {
    return;
  }
  heartBeat_ = std::move(heartBeat);
  heartBeatToken_ = heartBeat_->HeartBeat().Subscribe([weak = std::weak_ptr<State>(state_)] {
    auto state = weak.lock();
    if (state && threading::CheckNotDisposed(state->disposed) && !state->paused) state->Process(false);
  });
}

template <typename TJob>
void Batcher<TJob>::Dispose(bool disposing) {
  if (state_->disposed) return;
  if (disposing && heartBeat_) heartBeat_->HeartBeat().Unsubscribe(heartBeatToken_);
  state_->disposed = true;
}

template <typename TJob>
auto Batcher<TJob>::Wrap(RunJobDelegate runJob) -> RunJobRetryTypeDelegate {
  if (!runJob) return nullptr;
  return [runJob = std::move(runJob)](const Jobs& jobs, std::function<void(BatchRetryType)> done) {
    runJob(jobs, [done = std::move(done)] { done(BatchRetryType::None); });
  };
}

template <typename TJob>
auto Batcher<TJob>::Wrap(RunJobRetryDelegate runJob) -> RunJobRetryTypeDelegate {
  if (!runJob) return nullptr;
  return [runJob = std::move(runJob)](const Jobs& jobs, std::function<void(BatchRetryType)> done) {
    runJob(jobs, [done = std::move(done)](bool callbackWithRetry) {
      done(callbackWithRetry ? BatchRetryType::CountedRetry : BatchRetryType::None);
    });
  };
}

}  // namespace kavrik::core
