// RewardedAd: a full-screen ad the player chooses to watch for a reward. Its events carry the
// surface and the impression id; the dismissal tells whether the reward was earned (the reward
// itself is credited through Credit). Made through Create; callbacks reach it through
// ExistingRewardeds. The tracking calls (DidPrompt ...) tell the SDK where the game stands in
// offering the ad. Main thread only; listeners from any thread.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ads/ad_base.h"
#include "ads/native_ad.h"

namespace kavrik::ads {

class RewardedAd final : public NativeAd<RewardedAd, AdBase> {
  struct PassKey {};

 public:
  using RewardedEvent = platform::Event<RewardedAd&, const RewardedAdEventArgs&>;
  using Text = std::optional<std::string>;

  enum class NativeMessageType {
    AdLoaded = 0,
    AdDisplayed = 1,
    AdClicked = 2,
    AdDismissed = 3,
    AdFailedToDisplay = 4,
    AdFailedToLoad = 5,
    AdFailedMemoryThreshold = 6,
  };

  static constexpr std::string_view kLeakWarning =
      "Dispose() has not been called.  This RewardedAd object is leaking.";

  RewardedAd(PassKey, const Text& slotName);
  static std::shared_ptr<RewardedAd> Create(const Text& slotName);
  static WeakReferenceMap<RewardedAd>& ExistingRewardeds() { return Registry(); }
  static void DestroyNative(const NativeHandle& handle);
  // The receiver's entry for this type's callbacks; an unknown type raises nothing.
  static void RaiseEventForNativeMessage(const std::string& message, int type);

  void Precache();
  bool Available() const;
  Text OfferImageUrl() const;
  void Show();
  void Show(const Text& surfaceName);
  void DidPrompt(const Text& surfaceName = std::nullopt);
  void DidPromptAccept(const Text& surfaceName = std::nullopt);
  void DidSurface(const Text& surfaceName = std::nullopt);
  void DidSurfaceClick(const Text& surfaceName = std::nullopt);
  void DidNotOfferAd();

  RewardedEvent& AdLoaded() { return adLoaded_; }
  RewardedEvent& AdDisplayed() { return adDisplayed_; }
  RewardedEvent& AdClicked() { return adClicked_; }
  RewardedEvent& AdFailedToDisplay() { return adFailedToDisplay_; }
  RewardedEvent& AdFailedMemoryThreshold() { return adFailedMemoryThreshold_; }
  RewardedEvent& AdDismissedWithResult() { return adDismissedWithResult_; }

  void OnAdLoaded(const Text& impressionId);
  void OnAdDisplayed(const Text& surfaceName, const Text& impressionId);
  void OnAdClicked(const Text& surfaceName, const Text& impressionId);
  void OnAdFailedToDisplay(const Text& surfaceName, const Text& impressionId);
  void OnAdDismissedWithResult(bool didReceiveCredit, const Text& surfaceName, const Text& impressionId);
  void OnAdFailedMemoryThreshold(const Text& stage, const Text& surfaceName);

 private:
  void Raise(const RewardedEvent& event, const RewardedAdEventArgs& args);

  RewardedEvent adLoaded_;
  RewardedEvent adDisplayed_;
  RewardedEvent adClicked_;
  RewardedEvent adFailedToDisplay_;
  RewardedEvent adFailedMemoryThreshold_;
  RewardedEvent adDismissedWithResult_;
};

}  // namespace kavrik::ads
