/*
 * Runs the ads session behind one scene component. Awake records the facade and makes its context,
 * options and runner; a start then validates its input, hands the stored settings to the runner,
 * starts it and makes fresh ad tables. The runner's class-wide notifications are turned into the
 * facade's own events, and the one from the mediator marks it initialised. Setters store their
 * value and also pass it on when the options or the runner exist, so they work before and after
 * waking. Dispose drops the runner and two session events, while the destructor removes the
 * subscriptions.
 */
#include "ads/vade_manager.h"

#include <charconv>

#include "ads/native/logger.h"
#include "ads/native/native_interface.h"
#include "core/text/format.h"
#include "platform/engine/application.h"
#include "platform/engine/console.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"

namespace kavrik::ads {
namespace {

void Info(const std::string& line) { platform::Console::Instance().Log(line); }
void Error(const std::string& line) { platform::Console::Instance().LogError(line); }

// A decimal unsigned 64-bit number; none (0) for an absent or unreadable text.
std::uint64_t ParseStatus(const std::string& text) {
  // "3" gives 3. "12a" stops before the end, "-1" and an empty text do not parse, and a number
  // above 64 bits is out of range, so these give 0. A real status of 0 looks the same as a
  // failure.
  std::uint64_t status = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), status);
  return error == std::errc() && end == text.data() + text.size() ? status : 0;
}

}  // namespace

bool VADEManager::TestMode = false;
platform::ObjectRef<VADEManager> VADEManager::instance_;
// A table is none until the first valid start, which is a different state from a table that exists
// but holds no ads.
std::optional<VADEManager::Table<BannerAd>> VADEManager::BannerAds;
std::optional<VADEManager::Table<CustomContentLoader>> VADEManager::CustomContentLoaders;
std::optional<VADEManager::Table<InterstitialAd>> VADEManager::InterstitialAds;
std::optional<VADEManager::Table<PrestitialAd>> VADEManager::PrestitialAds;
std::optional<VADEManager::Table<RewardedAd>> VADEManager::RewardedAds;
const VADEManager* VADEManager::tablesOwner_ = nullptr;

// The two session events are made here and not in Initialize, so listeners can subscribe before
// the component wakes.
VADEManager::VADEManager()
    : onSDKInitialized_(std::make_unique<SDKInitializedEvent>()),
      onTrackingAuthorization_(std::make_unique<TrackingAuthorizationEvent>()) {}

// The runner's and the credit's notifications and the ad tables are class-wide and outlive this
// facade: its handlers must not be called once it is gone.
VADEManager::~VADEManager() {
  // The tables are shared by the class, so a facade that did not make them, such as a duplicate
  // destroyed by Awake, must leave them hooked.
  if (tablesOwner_ == this) {
    UnhookTables();
    tablesOwner_ = nullptr;
  }
  for (const auto& unsubscribe : runnerUnsubscribers_) unsubscribe();
  // Token 0 stands for no subscription, as on a facade that was never started.
  if (creditToken_ != 0) Credit::CreditAvailable().Unsubscribe(creditToken_);
}

VADEManager* VADEManager::Instance() {
  // In test mode the facade may be asked for before Awake has run. The search covers components on
  // root objects and stops at the first match; outside test mode an unrecorded facade gives
  // nullptr.
  if (TestMode && !instance_) {
    for (auto* object : platform::Engine::Instance().RootObjects()) {
      if (auto* facade = object->GetComponent<VADEManager>()) {
        instance_ = facade;
        facade->Initialize();
        break;
      }
    }
  }
  return instance_.Get();
}

void VADEManager::Awake() {
  // A duplicate returns before Initialize and before it is recorded, so the first facade keeps its
  // place and its runner.
  if (instance_ && instance_.Get() != this) {
    platform::Engine::Instance().Destroy(GetSceneObject());
    platform::Console::Instance().LogWarning(
        "Another instance of VADEManager already exists. Destroying this object");
    return;
  }
  // Instance() may already have recorded and initialised this facade in test mode; a second
  // Initialize would replace its context, options and runner.
  if (!instance_) Initialize();
  instance_ = this;
  // Surviving a scene change is asked for only while the application is playing.
  if (platform::Application::Instance().IsPlaying()) GetSceneObject().SetSurvivesSceneChange(true);
}

void VADEManager::OnDestroy() {
  // A duplicate being destroyed must not clear the record of the live facade.
  if (instance_.Get() == this) instance_ = platform::ObjectRef<VADEManager>();
}

