// The event records of the batched track service: each checks what it is given and stays empty
// when the check fails.
#include <utility>

#include "core/result/preconditions.h"
#include "kit/track/batched_track_service.h"

namespace kavrik::kit::track {

TrackCallEventArgs::TrackCallEventArgs(TrackCallPtr trackCall) {
  if (core::Preconditions::NotNull(trackCall, "trackCall")) trackCall_ = std::move(trackCall);
}

// Sorts a batch: an entry that wraps a call adds that call to trackCalls_, and the rest, null
// entries included, go to trackEvents_. Call, event, call gives two calls and one event.
TrackBatchEventArgs::TrackBatchEventArgs(const std::optional<std::vector<TrackEventPtr>>& trackEvents,
                                         bool isHighPriority) {
  if (!core::Preconditions::True(trackEvents.has_value(), "trackEvents")) return;
  for (const TrackEventPtr& entry : *trackEvents) {
    if (entry && entry->TrackCall()) {
      trackCalls_.push_back(entry->TrackCall());
    } else {
      trackEvents_.push_back(entry);
    }
  }
  isHighPriority_ = isHighPriority;
}

// Both pointers start at the object's own empty lists, so a reader never meets null when one list
// is absent or the check fails. Lists passed in are not copied and must outlive this object.
CancelableTrackBatchEventArgs::CancelableTrackBatchEventArgs(CallJobs* trackCalls, EventJobs* trackEvents,
                                                             bool isHighPriority)
    : trackCalls_(&emptyCalls_), trackEvents_(&emptyEvents_) {
  if (!core::Preconditions::True(trackCalls != nullptr || trackEvents != nullptr,
                                 "trackCalls != null || trackEvents != null")) {
    return;
  }
  if (trackCalls != nullptr) trackCalls_ = trackCalls;
  if (trackEvents != nullptr) trackEvents_ = trackEvents;
  isHighPriority_ = isHighPriority;
}

}  // namespace kavrik::kit::track
