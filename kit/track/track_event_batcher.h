// TrackEventBatcher: one queue of the batched track service (normal or high priority). It stamps
// each new entry with the queue's current batch uuid and the next record index (a new uuid every
// recordBatchSize entries), writes it to the queue's files and queues it in a core batcher; on a
// heartbeat tick the batcher cuts a batch, the owner may cancel entries of it, and it leaves
// through the owner's Send. The answer ends the batch, hands it back for a retry (written again
// before its file goes) or ends it as refused for good.
//
// Drops the batcher reports while a retried batch is handed back are raised once that batch is
// written again, so that no drop handler runs under the files' gate. Any thread; the owner's
// callbacks are made with no lock of this queue held.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/storage/batcher.h"
#include "core/threading/timer.h"
#include "core/util/guid_source.h"
#include "kit/track/track_event.h"
#include "kit/track/track_queue_files.h"
#include "kit/track/track_service_base.h"
#include "kit/track/track_storage.h"

namespace kavrik::kit::track {

// What a queue asks of the service that owns it.
class TrackBatchOwner {
 public:
  using Jobs = std::vector<core::CancelableJob<TrackEventPtr>>;
  using Batch = std::vector<TrackEventPtr>;

  // Keeps the owner alive while a send's answer is handled; a send that ends after the owner is
  // gone does nothing.
  virtual std::weak_ptr<const void> Lifetime() const = 0;
  // False while offline or without user authorisation: the batch waits (uncounted).
  virtual bool CanSend() const = 0;
  virtual TrackServiceBase::EventsTask Send(const Batch& batch) = 0;
  virtual void BeforeBatch(bool high, Jobs& jobs) = 0;
  virtual void Dropped(const TrackEventPtr& entry, bool high, core::JobDroppedCause cause,
                       const std::optional<std::string>& reason) = 0;
  // A batch ended without a retry; `refused` when the backend refused it for good.
  virtual void Sent(const Batch& batch, bool high, bool refused) = 0;
  // The end of a send attempt; `waited` for one that could not leave (offline).
  virtual void Flushed(bool success, bool high, bool waited) = 0;

 protected:
  ~TrackBatchOwner() = default;
};

class TrackEventBatcher {
 public:
  TrackEventBatcher(TrackBatchOwner& owner, bool high, std::int32_t recordBatchSize,
                    std::shared_ptr<IBatchedTrackStorage> storage,
                    std::shared_ptr<core::threading::IHeartBeat> heartBeat,
                    std::shared_ptr<core::BatcherSettings> settings,
                    std::shared_ptr<core::IGuidSource> guids);
  TrackEventBatcher(const TrackEventBatcher&) = delete;
  TrackEventBatcher& operator=(const TrackEventBatcher&) = delete;

  bool High() const { return high_; }
  TrackQueueFiles& Files() { return files_; }
  // The queue's batch uuid and next record index.
  void Stamp(TrackEvent& entry);
  // On disk before it can be part of a batch, so that the batch's file holds it.
  void Add(const TrackEventPtr& entry);
  void Pause() { batcher_.Pause(); }
  void Resume() { batcher_.Resume(); }
  void SendImmediately() { batcher_.SendBatchImmediately(); }
  void Dispose() { batcher_.Dispose(); }

 private:
  using Done = std::function<void(core::BatchRetryType)>;
  struct Drop {
    TrackEventPtr entry;
    core::JobDroppedCause cause;
    std::optional<std::string> reason;
  };
  struct Collector;

  void SendBatch(const TrackBatchOwner::Batch& batch, const Done& done);
  void EndSend(const TrackBatchOwner::Batch& batch, std::optional<std::int32_t> batchId,
               const TrackServiceBase::EventsTask& task, const Done& done);
  void Retry(const TrackBatchOwner::Batch& batch, const Done& done);
  void OnJobDropped(const TrackEventPtr& entry, core::JobDroppedCause cause,
                    const std::optional<std::string>& reason);

  TrackBatchOwner& owner_;
  const bool high_;
  const std::int32_t recordBatchSize_;
  std::shared_ptr<core::IGuidSource> guids_;
  TrackQueueFiles files_;

  // Guards the stamp; taken alone.
  std::mutex uuidLock_;
  std::string currentBatchUuid_;
  std::int32_t currentBatchRecordIndex_ = 0;

  core::Batcher<TrackEventPtr> batcher_;
};

}  // namespace kavrik::kit::track