void VADEManager::Initialize() {
  vadeContext_ = std::make_shared<VadeContext>();
  adClientConfigOptions_ = std::make_unique<AdClientConfigOptions>();
  adsRunner_ = std::make_unique<AdsRunner>();
}

void VADEManager::InitializeSDKWithVadeContext(std::int32_t clientId, const std::optional<std::string>& appId,
                                               const std::shared_ptr<VadeContext>& context,
                                               const std::optional<std::string>& appVersion) {
  // Stored before validation, so the id stays in place even when the start is refused. The other
  // overload reads it from here.
  appId_ = appId;
  InitializeSDKWithVadeContext(clientId, context, appVersion);
}

void VADEManager::InitializeSDKWithVadeContext(std::int32_t clientId,
                                               const std::shared_ptr<VadeContext>& context,
                                               const std::optional<std::string>& appVersion) {
  const std::string message = ValidateInitializeSDKParameters(clientId, appId_, appVersion);
  if (!message.empty()) {
    Error("InitializeSDKWithVadeContext error: " + message);
    // A refused start also clears the flag left by an earlier successful one, which turns Pause
    // and Resume into no-ops. Listeners get the same message as the log, with SDK::unknown.
    isInitialized_ = false;
    if (onSDKInitialized_) onSDKInitialized_->Raise(SDK::unknown, message);
    return;
  }
  // A disposed facade has no runner left to start.
  if (!adsRunner_) return Error("InitializeSDKWithVadeContext error: the facade has no ads runner");
  // An absent context leaves the stored one in place, along with the user data already set on it.
  if (context) vadeContext_ = context;
  clientId_ = clientId;
  if (adClientConfigOptions_) {
    // Options set before Awake had no options object to reach and were kept in fields; they are
    // copied over here, ahead of Start.
    adClientConfigOptions_->SetDevelopmentModeEnabled(developmentModeEnabled_);
    adClientConfigOptions_->SetContinueLoadingI12Enabled(continueLoadingI12Enabled_);
    adClientConfigOptions_->SetNetworksTestModeEnabled(networksTestModeEnabled_);
    adClientConfigOptions_->SetEagerReloadExpiredAdEnabled(eagerReloadExpiredAdEnabled_);
  }
  // A later valid start keeps the handlers of the first: adding them again would raise every
  // session event twice.
  if (runnerUnsubscribers_.empty()) SubscribeToRunner();
  // The same holds for the environment and the mediator: both may have been chosen before the
  // runner existed.
  adsRunner_->SetEnvironment(environment_);
  adsRunner_->SetDefaultMediator(defaultMediator_);
  adsRunner_->Start(context, appId_, clientId_, *adClientConfigOptions_, appVersion);
  adClientConfigOptions_->SetAutomatedInAppPurchaseTrackingEnabled(automatedInAppPurchaseTrackingEnabled_);
  // The ads of an earlier start are destroyed with their tables: natively, out of their registries
  // and without a leak warning.
  DisposeTables();
  BannerAds.emplace();
  // From here on this facade's destructor is the one that unhooks the tables.
  tablesOwner_ = this;
  CustomContentLoaders.emplace();
  PrestitialAds.emplace();
  InterstitialAds.emplace();
  // The subscription of an earlier start goes first; otherwise one credit would be handled twice.
  // The handler captures this, so the token is kept for the destructor.
  if (creditToken_ != 0) Credit::CreditAvailable().Unsubscribe(creditToken_);
  creditToken_ = Credit::CreditAvailable().Subscribe(
      [this](const std::shared_ptr<Credit>& credit) { OnCreditAvailable(credit); });
  RewardedAds.emplace();
}

std::string VADEManager::ValidateInitializeSDKParameters(std::int32_t clientId,
                                                         const std::optional<std::string>& appId,
                                                         const std::optional<std::string>& appVersion) {
  // Problems are collected, not reported one at a time. An empty appID with client id 0 and a
  // proper version gives "Empty appID Invalid clientID 0 ". An empty result means the input is
  // valid.
  std::string message;
  if (IsNullOrEmptyAdSlot(appId)) message += "Empty appID ";
  if (IsNullOrEmptyAdSlot(appVersion)) message += "Empty appVersion ";
  if (clientId <= 0) message += core::Format("Invalid clientID {0} ", clientId);
  return message;
}

