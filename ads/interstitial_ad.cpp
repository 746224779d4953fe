/*
 * Wraps a native interstitial ad: requests go out through NativeInterface with the ad's handle,
 * and callbacks come in as a text message with a type number. RaiseEventForNativeMessage finds the
 * ad, checks the fields and calls the matching On method, which raises the event for its
 * listeners. Objects should come from Create, because it also registers them so that messages can
 * find them.
 */
#include "ads/interstitial_ad.h"

#include "ads/native/ad_message_entry.h"
#include "ads/native/native_interface.h"

namespace kavrik::ads {

// Public so that std::make_shared can call it, while the private PassKey type steers other code to
// Create.
InterstitialAd::InterstitialAd(PassKey, const std::optional<std::string>& slotName)
    : NativeAd(slotName, NativeInterface::CreateInterstitialAd(slotName)) {}

std::shared_ptr<InterstitialAd> InterstitialAd::Create(const std::optional<std::string>& slotName) {
  return Register(std::make_shared<InterstitialAd>(PassKey{}, slotName));
}

// Takes just the handle, so the native ad can be destroyed without an InterstitialAd object.
void InterstitialAd::DestroyNative(const NativeHandle& handle) {
  NativeInterface::DestroyInterstitialAd(handle);
}

void InterstitialAd::Precache() { NativeInterface::PrecacheInterstitialAd(Handle()); }
bool InterstitialAd::Available() const { return NativeInterface::InterstitialAdIsAvailable(Handle()); }
std::optional<std::string> InterstitialAd::OfferImageUrl() const {
  return NativeInterface::InterstitialAdOfferImageUrl(Handle());
}
void InterstitialAd::Show() { NativeInterface::ShowInterstitialAd(Handle()); }
// An empty surfaceName still takes the native call with a surface argument; it does not turn into
// the plain Show().
void InterstitialAd::Show(const std::optional<std::string>& surfaceName) {
  NativeInterface::ShowInterstitialAd(Handle(), surfaceName);
}

void InterstitialAd::OnAdLoaded() { RaisePlain(adLoaded_); }
void InterstitialAd::OnAdSkipped() { RaisePlain(adSkipped_); }
void InterstitialAd::OnAdDisplayed(const std::optional<std::string>& surfaceName) {
  RaiseSurface(adDisplayed_, surfaceName);
}
void InterstitialAd::OnAdClicked(const std::optional<std::string>& surfaceName) {
  RaiseSurface(adClicked_, surfaceName);
}
void InterstitialAd::OnAdFailedToDisplay(const std::optional<std::string>& surfaceName) {
  RaiseSurface(adFailedToDisplay_, surfaceName);
}
void InterstitialAd::OnAdDismissed(const std::optional<std::string>& surfaceName) {
  RaiseSurface(adDismissed_, surfaceName);
}
void InterstitialAd::OnAdFailedMemoryThreshold(const std::optional<std::string>& stage,
                                               const std::optional<std::string>& surfaceName) {
  // The stage comes first in this method's parameters but last in RaiseSurface. Both have the same
  // type, so swapping them would compile without complaint.
  RaiseSurface(adFailedMemoryThreshold_, surfaceName, stage);
}

void InterstitialAd::RaisePlain(const PlainEvent& event) {
  if (event.HasHandlers()) event.Raise(*this, EventArgs{});
}

void InterstitialAd::RaiseSurface(const SurfaceEvent& event, const std::optional<std::string>& surfaceName,
                                  const std::optional<std::string>& stage) {
  // With no listeners, the arguments are not even built. The stage is set only when given, which
  // of these events only the memory-threshold one does.
  if (!event.HasHandlers()) return;
  InterstitialAdEventArgs args(surfaceName);
  if (stage) args.SetStage(stage);
  event.Raise(*this, args);
}

}  // namespace kavrik::ads

namespace kavrik::ads {

void InterstitialAd::RaiseEventForNativeMessage(const std::string& message, int type) {
  constexpr std::string_view kKind = "interstitial";
  const auto fields = SplitFields(message, ':');
  const auto ad = FindAdForMessage<InterstitialAd>(
      fields, message, kKind, "RaiseEventForNativeMessage() InterstitialAd handle not found.");
  if (!ad) return;
  // Shared by the events that carry one surface name: the field count is checked before fields[1]
  // is read, so a message that is too short raises nothing.
  const auto withSurface = [&](void (InterstitialAd::*raise)(const std::optional<std::string>&)) {
    if (HasFields(fields, 2, kKind, message)) (ad.get()->*raise)(fields[1]);
  };
  switch (static_cast<NativeMessageType>(type)) {
    case NativeMessageType::AdLoaded: return ad->OnAdLoaded();
    case NativeMessageType::AdDisplayed: return withSurface(&InterstitialAd::OnAdDisplayed);
    case NativeMessageType::AdClicked: return withSurface(&InterstitialAd::OnAdClicked);
    case NativeMessageType::AdDismissed: return withSurface(&InterstitialAd::OnAdDismissed);
    case NativeMessageType::AdSkipped: return ad->OnAdSkipped();
    case NativeMessageType::AdFailedToDisplay: return withSurface(&InterstitialAd::OnAdFailedToDisplay);
    // Inherited from a base class, unlike the other handlers called here.
    case NativeMessageType::AdFailedToLoad: return ad->OnAdFailedToLoad();
    case NativeMessageType::AdFailedMemoryThreshold:
      // Needs three fields: a message split into "h", "low" and "menu" raises the event with stage
      // "low" and surface "menu".
      if (HasFields(fields, 3, kKind, message)) ad->OnAdFailedMemoryThreshold(fields[1], fields[2]);
      return;
  }
}

}  // namespace kavrik::ads
