// TrackQueueFiles: what one batched track queue keeps on disk. Every accepted entry is written to
// the queue's current file before it can be part of a batch; a batch closes the current file and
// writes what the file holds besides the batch (entries still queued behind it) to the next one,
// so that ending the batch deletes none of them; an entry that left the queue for good (dropped,
// cut, refused) is not written again and leaves the disk with its file. Entries met twice while
// loading (same uuid and index) are reported once.
//
// What the files know of an entry (the file it was written to, whether it left the queue) is kept
// here, apart from the entry itself: the storage serialises an entry on its own writer thread, so
// nothing it holds may change once it was handed over.
//
// Locks: filesLock_ guards the file list and the load set; batchGate_ keeps a batch from beginning
// while a retried batch is handed back and written again (HoldBatches). Order: batchGate_, then
// filesLock_; neither is held while an event is raised, and the storage's own lock is only ever
// taken inside them. Any thread. A queue without storage keeps nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "kit/track/track_event.h"
#include "kit/track/track_storage.h"

namespace kavrik::kit::track {

class TrackQueueFiles {
 public:
  explicit TrackQueueFiles(std::shared_ptr<IBatchedTrackStorage> storage);
  TrackQueueFiles(const TrackQueueFiles&) = delete;
  TrackQueueFiles& operator=(const TrackQueueFiles&) = delete;

  const std::shared_ptr<IBatchedTrackStorage>& Storage() const { return storage_; }
  // A storage that is there and not disposed.
  bool IsOpen() const { return storage_ && !storage_->IsDisposed(); }

  // Writes the entry to the current file; it joins the file's list once.
  void Store(const TrackEventPtr& entry);
  // Closes the current file for `batch` and writes the rest of its entries to the next file;
  // absent without an open storage.
  std::optional<std::int32_t> BeginBatch(const std::vector<TrackEventPtr>& batch);
  // Deletes the batch's file (a warning when the storage is gone).
  void EndBatch(std::optional<std::int32_t> batchId);
  // An entry left the queue for good: it is not written to the next file.
  void Forget(const TrackEventBase* entry);
  // False when an entry of this queue with the same uuid and index was loaded before.
  bool FirstLoad(const TrackEventBase& entry);
  // Held while a retried batch is handed back to the batcher and written again.
  [[nodiscard]] std::unique_lock<std::mutex> HoldBatches() { return std::unique_lock(batchGate_); }

 private:
  struct Slot {
    TrackEventPtr entry;
    bool gone = false;
  };
  // The entries of the current file and an address table over them (open addressing, slot index
  // plus one, 0 empty), so that a drop finds its entry in constant time. Both keep their capacity
  // from file to file, so a steady queue allocates nothing here.
  class FileList {
   public:
    Slot* Find(const TrackEventBase* entry);
    void Add(const TrackEventPtr& entry);
    // Drops the slots that left the queue.
    void Compact();
    void SwapWith(FileList& other);
    void Clear();
    std::size_t Size() const { return slots_.size(); }
    std::vector<Slot>& Slots() { return slots_; }

   private:
    std::size_t Home(const TrackEventBase* entry) const;
    void Rebuild(std::size_t tableSize);

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> table_;
  };

  void StoreLocked(const TrackEventPtr& entry);

  static constexpr std::size_t kCompactAt = 1024;

  std::shared_ptr<IBatchedTrackStorage> storage_;
  std::mutex batchGate_;
  std::mutex filesLock_;
  FileList inFile_;
  FileList spare_;
  std::size_t goneCount_ = 0;
  std::set<std::pair<std::string, std::int32_t>> loaded_;
};

}  // namespace kavrik::kit::track
