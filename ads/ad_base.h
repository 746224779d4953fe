// AdBase and AdEventBase: the abstract bases of the ad objects. AdBase (interstitial, rewarded)
// carries the load-failure event; AdEventBase (banner, prestitial) the display, click,
// display-failure and memory-threshold events. Listeners get the ad as sender.
//
// Dispose() runs Dispose(true) and then declares that no end-of-life warning is due: an ad type
// writes its leak warning from its destructor only for an object that was never disposed.
//
// Events may be subscribed from any thread (the lists are swapped atomically); they are raised on
// the main thread, each raise reading its list once. A raise with no listeners does nothing.
#pragma once

#include <optional>
#include <string>

#include "ads/ad_event_args.h"
#include "platform/common/event.h"

namespace kavrik::ads {

class AdBase {
 public:
  using AdEvent = platform::Event<AdBase&, const EventArgs&>;

  AdBase() = default;
  AdBase(const AdBase&) = delete;
  AdBase& operator=(const AdBase&) = delete;
  virtual ~AdBase() = default;

  AdEvent& AdFailedToLoad() { return adFailedToLoad_; }

  virtual void Dispose();
  virtual void OnAdFailedToLoad();
  virtual void raiseEvent(const AdEvent& handler);

 protected:
  virtual void Dispose(bool disposing) = 0;
  // False once Dispose() has run: no leak warning is due any more.
  bool EndOfLifeWarningDue() const { return endOfLifeWarningDue_; }

 private:
  AdEvent adFailedToLoad_;
  bool endOfLifeWarningDue_ = true;
};

class AdEventBase {
 public:
  using AdEvent = platform::Event<AdEventBase&, const EventArgs&>;
  using AdMemoryEvent = platform::Event<AdEventBase&, const AdEventArgs&>;

  AdEventBase() = default;
  AdEventBase(const AdEventBase&) = delete;
  AdEventBase& operator=(const AdEventBase&) = delete;
  virtual ~AdEventBase() = default;

  AdEvent& AdDisplayed() { return adDisplayed_; }
  AdEvent& AdClicked() { return adClicked_; }
  AdEvent& AdFailedToDisplay() { return adFailedToDisplay_; }
  AdMemoryEvent& AdFailedMemoryThreshold() { return adFailedMemoryThreshold_; }

  virtual void Dispose();
  virtual void OnAdDisplayed();
  virtual void OnAdClicked();
  virtual void OnAdFailedToDisplay();
  virtual void raiseEvent(const AdEvent& handler);
  virtual void OnAdFailedMemoryThreshold(const std::optional<std::string>& stage);

 protected:
  virtual void Dispose(bool disposing) = 0;
  bool EndOfLifeWarningDue() const { return endOfLifeWarningDue_; }

 private:
  AdEvent adDisplayed_;
  AdEvent adClicked_;
  AdEvent adFailedToDisplay_;
  AdMemoryEvent adFailedMemoryThreshold_;
  bool endOfLifeWarningDue_ = true;
};

}  // namespace kavrik::ads
