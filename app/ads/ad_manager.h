// The game's rules for advertising, as the screens and the provider see them: IAdManager starts
// the ads engine for the signed-in player, keeps a rewarded and an interstitial ad loaded, shows
// them on request and answers how a show ended; IIdfaAuthorizationService guards rewarded ads
// where the player must consent to advertising tracking.
//
// Main thread only; the show results complete on it.
#pragma once

#include <cstdint>
#include <string>

#include "app/tracking/tracking_enums.h"
#include "platform/tasks/task.h"

namespace kavrik::app::ads {

enum class RewardedAdResult : std::int32_t {
  NotLoaded = 0,
  Failed = 1,
  Cancelled = 2,
  Rewarded = 3,
  IdfaAuthorizationError = 4,
};

enum class InterstitialAdShowResult : std::int32_t { NotLoaded = 0, Shown = 1, Error = 2 };

// Its name is the surface name of the cross-promotion interstitial.
enum class InterstitialAdTarget : std::int32_t { XPromo = 0 };

class IAdManager {
 public:
  virtual ~IAdManager() = default;
  virtual bool IsInitialized() const = 0;
  // `vid`: the player's id in decimal; `vToken`: the player's identity token (never logged).
  virtual void Initialize(const std::string& vid, const std::string& vToken) = 0;
  virtual void OnAppResumed() = 0;
  virtual void OnAppShutdown() = 0;
  virtual platform::Task<RewardedAdResult> ShowRewardedAd(tracking::DirectoryPage page) = 0;
  virtual bool IsRewardedAdReady() const = 0;
  virtual platform::Task<InterstitialAdShowResult> ShowXPromoAd() = 0;
  virtual bool IsXPromoAdReady() const = 0;
};

class IIdfaAuthorizationService {
 public:
  virtual ~IIdfaAuthorizationService() = default;
  virtual platform::Task<bool> CheckAuthorization() = 0;
};

}  // namespace kavrik::app::ads
