// VADEManager: the single entry point through which the game and the ads debug menu use the ads
// engine. A component on one scene object ("VADEManager") that lives for the whole run: it owns
// the context, the client options and the runner, starts the native ads session, turns the
// runner's session notifications into its own events, and keeps one ad object per slot and type
// (banner, custom content, interstitial, prestitial, rewarded), forwarding each ad's events with
// the ad as sender and its own arguments unchanged. Rewarded credits are validated before they
// are reported (Credit).
//
// Lifecycle: created (events exist) -> woken (context, options and runner made by Initialize) ->
// a start that passes validation makes the five ad tables anew (absent before) -> initialized when
// the runner reports that the mediation SDK is ready -> disposed (the two session events and the
// runner dropped). A second facade in the scene destroys itself with a warning.
//
// Slot names are compared exactly. Everything runs on the main thread; no locks.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/banner_ad.h"
#include "ads/contexts.h"
#include "ads/credit.h"
#include "ads/custom_content.h"
#include "ads/interstitial_ad.h"
#include "ads/native/ads_runner.h"
#include "ads/prestitial_ad.h"
#include "ads/rewarded_ad.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace kavrik::ads {

// The ad tables and the recorded facade are static and shared, while events, settings, context and
// runner belong to one object. Code that changes the tables must therefore allow for a second
// facade, which can exist for a short time before it destroys itself.
class VADEManager : public platform::Component {
 public:
  using SDKInitializedEvent = platform::Event<SDK, const std::string&>;
  using TrackingAuthorizationEvent = platform::Event<std::uint64_t>;
  using ImpressionDataEvent = platform::Event<const AdImpressionData&>;
  using TrackCallEvent = platform::Event<const TrackContext&>;
  using CreditSuccessEvent = platform::Event<const CreditSuccessEventArgs&>;
  using CreditFailureEvent = platform::Event<const CreditFailureEventArgs&>;

  // One ad object of a table, with the removers of the facade's forwarding handlers.
  template <typename Ad>
  struct Slot {
    // Shared, since the Get... and Create...IfNotExists methods hand the same object to callers,
    // who may keep it after the slot is gone.
    std::shared_ptr<Ad> ad;
    // Running these detaches the facade's handlers from the ad. Destroying the vector does not run
    // them, so that has to be done explicitly.
    std::vector<std::function<void()>> unsubscribers;
  };
  // std::less<> lets a lookup take a string_view without building a std::string. Names compare
  // byte by byte, so "Home" and "home" are two slots.
  template <typename Ad>
  using Table = std::map<std::string, Slot<Ad>, std::less<>>;

  static constexpr std::string_view VALIDATION_ERROR_STRING = "Validation Error";
  // The size passed on when a banner is created without a maximum; -1 cannot be mistaken for a
  // real width.
  static constexpr std::int32_t DefaultMaxAdWidth = -1;
  static constexpr std::int32_t DefaultMaxAdHeight = -1;

  // Leaves the context, options and runner empty; these come with Awake, or with Instance() in
  // test mode.
  VADEManager();
  // Removes the handlers that capture this from the class-wide notifications, which outlive the
  // object.
  ~VADEManager() override;

  // The recorded live facade, or nullptr; in test mode found in the scene on demand.
  static VADEManager* Instance();
  // Affects Instance() alone: with the mode on and no facade recorded, it searches the scene's
  // root objects.
  static void SetTestMode(bool testMode) { TestMode = testMode; }

  // True once the runner has reported the mediator ready, and false again after a start that fails
  // validation.
  bool IsInitialized() const { return isInitialized_; }
  // Writes the flag and nothing else: no event is raised and the runner is not touched. Pause and
  // Resume obey the new value at once.
  void SetIsInitialized(bool value) { isInitialized_ = value; }
  const std::shared_ptr<VadeContext>& vadeContext() const { return vadeContext_; }
  // The user setters write to whichever context is current, so values set on the old one do not
  // move over. After a null context they log an error and drop their value.
  void SetVadeContext(std::shared_ptr<VadeContext> context) { vadeContext_ = std::move(context); }
  // Holds the id last given to SetAppID or to a start, even one that was refused.
  const std::optional<std::string>& AppID() const { return appId_; }
  const std::optional<std::string>& AppVersion() const { return appVersion_; }
  std::int32_t ClientID() const { return clientId_; }
  VAPEnvironment Environment() const { return environment_; }
  Mediator DefaultMediator() const { return defaultMediator_; }

