// TrackFloodControl: the three flood windows of the batched track service, shared by its two
// queues. The calls-queued window refuses single entries as they arrive; the batches-sent window
// cancels a whole batch about to leave, and the calls-sent window its newest entries, so that the
// oldest still go out. The limits and the window length are read from the settings at every check.
// Any thread: each window is one atomic step under its own lock.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/storage/batcher_types.h"
#include "core/storage/flood_window.h"
#include "kit/track/batched_track_settings.h"
#include "kit/track/track_event.h"

namespace kavrik::kit::track {

class TrackFloodControl {
 public:
  using Jobs = std::vector<core::CancelableJob<TrackEventPtr>>;

  // The cancel reasons of the two send windows.
  static constexpr std::string_view kCallsSentMaxFloodControl = "CallsSentMaxFloodControl";
  static constexpr std::string_view kBatchesSentMaxFloodControl = "BatchesSentMaxFloodControl";

  explicit TrackFloodControl(std::shared_ptr<BatchedTrackSettings> settings);
  TrackFloodControl(const TrackFloodControl&) = delete;
  TrackFloodControl& operator=(const TrackFloodControl&) = delete;

  // True when one more queued entry goes over the calls-queued window: the entry is refused.
  bool RefusesQueued();
  // One more batch against the batches-sent window. When it goes over, every job not yet
  // cancelled is cancelled with the window's reason and the answer is true: the batch leaves not
  // at all.
  bool CutBatch(Jobs& jobs);
  // The calls-sent window over the jobs not cancelled: the newest of them beyond its room are
  // cancelled with the window's reason, so that the oldest still go out. Jobs already cancelled
  // stay as they are and do not count.
  void CutCalls(Jobs& jobs);

 private:
  std::int32_t Check(std::int32_t count, core::FloodWindow& window, std::int32_t limit) const;

  std::shared_ptr<BatchedTrackSettings> settings_;
  core::FloodWindow batchesSent_;
  core::FloodWindow callsSent_;
  core::FloodWindow callsQueued_;
};

}  // namespace kavrik::kit::track