// The runner's notifications are static and the handlers capture this, so each subscription made
// here needs a remover in runnerUnsubscribers_. A new subscription must add its own, or it would
// call into a destroyed facade.
void VADEManager::SubscribeToRunner() {
  const auto mediator =
      AdsRunner::MediatorSdkInitializationFinished().Subscribe([this](SDK sdk, const std::string& message) {
        // The facade counts as initialised from this notification on, not from the return of the
        // start call.
        isInitialized_ = true;
        // Dispose drops the event but leaves this subscription in place, so the pointer can be
        // null here.
        if (onSDKInitialized_) onSDKInitialized_->Raise(sdk, message);
      });
  const auto idfa =
      AdsRunner::RequestIDFATrackingAuthorizationCompletion().Subscribe([this](const std::string& text) {
        if (onTrackingAuthorization_) onTrackingAuthorization_->Raise(ParseStatus(text));
      });
  const auto impression = AdsRunner::DidTrackImpressionData().Subscribe(
      [this](const AdImpressionData& data) { OnDidTrackImpressionData.Raise(data); });
  const auto track = AdsRunner::MakeTrackCall().Subscribe(
      [this](const std::string& counter, const std::string& kingdom, const std::string& phylum,
             const std::string& clazz, const std::string& family, const std::string& genus,
             const std::string& value, const std::string& milestone) {
        OnMakeTrackCall.Raise(TrackContext(counter, kingdom, phylum, clazz, family, genus, value, milestone));
      });
  // The removers capture just the token, not this.
  runnerUnsubscribers_.push_back(
      [mediator] { AdsRunner::MediatorSdkInitializationFinished().Unsubscribe(mediator); });
  runnerUnsubscribers_.push_back(
      [idfa] { AdsRunner::RequestIDFATrackingAuthorizationCompletion().Unsubscribe(idfa); });
  runnerUnsubscribers_.push_back(
      [impression] { AdsRunner::DidTrackImpressionData().Unsubscribe(impression); });
  runnerUnsubscribers_.push_back([track] { AdsRunner::MakeTrackCall().Unsubscribe(track); });
}

// The setter's name is used twice, for the facade's method and for the call on the options, so
// AdClientConfigOptions must have a method of the same name. The field is written first and keeps
// the value when there is no options object yet.
#define KAVRIK_ADS_OPTION(Setter, field)                                 \
  void VADEManager::Setter(bool enabled) {                               \
    (field) = enabled;                                                   \
    if (adClientConfigOptions_) adClientConfigOptions_->Setter(enabled); \
  }
KAVRIK_ADS_OPTION(SetDevelopmentModeEnabled, developmentModeEnabled_)
KAVRIK_ADS_OPTION(SetAutomatedInAppPurchaseTrackingEnabled, automatedInAppPurchaseTrackingEnabled_)
KAVRIK_ADS_OPTION(SetNetworksTestModeEnabled, networksTestModeEnabled_)
KAVRIK_ADS_OPTION(SetEagerReloadExpiredAdEnabled, eagerReloadExpiredAdEnabled_)
KAVRIK_ADS_OPTION(SetContinueLoadingI12Enabled, continueLoadingI12Enabled_)
KAVRIK_ADS_OPTION(SetAdaptiveBannerRotateEnabled, adaptiveBannerRotateEnabled_)
KAVRIK_ADS_OPTION(SetBannerHiddenLoadEnabled, bannerHiddenLoadEnabled_)
#undef KAVRIK_ADS_OPTION

void VADEManager::SetEnvironment(VAPEnvironment environment) {
  // Kept as well as passed on, because the next start applies the stored value again.
  environment_ = environment;
  if (adsRunner_) adsRunner_->SetEnvironment(environment);
}

void VADEManager::SetDefaultMediator(Mediator mediator) {
  defaultMediator_ = mediator;
  if (adsRunner_) adsRunner_->SetDefaultMediator(mediator);
}

