// Which track calls travel in the high-priority queue: installs, demographics, sessions,
// milestones, uninstalls, payments, network transitions, levels, languages and the economy (exact,
// case-sensitive track types). Everything else, "count" among them, is normal priority. Pure.
#pragma once

#include "kit/track/track_call.h"

namespace kavrik::kit::track {

class ITrackCallPriorityResolver {
 public:
  virtual ~ITrackCallPriorityResolver() = default;
  virtual bool IsHighPriorityTrackCall(const TrackCallBase& call) const = 0;
};

class TrackCallPriorityResolver final : public ITrackCallPriorityResolver {
 public:
  bool IsHighPriorityTrackCall(const TrackCallBase& call) const override;
};

}  // namespace kavrik::kit::track