  // Remembers appId and then runs the overload below, so both forms share one path for validation
  // and starting.
  void InitializeSDKWithVadeContext(std::int32_t clientId, const std::optional<std::string>& appId,
                                    const std::shared_ptr<VadeContext>& context,
                                    const std::optional<std::string>& appVersion);
  // Takes the app id from the stored value, so SetAppID must come first or validation reports an
  // empty appID. It returns before the mediator is ready; wait for OnSDKInitialized. A repeated
  // valid start destroys the present ads and begins with empty tables.
  void InitializeSDKWithVadeContext(std::int32_t clientId, const std::shared_ptr<VadeContext>& context,
                                    const std::optional<std::string>& appVersion);
  // Returns an empty string for valid input, otherwise a text naming each problem found. A client
  // id must be 1 or more.
  static std::string ValidateInitializeSDKParameters(std::int32_t clientId,
                                                     const std::optional<std::string>& appId,
                                                     const std::optional<std::string>& appVersion);

  // May be called before or after the runner exists; the value is stored either way.
  void SetEnvironment(VAPEnvironment environment);
  void SetDefaultMediator(Mediator mediator);
  // This setter and the six below are generated by one macro in the source file, so a search for a
  // definition by its full name finds none.
  void SetDevelopmentModeEnabled(bool enabled);
  void SetAutomatedInAppPurchaseTrackingEnabled(bool enabled);
  void SetNetworksTestModeEnabled(bool enabled);
  void SetEagerReloadExpiredAdEnabled(bool enabled);
  void SetContinueLoadingI12Enabled(bool enabled);
  void SetAdaptiveBannerRotateEnabled(bool enabled);
  void SetBannerHiddenLoadEnabled(bool enabled);
  // Not checked here; an empty id is caught at the next start.
  void SetAppID(std::optional<std::string> appId) { appId_ = std::move(appId); }
  void SetAppVersion(std::optional<std::string> appVersion) { appVersion_ = std::move(appVersion); }
  // A valid start overwrites this with its own argument.
  void SetClientID(std::int32_t clientId) { clientId_ = clientId; }

  // Static, so the version can be read without a facade.
  static std::string_view GetSDKVersion() { return AdsRunner::MirelSDKVersion; }
  // None as long as there is no runner, which covers the time before waking and after Dispose.
  std::optional<AdImpressionDetails> GetLastBannerImpressionDetails() const;
  std::optional<AdImpressionDetails> GetLastFullScreenImpressionDetails() const;
  // Ignored until the facade is initialised, as is Resume.
  void Pause();
  void Resume();
  // With no runner this is true while IsStarted is false, so "not paused" cannot be used to mean
  // "ready" the other way round: check both.
  bool IsPaused() const;
  bool IsStarted() const;
  // The three tracking calls are static and go directly to the native interface, so they need
  // neither a facade nor a started session.
  static bool CanRequestTrackingAuthorization();
  // Returns no outcome; the status arrives as a number through
  // OnRequestIDFATrackingAuthorizationCompletion.
  static void RequestTrackingAuthorization();
  static std::uint64_t TrackingAuthorizationStatus();

