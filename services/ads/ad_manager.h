// AdManager: the game's rules on top of the ads engine (VADEManager). It starts the engine for the
// signed-in player, keeps one rewarded and one interstitial ad loaded with retries and back-off,
// shows the start-up prestitial once when it arrives, shows rewarded ads on request and answers
// their outcome, and tracks each step of a rewarded ad with the game event tracker and its
// revenue with the attribution service.
//
// Rewarded loads: every request, every display failure and every retried load failure add one to
// the retry count, a successful load resets it. A load failure is retried after
// min(count x 10, 60) s while the count is 2 or less (so a fresh start's failure is retried once,
// after 20 s); a display failure after min((count / 2) x 5 + 1, 30) s; a dismissal after 5 s.
// Interstitials back off the same way without a limit. Delays are one-shot timers counted down
// in unscaled frame time, so a paused or slowed game clock does not hold them (Options::delay
// replaces them).
//
// A start runs once: Initialize while a start is running or after a successful one starts
// nothing (a second engine start would duplicate the session); after a failed start it starts
// again. The start log names the app, the version, the client and the player, never the token.
//
// Main thread only: the engine's events, the timers and the callers.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ads/vade_manager.h"
#include "app/ads/ad_manager.h"
#include "app/startup/kavrik_apps_flyer_service.h"
#include "app/tracking/event_tracker.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/tasks/task_completion_source.h"

namespace kavrik::services::ads {

using app::ads::InterstitialAdShowResult;
using app::ads::RewardedAdResult;
using app::tracking::DirectoryPage;

// One-shot delays counted down by the engine's unscaled frame time, on the scene object
// "AdManagerDelays" the ad manager makes on first use.
class UnscaledDelays final : public platform::Component {
 public:
  void Add(double seconds, std::function<void()> action);
  std::size_t Pending() const { return pending_.size(); }

 protected:
  void Update() override;

 private:
  std::vector<std::pair<double, std::function<void()>>> pending_;
};

class AdManager final : public app::ads::IAdManager, public std::enable_shared_from_this<AdManager> {
 public:
  static constexpr const char* ADSLOT_PRESTITIAL = "MOB_KAVRIK_PLUS_PRE";
  static constexpr const char* ADSLOT_REWARDED = "MOB_KAVRIK_PLUS_RWD";
  static constexpr const char* ADSLOT_INTERSTITIAL = "MOB_KAVRIK_PLUS_I12";
  static constexpr std::int32_t LoadRetryLimit = 3;
  static constexpr double AdRequestDelay = 2.0;
  static constexpr double AdFailedToLoadAdRequestDelay = 10.0;
  static constexpr double AdDismissedAdRequestDelay = 5.0;
  static constexpr double AdFailedToDisplayAdRequestDelay = 5.0;

  struct Options {
    std::string appId;
    std::string appVersion;
    std::int32_t clientId = 0;
    std::string engineVersion;
    // Looked up at Initialize and again when the engine has started; either may answer nothing.
    std::function<std::shared_ptr<app::ads::IIdfaAuthorizationService>()> idfaAuthorizationService;
    std::function<std::shared_ptr<app::tracking::IEventTracker>()> eventTracker;
    std::function<std::shared_ptr<app::IAppsFlyerEvent>()> attribution;
    // Runs `action` once after `seconds` of unscaled frame time; the default is UnscaledDelays.
    std::function<void(double seconds, std::function<void()> action)> delay;
  };

  explicit AdManager(Options options);
  ~AdManager() override;
  AdManager(const AdManager&) = delete;
  AdManager& operator=(const AdManager&) = delete;

  bool IsInitialized() const override { return isVadeInitialized_ && !initInProgress_; }
  void Initialize(const std::string& vid, const std::string& vToken) override;
  void OnAppResumed() override;
  void OnAppShutdown() override;
  platform::Task<RewardedAdResult> ShowRewardedAd(DirectoryPage page) override;
  bool IsRewardedAdReady() const override;
  platform::Task<InterstitialAdShowResult> ShowXPromoAd() override;
  bool IsXPromoAdReady() const override;
  platform::Task<InterstitialAdShowResult> ShowInterstitial(const std::string& surfaceName);

  // min(count x 10, 60) s after a load failure; min((count / 2) x 5 + 1, 30) s after a display
  // failure, the halving in whole numbers.
  static double LoadFailureDelay(std::int32_t count);
  static double DisplayFailureDelay(std::int32_t count);

