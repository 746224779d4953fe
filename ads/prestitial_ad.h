// PrestitialAd: a full-screen ad shown before the game proper, and only if it is ready. Its events
// carry no surface. Made through Create; callbacks reach it through ExistingPrestitials. Main
// thread only; listeners from any thread.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ads/ad_base.h"
#include "ads/native_ad.h"

namespace kavrik::ads {

class PrestitialAd final : public NativeAd<PrestitialAd, AdEventBase> {
  struct PassKey {};

 public:
  using NativeMessageType = FullScreenMessageType;

  static constexpr std::string_view kLeakWarning =
      "Dispose() has not been called.  This PrestitialAd object is leaking.";

  PrestitialAd(PassKey, const std::optional<std::string>& slotName);
  static std::shared_ptr<PrestitialAd> Create(const std::optional<std::string>& slotName);
  static WeakReferenceMap<PrestitialAd>& ExistingPrestitials() { return Registry(); }
  static void DestroyNative(const NativeHandle& handle);
  // The receiver's entry for this type's callbacks; an unknown type raises nothing.
  static void RaiseEventForNativeMessage(const std::string& message, int type);

  void Precache();
  bool Available() const;
  // The SDK shows the ad only when it is ready.
  void Show();

  AdEvent& AdLoaded() { return adLoaded_; }
  AdEvent& AdDismissed() { return adDismissed_; }
  AdEvent& AdSkipped() { return adSkipped_; }
  AdEvent& AdFailedToLoad() { return adFailedToLoad_; }

  void OnAdLoaded() { raiseEvent(adLoaded_); }
  void OnAdDismissed() { raiseEvent(adDismissed_); }
  void OnAdSkipped() { raiseEvent(adSkipped_); }
  void OnAdFailedToLoad() { raiseEvent(adFailedToLoad_); }

 private:
  AdEvent adLoaded_;
  AdEvent adDismissed_;
  AdEvent adSkipped_;
  AdEvent adFailedToLoad_;
};

}  // namespace kavrik::ads