  // The user setters need a context, thus a facade that has been woken or given one. Otherwise the
  // value is lost, with an error line naming the setter.
  void SetUserAuthInfo(const Text& snId, const Text& snVid, const Text& snAuthToken);
  void SetUserPlayerId(const Text& playerId);
  void SetUserFacebook(const Text& id, const Text& token);
  void SetUserVLive(const Text& id, const Text& token);
  // Id and token are set together; passing none for one of them hands that none on and does not
  // mean "keep the old value".
  void SetUserPnt(const Text& id, const Text& token);
  void AddCustomTargetingParameter(const Text& key, const Text& value);
  void RemoveCustomTargetingParameter(const Text& key);
  // Blanks are not trimmed: " " counts as a filled name.
  static bool IsNullOrEmptyAdSlot(const std::optional<std::string>& slot) { return !slot || slot->empty(); }

  // Banners.
  bool IsBannerAdExists(std::string_view slot) const;
  // Uses -1 for both maximum sizes.
  void CreateBannerAd(const std::string& slot) {
    CreateBannerAd(slot, DefaultMaxAdWidth, DefaultMaxAdHeight);
  }
  void CreateBannerAd(const std::string& slot, std::int32_t maxAdWidth, std::int32_t maxAdHeight);
  std::shared_ptr<BannerAd> CreateBannerAdIfNotExists(const std::optional<std::string>& slot);
  std::shared_ptr<BannerAd> GetBannerAd(const std::optional<std::string>& slot) const;
  void ShowBannerAd(const std::optional<std::string>& slot);
  void HideBannerAd(std::string_view slot);
  void DestroyBannerAd(std::string_view slot);
  void SetBannerPosition(std::string_view slot, std::int32_t x, std::int32_t y, std::int32_t width,
                         std::int32_t height);
  void SetBannerPosition(std::string_view slot, const BannerRectangle* rectangle);

  // Custom content.
  bool IsCustomContentExists(std::string_view slot) const;
  void CreateCustomContentLoader(const std::optional<std::string>& slot);
  std::shared_ptr<CustomContentLoader> CreateCustomContentIfNotExists(const std::optional<std::string>& slot);
  std::shared_ptr<CustomContentLoader> GetCustomContentLoader(std::string_view slot) const;
  void LoadCustomContentLoader(const std::optional<std::string>& slot);
  void DestroyCustomContentLoader(std::string_view slot);

  // Interstitials.
  bool IsInterstitialAdExists(std::string_view slot) const;
  void CreateInterstitialAd(const std::optional<std::string>& slot);
  std::shared_ptr<InterstitialAd> CreateInterstitialAdIfNotExists(const std::optional<std::string>& slot);
  std::shared_ptr<InterstitialAd> GetInterstitialAd(std::string_view slot) const;
  void PrecacheInterstitialAd(const std::optional<std::string>& slot);
  // Passes the surface on as none, so the two-argument form holds the single show path.
  void ShowInterstitialAd(const std::optional<std::string>& slot) { ShowInterstitialAd(slot, std::nullopt); }
  void ShowInterstitialAd(const std::optional<std::string>& slot, const Text& surfaceName);
  void DestroyInterstitialAd(std::string_view slot);
  bool IsInterstitialAdAvailable(std::string_view slot) const;
  Text GetInterstitialImageURL(std::string_view slot) const;

  // Prestitials.
  bool IsPrestitialAdExists(std::string_view slot) const;
  void CreatePrestitialAd(const std::optional<std::string>& slot);
  std::shared_ptr<PrestitialAd> CreatePrestitialAdIfNotExists(const std::optional<std::string>& slot);
  std::shared_ptr<PrestitialAd> GetPrestitialAd(std::string_view slot) const;
  void PrecachePrestitialAd(const std::optional<std::string>& slot);
  void ShowPrestitialAd(const std::optional<std::string>& slot);
  void DestroyPrestitialAd(std::string_view slot);
  bool IsPrestitialAdAvailable(std::string_view slot) const;

