// VTrackEvent: the base of the event schema classes. A schema is a bag of typed values for one
// named, versioned event of the tracking backend's catalogue; ToTrackEvent turns the values it
// holds now into a new TrackEvent owned by the caller, and may be called any number of times.
//
// Schemas hold no locks: one producer fills and converts an instance on one thread.
#pragma once

#include "kit/track/track_event.h"

namespace kavrik::kit::track {

class VTrackEvent {
 public:
  virtual ~VTrackEvent() = default;
  // The built event, or null when the schema's data do not make one.
  virtual TrackEventPtr ToTrackEvent() const = 0;

 protected:
  VTrackEvent() = default;
};

}  // namespace kavrik::kit::track
