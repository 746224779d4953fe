#include "kit/track/track_results.h"

#include <bit>
#include <functional>

namespace kavrik::kit::track {

const TrackEventError& TrackEventError::UnknownTrackEventError() {
  static const TrackEventError unknown(-1, "unknown error", false);
  return unknown;
}

std::size_t AnalyticsFlowResponse::GetHashCode() const {
  const std::size_t flow = analyticsFlow_ ? std::rotl(std::hash<std::string>{}(*analyticsFlow_), 2) : 0;
  return flow ^ std::rotl(std::hash<bool>{}(isSandbox_), 2);
}

std::string AnalyticsFlowResponse::ToString() const {
  std::string text;
  if (analyticsFlow_) text = "AnalyticsFlow = " + *analyticsFlow_;
  if (!text.empty()) text += ", ";
  text += isSandbox_ ? "IsSandbox = True" : "IsSandbox = False";
  return text;
}

}  // namespace kavrik::kit::track
