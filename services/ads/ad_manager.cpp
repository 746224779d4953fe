/*
 * Drives the ads engine through events: a start creates or reuses the VADEManager facade, and its
 * completion event hooks the ad events and sends the first requests. From then on each ad event
 * updates the loaded, loading and playing flags, answers the waiting show task where there is one,
 * and schedules the next request through After. Rewarded requests pass a gate made of those flags,
 * so a handler has to clear them before its delayed request can run. The handlers hold a plain
 * pointer to the manager and must be removed before it dies, while delayed requests and the
 * consent continuation hold a weak one.
 */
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
  // The remover keeps a reference to the event, not a copy, so it may only be called while the
  // object that owns the event still exists. Unsubscribe checks this before running any remover.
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

// Takes one frame step off every pending delay and runs those that reached zero, in the order they
// were added. With steps of 0.5 s, a delay of 1 s runs on the second update. A delay of zero waits
// for the next update, and time overshot by a long frame is not carried over.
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

AdManager::AdManager(Options options)
    : options_(std::move(options)), interstitialAdSlot_(ADSLOT_INTERSTITIAL) {
  // A delay function supplied by the caller is kept; the default is installed only when there is
  // none. It captures this, which holds because the function is stored in this manager's own
  // options and the manager cannot be copied.
  if (!options_.delay) {
    options_.delay = [this](double seconds, std::function<void()> action) {
      // Looked up on each use, so the component is made on the first delay and made again if its
      // scene object has been destroyed. Delays still pending in a destroyed component are lost
      // with it.
      UnscaledDelays* delays = delays_.Get();
      if (!delays) {
        delays =
            platform::Engine::Instance().CreateSceneObject("AdManagerDelays").AddComponent<UnscaledDelays>();
        delays_ = platform::ObjectRef<UnscaledDelays>(*delays);
      }
      delays->Add(seconds, std::move(action));
    };
  }
}

// The engine's handlers capture a plain this, so they have to be off the events before the members
// go away.
AdManager::~AdManager() { Unsubscribe(); }

// Grows by 10 s per counted failure: a count of 1 gives 10 s, 3 gives 30 s, and from 6 on the
// result stays at 60 s.
double AdManager::LoadFailureDelay(std::int32_t count) {
  return std::min(count * AdFailedToLoadAdRequestDelay, 60.0);
}

double AdManager::DisplayFailureDelay(std::int32_t count) {
  // Whole-number division: counts 0 and 1 give 0 steps and a 1 s delay, 2 and 3 give 6 s, 11 gives
  // 26 s, and 12 would give 31 s but is capped at 30 s.
  const std::int32_t steps = count / 2;  // the delay grows every second failure
  return std::min(steps * AdFailedToDisplayAdRequestDelay + 1, 30.0);
}

// Schedules one of the manager's request methods. The timer holds only a weak pointer, so it
// neither keeps the manager alive nor calls into a destroyed one. The manager must therefore be
// owned by a shared_ptr: otherwise weak_from_this is empty and the request silently never runs.
void AdManager::After(double seconds, void (AdManager::*request)()) {
  options_.delay(seconds, [weak = weak_from_this(), request] {
    if (const auto self = weak.lock()) ((*self).*request)();
  });
}

// The services are looked up before InitVade decides whether to start, so even a call that starts
// nothing refreshes them.
void AdManager::Initialize(const std::string& vid, const std::string& vToken) {
  if (options_.idfaAuthorizationService) idfaAuthorizationService_ = options_.idfaAuthorizationService();
  if (options_.eventTracker) eventTracker_ = options_.eventTracker();
  InitVade(vid, vToken);
}

