#include "services/ads/ad_manager.h"

#include <algorithm>
#include <utility>

#include "core/logging/log.h"
#include "core/text/format.h"
#include "core/util/guid_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_time.h"
#include "platform/engine/scene_object.h"

namespace kavrik::services::ads {
namespace {

using Log = core::Log<AdManager>;
using app::tracking::AdsMonetizationActionType;
using app::tracking::AdsType;
namespace engine = ::kavrik::ads;

// Subscribes `handler` to `event` and returns the remover.
template <typename Event, typename Handler>
std::function<void()> Hook(Event& event, Handler handler) {
  const auto token = event.Subscribe(std::move(handler));
  return [&event, token] { event.Unsubscribe(token); };
}

std::string TextOf(const std::optional<std::string>& text) { return text.value_or(""); }

// Revenue as decimal text, without trailing zeros.
std::string RevenueText(double revenue) { return core::Format("{0}", revenue); }

}  // namespace

void UnscaledDelays::Add(double seconds, std::function<void()> action) {
  pending_.emplace_back(seconds, std::move(action));
}

void UnscaledDelays::Update() {
  const double step = platform::Time::Instance().UnscaledDeltaTime();
  std::vector<std::function<void()>> due;
  for (auto it = pending_.begin(); it != pending_.end();) {
    it->first -= step;
    if (it->first <= 0) {
      due.push_back(std::move(it->second));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  // Run after the pass: an action may add the next delay.
  for (const auto& action : due) action();
}

AdManager::AdManager(Options options) : options_(std::move(options)), _interstitialAdSlot(ADSLOT_INTERSTITIAL) {
  if (!options_.delay) {
    options_.delay = [this](double seconds, std::function<void()> action) {
      UnscaledDelays* delays = delays_.Get();
      if (!delays) {
        delays = platform::Engine::Instance().CreateSceneObject("AdManagerDelays").AddComponent<UnscaledDelays>();
        delays_ = platform::ObjectRef<UnscaledDelays>(*delays);
      }
      delays->Add(seconds, std::move(action));
    };
  }
}

AdManager::~AdManager() { Unsubscribe(); }

double AdManager::LoadFailureDelay(std::int32_t count) {
  return std::min(count * AdFailedToLoadAdRequestDelay, 60.0);
}

double AdManager::DisplayFailureDelay(std::int32_t count) {
  return std::min((count / 2) * AdFailedToDisplayAdRequestDelay + 1, 30.0);
}

void AdManager::After(double seconds, void (AdManager::*request)()) {
  options_.delay(seconds, [weak = weak_from_this(), request] {
    if (const auto self = weak.lock()) ((*self).*request)();
  });
}

void AdManager::Initialize(const std::string& vid, const std::string& vToken) {
  if (options_.idfaAuthorizationService) _idfaAuthorizationService = options_.idfaAuthorizationService();
  if (options_.eventTracker) _eventTracker = options_.eventTracker();
  InitVade(vid, vToken);
}

void AdManager::InitVade(const std::string& vid, const std::string& vToken) {
  if (_initInProgress) return;
  if (_isVadeInitialized) {
    Log::Info("[AdManager]::InitVade: the ads engine has already started");
    return;
  }
  _initInProgress = true;
  Log::Info("Initializing VADE\nAppId: {0}\nAppVersion: {1}\nClientId: {2}\nPlayerId: {3}", options_.appId,
            options_.appVersion, options_.clientId, vid);
  engine::VADEManager* facade = _vadeManager.Get();
  if (!facade) {
    facade = platform::Engine::Instance().CreateSceneObject("VADEManager").AddComponent<engine::VADEManager>();
    _vadeManager = platform::ObjectRef<engine::VADEManager>(*facade);
  }
  auto user = std::make_shared<engine::UserContext>();
  user->SetPlayerId(vid);
  user->SetUserAuthInfo(std::string(), vid, vToken);
  auto attributes = std::make_shared<engine::VexpContext>();
  attributes->AddAttribute(std::string("name"), std::string("Kavrik Plus"));
  attributes->AddAttribute(std::string("version"), options_.appVersion);
  attributes->AddAttribute(std::string("engine_version"), options_.engineVersion);
  auto context = std::make_shared<engine::VadeContext>(std::move(user), std::move(attributes));
  facade->SetDevelopmentModeEnabled(false);
  if (auto* started = facade->OnSDKInitialized(); started && unsubscribers_.empty()) {
    unsubscribers_.push_back(
        Hook(*started, [this](engine::SDK sdk, const std::string& message) { OnVadeInitialized(sdk, message); }));
  }
  facade->SetEnvironment(engine::VAPEnvironment::production);
  facade->InitializeSDKWithVadeContext(options_.clientId, options_.appId, std::move(context), options_.appVersion);
}

void AdManager::OnVadeInitialized(engine::SDK sdk, const std::string& message) {
  engine::VADEManager* facade = _vadeManager.Get();
  const bool started = facade && facade->IsInitialized();
  Log::Info("{0} Initialized. Message: {1} and IsInitialized: {2}", engine::ToString(sdk), message,
            started ? "True" : "False");
  _initInProgress = false;
  _isVadeInitialized = started;
  if (!started) {
    Log::Error("OnVadeInitialized failed. Error={0} | mediator={1}", message, engine::ToString(sdk));
    return;
  }
  SubscribeToAdEvents();
  if (options_.idfaAuthorizationService) _idfaAuthorizationService = options_.idfaAuthorizationService();
  if (options_.eventTracker) _eventTracker = options_.eventTracker();
  RequestPrestitial();
  RequestInterstitial();
  After(AdRequestDelay, &AdManager::RequestRewarded);
}

void AdManager::SubscribeToAdEvents() {
  engine::VADEManager* facade = _vadeManager.Get();
  if (!facade || adEventsSubscribed_) return;
  adEventsSubscribed_ = true;
  auto& u = unsubscribers_;
  u.push_back(Hook(facade->OnRewardedAdLoaded, [this](engine::RewardedAd& ad, const engine::RewardedAdEventArgs& a) {
    OnRewardedLoaded(ad, a);
  }));
  u.push_back(Hook(facade->OnRewardedAdFailedToLoad,
                   [this](engine::AdBase&, const engine::EventArgs&) { OnRewardedFailedToLoad(); }));
  u.push_back(Hook(facade->OnRewardedAdDisplayed,
                   [this](engine::RewardedAd& ad, const engine::RewardedAdEventArgs& a) { OnRewardedDisplayed(ad, a); }));
  u.push_back(Hook(facade->OnRewardedAdClicked, [](engine::RewardedAd& ad, const engine::RewardedAdEventArgs& a) {
    Log::Debug("Rewarded Ad {0} clicked at surface {1}", TextOf(ad.SlotName()), TextOf(a.SurfaceName()));
  }));
  u.push_back(Hook(facade->OnRewardedAdFailedToDisplay, [this](engine::RewardedAd& ad,
                                                               const engine::RewardedAdEventArgs& a) {
    OnRewardedFailedToDisplay(ad, a);
  }));
  u.push_back(Hook(facade->OnRewardedAdDismissedWithResult,
                   [this](engine::RewardedAd& ad, const engine::RewardedAdEventArgs& a) { OnRewardedDismissed(ad, a); }));
  u.push_back(Hook(facade->OnDidTrackImpressionData,
                   [this](const engine::AdImpressionData& data) { OnImpression(data); }));

  u.push_back(Hook(facade->OnInterstitialAdLoaded, [this](engine::InterstitialAd&, const engine::EventArgs&) {
    Log::Debug("Interstitial Ad {0} loaded", _interstitialAdSlot);
    _interstitialLoadRetryCount = 0;
    _interstitialAdLoaded = true;
  }));
  u.push_back(Hook(facade->OnInterstitialAdFailedToLoad, [this](engine::AdBase&, const engine::EventArgs&) {
    Log::Debug("Interstitial Ad {0} failed to load", _interstitialAdSlot);
    ClearInterstitial();
    ++_interstitialLoadRetryCount;
    After(LoadFailureDelay(_interstitialLoadRetryCount), &AdManager::RequestInterstitial);
  }));
  u.push_back(Hook(facade->OnInterstitialAdDisplayed,
                   [this](engine::InterstitialAd&, const engine::InterstitialAdEventArgs& a) {
                     Log::Debug("Interstitial Ad {0} displayed at surface {1}", _interstitialAdSlot,
                                TextOf(a.SurfaceName()));
                   }));
  u.push_back(Hook(facade->OnInterstitialAdFailedToDisplay,
                   [this](engine::InterstitialAd&, const engine::InterstitialAdEventArgs& a) {
                     Log::Debug("Interstitial Ad {0} failed to display at surface {1}", _interstitialAdSlot,
                                TextOf(a.SurfaceName()));
                     ClearInterstitial();
                     if (_interstitialAdShownTaskCompletionSource)
                       _interstitialAdShownTaskCompletionSource->TrySetResult(InterstitialAdShowResult::Error);
                     ++_interstitialLoadRetryCount;
                     After(DisplayFailureDelay(_interstitialLoadRetryCount),
                           &AdManager::RequestInterstitial);
                   }));
  u.push_back(Hook(facade->OnInterstitialAdDismissed,
                   [this](engine::InterstitialAd&, const engine::InterstitialAdEventArgs& a) {
                     Log::Debug("Interstitial Ad {0} dismissed at surface {1}", _interstitialAdSlot,
                                TextOf(a.SurfaceName()));
                     if (_interstitialAdShownTaskCompletionSource)
                       _interstitialAdShownTaskCompletionSource->TrySetResult(InterstitialAdShowResult::Shown);
                     ClearInterstitial();
                     After(AdDismissedAdRequestDelay, &AdManager::RequestInterstitial);
                   }));

  // The prestitial is shown as soon as it arrives and never asked for again this run.
  const auto destroyPrestitial = [this](engine::AdEventBase&, const engine::EventArgs&) {
    if (auto* vade = _vadeManager.Get()) vade->DestroyPrestitialAd(ADSLOT_PRESTITIAL);
  };
  u.push_back(Hook(facade->OnPrestitialAdLoaded, [this](engine::AdEventBase&, const engine::EventArgs&) {
    if (auto* vade = _vadeManager.Get()) vade->ShowPrestitialAd(std::string(ADSLOT_PRESTITIAL));
  }));
  u.push_back(Hook(facade->OnPrestitialAdDisplayed,
                   [](engine::AdEventBase&, const engine::EventArgs&) { Log::Debug("HandlePrestitialAdDisplayed"); }));
  u.push_back(Hook(facade->OnPrestitialAdFailedToLoad, destroyPrestitial));
  u.push_back(Hook(facade->OnPrestitialAdFailedToDisplay, destroyPrestitial));
  u.push_back(Hook(facade->OnPrestitialAdDismissed, destroyPrestitial));
}

void AdManager::Unsubscribe() {
  // The facade may be gone with its scene object; its events went with it.
  if (_vadeManager.Get()) {
    for (const auto& remove : unsubscribers_) remove();
  }
  unsubscribers_.clear();
  adEventsSubscribed_ = false;
}

void AdManager::OnAppResumed() { RequestRewarded(); }

void AdManager::OnAppShutdown() { Unsubscribe(); }

void AdManager::TrackRewarded(AdsMonetizationActionType action, DirectoryPage placement,
                              const std::optional<std::string>& network, const std::optional<std::string>& adUnit,
                              double reward, const std::optional<std::string>& genus,
                              const std::optional<std::string>& family) {
  if (!_eventTracker) return;
  _eventTracker->TriggerAdsMonetizationEvent(action, AdsType::Rewarded, _loadRequestId, placement, network, adUnit,
                                             reward, genus, family);
}

// ---- rewarded ----

void AdManager::RequestRewarded() {
  if (!IsInitialized()) {
    Log::Info("RequestRewarded... Initialized is false");
    return;
  }
  if (_isVideoLoadingInProgress || _isPlayingInProgress || _rewardedAdLoaded) return;
  Log::Info("RequestRewarded...");
  _isVideoLoadingInProgress = true;
  ++_rewardedAdLoadRetryCount;
  _loadRequestId = core::IGuidSource::Default()->NewGuid();
  if (auto* vade = _vadeManager.Get()) vade->PrecacheRewardedAd(std::string(ADSLOT_REWARDED));
  TrackRewarded(AdsMonetizationActionType::ad_request, DirectoryPage::Unknown, std::nullopt,
                std::string(ADSLOT_REWARDED));
}

void AdManager::OnRewardedLoaded(engine::RewardedAd& ad, const engine::RewardedAdEventArgs& args) {
  const std::string slot = TextOf(ad.SlotName());
  Log::Debug("Rewarded Ad {0} loaded at surface {1}", slot, TextOf(args.SurfaceName()));
  if (auto* vade = _vadeManager.Get()) {
    vade->DidPromptRewardedAd(slot, args.SurfaceName());
    vade->DidSurfaceRewardedAd(slot, args.SurfaceName());
  }
  _rewardedAdLoaded = true;
  _isVideoLoadingInProgress = false;
  _rewardedAdLoadRetryCount = 0;
  TrackRewarded(AdsMonetizationActionType::ad_request_success, DirectoryPage::Unknown, _currentMediationName, slot);
}

void AdManager::OnRewardedFailedToLoad() {
  Log::Error("Rewarded Ad {0} failed to load", ADSLOT_REWARDED);
  _isVideoLoadingInProgress = false;
  ClearRewarded();
  if (_rewardedAdLoadRetryCount <= 2) {
    ++_rewardedAdLoadRetryCount;
    After(LoadFailureDelay(_rewardedAdLoadRetryCount), &AdManager::RequestRewarded);
  }
}

void AdManager::OnRewardedDisplayed(engine::RewardedAd& ad, const engine::RewardedAdEventArgs& args) {
  _isPlayingInProgress = true;
  const std::string slot = TextOf(ad.SlotName());
  Log::Info("[RewardedAd] HandleRewardedAdDisplayed event received. ID: " + slot + ", surfaceName: " +
            TextOf(args.SurfaceName()) + " MediationName: " + _currentMediationName + " RequestId: " + _loadRequestId);
  TrackRewarded(AdsMonetizationActionType::ad_start, _directoryPage, _currentMediationName, slot);
}

void AdManager::OnRewardedFailedToDisplay(engine::RewardedAd& ad, const engine::RewardedAdEventArgs& args) {
  _isPlayingInProgress = false;
  Log::Error("Rewarded Ad {0} failed to display at surface {1}", TextOf(ad.SlotName()), TextOf(args.SurfaceName()));
  ClearRewarded();
  if (_taskCompletionSource) _taskCompletionSource->TrySetResult(RewardedAdResult::Failed);
  ++_rewardedAdLoadRetryCount;
  After(DisplayFailureDelay(_rewardedAdLoadRetryCount),
        &AdManager::RequestRewarded);
}

void AdManager::OnRewardedDismissed(engine::RewardedAd& ad, const engine::RewardedAdEventArgs& args) {
  const std::string slot = TextOf(ad.SlotName());
  Log::Info("[RewardedAd] HandleRewardedAdDismissedWithResult event received. ID: " + slot +
            ", MediationName:" + _currentMediationName + " RequestId: " + _loadRequestId);
  TrackRewarded(AdsMonetizationActionType::ad_close_button, _directoryPage, _currentMediationName, slot);
  _isPlayingInProgress = false;
  const bool credit = args.DidReceiveCredit();
  Log::Debug(credit ? "Rewarded Ad {0} dismissed with credit at surface {1}"
                    : "Rewarded Ad {0} dismissed without credit at surface {1}",
             slot, TextOf(args.SurfaceName()));
  if (_taskCompletionSource)
    _taskCompletionSource->TrySetResult(credit ? RewardedAdResult::Rewarded : RewardedAdResult::Cancelled);
  ClearRewarded();
  After(AdDismissedAdRequestDelay, &AdManager::RequestRewarded);
}

void AdManager::ClearRewarded() {
  _rewardedAdLoaded = false;
  _isPlayingInProgress = false;
  _currentMediationName.clear();
  if (auto* vade = _vadeManager.Get()) vade->DestroyRewardedAd(ADSLOT_REWARDED);
}

bool AdManager::IsRewardedAdReady() const {
  const engine::VADEManager* vade = _vadeManager.Get();
  return IsInitialized() && vade && vade->IsRewardedAdExists(ADSLOT_REWARDED) && _rewardedAdLoaded;
}

platform::Task<RewardedAdResult> AdManager::ShowRewardedAd(DirectoryPage page) {
  _directoryPage = page;
  platform::TaskCompletionSource<RewardedAdResult> pending;
  const platform::Task<RewardedAdResult> result = pending.Task();
  if (!_idfaAuthorizationService) {
    Log::Warn("[RewardedVideo]::Play::IdfaAuthorizationService is null! Trying show ads..");
    ShowRewarded(page, std::move(pending));
    return result;
  }
  _idfaAuthorizationService->CheckAuthorization().ContinueWith(
      [weak = weak_from_this(), page, pending](const platform::Task<bool>& authorized) mutable {
        const bool allowed = authorized.IsCompletedSuccessfully() && authorized.Result();
        if (authorized.IsFaulted()) authorized.MarkExceptionObserved();
        const auto self = weak.lock();
        if (!allowed || !self) {
          pending.TrySetResult(allowed ? RewardedAdResult::NotLoaded : RewardedAdResult::IdfaAuthorizationError);
          return;
        }
        self->ShowRewarded(page, std::move(pending));
      });
  return result;
}

void AdManager::ShowRewarded(DirectoryPage page, platform::TaskCompletionSource<RewardedAdResult> pending) {
  if (!IsRewardedAdReady()) {
    pending.TrySetResult(RewardedAdResult::NotLoaded);
    return;
  }
  if (_taskCompletionSource) _taskCompletionSource->TrySetCanceled();
  _taskCompletionSource = pending;
  if (auto* vade = _vadeManager.Get())
    vade->ShowRewardedAd(std::string(ADSLOT_REWARDED), std::string(app::tracking::ToString(page)));
  TrackRewarded(AdsMonetizationActionType::click_button, page, _currentMediationName, std::string(ADSLOT_REWARDED));
}

void AdManager::OnImpression(const engine::AdImpressionData& data) {
  const auto& impression = data.GetAdImpressionDetails();
  const auto& revenue = data.GetAdRevenueDetails();
  const std::string impressionText = impression ? impression->ToString() : std::string("null");
  const std::string revenueText = revenue ? revenue->ToString() : std::string("null");
  Log::Debug("Impression Details: {0} and Revenue Details: {1}", impressionText, revenueText);
  if (!impression || !revenue) {
    Log::Error("No Revenue data. Impression Details: {0} and Revenue Details: {1}", impressionText, revenueText);
    return;
  }
  _currentMediationName = TextOf(impression->network);
  if (impression->slotName != std::optional<std::string>(ADSLOT_REWARDED)) return;
  const std::string amount = RevenueText(revenue->revenue);
  const std::string currency = TextOf(revenue->currencyType);
  TrackRewarded(AdsMonetizationActionType::ad_watch_details, _directoryPage, impression->network, impression->slotName,
                revenue->revenue, TextOf(impression->providerId) + ":" + TextOf(impression->network),
                currency + "::" + amount);
  if (options_.attribution) {
    if (const auto attribution = options_.attribution()) attribution->TriggerAdMonetizationEvent(amount, currency);
  }
}

// ---- interstitial and prestitial ----

void AdManager::RequestInterstitial() {
  if (auto* vade = _vadeManager.Get()) vade->PrecacheInterstitialAd(_interstitialAdSlot);
}

void AdManager::RequestPrestitial() {
  if (auto* vade = _vadeManager.Get()) vade->PrecachePrestitialAd(std::string(ADSLOT_PRESTITIAL));
}

void AdManager::ClearInterstitial() {
  _interstitialAdLoaded = false;
  if (auto* vade = _vadeManager.Get()) vade->DestroyInterstitialAd(_interstitialAdSlot);
}

bool AdManager::IsXPromoAdReady() const {
  const engine::VADEManager* vade = _vadeManager.Get();
  return IsInitialized() && vade && vade->IsInterstitialAdExists(_interstitialAdSlot) && _interstitialAdLoaded;
}

platform::Task<InterstitialAdShowResult> AdManager::ShowInterstitial(const std::string& surfaceName) {
  _interstitialAdShownTaskCompletionSource.emplace();
  const auto result = _interstitialAdShownTaskCompletionSource->Task();
  if (IsXPromoAdReady()) {
    if (auto* vade = _vadeManager.Get()) vade->ShowInterstitialAd(_interstitialAdSlot, surfaceName);
  } else {
    _interstitialAdShownTaskCompletionSource->TrySetResult(InterstitialAdShowResult::NotLoaded);
  }
  return result;
}

platform::Task<InterstitialAdShowResult> AdManager::ShowXPromoAd() { return ShowInterstitial("XPromo"); }

// ---- settings ----

platform::Task<bool> DefaultIdfaAuthorizationService::CheckAuthorization() {
  core::Log<DefaultIdfaAuthorizationService>::Debug("[DefaultIdfaAuthorizationService]::CheckAuthorization...");
  return platform::Task<bool>::FromResult(true);
}

std::string AdUnitSettings::AdUnitId() const {
  switch (_clientId) {
    case 2:
      return AdMonConstants::AdUnitIdIosPhone;
    case 13:
      return AdMonConstants::AdUnitIdAndroidTablet;
    case 25:
      return AdMonConstants::AdUnitIdIosTablet;
    default:
      return AdMonConstants::AdUnitIdAndroidPhone;
  }
}

}  // namespace kavrik::services::ads