std::optional<AdImpressionDetails> VADEManager::GetLastBannerImpressionDetails() const {
  return adsRunner_ ? adsRunner_->GetLastBannerImpressionDetails() : std::nullopt;
}
std::optional<AdImpressionDetails> VADEManager::GetLastFullScreenImpressionDetails() const {
  return adsRunner_ ? adsRunner_->GetLastFullScreenImpressionDetails() : std::nullopt;
}
void VADEManager::Pause() {
  // Before the mediator has reported, the call is dropped and not remembered for later.
  if (adsRunner_ && isInitialized_) adsRunner_->Pause();
}
void VADEManager::Resume() {
  if (adsRunner_ && isInitialized_) adsRunner_->Resume();
}
// Without a runner the session reads as paused and not started.
bool VADEManager::IsPaused() const { return adsRunner_ ? adsRunner_->Paused() : true; }
bool VADEManager::IsStarted() const { return adsRunner_ ? adsRunner_->Started() : false; }
bool VADEManager::CanRequestTrackingAuthorization() {
  return NativeInterface::CanRequestTrackingAuthorization();
}
void VADEManager::RequestTrackingAuthorization() { NativeInterface::RequestTrackingAuthorization(); }
std::uint64_t VADEManager::TrackingAuthorizationStatus() {
  return NativeInterface::TrackingAuthorizationStatus();
}

// The user context of the facade's context; none, with one Error line naming the setter whose
// value is dropped, on a facade that never initialised.
UserContext* VADEManager::UserContextFor(std::string_view setter) const {
  // The result is a plain pointer for immediate use; ownership stays with the context. Dispose
  // does not drop the context, so user data can still be set afterwards.
  UserContext* context = vadeContext_ ? vadeContext_->GetUserContext().get() : nullptr;
  if (context == nullptr)
    Error("VADEManager::" + std::string(setter) +
          ": the facade has no context (not initialised), the value is dropped");
  return context;
}

void VADEManager::SetUserAuthInfo(const Text& snId, const Text& snVid, const Text& snAuthToken) {
  if (auto* user = UserContextFor("SetUserAuthInfo")) user->SetUserAuthInfo(snId, snVid, snAuthToken);
}
void VADEManager::SetUserPlayerId(const Text& playerId) {
  if (auto* user = UserContextFor("SetUserPlayerId")) user->SetPlayerId(playerId);
}
void VADEManager::SetUserFacebook(const Text& id, const Text& token) {
  // Looking the user up once gives a single error line for the pair, not one for each value.
  if (auto* user = UserContextFor("SetUserFacebook")) {
    user->SetFacebookId(id);
    user->SetFacebookToken(token);
  }
}
void VADEManager::SetUserVLive(const Text& id, const Text& token) {
  if (auto* user = UserContextFor("SetUserVLive")) {
    user->SetVLiveId(id);
    user->SetVLiveToken(token);
  }
}
void VADEManager::SetUserPnt(const Text& id, const Text& token) {
  if (auto* user = UserContextFor("SetUserPnt")) {
    user->SetPntId(id);
    user->SetPntToken(token);
  }
}
void VADEManager::AddCustomTargetingParameter(const Text& key, const Text& value) {
  if (auto* user = UserContextFor("AddCustomTargetingParameter"))
    user->AddCustomTargetingParameter(TargetingParameter(key, value));
}
void VADEManager::RemoveCustomTargetingParameter(const Text& key) {
  if (auto* user = UserContextFor("RemoveCustomTargetingParameter"))
    user->RemoveCustomTargetingParameter(key);
}

void VADEManager::Dispose() {
  Info("VADEManager::Dispose()");
  Dispose(true);
}

void VADEManager::Dispose(bool disposing) {
  // A second call does nothing, and neither does a call with false.
  if (disposed_ || !disposing) return;
  // Handlers are cleared before the event object goes. From here on the accessors return nullptr,
  // and callers must check for it.
  if (onSDKInitialized_) onSDKInitialized_->Clear();
  onSDKInitialized_.reset();
  if (onTrackingAuthorization_) onTrackingAuthorization_->Clear();
  onTrackingAuthorization_.reset();
  // The runner is told to stop before it is released. The empty pointer then makes a later start
  // end with an error line and leaves Pause and Resume without effect.
  if (adsRunner_) adsRunner_->Dispose();
  adsRunner_.reset();
  disposed_ = true;
}

void VADEManager::ResetForTests() {
  TestMode = false;
  instance_ = platform::ObjectRef<VADEManager>();
  BannerAds.reset();
  CustomContentLoaders.reset();
  InterstitialAds.reset();
  PrestitialAds.reset();
  RewardedAds.reset();
  // With no owner recorded, the destructor of a facade left over from the previous test skips
  // UnhookTables.
  tablesOwner_ = nullptr;
}

}  // namespace kavrik::ads
