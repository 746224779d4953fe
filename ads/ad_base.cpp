/*
 * Turns each ad event into a call on its listeners: the plain On methods hand their own event to
 * raiseEvent, which sends the ad and an empty argument record.
 */
#include "ads/ad_base.h"

namespace kavrik::ads {

void AdBase::Dispose() {
  // The type's own cleanup runs first, so EndOfLifeWarningDue() still answers true inside it.
  Dispose(true);
  endOfLifeWarningDue_ = false;
}

void AdBase::OnAdFailedToLoad() { raiseEvent(adFailedToLoad_); }

void AdBase::raiseEvent(const AdEvent& handler) {
  if (handler.HasHandlers()) handler.Raise(*this, EventArgs{});
}

void AdEventBase::Dispose() {
  Dispose(true);
  endOfLifeWarningDue_ = false;
}

void AdEventBase::OnAdDisplayed() { raiseEvent(adDisplayed_); }
void AdEventBase::OnAdClicked() { raiseEvent(adClicked_); }
void AdEventBase::OnAdFailedToDisplay() { raiseEvent(adFailedToDisplay_); }

void AdEventBase::raiseEvent(const AdEvent& handler) {
  if (handler.HasHandlers()) handler.Raise(*this, EventArgs{});
}

// Bypasses raiseEvent, whose handlers take plain EventArgs, because the stage travels in an
// AdEventArgs.
void AdEventBase::OnAdFailedMemoryThreshold(const std::optional<std::string>& stage) {
  if (!adFailedMemoryThreshold_.HasHandlers()) return;
  adFailedMemoryThreshold_.Raise(*this, AdEventArgs(stage));
}

}  // namespace kavrik::ads
