// TrackerStrategyBase: one measurement partner behind the user-acquisition tracker. The tracker
// starts it once the partner toggle allows, forwards every milestone it has a definition for and
// relays its started/ended events.
//
// Main thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "kit/metrics/acquisition/ua_types.h"
#include "platform/common/event.h"

namespace kavrik::kit::acquisition {

class TrackerStrategyBase {
 public:
  using TrackEventHandler = platform::Event<const void*, const UATrackEventInfo&>;

  virtual ~TrackerStrategyBase() = default;
  TrackerStrategyBase(const TrackerStrategyBase&) = delete;
  TrackerStrategyBase& operator=(const TrackerStrategyBase&) = delete;

  void Dispose() { Dispose(true); }
  virtual bool IsTrackingStarted() const { return trackingSessionStarted; }
  virtual void OnApplicationPaused() = 0;
  virtual void OnApplicationResumed() = 0;
  // An absent `settings` is refused.
  virtual bool StartTrackingSession(const std::shared_ptr<SessionStartSettings>& settings) = 0;
  virtual bool StartTrackingSession() = 0;
  virtual bool TrackEvent(const OptString& eventName, const OptString& currencyCode, double revenue,
                          const OptTransaction& transactionInfo, const OptParameters& parameters) = 0;
  virtual bool HasCustomEventDefinition(const OptString& eventName) = 0;
  virtual OptString GetCurrentVID() = 0;
  virtual bool IsEnabled(const MMPToggleConfig& /*mmpToggleConfig*/) { return true; }
  virtual void Enable() {}
  virtual void Disable() {}

  void SetAppInstallTime(std::int64_t time) { AppInstallTimeOptional = time; }
  bool Enabled() const { return enabled; }

  std::optional<std::int64_t> AppInstallTimeOptional;
  TrackEventHandler OnTrackEventStarted;
  TrackEventHandler OnTrackEventEnded;

 protected:
  TrackerStrategyBase() = default;
  virtual void Dispose(bool disposing) = 0;

  bool enabled = false;
  bool trackingSessionStarted = false;
};

}  // namespace kavrik::kit::acquisition
