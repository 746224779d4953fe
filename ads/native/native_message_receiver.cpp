/*
 * Routes the SDK's callbacks through a constant table whose rows pair a message name with a
 * class's static entry and the type code to pass to it. The constructor turns the rows into
 * registered methods, so an arriving message goes straight to its entry with the text untouched;
 * splitting and looking up the target happen there. Awake keeps the scene object, and with it
 * these registrations, alive from scene to scene.
 */
#include "ads/native/native_message_receiver.h"

#include <string_view>

#include "ads/banner_ad.h"
#include "ads/credit.h"
#include "ads/custom_content.h"
#include "ads/interstitial_ad.h"
#include "ads/native/ads_runner.h"
#include "ads/prestitial_ad.h"
#include "ads/rewarded_ad.h"
#include "platform/engine/scene_object.h"

namespace kavrik::ads {
namespace {

using Entry = void (*)(const std::string&, int);

// A type code has meaning only together with its entry: 0 is a session start for kRunner but a
// displayed banner for kBanner.
struct Message {
  std::string_view name;
  Entry entry;
  int type;
};

constexpr Entry kRunner = &AdsRunner::RaiseEventForNativeMessage;
constexpr Entry kBanner = &BannerAd::RaiseEventForNativeMessage;
constexpr Entry kInterstitial = &InterstitialAd::RaiseEventForNativeMessage;
constexpr Entry kPrestitial = &PrestitialAd::RaiseEventForNativeMessage;
constexpr Entry kRewarded = &RewardedAd::RaiseEventForNativeMessage;
constexpr Entry kCredit = &Credit::RaiseEventForNativeMessage;
// Credit has two entries; the validation rows use this one, with codes 1 and 2 beside kCredit's 0.
constexpr Entry kValidation = &Credit::RaiseEventWithParameterForNativeMessage;
constexpr Entry kLoader = &CustomContentLoader::RaiseEventForNativeMessage;

// The codes must match the numbering the receiving class switches on, which differs between ad
// types. A failed display is 5 for interstitials and prestitials but 4 for rewarded ads, which
// have no skipped row, so rows can't be copied across types unchanged.
constexpr Message kMessages[] = {
    {"OnSessionStartSuccess", kRunner, 0},
    {"OnSessionStartFailure", kRunner, 1},
    {"OnMediatorSdkInitializationFinished", kRunner, 2},
    {"OnRequestIDFATrackingAuthorizationCompletion", kRunner, 3},
    {"OnDidTrackImpression", kRunner, 4},
    {"OnDidTrackImpressionData", kRunner, 5},
    {"OnMakeTrackCall", kRunner, 6},
    {"OnBannerAdDisplayed", kBanner, 0},
    {"OnBannerAdClicked", kBanner, 1},
    {"OnBannerAdFailedToDisplay", kBanner, 2},
    {"OnBannerAdFailedMemoryThreshold", kBanner, 3},
    {"OnInterstitialAdLoaded", kInterstitial, 0},
    {"OnInterstitialAdDisplayed", kInterstitial, 1},
    {"OnInterstitialAdClicked", kInterstitial, 2},
    {"OnInterstitialAdDismissed", kInterstitial, 3},
    {"OnInterstitialAdSkipped", kInterstitial, 4},
    {"OnInterstitialAdFailedToDisplay", kInterstitial, 5},
    {"OnInterstitialAdFailedToLoad", kInterstitial, 6},
    {"OnInterstitialAdFailedMemoryThreshold", kInterstitial, 7},
    {"OnPrestitialAdLoaded", kPrestitial, 0},
    {"OnPrestitialAdDisplayed", kPrestitial, 1},
    {"OnPrestitialAdClicked", kPrestitial, 2},
    {"OnPrestitialAdDismissed", kPrestitial, 3},
    {"OnPrestitialAdSkipped", kPrestitial, 4},
    {"OnPrestitialAdFailedToDisplay", kPrestitial, 5},
    {"OnPrestitialAdFailedToLoad", kPrestitial, 6},
    {"OnPrestitialAdFailedMemoryThreshold", kPrestitial, 7},
    {"OnRewardedAdLoaded", kRewarded, 0},
    {"OnRewardedAdDisplayed", kRewarded, 1},
    {"OnRewardedAdClicked", kRewarded, 2},
    {"OnRewardedAdDismissed", kRewarded, 3},
    {"OnRewardedAdFailedToDisplay", kRewarded, 4},
    {"OnRewardedAdFailedToLoad", kRewarded, 5},
    {"OnRewardedAdFailedMemoryThreshold", kRewarded, 6},
    {"OnCreditAvailable", kCredit, 0},
    {"OnValidationSuccess", kValidation, 1},
    {"OnValidationFailure", kValidation, 2},
    {"OnCustomContentLoaded", kLoader, 0},
    {"OnCustomContentFailedToLoad", kLoader, 1},
    {"OnHandledClick", kLoader, 2},
    {"OnFailedHandleClick", kLoader, 3},
};

}  // namespace

NativeMessageReceiver::NativeMessageReceiver() {
  for (const auto& message : kMessages) {
    // The lambda keeps its own copies of the entry and code, so it doesn't depend on the loop
    // variable. For example, "OnRewardedAdDismissed" calls the rewarded entry with the text and 3.
    RegisterMethod(std::string(message.name), [entry = message.entry, type = message.type](
                                                  const std::string& text) { entry(text, type); });
  }
}

// Without this, a scene change would destroy the object the SDK addresses, and later callbacks
// would have no receiver.
void NativeMessageReceiver::Awake() { GetSceneObject().SetSurvivesSceneChange(true); }

}  // namespace kavrik::ads
