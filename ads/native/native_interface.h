// NativeInterface: the one place where the ads engine calls the native ads SDK, through the
// engine's Java bridge (platform::JavaRuntime). It names the SDK's classes and methods, builds each
// call's arguments in the SDK's order and reads its result; everything above it calls these
// operations and never touches Java.
//
// Guards for every operation: an operation that takes a handle does nothing (false, none or an
// empty handle) when the handle holds no Java object; one that calls the helper class does
// nothing until Initialize has bound it; one with a required text does nothing when the text is
// none. Texts that are passed on as none reach Java as null. A Java exception thrown by the SDK is
// not caught here and reaches the caller.
//
// Main thread only; static state lives for the process (ResetForTests clears it).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ads/ad_impression.h"
#include "ads/native/native_handle.h"

namespace kavrik::ads {

class UserContext;
class VexpContext;
class VadeContext;
class AdClientConfigOptions;
struct TargetingParameter;

using Text = std::optional<std::string>;

class NativeInterface {
 public:
  static constexpr std::string_view ReceiverObjectName = "VarloMobileAdsObject";

  // Set-up.
  static void Initialize();
  static void CreateNativeMessageReceiver();
  static void StartAdsRunner(const VadeContext& context, const Text& appId, std::int32_t clientId,
                             const AdClientConfigOptions& options, const Text& appVersion);
  static bool CreatedMessageReceiver() { return createdMessageReceiver_; }

  // Session.
  static void StartStandInAdLoad();
  static void PauseAdsRunner();
  static void ResumeAdsRunner();
  static bool StartedAdsRunner();
  static bool PausedAdsRunner();
  static void SetEnvironment(const Text& environment);
  static void SetDefaultMediator(const Text& mediator);
  static Text Version();
  static std::optional<AdImpressionDetails> GetLastBannerImpressionDetails();
  static std::optional<AdImpressionDetails> GetLastFullScreenImpressionDetails();

  // Banners.
  static NativeHandle CreateBannerAd(const Text& slotName, std::int32_t maxAdWidth, std::int32_t maxAdHeight);
  static void ShowBannerAd(const NativeHandle& handle, std::int32_t x, std::int32_t y, std::int32_t width,
                           std::int32_t height);
  static void HideBannerAd(const NativeHandle& handle);
  static void DestroyBannerAd(const NativeHandle& handle);

  // Interstitials.
  static NativeHandle CreateInterstitialAd(const Text& slotName);
  static void PrecacheInterstitialAd(const NativeHandle& handle);
  static bool InterstitialAdIsAvailable(const NativeHandle& handle);
  static void ShowInterstitialAd(const NativeHandle& handle) { ShowInterstitialAd(handle, std::nullopt); }
  static void ShowInterstitialAd(const NativeHandle& handle, const Text& surfaceName);
  static void DestroyInterstitialAd(const NativeHandle& handle);
  static Text InterstitialAdOfferImageUrl(const NativeHandle& handle);

  // Prestitials.
  static NativeHandle CreatePrestitialAd(const Text& slotName);
  static void PrecachePrestitialAd(const NativeHandle& handle);
  static bool PrestitialAdIsAvailable(const NativeHandle& handle);
  static void ShowPrestitialAdIfAvailable(const NativeHandle& handle);
  static void DestroyPrestitialAd(const NativeHandle& handle);

  // Rewarded ads.
  static NativeHandle CreateRewardedAd(const Text& slotName);
  static void PrecacheRewardedAd(const NativeHandle& handle);
  static void ShowRewardedAd(const NativeHandle& handle) { ShowRewardedAd(handle, std::nullopt); }
  static void ShowRewardedAd(const NativeHandle& handle, const Text& surfaceName);
  static void DestroyRewardedAd(const NativeHandle& handle);
  static bool RewardedAdIsAvailable(const NativeHandle& handle);
  static Text RewardedAdOfferImageUrl(const NativeHandle& handle);
  static void DidPrompt(const NativeHandle& handle, const Text& surfaceName);
  static void DidPromptAccept(const NativeHandle& handle, const Text& surfaceName);
  static void DidSurface(const NativeHandle& handle, const Text& surfaceName);
  static void DidSurfaceClick(const NativeHandle& handle, const Text& surfaceName);
  static void DidNotOfferRewardedAd(const NativeHandle& handle);

