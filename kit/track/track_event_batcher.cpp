#include "kit/track/track_event_batcher.h"

#include <exception>
#include <unordered_set>
#include <utility>

#include "core/logging/log.h"
#include "kit/track/batched_track_service.h"

namespace kavrik::kit::track {

namespace {

using core::BatchRetryType;
using core::JobDroppedCause;

}  // namespace

// While a retried batch is handed back on this thread, the drops the batcher reports on it wait here.
struct TrackEventBatcher::Collector {
  Collector(const TrackEventBatcher* owner, std::vector<Drop>* drops) : previous(active) {
    active = {owner, drops};
  }
  ~Collector() { active = previous; }
  Collector(const Collector&) = delete;
  Collector& operator=(const Collector&) = delete;

  struct Active {
    const TrackEventBatcher* batcher = nullptr;
    std::vector<Drop>* drops = nullptr;
  };
  static thread_local Active active;
  Active previous;
};

thread_local TrackEventBatcher::Collector::Active TrackEventBatcher::Collector::active;

TrackEventBatcher::TrackEventBatcher(TrackBatchOwner& owner, bool high, std::int32_t recordBatchSize,
                                     std::shared_ptr<IBatchedTrackStorage> storage,
                                     std::shared_ptr<core::threading::IHeartBeat> heartBeat,
                                     std::shared_ptr<core::BatcherSettings> settings,
                                     std::shared_ptr<core::IGuidSource> guids)
    : owner_(owner),
      high_(high),
      recordBatchSize_(recordBatchSize),
      guids_(std::move(guids)),
      files_(std::move(storage)),
      batcher_(std::move(heartBeat),
               core::Batcher<TrackEventPtr>::RunJobRetryTypeDelegate(
                   [this](const TrackBatchOwner::Batch& jobs,
                          const std::function<void(BatchRetryType)>& done) { SendBatch(jobs, done); }),
               std::move(settings)) {
  batcher_.OnBeforeBatch().Subscribe(
      [this](const core::Batcher<TrackEventPtr>&, const core::JobBatchEventArgs<TrackEventPtr>& args) {
        owner_.BeforeBatch(high_, args.Jobs);
      });
  batcher_.OnJobDropped().Subscribe(
      [this](const core::Batcher<TrackEventPtr>&, const core::JobDroppedEventArgs<TrackEventPtr>& args) {
        OnJobDropped(args.Job, args.Cause, args.CancelReason);
      });
}

void TrackEventBatcher::Stamp(TrackEvent& entry) {
  std::lock_guard lock(uuidLock_);
  if (currentBatchUuid_.empty() || currentBatchRecordIndex_ >= recordBatchSize_) {
    currentBatchUuid_ = guids_->NewGuid();
    currentBatchRecordIndex_ = 0;
  }
  entry.BatchUuidAndIndex(currentBatchUuid_, currentBatchRecordIndex_++);
}

void TrackEventBatcher::Add(const TrackEventPtr& entry) {
  files_.Store(entry);
  batcher_.Add(entry);
}

void TrackEventBatcher::OnJobDropped(const TrackEventPtr& entry, JobDroppedCause cause,
                                     const std::optional<std::string>& reason) {
  if (Collector::active.batcher == this) {
    Collector::active.drops->push_back({entry, cause, reason});
    return;
  }
  files_.Forget(entry.get());
  owner_.Dropped(entry, high_, cause, reason);
}

void TrackEventBatcher::SendBatch(const TrackBatchOwner::Batch& batch, const Done& done) {
  if (!owner_.CanSend()) {
    done(BatchRetryType::UncountedRetry);
    owner_.Flushed(false, high_, true);
    return;
  }
  const std::optional<std::int32_t> batchId = files_.BeginBatch(batch);
  const TrackServiceBase::EventsTask task = owner_.Send(batch);
  // Nothing waits for this continuation: it handles the outcome itself.
  (void)task.ContinueWith(
      [life = owner_.Lifetime(), this, batch, batchId, done](const TrackServiceBase::EventsTask& finished) {
        if (const auto keep = life.lock()) {
          EndSend(batch, batchId, finished, done);
        } else if (finished.IsFaulted()) {
          finished.MarkExceptionObserved();
        }
      });
}

void TrackEventBatcher::EndSend(const TrackBatchOwner::Batch& batch, std::optional<std::int32_t> batchId,
                                const TrackServiceBase::EventsTask& task, const Done& done) {
  bool retry = false;
  bool refused = false;
  if (task.IsFaulted() || task.IsCanceled()) {
    if (task.IsFaulted()) task.MarkExceptionObserved();
    retry = true;
  } else {
    const LogEventsOutcome& outcome = task.Result();
    if (!outcome.IsSuccessful()) {
      retry = outcome.ErrorValue().IsRetryable();
      refused = !retry;
    }
  }
  if (retry) {
    Retry(batch, done);
    files_.EndBatch(batchId);
    owner_.Flushed(false, high_, false);
    return;
  }
  files_.EndBatch(batchId);
  done(BatchRetryType::None);
  owner_.Sent(batch, high_, refused);
  owner_.Flushed(!refused, high_, false);
}

void TrackEventBatcher::Retry(const TrackBatchOwner::Batch& batch, const Done& done) {
  std::vector<Drop> drops;
  {
    // The retried entries are written to the current file before the batch's file goes; those
    // the batcher drops now (retries used up) are not. No batch of this queue begins meanwhile.
    const auto gate = files_.HoldBatches();
    {
      const Collector collect(this, &drops);
      done(BatchRetryType::CountedRetry);
    }
    std::unordered_set<const TrackEventBase*> dropped;
    dropped.reserve(drops.size());
    for (const Drop& drop : drops) dropped.insert(drop.entry.get());
    for (const TrackEventPtr& entry : batch) {
      if (!dropped.contains(entry.get()) && BatchedTrackService::ValidateTrackEvent(entry.get())) {
        files_.Store(entry);
      }
    }
  }
  for (const Drop& drop : drops) {
    files_.Forget(drop.entry.get());
    owner_.Dropped(drop.entry, high_, drop.cause, drop.reason);
  }
}

}  // namespace kavrik::kit::track
