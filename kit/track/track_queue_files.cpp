#include "kit/track/track_queue_files.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <unordered_set>

#include "core/logging/log.h"

namespace kavrik::kit::track {

namespace {

using Log = core::Log<TrackQueueFiles>;

}  // namespace

// --- the current file's list ---

std::size_t TrackQueueFiles::FileList::Home(const TrackEventBase* entry) const {
  // Entries are heap objects: the low bits carry no information.
  const auto bits = reinterpret_cast<std::uintptr_t>(entry) >> 4;
  return static_cast<std::size_t>(bits * 0x9E3779B97F4A7C15ull) & (table_.size() - 1);
}

TrackQueueFiles::Slot* TrackQueueFiles::FileList::Find(const TrackEventBase* entry) {
  if (table_.empty()) return nullptr;
  for (std::size_t at = Home(entry);; at = (at + 1) & (table_.size() - 1)) {
    const std::uint32_t index = table_[at];
    if (index == 0) return nullptr;
    Slot& slot = slots_[index - 1];
    if (slot.entry.get() == entry) return &slot;
  }
}

void TrackQueueFiles::FileList::Add(const TrackEventPtr& entry) {
  slots_.push_back({entry, false});
  // At most half full, so that a probe ends soon.
  if (slots_.size() * 2 > table_.size()) {
    Rebuild(std::max<std::size_t>(64, std::bit_ceil(slots_.size() * 2)));
    return;
  }
  std::size_t at = Home(entry.get());
  while (table_[at] != 0) at = (at + 1) & (table_.size() - 1);
  table_[at] = static_cast<std::uint32_t>(slots_.size());
}

void TrackQueueFiles::FileList::Rebuild(std::size_t tableSize) {
  table_.assign(tableSize, 0);
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    std::size_t at = Home(slots_[i].entry.get());
    while (table_[at] != 0) at = (at + 1) & (table_.size() - 1);
    table_[at] = static_cast<std::uint32_t>(i + 1);
  }
}

void TrackQueueFiles::FileList::Compact() {
  std::erase_if(slots_, [](const Slot& slot) { return slot.gone; });
  Rebuild(table_.size());
}

void TrackQueueFiles::FileList::SwapWith(FileList& other) {
  slots_.swap(other.slots_);
  table_.swap(other.table_);
}

void TrackQueueFiles::FileList::Clear() {
  slots_.clear();
  std::fill(table_.begin(), table_.end(), 0);
}

// --- the queue's files ---

TrackQueueFiles::TrackQueueFiles(std::shared_ptr<IBatchedTrackStorage> storage)
    : storage_(std::move(storage)) {}

void TrackQueueFiles::Store(const TrackEventPtr& entry) {
  if (!storage_) return;
  std::lock_guard lock(filesLock_);
  StoreLocked(entry);
}

void TrackQueueFiles::StoreLocked(const TrackEventPtr& entry) {
  if (storage_->IsDisposed()) return;
  if (inFile_.Find(entry.get()) == nullptr) inFile_.Add(entry);
  storage_->Store(entry);
}

std::optional<std::int32_t> TrackQueueFiles::BeginBatch(const std::vector<TrackEventPtr>& batch) {
  if (!IsOpen()) return std::nullopt;
  std::lock_guard gate(batchGate_);
  std::lock_guard lock(filesLock_);
  const std::int32_t id = storage_->BeginBatch();
  // The closed file's list moves aside; the current one starts empty with its old capacity.
  spare_.SwapWith(inFile_);
  inFile_.Clear();
  goneCount_ = 0;
  std::unordered_set<const TrackEventBase*> sent;
  sent.reserve(batch.size());
  for (const TrackEventPtr& entry : batch) sent.insert(entry.get());
  for (const Slot& slot : spare_.Slots()) {
    if (!sent.contains(slot.entry.get()) && !slot.gone) StoreLocked(slot.entry);
  }
  spare_.Clear();
  return id;
}

void TrackQueueFiles::EndBatch(std::optional<std::int32_t> batchId) {
  if (!storage_) return;
  if (!storage_->IsDisposed() && batchId) {
    storage_->EndBatch(*batchId);
  } else {
    Log::Warn("Attempting to end batch but trackStorage has already been disposed.");
  }
}

void TrackQueueFiles::Forget(const TrackEventBase* entry) {
  if (!storage_) return;
  std::lock_guard lock(filesLock_);
  Slot* slot = inFile_.Find(entry);
  if (slot == nullptr || slot->gone) return;
  slot->gone = true;
  // A queue that overflows while no batch leaves (offline) would otherwise hold every entry it
  // ever dropped; compacting once half the file is gone keeps the cost per drop constant.
  if (++goneCount_ >= kCompactAt && goneCount_ * 2 >= inFile_.Size()) {
    inFile_.Compact();
    goneCount_ = 0;
  }
}

bool TrackQueueFiles::FirstLoad(const TrackEventBase& entry) {
  if (entry.BatchUuid().empty()) return true;
  std::lock_guard lock(filesLock_);
  return loaded_.emplace(entry.BatchUuid(), entry.BatchIndex()).second;
}

}  // namespace kavrik::kit::track
