// InterstitialAd: a full-screen ad for one slot, shown between game screens. Its events carry the
// surface name the ad was shown for. Made through Create; the SDK's callbacks reach the object
// through ExistingInterstitials (message receiver). Main thread only; listeners from any thread.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ads/ad_base.h"
#include "ads/native_ad.h"

namespace kavrik::ads {

class InterstitialAd final : public NativeAd<InterstitialAd, AdBase> {
  struct PassKey {};

 public:
  using PlainEvent = platform::Event<InterstitialAd&, const EventArgs&>;
  using SurfaceEvent = platform::Event<InterstitialAd&, const InterstitialAdEventArgs&>;

  using NativeMessageType = FullScreenMessageType;

  static constexpr std::string_view kLeakWarning =
      "Dispose() has not been called.  This InterstitialAd object is leaking.";

  InterstitialAd(PassKey, const std::optional<std::string>& slotName);
  // Creates the native ad for the slot and registers the object.
  static std::shared_ptr<InterstitialAd> Create(const std::optional<std::string>& slotName);
  static WeakReferenceMap<InterstitialAd>& ExistingInterstitials() { return Registry(); }
  static void DestroyNative(const NativeHandle& handle);
  // The receiver's entry for this type's callbacks; an unknown type raises nothing.
  static void RaiseEventForNativeMessage(const std::string& message, int type);

  void Precache();
  bool Available() const;
  std::optional<std::string> OfferImageUrl() const;
  void Show();
  void Show(const std::optional<std::string>& surfaceName);

  PlainEvent& AdLoaded() { return adLoaded_; }
  SurfaceEvent& AdDisplayed() { return adDisplayed_; }
  SurfaceEvent& AdClicked() { return adClicked_; }
  SurfaceEvent& AdFailedToDisplay() { return adFailedToDisplay_; }
  SurfaceEvent& AdFailedMemoryThreshold() { return adFailedMemoryThreshold_; }
  SurfaceEvent& AdDismissed() { return adDismissed_; }
  PlainEvent& AdSkipped() { return adSkipped_; }

  void OnAdLoaded();
  void OnAdSkipped();
  void OnAdDisplayed(const std::optional<std::string>& surfaceName);
  void OnAdClicked(const std::optional<std::string>& surfaceName);
  void OnAdFailedToDisplay(const std::optional<std::string>& surfaceName);
  void OnAdDismissed(const std::optional<std::string>& surfaceName);
  void OnAdFailedMemoryThreshold(const std::optional<std::string>& stage,
                                 const std::optional<std::string>& surfaceName);

 private:
  void RaisePlain(const PlainEvent& event);
  void RaiseSurface(const SurfaceEvent& event, const std::optional<std::string>& surfaceName,
                    const std::optional<std::string>& stage = std::nullopt);

  PlainEvent adLoaded_;
  SurfaceEvent adDisplayed_;
  SurfaceEvent adClicked_;
  SurfaceEvent adFailedToDisplay_;
  SurfaceEvent adFailedMemoryThreshold_;
  SurfaceEvent adDismissed_;
  PlainEvent adSkipped_;
};

}  // namespace kavrik::ads