void AdManager::InitVade(const std::string& vid, const std::string& vToken) {
  if (initInProgress_) return;
  if (isVadeInitialized_) {
    Log::Info("[AdManager]::InitVade: the ads engine has already started");
    return;
  }
  // Set before the engine is called, because a completion event raised from inside the start call
  // clears it again; setting it afterwards would leave the manager stuck in progress.
  initInProgress_ = true;
  Log::Info("Initializing VADE\nAppId: {0}\nAppVersion: {1}\nClientId: {2}\nPlayerId: {3}", options_.appId,
            options_.appVersion, options_.clientId, vid);
  // A retry after a failed start reuses the facade if its scene object still exists.
  engine::VADEManager* facade = vadeManager_.Get();
  if (!facade) {
    facade =
        platform::Engine::Instance().CreateSceneObject("VADEManager").AddComponent<engine::VADEManager>();
    vadeManager_ = platform::ObjectRef<engine::VADEManager>(*facade);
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
  // Hooked before the start call so that the completion cannot be missed. On a retry with the same
  // facade the remover is already in the list, so the handler is not added twice and one
  // completion does not run OnVadeInitialized twice.
  if (auto* started = facade->OnSDKInitialized(); started && unsubscribers_.empty()) {
    unsubscribers_.push_back(Hook(
        *started, [this](engine::SDK sdk, const std::string& message) { OnVadeInitialized(sdk, message); }));
  }
  facade->SetEnvironment(engine::VAPEnvironment::production);
  facade->InitializeSDKWithVadeContext(options_.clientId, options_.appId, context, options_.appVersion);
}

// Ends a start, successful or not. Success is read from the facade's own IsInitialized, not from
// the event's arguments. After a failure both flags are false, which is what lets a later
// Initialize try again.
void AdManager::OnVadeInitialized(engine::SDK sdk, const std::string& message) {
  engine::VADEManager* facade = vadeManager_.Get();
  const bool started = facade && facade->IsInitialized();
  Log::Info("{0} Initialized. Message: {1} and IsInitialized: {2}", engine::ToString(sdk), message,
            started ? "True" : "False");
  // Both flags must be settled before any rewarded request, since RequestRewarded does nothing
  // unless IsInitialized holds.
  initInProgress_ = false;
  isVadeInitialized_ = started;
  if (!started) {
    Log::Error("OnVadeInitialized failed. Error={0} | mediator={1}", message, engine::ToString(sdk));
    return;
  }
  // The handlers go on before the first requests, so that even an answer given at once finds them.
  // The services are then looked up again for those that were not available at Initialize.
  SubscribeToAdEvents();
  if (options_.idfaAuthorizationService) idfaAuthorizationService_ = options_.idfaAuthorizationService();
  if (options_.eventTracker) eventTracker_ = options_.eventTracker();
  RequestPrestitial();
  RequestInterstitial();
  // The rewarded request follows 2 s after the prestitial and interstitial ones.
  After(AdRequestDelay, &AdManager::RequestRewarded);
}

// Hooks every ad event once per subscription; adEventsSubscribed_ turns a repeated call into a
// no-op, without which each event would be handled twice. Each remover joins the list that already
// holds the one for the start event.
void AdManager::SubscribeToAdEvents() {
  engine::VADEManager* facade = vadeManager_.Get();
  if (!facade || adEventsSubscribed_) return;
  adEventsSubscribed_ = true;
  auto& u = unsubscribers_;
  u.push_back(Hook(
      facade->OnRewardedAdLoaded,
      [this](engine::RewardedAd& ad, const engine::RewardedAdEventArgs& a) { OnRewardedLoaded(ad, a); }));
  u.push_back(Hook(facade->OnRewardedAdFailedToLoad,
                   [this](engine::AdBase&, const engine::EventArgs&) { OnRewardedFailedToLoad(); }));
  u.push_back(Hook(
      facade->OnRewardedAdDisplayed,
      [this](engine::RewardedAd& ad, const engine::RewardedAdEventArgs& a) { OnRewardedDisplayed(ad, a); }));
  u.push_back(
      Hook(facade->OnRewardedAdClicked, [](engine::RewardedAd& ad, const engine::RewardedAdEventArgs& a) {
        Log::Debug("Rewarded Ad {0} clicked at surface {1}", TextOf(ad.SlotName()), TextOf(a.SurfaceName()));
      }));
  u.push_back(Hook(facade->OnRewardedAdFailedToDisplay,
                   [this](engine::RewardedAd& ad, const engine::RewardedAdEventArgs& a) {
                     OnRewardedFailedToDisplay(ad, a);
                   }));
  u.push_back(Hook(
      facade->OnRewardedAdDismissedWithResult,
      [this](engine::RewardedAd& ad, const engine::RewardedAdEventArgs& a) { OnRewardedDismissed(ad, a); }));
  u.push_back(Hook(facade->OnDidTrackImpressionData,
                   [this](const engine::AdImpressionData& data) { OnImpression(data); }));

  u.push_back(Hook(facade->OnInterstitialAdLoaded, [this](engine::InterstitialAd&, const engine::EventArgs&) {
    Log::Debug("Interstitial Ad {0} loaded", interstitialAdSlot_);
    interstitialLoadRetryCount_ = 0;
    interstitialAdLoaded_ = true;
  }));
  u.push_back(Hook(facade->OnInterstitialAdFailedToLoad, [this](engine::AdBase&, const engine::EventArgs&) {
    Log::Debug("Interstitial Ad {0} failed to load", interstitialAdSlot_);
    ClearInterstitial();
    // Counted before the delay is computed, so the first failure after a load waits 10 s, the
    // second 20 s. Unlike the rewarded count, this one is not raised by the request itself, only
    // by failures.
    ++interstitialLoadRetryCount_;
    After(LoadFailureDelay(interstitialLoadRetryCount_), &AdManager::RequestInterstitial);
  }));
  u.push_back(Hook(facade->OnInterstitialAdDisplayed, [this](engine::InterstitialAd&,
                                                             const engine::InterstitialAdEventArgs& a) {
    Log::Debug("Interstitial Ad {0} displayed at surface {1}", interstitialAdSlot_, TextOf(a.SurfaceName()));
  }));
  u.push_back(Hook(facade->OnInterstitialAdFailedToDisplay, [this](engine::InterstitialAd&,
                                                                   const engine::InterstitialAdEventArgs& a) {
    Log::Debug("Interstitial Ad {0} failed to display at surface {1}", interstitialAdSlot_,
               TextOf(a.SurfaceName()));
    ClearInterstitial();
    // The source is empty until the first ShowInterstitial call, hence the check.
    if (interstitialAdShownTaskCompletionSource_)
      interstitialAdShownTaskCompletionSource_->TrySetResult(InterstitialAdShowResult::Error);
    // A successful load has reset the count to 0, so the first display failure makes it 1 and the
    // new request follows after 1 s.
    ++interstitialLoadRetryCount_;
    After(DisplayFailureDelay(interstitialLoadRetryCount_), &AdManager::RequestInterstitial);
  }));
  u.push_back(Hook(facade->OnInterstitialAdDismissed, [this](engine::InterstitialAd&,
                                                             const engine::InterstitialAdEventArgs& a) {
    Log::Debug("Interstitial Ad {0} dismissed at surface {1}", interstitialAdSlot_, TextOf(a.SurfaceName()));
    if (interstitialAdShownTaskCompletionSource_)
      interstitialAdShownTaskCompletionSource_->TrySetResult(InterstitialAdShowResult::Shown);
    ClearInterstitial();
    After(AdDismissedAdRequestDelay, &AdManager::RequestInterstitial);
  }));

  // The prestitial is shown as soon as it arrives and never asked for again this run.
  const auto destroyPrestitial = [this](engine::AdEventBase&, const engine::EventArgs&) {
    // Shared by load failure, display failure and dismissal: in each case the prestitial is
    // finished and the engine's copy is released, with no new request.
    if (auto* vade = vadeManager_.Get()) vade->DestroyPrestitialAd(ADSLOT_PRESTITIAL);
  };
  u.push_back(Hook(facade->OnPrestitialAdLoaded, [this](engine::AdEventBase&, const engine::EventArgs&) {
    if (auto* vade = vadeManager_.Get()) vade->ShowPrestitialAd(std::string(ADSLOT_PRESTITIAL));
  }));
  u.push_back(Hook(facade->OnPrestitialAdDisplayed, [](engine::AdEventBase&, const engine::EventArgs&) {
    Log::Debug("HandlePrestitialAdDisplayed");
  }));
  u.push_back(Hook(facade->OnPrestitialAdFailedToLoad, destroyPrestitial));
  u.push_back(Hook(facade->OnPrestitialAdFailedToDisplay, destroyPrestitial));
  u.push_back(Hook(facade->OnPrestitialAdDismissed, destroyPrestitial));
}

void AdManager::Unsubscribe() {
  // The facade may be gone with its scene object; its events went with it.
  if (vadeManager_.Get()) {
    // The removers refer to events inside the facade, so they run only while it exists; otherwise
    // they are just dropped. The list is then emptied, which makes a second call harmless, as when
    // shutdown is followed by the destructor.
    for (const auto& remove : unsubscribers_) remove();
  }
  unsubscribers_.clear();
  adEventsSubscribed_ = false;
}

// May be called at any time, since RequestRewarded ignores it while an ad is loading, loaded or
// playing. It is also what gets loading going again once the automatic retries have run out.
void AdManager::OnAppResumed() { RequestRewarded(); }

void AdManager::OnAppShutdown() { Unsubscribe(); }

// Sends one rewarded-ad event, or nothing without a tracker. Each event carries loadRequestId_, so
// the request, load, start, revenue and close of one ad can be joined afterwards.
void AdManager::TrackRewarded(AdsMonetizationActionType action, DirectoryPage placement,
                              const std::optional<std::string>& network,
                              const std::optional<std::string>& adUnit, double reward,
                              const std::optional<std::string>& genus,
                              const std::optional<std::string>& family) {
  if (!eventTracker_) return;
  eventTracker_->TriggerAdsMonetizationEvent(action, AdsType::Rewarded, loadRequestId_, placement, network,
                                             adUnit, reward, genus, family);
}

// ---- rewarded ----

void AdManager::RequestRewarded() {
  if (!IsInitialized()) {
    Log::Info("RequestRewarded... Initialized is false");
    return;
  }
  // One rewarded ad at a time: a resume, a retry timer and a dismissal timer may all ask, and only
  // the first gets through.
  if (isVideoLoadingInProgress_ || isPlayingInProgress_ || rewardedAdLoaded_) return;
  Log::Info("RequestRewarded...");
  // The flag, the count and the new id are set before the engine is called, so a load event raised
  // during the call sees the new request's state and its resets are not overwritten.
  isVideoLoadingInProgress_ = true;
  ++rewardedAdLoadRetryCount_;
  loadRequestId_ = core::IGuidSource::Default()->NewGuid();
  if (auto* vade = vadeManager_.Get()) vade->PrecacheRewardedAd(std::string(ADSLOT_REWARDED));
  TrackRewarded(AdsMonetizationActionType::ad_request, DirectoryPage::Unknown, std::nullopt,
                std::string(ADSLOT_REWARDED));
}

void AdManager::OnRewardedLoaded(engine::RewardedAd& ad, const engine::RewardedAdEventArgs& args) {
  const std::string slot = TextOf(ad.SlotName());
  Log::Debug("Rewarded Ad {0} loaded at surface {1}", slot, TextOf(args.SurfaceName()));
  if (auto* vade = vadeManager_.Get()) {
    vade->DidPromptRewardedAd(slot, args.SurfaceName());
    vade->DidSurfaceRewardedAd(slot, args.SurfaceName());
  }
  // This flag is what IsRewardedAdReady waits for, and it also blocks further requests until
  // ClearRewarded lowers it.
  rewardedAdLoaded_ = true;
  isVideoLoadingInProgress_ = false;
  rewardedAdLoadRetryCount_ = 0;
  TrackRewarded(AdsMonetizationActionType::ad_request_success, DirectoryPage::Unknown, currentMediationName_,
                slot);
}

void AdManager::OnRewardedFailedToLoad() {
  Log::Error("Rewarded Ad {0} failed to load", ADSLOT_REWARDED);
  isVideoLoadingInProgress_ = false;
  ClearRewarded();
  // Once the count reaches 3 no timer is set. The count is kept, so a request made on a later
  // resume raises it to 4 and its failure is not retried either; only a successful load brings the
  // retries back.
  if (rewardedAdLoadRetryCount_ <= 2) {
    ++rewardedAdLoadRetryCount_;
    After(LoadFailureDelay(rewardedAdLoadRetryCount_), &AdManager::RequestRewarded);
  }
}

void AdManager::OnRewardedDisplayed(engine::RewardedAd& ad, const engine::RewardedAdEventArgs& args) {
  // Keeps a resume that happens during playback from requesting another ad.
  isPlayingInProgress_ = true;
  const std::string slot = TextOf(ad.SlotName());
  Log::Info("[RewardedAd] HandleRewardedAdDisplayed event received. ID: " + slot +
            ", surfaceName: " + TextOf(args.SurfaceName()) + " MediationName: " + currentMediationName_ +
            " RequestId: " + loadRequestId_);
  TrackRewarded(AdsMonetizationActionType::ad_start, directoryPage_, currentMediationName_, slot);
}

void AdManager::OnRewardedFailedToDisplay(engine::RewardedAd& ad, const engine::RewardedAdEventArgs& args) {
  isPlayingInProgress_ = false;
  Log::Error("Rewarded Ad {0} failed to display at surface {1}", TextOf(ad.SlotName()),
             TextOf(args.SurfaceName()));
  // Lowers the loaded and playing flags, without which the request scheduled below would be turned
  // away by the gate in RequestRewarded.
  ClearRewarded();
  if (taskCompletionSource_) taskCompletionSource_->TrySetResult(RewardedAdResult::Failed);
  // The load reset the count to 0, so it becomes 1 here and the wait is 1 s; the request itself
  // then raises it to 2.
  ++rewardedAdLoadRetryCount_;
  After(DisplayFailureDelay(rewardedAdLoadRetryCount_), &AdManager::RequestRewarded);
}

void AdManager::OnRewardedDismissed(engine::RewardedAd& ad, const engine::RewardedAdEventArgs& args) {
  const std::string slot = TextOf(ad.SlotName());
  Log::Info("[RewardedAd] HandleRewardedAdDismissedWithResult event received. ID: " + slot +
            ", MediationName:" + currentMediationName_ + " RequestId: " + loadRequestId_);
  // Tracked before ClearRewarded, which empties the mediation name reported here.
  TrackRewarded(AdsMonetizationActionType::ad_close_button, directoryPage_, currentMediationName_, slot);
  isPlayingInProgress_ = false;
  const bool credit = args.DidReceiveCredit();
  Log::Debug(credit ? "Rewarded Ad {0} dismissed with credit at surface {1}"
                    : "Rewarded Ad {0} dismissed without credit at surface {1}",
             slot, TextOf(args.SurfaceName()));
  // The credit flag alone decides between Rewarded and Cancelled; closing the ad is not enough for
  // a reward.
  if (taskCompletionSource_)
    taskCompletionSource_->TrySetResult(credit ? RewardedAdResult::Rewarded : RewardedAdResult::Cancelled);
  ClearRewarded();
  After(AdDismissedAdRequestDelay, &AdManager::RequestRewarded);
}

void AdManager::ClearRewarded() {
  rewardedAdLoaded_ = false;
  isPlayingInProgress_ = false;
  currentMediationName_.clear();
  if (auto* vade = vadeManager_.Get()) vade->DestroyRewardedAd(ADSLOT_REWARDED);
}

// Needs both the engine's view that the ad exists and this manager's flag from the load event, so
// an ad whose load event has not been handled does not count as ready.
bool AdManager::IsRewardedAdReady() const {
  const engine::VADEManager* vade = vadeManager_.Get();
  return IsInitialized() && vade && vade->IsRewardedAdExists(ADSLOT_REWARDED) && rewardedAdLoaded_;
}

platform::Task<RewardedAdResult> AdManager::ShowRewardedAd(DirectoryPage page) {
  // Remembered because the later display, impression and dismissal events do not say which page
  // asked for the ad.
  directoryPage_ = page;
  platform::TaskCompletionSource<RewardedAdResult> pending;
  // Taken before pending is moved or copied away. The source's copies complete this same task,
  // which is how the continuation answers the caller.
  platform::Task<RewardedAdResult> result = pending.Task();
  if (!idfaAuthorizationService_) {
    Log::Warn("[RewardedVideo]::Play::IdfaAuthorizationService is null! Trying show ads..");
    ShowRewarded(page, std::move(pending));
    return result;
  }
  // Nothing waits for this continuation: it handles the outcome itself.
  (void)idfaAuthorizationService_->CheckAuthorization().ContinueWith(
      [weak = weak_from_this(), page, pending](const platform::Task<bool>& authorized) mutable {
        // Result is read only when the check completed successfully; a failed or cancelled check
        // counts as not allowed.
        const bool allowed = authorized.IsCompletedSuccessfully() && authorized.Result();
        if (authorized.IsFaulted()) authorized.MarkExceptionObserved();
        const auto self = weak.lock();
        // The caller's task is completed even when the manager is gone, so nobody waits forever. A
        // refusal gives IdfaAuthorizationError in either case; consent with no manager left gives
        // NotLoaded.
        if (!allowed || !self) {
          pending.TrySetResult(allowed ? RewardedAdResult::NotLoaded
                                       : RewardedAdResult::IdfaAuthorizationError);
          return;
        }
        self->ShowRewarded(page, std::move(pending));
      });
  return result;
}

void AdManager::ShowRewarded(DirectoryPage page, platform::TaskCompletionSource<RewardedAdResult> pending) {
  // Checked here, after consent, because the ad may have been lost while the check was running. A
  // request refused here leaves an earlier show's task untouched.
  if (!IsRewardedAdReady()) {
    pending.TrySetResult(RewardedAdResult::NotLoaded);
    return;
  }
  // Only one show can be waiting, so an earlier one still open is cancelled; if it already has its
  // result, this changes nothing. The new source is stored before the engine call so that a
  // failure raised at once reaches it.
  if (taskCompletionSource_) taskCompletionSource_->TrySetCanceled();
  taskCompletionSource_ = pending;
  if (auto* vade = vadeManager_.Get())
    vade->ShowRewardedAd(std::string(ADSLOT_REWARDED), std::string(app::tracking::ToString(page)));
  TrackRewarded(AdsMonetizationActionType::click_button, page, currentMediationName_,
                std::string(ADSLOT_REWARDED));
}

void AdManager::OnImpression(const engine::AdImpressionData& data) {
  const auto& impression = data.GetAdImpressionDetails();
  const auto& revenue = data.GetAdRevenueDetails();
  const std::string impressionText = impression ? impression->ToString() : std::string("null");
  const std::string revenueText = revenue ? revenue->ToString() : std::string("null");
  Log::Debug("Impression Details: {0} and Revenue Details: {1}", impressionText, revenueText);
  // Tracking needs both halves; with either one missing the impression is only logged.
  if (!impression || !revenue) {
    Log::Error("No Revenue data. Impression Details: {0} and Revenue Details: {1}", impressionText,
               revenueText);
    return;
  }
  // Kept for the rewarded events that follow, until ClearRewarded empties it.
  currentMediationName_ = TextOf(impression->network);
  // Revenue of other slots stops here, and so does an impression without a slot name.
  if (impression->slotName != std::optional<std::string>(ADSLOT_REWARDED)) return;
  const std::string amount = RevenueText(revenue->revenue);
  const std::string currency = TextOf(revenue->currencyType);
  // The last two arguments are packed text: provider p1, network n1 and 0.25 USD give "p1:n1" and
  // "USD::0.25".
  TrackRewarded(AdsMonetizationActionType::ad_watch_details, directoryPage_, impression->network,
                impression->slotName, revenue->revenue,
                TextOf(impression->providerId) + ":" + TextOf(impression->network), currency + "::" + amount);
  if (options_.attribution) {
    // Looked up for each impression, so a service that becomes available later is still used; a
    // null answer skips the report.
    if (const auto attribution = options_.attribution())
      attribution->TriggerAdMonetizationEvent(amount, currency);
  }
}

// ---- interstitial and prestitial ----

void AdManager::RequestInterstitial() {
  // Has no gate of its own, unlike RequestRewarded; it is called after a successful start and from
  // the retry and dismissal timers.
  if (auto* vade = vadeManager_.Get()) vade->PrecacheInterstitialAd(interstitialAdSlot_);
}

void AdManager::RequestPrestitial() {
  if (auto* vade = vadeManager_.Get()) vade->PrecachePrestitialAd(std::string(ADSLOT_PRESTITIAL));
}

void AdManager::ClearInterstitial() {
  interstitialAdLoaded_ = false;
  if (auto* vade = vadeManager_.Get()) vade->DestroyInterstitialAd(interstitialAdSlot_);
}

bool AdManager::IsXPromoAdReady() const {
  const engine::VADEManager* vade = vadeManager_.Get();
  return IsInitialized() && vade && vade->IsInterstitialAdExists(interstitialAdSlot_) &&
         interstitialAdLoaded_;
}

platform::Task<InterstitialAdShowResult> AdManager::ShowInterstitial(const std::string& surfaceName) {
  interstitialAdShownTaskCompletionSource_.emplace();
  // Taken before the show call, so the caller gets the right task even if the engine answers at
  // once.
  auto result = interstitialAdShownTaskCompletionSource_->Task();
  if (IsXPromoAdReady()) {
    if (auto* vade = vadeManager_.Get()) vade->ShowInterstitialAd(interstitialAdSlot_, surfaceName);
  } else {
    // Without a ready ad no event would ever complete the task, so it is answered here.
    interstitialAdShownTaskCompletionSource_->TrySetResult(InterstitialAdShowResult::NotLoaded);
  }
  return result;
}

platform::Task<InterstitialAdShowResult> AdManager::ShowXPromoAd() { return ShowInterstitial("XPromo"); }

// ---- settings ----

platform::Task<bool> DefaultIdfaAuthorizationService::CheckAuthorization() {
  core::Log<DefaultIdfaAuthorizationService>::Debug(
      "[DefaultIdfaAuthorizationService]::CheckAuthorization...");
  return platform::Task<bool>::FromResult(true);
}

std::string AdUnitSettings::AdUnitId() const {
  switch (clientId_) {
    case 2: return AdMonConstants::AdUnitIdIosPhone;
    case 13: return AdMonConstants::AdUnitIdAndroidTablet;
    case 25: return AdMonConstants::AdUnitIdIosTablet;
    // Covers unknown ids as well as the default client id of 0.
    default: return AdMonConstants::AdUnitIdAndroidPhone;
  }
}

}  // namespace kavrik::services::ads
