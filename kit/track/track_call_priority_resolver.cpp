/*
 * Decides a call's priority by looking its track type up in a fixed list.
 */
#include "kit/track/track_call_priority_resolver.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace kavrik::kit::track {

bool TrackCallPriorityResolver::IsHighPriorityTrackCall(const TrackCallBase& call) const {
  // The size is explicit: one set too large would add empty names, which match an empty track
  // type.
  static constexpr std::array<std::string_view, 11> kHighPriorityTypes = {
      "installSendKey",          "demographic", "session",  "milestone", "uninstall", "payment",
      "socialNetworkTransition", "level",       "language", "install",   "economy"};
  return std::ranges::find(kHighPriorityTypes, call.TrackType()) != kHighPriorityTypes.end();
}

}  // namespace kavrik::kit::track
