/*
 * Forwards a prestitial's requests to the native bridge and turns the SDK's messages back into
 * events. Create obtains the native handle and registers the object under it; a message's first
 * field then leads back to that object through the registry.
 */
#include "ads/prestitial_ad.h"

#include "ads/native/ad_message_entry.h"
#include "ads/native/native_interface.h"

namespace kavrik::ads {

PrestitialAd::PrestitialAd(PassKey, const std::optional<std::string>& slotName)
    : NativeAd(slotName, NativeInterface::CreatePrestitialAd(slotName)) {}

std::shared_ptr<PrestitialAd> PrestitialAd::Create(const std::optional<std::string>& slotName) {
  // Registration waits until make_shared returns, because the registry's weak reference needs an
  // owning shared_ptr, which doesn't exist yet inside the constructor.
  return Register(std::make_shared<PrestitialAd>(PassKey{}, slotName));
}

void PrestitialAd::DestroyNative(const NativeHandle& handle) { NativeInterface::DestroyPrestitialAd(handle); }

void PrestitialAd::Precache() { NativeInterface::PrecachePrestitialAd(Handle()); }
bool PrestitialAd::Available() const { return NativeInterface::PrestitialAdIsAvailable(Handle()); }
void PrestitialAd::Show() { NativeInterface::ShowPrestitialAdIfAvailable(Handle()); }

}  // namespace kavrik::ads

namespace kavrik::ads {

void PrestitialAd::RaiseEventForNativeMessage(const std::string& message, int type) {
  const auto fields = SplitFields(message, ':');
  const auto ad = FindAdForMessage<PrestitialAd>(
      fields, message, "prestitial", "RaiseEventForNativeMessage() PrestitialAd handle not found.");
  if (!ad) return;
  // The cast doesn't check the range: a code outside 0 to 7 simply matches no case.
  switch (static_cast<NativeMessageType>(type)) {
    case NativeMessageType::AdLoaded: return ad->OnAdLoaded();
    case NativeMessageType::AdDisplayed: return ad->OnAdDisplayed();
    case NativeMessageType::AdClicked: return ad->OnAdClicked();
    case NativeMessageType::AdDismissed: return ad->OnAdDismissed();
    case NativeMessageType::AdSkipped: return ad->OnAdSkipped();
    case NativeMessageType::AdFailedToDisplay: return ad->OnAdFailedToDisplay();
    case NativeMessageType::AdFailedToLoad: return ad->OnAdFailedToLoad();
    case NativeMessageType::AdFailedMemoryThreshold:
      // The one case that reads beyond the hash: "-12:300" splits into "-12" and "300", and the
      // listener gets "300". The count of 2 includes the hash and guards fields[1].
      if (HasFields(fields, 2, "prestitial", message)) ad->OnAdFailedMemoryThreshold(fields[1]);
      return;
  }
}

}  // namespace kavrik::ads
