// UATrackerBase: the user-acquisition tracker as the application and the bridges use it: the
// session start and the enabling (whichever comes second starts the partners), the lifecycle, and
// one operation per milestone, each answering whether every partner that knows the event took it.
//
// Operations never throw; a disposed tracker answers false. Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "kit/common/identifiers.h"
#include "kit/metrics/acquisition/ua_types.h"
#include "platform/common/event.h"

namespace kavrik::kit::acquisition {

class UATrackerBase {
 public:
  using UATrackEvent = platform::Event<const void*, const UATrackEventInfo&>;

  virtual ~UATrackerBase() = default;
  UATrackerBase(const UATrackerBase&) = delete;
  UATrackerBase& operator=(const UATrackerBase&) = delete;

  void Dispose() { Dispose(true); }

  virtual void StartTrackingSession(const std::shared_ptr<SessionStartSettings>& settings) = 0;
  virtual void StartTrackingSession() = 0;
  virtual void Enable() = 0;
  virtual void Disable() = 0;
  virtual bool OnApplicationPaused() = 0;
  virtual bool OnApplicationResumed() = 0;
  virtual bool OnFTUECompleted() = 0;
  virtual bool OnRegistration(Snid snid) = 0;
  virtual bool OnLeveledUp(const OptString& level) = 0;
  virtual bool OnGameUpdated() = 0;
  virtual bool TrackPurchase(const OptString& currencyCode, double revenue,
                             const OptTransaction& transactionInfo) = 0;
  virtual bool TrackPurchase(const OptString& transactionId) = 0;
  virtual bool TrackCustomEvent(const OptString& eventName, const OptString& currencyCode, double revenue,
                                const OptTransaction& transactionInfo, const OptParameters& parameters) = 0;
  virtual bool TrackCustomEvent(const OptString& eventName, const OptParameters& parameters) = 0;
  virtual bool TrackLogin() = 0;
  virtual bool HasEventDefinition(const OptString& eventName) = 0;
  virtual bool OnTutorialCompleted(const OptString& tutorialIdentifier) = 0;
  virtual bool OnTutorialCompleted(const OptString& tutorialIdentifier, const OptParameters& parameters) = 0;
  // Lock-free add and remove (the event's compare-and-swap of its handler list).
  virtual UATrackEvent& UATrackEventStarted() = 0;
  virtual UATrackEvent& UATrackEventEnded() = 0;
  // Nothing happens on this platform.
  virtual void UpdateConversionValue(std::int32_t value) = 0;
  virtual void SkAdRegisterForAttribution() = 0;

 protected:
  UATrackerBase() = default;
  virtual void Dispose(bool disposing) = 0;
};

}  // namespace kavrik::kit::acquisition
