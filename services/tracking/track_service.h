// ITrackService: the game's adapter to the kit's track service. The event tracker hands it each
// event record as a count call, the logged-in user's device association, level-ups, the
// terms-of-service events, and starts the periodic ping after a login. Nothing is returned or
// reported back: delivery is the track service's business.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "app/tracking/analytics_event.h"
#include "services/tracking/user_data.h"

namespace kavrik::services::tracking {

class ITrackService {
 public:
  virtual ~ITrackService() = default;
  virtual void StartPingLog() = 0;
  virtual void Track(const app::tracking::AnalyticsEvent& analyticsEvent) = 0;
  virtual void TrackDevice(const std::string& deviceId, const std::string& adId,
                           const app::tracking::AnalyticsEvent& e) = 0;
  virtual void LogAssociate(const UserData& userData) = 0;
  virtual void LogLevel(std::int32_t level) = 0;
  virtual void LogTosShow() = 0;
  virtual void LogTosAccept() = 0;
};

}  // namespace kavrik::services::tracking
