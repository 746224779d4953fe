// The two other game event trackers.
//
// KavrikApprovedEventTracker: the provider's tracker. It passes every event to the tracker it
// wraps (KavrikEventTracker) unchanged, except the two invitation events, which the game does not
// report and which it drops.
//
// EventTrackerNoOp: tracks nothing; each operation writes one Debug line naming it
// ("[EventTrackerNoOp]::..."). A build that must send no events installs it.
//
// Both are written from the operations' rows (app/tracking/event_tracker_operations.inc): a row's
// Approved column says whether the provider's tracker passes it on, its NoOpLine the no-op's line.
//
// Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/tracking/event_tracker.h"
#include "services/tracking/user_data.h"

namespace kavrik::services::tracking {

using namespace app::tracking;  // NOLINT: the tracker's vocabulary throughout

class KavrikApprovedEventTracker final : public IEventTracker {
 public:
  // `eventTracker` must not be null.
  explicit KavrikApprovedEventTracker(std::shared_ptr<IEventTracker> eventTracker);

#define EVENT_TRACKER_OPERATION EVENT_TRACKER_DECLARE_OVERRIDE
#include "app/tracking/event_tracker_operations.inc"
#undef EVENT_TRACKER_OPERATION

 private:
  std::shared_ptr<IEventTracker> eventTracker_;
};

class EventTrackerNoOp final : public IEventTracker {
 public:
#define EVENT_TRACKER_OPERATION EVENT_TRACKER_DECLARE_OVERRIDE
#include "app/tracking/event_tracker_operations.inc"
#undef EVENT_TRACKER_OPERATION
};

}  // namespace kavrik::services::tracking
