#include "kit/track/track_flood_control.h"

#include <string>
#include <utility>

namespace kavrik::kit::track {

TrackFloodControl::TrackFloodControl(std::shared_ptr<BatchedTrackSettings> settings)
    : settings_(std::move(settings)) {}

std::int32_t TrackFloodControl::Check(std::int32_t count, core::FloodWindow& window,
                                      std::int32_t limit) const {
  return window.Check(count, limit, settings_->FloodTime());
}

bool TrackFloodControl::RefusesQueued() {
  return Check(1, callsQueued_, settings_->MaxCallsQueuedBeforeFlood()) > 0;
}

bool TrackFloodControl::CutBatch(Jobs& jobs) {
  if (Check(1, batchesSent_, settings_->MaxBatchesSentBeforeFlood()) <= 0) return false;
  for (auto& job : jobs) {
    if (job.IsCanceled()) continue;
    job.SetIsCanceled(true);
    job.SetCancelReason(std::string(kBatchesSentMaxFloodControl));
  }
  return true;
}

void TrackFloodControl::CutCalls(Jobs& jobs) {
  std::int32_t remaining = 0;
  for (const auto& job : jobs) remaining += job.IsCanceled() ? 0 : 1;
  std::int32_t over = Check(remaining, callsSent_, settings_->MaxCallsSentBeforeFlood());
  if (over <= 0) return;
  // The oldest entries go out, the newest are cut.
  std::int32_t keep = remaining - over;
  for (auto& job : jobs) {
    if (job.IsCanceled()) continue;
    if (keep > 0) {
      --keep;
      continue;
    }
    if (over-- <= 0) break;
    job.SetIsCanceled(true);
    job.SetCancelReason(std::string(kCallsSentMaxFloodControl));
  }
}

}  // namespace kavrik::kit::track