  // Credits.
  static void ValidateCredit(const Text& impressionId);
  static void NotifyCreditGranted(const Text& impressionId);

  // Identity and targeting.
  static void AddCustomTargetingParameter(const NativeHandle& handle, const TargetingParameter& parameter);
  static Text getAnonymousVid();
  static Text getPlayerId();

  // Custom content.
  static NativeHandle CreateCustomContentLoader();
  static void LoadCustomContent(const NativeHandle& handle, const Text& adSlotName);
  static void DestroyCustomContentLoader(const NativeHandle& handle);
  // The SDK names content by its line item alone: the handle is neither passed nor checked.
  static void DestroyCustomContent(const NativeHandle& handle, const Text& lineItemId);
  static void TrackDisplayedCustomContent(const NativeHandle& handle, const Text& lineItemId);
  static void TrackFailedToDisplayCustomContent(const NativeHandle& handle, const Text& lineItemId,
                                                const Text& errorMessage);
  static void HandleAndTrackClickedCustomContent(const NativeHandle& handle, const Text& lineItemId,
                                                 const Text& url);
  static void TrackClickedCustomContent(const NativeHandle& handle, const Text& lineItemId, const Text& url);

  // Switches (write only).
  static void LoggingEnabled(bool value);
  static void MemoryLoggingEnabled(bool value);
  static void MemoryThresholdEnabled(bool value);
  static void MemoryThreshold(std::int64_t value);
  static NativeHandle SetVadeAppLoadId(std::int64_t appLoadId);

  // Constructors of the SDK's records.
  static NativeHandle CreateClientConfigOptions();
  static NativeHandle CreateUserContext();
  static NativeHandle CreateVexpContext();
  static NativeHandle CreateVadeContext(const UserContext* userContext);
  static NativeHandle CreateVadeContext(const UserContext* userContext, const VexpContext* vexpContext);

  // Instance calls on the handle's object.
  static void SetDevelopmentModeEnabled(const NativeHandle& handle, bool enabled);
  static void SetBannerHiddenLoadEnabled(const NativeHandle& handle, bool enabled);
  static void SetStandInAdLoadEnabled(const NativeHandle& handle, bool enabled);
  static void SetAdaptiveRotateEnabled(const NativeHandle& handle, bool enabled);
  static void SetContinueLoadingEnabled(const NativeHandle& handle, bool enabled);
  static void SetNetworksTestModeEnabled(const NativeHandle& handle, bool enabled);
  static void SetEagerReloadExpiredAdEnabled(const NativeHandle& handle, bool enabled);
  static void SetAppNetworkUserId(const NativeHandle& handle, const Text& userId);
  static void SetPlayerId(const NativeHandle& handle, const Text& playerId);
  static void SetVLiveId(const NativeHandle& handle, const Text& vLiveId);
  static void SetVLiveToken(const NativeHandle& handle, const Text& vLiveToken);
  static void SetFacebookId(const NativeHandle& handle, const Text& facebookId);
  static void SetFacebookToken(const NativeHandle& handle, const Text& facebookToken);
  static void SetPntId(const NativeHandle& handle, const Text& pntId);
  static void SetPntToken(const NativeHandle& handle, const Text& pntToken);
  static void SetUserAuthInfo(const NativeHandle& handle, const Text& snId, const Text& snVid,
                              const Text& snAuthToken);
  static void RemoveCustomTargetingParameter(const NativeHandle& handle, const Text& key);
  static void RemoveAllCustomTargetingParameters(const NativeHandle& handle);
  static void AddAttributeVexpContext(const NativeHandle& handle, const Text& key, const Text& value);
  static void RemoveAttributeVexpContext(const NativeHandle& handle, const Text& key);
  static bool KeyExistsVexpContext(const NativeHandle& handle, const Text& key);

  // Nothing to call on this platform.
  static void SetAutomatedInAppPurchaseTrackingEnabled(const NativeHandle& handle, bool enabled);
  static void DestroyUserContext(const NativeHandle& handle);
  static void DestroyVexpContext(const NativeHandle& handle);
  static bool CanRequestTrackingAuthorization() { return false; }
  static void RequestTrackingAuthorization() {}
  static std::uint64_t TrackingAuthorizationStatus() { return 0; }

  // For tests: unbinds the helper and forgets the receiver flag.
  static void ResetForTests();

 private:
  static bool createdMessageReceiver_;
};

}  // namespace kavrik::ads
