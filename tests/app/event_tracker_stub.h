// EventTrackerStub: the game event tracker with every operation doing nothing, for test fakes that
// record the few operations their test is about (they override those).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/tracking/event_tracker.h"

namespace kavrik::tests {

// The operations' rows name the tracker's types as its own namespace sees them.
namespace event_tracker_stub {

using namespace ::kavrik::app::tracking;  // NOLINT: the rows' vocabulary

class EventTrackerStub : public IEventTracker {
 public:
  using DirectoryPage = app::tracking::DirectoryPage;

#define EVENT_TRACKER_OPERATION EVENT_TRACKER_DEFINE_EMPTY
#include "app/tracking/event_tracker_operations.inc"
#undef EVENT_TRACKER_OPERATION
};

}  // namespace event_tracker_stub

using event_tracker_stub::EventTrackerStub;

}  // namespace kavrik::tests