  // Rewarded ads.
  bool IsRewardedAdExists(std::string_view slot) const;
  void CreateRewardedAd(const std::string& slot);
  std::shared_ptr<RewardedAd> CreateRewardedAdIfNotExists(const std::optional<std::string>& slot);
  std::shared_ptr<RewardedAd> GetRewardedAd(std::string_view slot) const;
  void PrecacheRewardedAd(const std::optional<std::string>& slot);
  // Same arrangement as for interstitials: no surface becomes std::nullopt.
  void ShowRewardedAd(const std::optional<std::string>& slot) { ShowRewardedAd(slot, std::nullopt); }
  void ShowRewardedAd(const std::optional<std::string>& slot, const Text& surfaceName);
  void DestroyRewardedAd(std::string_view slot);
  bool IsRewardedAdAvailable(std::string_view slot) const;
  Text GetRewardedAdImageURL(std::string_view slot) const;
  void DidPromptRewardedAd(std::string_view slot, const Text& surfaceName);
  void DidPromptAcceptRewardedAd(std::string_view slot, const Text& surfaceName);
  void DidSurfaceRewardedAd(std::string_view slot, const Text& surfaceName);
  void DidSurfaceClickRewardedAd(std::string_view slot, const Text& surfaceName);
  void DidNotOfferAdRewardedAd(std::string_view slot);

  // Logs and then runs Dispose(true). The ad tables are not touched by it, and the subscriptions
  // to the runner's notifications stay until destruction.
  void Dispose();

  // Session events; the first two are none after Dispose.
  SDKInitializedEvent* OnSDKInitialized() { return onSDKInitialized_.get(); }
  // The facade keeps ownership, so the pointer must not be held across Dispose.
  TrackingAuthorizationEvent* OnRequestIDFATrackingAuthorizationCompletion() {
    return onTrackingAuthorization_.get();
  }
  // Unlike the two session events above, this one and the next are plain members, so they need no
  // null check and remain after Dispose.
  ImpressionDataEvent OnDidTrackImpressionData;
  TrackCallEvent OnMakeTrackCall;

  // Ad events, each as the ad type raises it.
  AdEventBase::AdEvent OnBannerAdDisplayed, OnBannerAdClicked, OnBannerAdFailedToDisplay;
  AdEventBase::AdMemoryEvent OnBannerAdFailedMemoryThreshold;
  CustomContentLoader::ContentEvent OnCustomContentFailedToLoad, OnCustomContentLoaded;
  CustomContentLoader::ClickEvent OnCustomContentFailedHandleClick, OnCustomContentHandledClick;
  InterstitialAd::PlainEvent OnInterstitialAdLoaded;
  // Interstitial events come in two kinds, PlainEvent and SurfaceEvent, so a handler written for
  // one does not have to fit the other.
  InterstitialAd::SurfaceEvent OnInterstitialAdDismissed, OnInterstitialAdDisplayed,
      OnInterstitialAdFailedToDisplay;
  AdBase::AdEvent OnInterstitialAdFailedToLoad;
  InterstitialAd::PlainEvent OnInterstitialAdSkipped;
  InterstitialAd::SurfaceEvent OnInterstitialAdClicked, OnInterstitialAdFailedMemoryThreshold;
  // One event type serves the whole prestitial group, so a single handler can be subscribed to
  // several of these.
  AdEventBase::AdEvent OnPrestitialAdLoaded, OnPrestitialAdDismissed, OnPrestitialAdDisplayed,
      OnPrestitialAdFailedToDisplay, OnPrestitialAdFailedToLoad, OnPrestitialAdSkipped, OnPrestitialAdClicked;
  CreditSuccessEvent OnCreditValidationSuccess;
  CreditFailureEvent OnCreditValidationFailure;
  // The dismissal shares its argument type with the other events; its credit flag has a meaning
  // there, while the loaded, displayed and clicked events carry a fixed false.
  RewardedAd::RewardedEvent OnRewardedAdLoaded, OnRewardedAdDismissedWithResult, OnRewardedAdDisplayed,
      OnRewardedAdFailedToDisplay;
  // A failed load arrives without surface or impression id, hence the simpler event type from
  // AdBase.
  AdBase::AdEvent OnRewardedAdFailedToLoad;
  RewardedAd::RewardedEvent OnRewardedAdClicked, OnRewardedAdFailedMemoryThreshold;

