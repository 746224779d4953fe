/*
 * Wraps one native rewarded ad: outgoing calls pass the object's handle straight to
 * NativeInterface, and native callbacks come back as text messages. RaiseEventForNativeMessage
 * splits a message, finds the ad it names and picks an On... method by the type number. That
 * method packs the fields into RewardedAdEventArgs and raises its event with the ad as sender. The
 * class adds no state of its own beyond the events, so availability and the image URL are asked of
 * the native side at each call.
 */
#include "ads/rewarded_ad.h"

#include "ads/native/ad_message_entry.h"
#include "ads/native/native_interface.h"

namespace kavrik::ads {

// Public because std::make_shared must reach it; the private PassKey type steers callers to
// Create, which also registers the object.
RewardedAd::RewardedAd(PassKey, const Text& slotName)
    : NativeAd(slotName, NativeInterface::CreateRewardedAd(slotName)) {}

std::shared_ptr<RewardedAd> RewardedAd::Create(const Text& slotName) {
  // Registration comes after construction, since the registry takes the finished shared object;
  // callbacks find the ad through it.
  return Register(std::make_shared<RewardedAd>(PassKey{}, slotName));
}

void RewardedAd::DestroyNative(const NativeHandle& handle) { NativeInterface::DestroyRewardedAd(handle); }

void RewardedAd::Precache() { NativeInterface::PrecacheRewardedAd(Handle()); }
bool RewardedAd::Available() const { return NativeInterface::RewardedAdIsAvailable(Handle()); }
RewardedAd::Text RewardedAd::OfferImageUrl() const {
  return NativeInterface::RewardedAdOfferImageUrl(Handle());
}
void RewardedAd::Show() { NativeInterface::ShowRewardedAd(Handle()); }
void RewardedAd::Show(const Text& surfaceName) { NativeInterface::ShowRewardedAd(Handle(), surfaceName); }
void RewardedAd::DidPrompt(const Text& surfaceName) { NativeInterface::DidPrompt(Handle(), surfaceName); }
void RewardedAd::DidPromptAccept(const Text& surfaceName) {
  NativeInterface::DidPromptAccept(Handle(), surfaceName);
}
void RewardedAd::DidSurface(const Text& surfaceName) { NativeInterface::DidSurface(Handle(), surfaceName); }
void RewardedAd::DidSurfaceClick(const Text& surfaceName) {
  NativeInterface::DidSurfaceClick(Handle(), surfaceName);
}
void RewardedAd::DidNotOfferAd() { NativeInterface::DidNotOfferRewardedAd(Handle()); }

void RewardedAd::OnAdLoaded(const Text& impressionId) {
  // A load belongs to no surface yet, hence the nullopt. The arguments are not built when nobody
  // listens.
  if (adLoaded_.HasHandlers()) Raise(adLoaded_, RewardedAdEventArgs(std::nullopt, false, impressionId));
}
void RewardedAd::OnAdDisplayed(const Text& surfaceName, const Text& impressionId) {
  if (adDisplayed_.HasHandlers()) Raise(adDisplayed_, RewardedAdEventArgs(surfaceName, false, impressionId));
}
void RewardedAd::OnAdClicked(const Text& surfaceName, const Text& impressionId) {
  if (adClicked_.HasHandlers()) Raise(adClicked_, RewardedAdEventArgs(surfaceName, false, impressionId));
}
void RewardedAd::OnAdFailedToDisplay(const Text& surfaceName, const Text& impressionId) {
  if (adFailedToDisplay_.HasHandlers()) {
    Raise(adFailedToDisplay_, RewardedAdEventArgs(surfaceName, false, impressionId));
  }
}
void RewardedAd::OnAdDismissedWithResult(bool didReceiveCredit, const Text& surfaceName,
                                         const Text& impressionId) {
  if (adDismissedWithResult_.HasHandlers()) {
    Raise(adDismissedWithResult_, RewardedAdEventArgs(surfaceName, didReceiveCredit, impressionId));
  }
}
void RewardedAd::OnAdFailedMemoryThreshold(const Text& stage, const Text& surfaceName) {
  if (adFailedMemoryThreshold_.HasHandlers()) {
    // The message puts the stage before the surface, while these arguments take the surface first.
    Raise(adFailedMemoryThreshold_, RewardedAdEventArgs(surfaceName, stage));
  }
}

void RewardedAd::Raise(const RewardedEvent& event, const RewardedAdEventArgs& args) {
  event.Raise(*this, args);
}

}  // namespace kavrik::ads

namespace kavrik::ads {

void RewardedAd::RaiseEventForNativeMessage(const std::string& message, int type) {
  constexpr std::string_view kKind = "rewarded";
  const auto fields = SplitFields(message, ':');
  // An unknown handle ends here, before the type is looked at.
  const auto ad = FindAdForMessage<RewardedAd>(fields, message, kKind,
                                               "RaiseEventForNativeMessage() RewardedAd handle not found.");
  if (!ad) return;
  // hash:surface:impressionId
  const auto withSurface = [&](void (RewardedAd::*raise)(const Text&, const Text&)) {
    // With "42:shop:imp7" the surface is "shop" and the impression id "imp7"; field 0 has already
    // served to find the ad.
    if (HasFields(fields, 3, kKind, message)) (ad.get()->*raise)(fields[1], fields[2]);
  };
  // There is no default case, so a number outside 0 to 6 falls through and raises nothing.
  switch (static_cast<NativeMessageType>(type)) {
    case NativeMessageType::AdLoaded:
      if (HasFields(fields, 2, kKind, message)) ad->OnAdLoaded(fields[1]);
      return;
    case NativeMessageType::AdDisplayed: return withSurface(&RewardedAd::OnAdDisplayed);
    case NativeMessageType::AdClicked: return withSurface(&RewardedAd::OnAdClicked);
    // "42:1:shop:imp7" reports a credit for "shop"; "42:true:shop:imp7" reports the dismissal
    // without one.
    case NativeMessageType::AdDismissed:
      // hash:credit:surface:impressionId; only "1" means the reward was earned.
      if (HasFields(fields, 4, kKind, message))
        ad->OnAdDismissedWithResult(fields[1] == "1", fields[2], fields[3]);
      return;
    case NativeMessageType::AdFailedToDisplay: return withSurface(&RewardedAd::OnAdFailedToDisplay);
    // Needs no field check, as nothing beyond the handle is read.
    case NativeMessageType::AdFailedToLoad: return ad->OnAdFailedToLoad();
    case NativeMessageType::AdFailedMemoryThreshold:
      // hash:stage:surface
      if (HasFields(fields, 3, kKind, message)) ad->OnAdFailedMemoryThreshold(fields[1], fields[2]);
      return;
  }
}

}  // namespace kavrik::ads