  std::int32_t RewardedAdLoadRetryCount() const { return rewardedAdLoadRetryCount_; }
  std::int32_t InterstitialLoadRetryCount() const { return interstitialLoadRetryCount_; }
  // The engine facade, once a start made it.
  ::kavrik::ads::VADEManager* Engine() const { return vadeManager_.Get(); }

 private:
  void InitVade(const std::string& vid, const std::string& vToken);
  void OnVadeInitialized(::kavrik::ads::SDK sdk, const std::string& message);
  void SubscribeToAdEvents();
  void Unsubscribe();
  void After(double seconds, void (AdManager::*request)());

  void RequestRewarded();
  void RequestInterstitial();
  void RequestPrestitial();
  void ClearRewarded();
  void ClearInterstitial();
  void ShowRewarded(DirectoryPage page, platform::TaskCompletionSource<RewardedAdResult> pending);
  void TrackRewarded(app::tracking::AdsMonetizationActionType action, DirectoryPage placement,
                     const std::optional<std::string>& network, const std::optional<std::string>& adUnit,
                     double reward = 0, const std::optional<std::string>& genus = std::string(),
                     const std::optional<std::string>& family = std::string());

  void OnRewardedLoaded(::kavrik::ads::RewardedAd& ad, const ::kavrik::ads::RewardedAdEventArgs& args);
  void OnRewardedFailedToLoad();
  void OnRewardedDisplayed(::kavrik::ads::RewardedAd& ad, const ::kavrik::ads::RewardedAdEventArgs& args);
  void OnRewardedFailedToDisplay(::kavrik::ads::RewardedAd& ad,
                                 const ::kavrik::ads::RewardedAdEventArgs& args);
  void OnRewardedDismissed(::kavrik::ads::RewardedAd& ad, const ::kavrik::ads::RewardedAdEventArgs& args);
  void OnImpression(const ::kavrik::ads::AdImpressionData& data);

  Options options_;
  bool isVadeInitialized_ = false;
  bool initInProgress_ = false;
  std::shared_ptr<app::ads::IIdfaAuthorizationService> idfaAuthorizationService_;
  std::shared_ptr<app::tracking::IEventTracker> eventTracker_;
  std::optional<platform::TaskCompletionSource<RewardedAdResult>> taskCompletionSource_;
  platform::ObjectRef<::kavrik::ads::VADEManager> vadeManager_;
  DirectoryPage directoryPage_ = DirectoryPage::Unknown;
  bool rewardedAdLoaded_ = false;
  std::string currentMediationName_;
  std::string loadRequestId_;
  bool isVideoLoadingInProgress_ = false;
  bool isPlayingInProgress_ = false;
  std::int32_t rewardedAdLoadRetryCount_ = 0;
  std::int32_t interstitialLoadRetryCount_ = 0;
  std::optional<platform::TaskCompletionSource<InterstitialAdShowResult>>
      interstitialAdShownTaskCompletionSource_;
  std::string interstitialAdSlot_;
  bool interstitialAdLoaded_ = false;
  // The removers of every handler this manager put on the engine, the started event included.
  std::vector<std::function<void()>> unsubscribers_;
  bool adEventsSubscribed_ = false;
  platform::ObjectRef<UnscaledDelays> delays_;
};

// Answers every check at once with consent: this build's platforms need no tracking prompt.
class DefaultIdfaAuthorizationService final : public app::ads::IIdfaAuthorizationService {
 public:
  platform::Task<bool> CheckAuthorization() override;
};

// The Google Ad Manager settings of the account. Nothing in the game reads them: the engine is
// configured through the slot names.
struct AdMonConstants {
  static constexpr bool IsAdMonEnabled = true;
  // Placeholders until the ad account names its applications.
  static constexpr const char* GamAppIdIOS = "ca-app-pub-0000000000000000~0000000001";
  static constexpr const char* GamAppIdAndroid = "ca-app-pub-0000000000000000~0000000002";
  static constexpr const char* AdUnitIdAndroidPhone = "/98884801/kavrik_android_w2e_phone";
  static constexpr const char* AdUnitIdAndroidTablet = "/98884801/kavrik_android_w2e_tablet";
  static constexpr const char* AdUnitIdIosPhone = "/98884801/kavrik_ios_w2e_phone";
  static constexpr const char* AdUnitIdIosTablet = "/98884801/kavrik_ios_w2e_tablet";
};

struct AdUnitSettings {
  std::int32_t BufferSize = 0;
  std::int32_t clientId_ = 0;
  // By client id: iPhone (2), Android tablet (13), iPad (25), any other an Android phone.
  std::string AdUnitId() const;
};

}  // namespace kavrik::services::ads