  // For tests: forgets the recorded facade, the test mode and the tables.
  static void ResetForTests();

 protected:
  // Records this facade, or destroys its whole scene object when another one is already recorded.
  void Awake() override;
  // Clears the record if it points here; the subscriptions are left to the destructor.
  void OnDestroy() override;
  // Does its work once, and just for true.
  void Dispose(bool disposing);

 private:
  // Null means the error has been logged already, so callers simply skip their work.
  UserContext* UserContextFor(std::string_view setter) const;
  // Replaces context, options and runner without looking at what is there, so callers first check
  // that the facade is not yet recorded.
  void Initialize();
  // Must run once per facade; the start guards this by testing runnerUnsubscribers_ for emptiness.
  void SubscribeToRunner();
  void UnhookTables();
  // Static like the tables: a start may have to clear away ads that another facade created.
  static void DisposeTables();
  void OnCreditAvailable(const std::shared_ptr<Credit>& credit);
  // The Wire overloads hand back removers in the form that Slot::unsubscribers stores.
  std::vector<std::function<void()>> Wire(BannerAd& ad);
  std::vector<std::function<void()>> Wire(CustomContentLoader& loader);
  std::vector<std::function<void()>> Wire(InterstitialAd& ad);
  std::vector<std::function<void()>> Wire(PrestitialAd& ad);
  std::vector<std::function<void()>> Wire(RewardedAd& ad);
  // Takes the table as an optional because it is none before the first valid start.
  template <typename Ad, typename Make>
  bool Insert(std::optional<Table<Ad>>& table, const std::string& slot, Make&& make);

  static bool TestMode;
  // An object reference and not an owner; the scene decides how long the facade lives.
  static platform::ObjectRef<VADEManager> instance_;
  static std::optional<Table<BannerAd>> BannerAds;
  static std::optional<Table<CustomContentLoader>> CustomContentLoaders;
  static std::optional<Table<InterstitialAd>> InterstitialAds;
  static std::optional<Table<PrestitialAd>> PrestitialAds;
  static std::optional<Table<RewardedAd>> RewardedAds;
  static const VADEManager* tablesOwner_;  // the facade whose start made the tables

  bool isInitialized_ = false;
  std::optional<std::string> appId_;
  std::optional<std::string> appVersion_;
  // Applies to the runner at each start unless SetEnvironment has chosen another value.
  VAPEnvironment environment_ = VAPEnvironment::production;
  Mediator defaultMediator_ = Mediator::gam;
  bool developmentModeEnabled_ = false;
  bool automatedInAppPurchaseTrackingEnabled_ = false;
  bool networksTestModeEnabled_ = false;
  bool eagerReloadExpiredAdEnabled_ = false;
  // The initial 0 would fail validation, so it can be read as "not started yet".
  std::int32_t clientId_ = 0;
  std::shared_ptr<VadeContext> vadeContext_;
  // Made by Initialize; until then the option setters write to their fields alone.
  std::unique_ptr<AdClientConfigOptions> adClientConfigOptions_;
  // Null before waking and after Dispose, which is why each use outside the start path tests it
  // first.
  std::unique_ptr<AdsRunner> adsRunner_;
  bool disposed_ = false;
  // Held by pointer so that Dispose can remove the event itself and not just its handlers.
  std::unique_ptr<SDKInitializedEvent> onSDKInitialized_;
  std::unique_ptr<TrackingAuthorizationEvent> onTrackingAuthorization_;
  bool adaptiveBannerRotateEnabled_ = false;
  bool bannerHiddenLoadEnabled_ = false;
  bool continueLoadingI12Enabled_ = false;
  // 0 means not subscribed. One token is enough, as a new start removes the old subscription
  // first.
  platform::SubscriptionToken creditToken_ = 0;
  // Holds four removers after the first valid start, one per runner notification. They are run by
  // the destructor.
  std::vector<std::function<void()>> runnerUnsubscribers_;
};

}  // namespace kavrik::ads
