/*
 * Carries the ads calls over to the SDK's Java classes. Ad and session calls go as static calls to
 * one helper class, which Initialize binds; most setters on context and option objects are
 * instance calls on the object in the handle and work without it. The small functions at the top
 * turn C++ values into Java arguments and answers back, so an unbound helper, an empty handle or
 * an answer of an unexpected type ends as none, false or an empty handle. Initialize has to come
 * before the helper calls, and the message receiver is created once.
 */
#include "ads/native/native_interface.h"

#include <memory>

#include "ads/contexts.h"
#include "ads/native/native_message_receiver.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"

namespace kavrik::ads {
namespace {

using platform::JavaArgs;
using platform::JavaValue;

// The SDK's package, configuration of this bridge.
constexpr std::string_view kPackage = "com.varlo.vade.mirel.";
constexpr std::string_view kHelperClass = "MirelHelper";
constexpr std::string_view kUserContextClass = "UserContext";
constexpr std::string_view kVexpContextClass = "VexpContext";
constexpr std::string_view kVadeContextClass = "VadeContext";
constexpr std::string_view kClientConfigOptionsClass = "ClientConfigOptions";
constexpr std::string_view kAuthorizationClass = "VapAnonymousAuthorization";
// The game engine's version text, which the SDK reports with its session.
constexpr std::string_view kEngineVersion = platform::Application::kVersion;

// A function-local static, built on first use. It returns a reference so that Initialize and
// ResetForTests can replace the pointer; empty means not bound.
std::shared_ptr<platform::JavaClass>& Helper() {
  static std::shared_ptr<platform::JavaClass> helper;
  return helper;
}

std::string Qualified(std::string_view simpleName) { return std::string(kPackage) + std::string(simpleName); }

platform::IJavaRuntime& Runtime() { return platform::JavaRuntime::Instance(); }

// None becomes Java null, while an empty string stays an empty string.
JavaValue TextArg(const Text& text) { return text ? JavaValue(*text) : JavaValue(nullptr); }
JavaValue ObjectArg(const std::shared_ptr<platform::JavaObject>& object) {
  return object ? JavaValue(object) : JavaValue(nullptr);
}
JavaValue ObjectArg(const NativeHandle& handle) { return ObjectArg(handle.NativeObject()); }
// Asked for afresh at each call, since the current activity can change while the app runs; null
// when there is none.
JavaValue Activity() { return ObjectArg(Runtime().CurrentActivity()); }

bool Has(const NativeHandle& handle) { return handle.NativeObject() != nullptr; }

// A static helper call; null when the helper is not bound.
JavaValue CallHelper(std::string_view method, const JavaArgs& args) {
  // Arguments are built by the caller before this check, so an Activity() among them is looked up
  // even when the call is then dropped.
  if (!Helper()) return nullptr;
  return Runtime().CallStatic(*Helper(), method, args);
}

// A helper call about the handle's object; null without one.
JavaValue CallHelperOn(const NativeHandle& handle, std::string_view method, const JavaArgs& args) {
  if (!Has(handle)) return nullptr;
  return CallHelper(method, args);
}

// Goes to the object itself, so it works before Initialize, as long as the handle holds an object.
JavaValue CallOn(const NativeHandle& handle, std::string_view method, const JavaArgs& args) {
  if (!Has(handle)) return nullptr;
  return Runtime().CallMethod(*handle.NativeObject(), method, args);
}

// A null or non-boolean answer counts as false, so a dropped call reads as not started, not paused
// or not available.
bool AsBool(const JavaValue& value) {
  const auto* result = std::get_if<bool>(&value);
  return result != nullptr && *result;
}

Text AsText(const JavaValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  return std::nullopt;
}

// Wrapping a non-null object costs one more Java call, as the handle reads its hashCode; any other
// answer gives the empty handle.
NativeHandle AsHandle(const JavaValue& value) {
  if (const auto* object = std::get_if<std::shared_ptr<platform::JavaObject>>(&value))
    return NativeHandle(*object);
  return NativeHandle();
}

NativeHandle CreateAd(std::string_view method, const Text& slotName) {
  // A missing slot name stops here rather than reaching Java as null; the helper check also spares
  // the activity lookup.
  if (!slotName || !Helper()) return NativeHandle();
  return AsHandle(CallHelper(method, {Activity(), TextArg(slotName)}));
}

std::optional<AdImpressionDetails> ImpressionDetails(std::string_view method) {
  if (!Helper()) return std::nullopt;
  return AdImpressionDetails::CreateFromJSON(AsText(CallHelper(method, {Activity()})));
}

// Needs no helper, so contexts and options can be made before the runner exists.
NativeHandle Construct(std::string_view className, const JavaArgs& args) {
  return NativeHandle(Runtime().NewObject(Qualified(className), args));
}

}  // namespace

bool NativeInterface::createdMessageReceiver_ = false;

void NativeInterface::Initialize() { Helper() = Runtime().FindClass(Qualified(kHelperClass)); }

void NativeInterface::CreateNativeMessageReceiver() {
  if (createdMessageReceiver_) return;
  platform::SceneObject& object =
      platform::Engine::Instance().CreateSceneObject(std::string(ReceiverObjectName));
  object.AddComponent<NativeMessageReceiver>();
  createdMessageReceiver_ = true;
  // The flag blocks a second creation, so during play the object must outlive its scene; otherwise
  // callbacks would have no receiver after a scene change.
  if (platform::Application::Instance().IsPlaying()) object.SetSurvivesSceneChange(true);
}

void NativeInterface::StartAdsRunner(const VadeContext& context, const Text& appId, std::int32_t clientId,
                                     const AdClientConfigOptions& options, const Text& appVersion) {
  const JavaValue activity = Activity();
  // The shared authorization is asked for even without an app id: the SDK sets it up on first use.
  JavaValue authorization = nullptr;
  // When the class is not found the SDK is still started, with a null authorization.
  if (const auto authClass = Runtime().FindClass(Qualified(kAuthorizationClass))) {
    authorization = Runtime().CallStatic(*authClass, "getSharedInstance", {TextArg(appId)});
  }
  // Without an app id or a helper the session does not start and the caller is not told;
  // StartedAdsRunner is the way to find out.
  if (!appId || !Helper()) return;
  // Arguments are positional and must match the Java method's order and types; a missing app
  // version goes as null, and so does a context whose handle is empty.
  CallHelper("start", {activity, ObjectArg(context.Handle()), authorization, TextArg(appId), clientId,
                       ObjectArg(options.Handle()), std::string(kEngineVersion), TextArg(appVersion)});
}

void NativeInterface::StartStandInAdLoad() { CallHelper("startStandInAdLoad", {Activity()}); }
void NativeInterface::PauseAdsRunner() { CallHelper("pause", {Activity()}); }
void NativeInterface::ResumeAdsRunner() { CallHelper("resume", {Activity()}); }
bool NativeInterface::StartedAdsRunner() { return AsBool(CallHelper("isStarted", {})); }
bool NativeInterface::PausedAdsRunner() { return AsBool(CallHelper("isPaused", {})); }

void NativeInterface::SetEnvironment(const Text& environment) {
  // None is skipped rather than sent as null, leaving the SDK's present environment in place.
  if (environment) CallHelper("setEnvironment", {*environment});
}

void NativeInterface::SetDefaultMediator(const Text& mediator) {
  if (mediator) CallHelper("setDefaultMediator", {*mediator});
}

Text NativeInterface::Version() { return AsText(CallHelper("version", {})); }

std::optional<AdImpressionDetails> NativeInterface::GetLastBannerImpressionDetails() {
  return ImpressionDetails("getLastBannerImpressionDetails");
}

std::optional<AdImpressionDetails> NativeInterface::GetLastFullScreenImpressionDetails() {
  return ImpressionDetails("getLastFullScreenImpressionDetails");
}

NativeHandle NativeInterface::CreateBannerAd(const Text& slotName, std::int32_t maxAdWidth,
                                             std::int32_t maxAdHeight) {
  // Does not go through CreateAd because the size goes along as two further arguments; the rule
  // for a missing slot name is the same.
  if (!slotName || !Helper()) return NativeHandle();
  return AsHandle(CallHelper("createBannerView", {Activity(), *slotName, maxAdWidth, maxAdHeight}));
}

void NativeInterface::ShowBannerAd(const NativeHandle& handle, std::int32_t x, std::int32_t y,
                                   std::int32_t width, std::int32_t height) {
  if (!Has(handle) || !Helper()) return;
  CallHelper("showBannerAd", {Activity(), ObjectArg(handle), x, y, width, height});
}

// In this and the calls like it, an empty handle makes the argument null, but CallHelperOn then
// drops the call before Java sees it.
void NativeInterface::HideBannerAd(const NativeHandle& handle) {
  CallHelperOn(handle, "hide", {ObjectArg(handle)});
}
// Ends the ad on the SDK's side only; the Java object stays referenced until the last copy of the
// handle is gone.
void NativeInterface::DestroyBannerAd(const NativeHandle& handle) {
  CallHelperOn(handle, "destroyBannerAd", {ObjectArg(handle)});
}

NativeHandle NativeInterface::CreateInterstitialAd(const Text& slotName) {
  return CreateAd("createInterstitialAd", slotName);
}
void NativeInterface::PrecacheInterstitialAd(const NativeHandle& handle) {
  CallHelperOn(handle, "precacheInterstitialAd", {ObjectArg(handle)});
}
bool NativeInterface::InterstitialAdIsAvailable(const NativeHandle& handle) {
  return AsBool(CallHelperOn(handle, "isInterstitialAdAvailable", {ObjectArg(handle)}));
}
// A missing surface name does not hold the call back; it goes as null.
void NativeInterface::ShowInterstitialAd(const NativeHandle& handle, const Text& surfaceName) {
  CallHelperOn(handle, "showInterstitialAd", {ObjectArg(handle), TextArg(surfaceName)});
}
void NativeInterface::DestroyInterstitialAd(const NativeHandle& handle) {
  CallHelperOn(handle, "destroyInterstitialAd", {ObjectArg(handle)});
}
Text NativeInterface::InterstitialAdOfferImageUrl(const NativeHandle& handle) {
  return AsText(CallHelperOn(handle, "getOfferImageURL", {ObjectArg(handle)}));
}

NativeHandle NativeInterface::CreatePrestitialAd(const Text& slotName) {
  return CreateAd("createPrestitialAd", slotName);
}
void NativeInterface::PrecachePrestitialAd(const NativeHandle& handle) {
  CallHelperOn(handle, "precachePrestitialAd", {ObjectArg(handle)});
}
bool NativeInterface::PrestitialAdIsAvailable(const NativeHandle& handle) {
  return AsBool(CallHelperOn(handle, "isPrestitialAdAvailable", {ObjectArg(handle)}));
}
// No check is made here; the availability test is left to the helper.
void NativeInterface::ShowPrestitialAdIfAvailable(const NativeHandle& handle) {
  CallHelperOn(handle, "showIfAvailable", {ObjectArg(handle)});
}
void NativeInterface::DestroyPrestitialAd(const NativeHandle& handle) {
  CallHelperOn(handle, "destroyPrestitialAd", {ObjectArg(handle)});
}

// Stricter than the interstitial and prestitial versions, which go on with a null activity.
NativeHandle NativeInterface::CreateRewardedAd(const Text& slotName) {
  // The SDK needs an activity to build a rewarded ad.
  if (!Runtime().CurrentActivity()) return NativeHandle();
  return CreateAd("createRewardedAd", slotName);
}
void NativeInterface::PrecacheRewardedAd(const NativeHandle& handle) {
  CallHelperOn(handle, "precacheRewardedAd", {ObjectArg(handle)});
}
void NativeInterface::ShowRewardedAd(const NativeHandle& handle, const Text& surfaceName) {
  if (!Has(handle) || !Helper()) return;
  // The ad comes before the activity here, the reverse of showBannerAd; swapping them would no
  // longer fit the Java signature.
  CallHelper("showRewardedAd", {ObjectArg(handle), Activity(), TextArg(surfaceName)});
}
void NativeInterface::DestroyRewardedAd(const NativeHandle& handle) {
  CallHelperOn(handle, "destroyRewardedAd", {ObjectArg(handle)});
}
bool NativeInterface::RewardedAdIsAvailable(const NativeHandle& handle) {
  return AsBool(CallHelperOn(handle, "isAvailable", {ObjectArg(handle)}));
}
Text NativeInterface::RewardedAdOfferImageUrl(const NativeHandle& handle) {
  return AsText(CallHelperOn(handle, "getOfferImageURL", {ObjectArg(handle)}));
}
// A missing surface name is sent as null in this and the three reports after it.
void NativeInterface::DidPrompt(const NativeHandle& handle, const Text& surfaceName) {
  CallHelperOn(handle, "didPrompt", {ObjectArg(handle), TextArg(surfaceName)});
}
void NativeInterface::DidPromptAccept(const NativeHandle& handle, const Text& surfaceName) {
  CallHelperOn(handle, "didPromptAccept", {ObjectArg(handle), TextArg(surfaceName)});
}
void NativeInterface::DidSurface(const NativeHandle& handle, const Text& surfaceName) {
  CallHelperOn(handle, "didSurface", {ObjectArg(handle), TextArg(surfaceName)});
}
void NativeInterface::DidSurfaceClick(const NativeHandle& handle, const Text& surfaceName) {
  CallHelperOn(handle, "didSurfaceClick", {ObjectArg(handle), TextArg(surfaceName)});
}
void NativeInterface::DidNotOfferRewardedAd(const NativeHandle& handle) {
  CallHelperOn(handle, "didNotOfferAd", {ObjectArg(handle)});
}

void NativeInterface::ValidateCredit(const Text& impressionId) {
  // A missing id is dropped here, while NotifyCreditGranted below sends it on as null.
  if (!impressionId || !Helper()) return;
  CallHelper("validateCredit", {Activity(), *impressionId});
}
void NativeInterface::NotifyCreditGranted(const Text& impressionId) {
  // The Java method has a different name from this one: granted here, processed there.
  CallHelper("notifyCreditProcessed", {TextArg(impressionId)});
}

// Adding goes through the static helper and so needs Initialize, unlike the removals, which are
// called on the context object itself.
void NativeInterface::AddCustomTargetingParameter(const NativeHandle& handle,
                                                  const TargetingParameter& parameter) {
  CallHelperOn(handle, "addCustomTargetingParameterToUserContext",
               {ObjectArg(handle), TextArg(parameter.key), TextArg(parameter.value)});
}
Text NativeInterface::getAnonymousVid() { return AsText(CallHelper("getAnonymousVid", {})); }
Text NativeInterface::getPlayerId() {
  if (!Helper()) return std::nullopt;
  return AsText(CallHelper("getPlayerId", {Activity()}));
}

NativeHandle NativeInterface::CreateCustomContentLoader() {
  return AsHandle(CallHelper("createCustomContentLoader", {}));
}
void NativeInterface::LoadCustomContent(const NativeHandle& handle, const Text& adSlotName) {
  if (!Has(handle) || !Helper()) return;
  CallHelper("loadCustomContent", {Activity(), ObjectArg(handle), TextArg(adSlotName)});
}
void NativeInterface::DestroyCustomContentLoader(const NativeHandle& handle) {
  CallHelperOn(handle, "destroyCustomContentLoader", {ObjectArg(handle)});
}
// Here and in the tracking calls below, the content is named by its line item id, so the handle is
// ignored and an empty one does not stop the call.
void NativeInterface::DestroyCustomContent(const NativeHandle&, const Text& lineItemId) {
  CallHelper("destroyCustomContent", {TextArg(lineItemId)});
}
void NativeInterface::TrackDisplayedCustomContent(const NativeHandle&, const Text& lineItemId) {
  CallHelper("trackDisplayedCustomContent", {TextArg(lineItemId)});
}
void NativeInterface::TrackFailedToDisplayCustomContent(const NativeHandle&, const Text& lineItemId,
                                                        const Text& errorMessage) {
  CallHelper("trackFailedToDisplayCustomContent", {TextArg(lineItemId), TextArg(errorMessage)});
}
void NativeInterface::HandleAndTrackClickedCustomContent(const NativeHandle&, const Text& lineItemId,
                                                         const Text& url) {
  CallHelper("trackAndHandleClickedCustomContent", {TextArg(lineItemId), TextArg(url)});
}
void NativeInterface::TrackClickedCustomContent(const NativeHandle&, const Text& lineItemId,
                                                const Text& url) {
  CallHelper("trackClickedCustomContent", {TextArg(lineItemId), TextArg(url)});
}

// These switches are neither kept nor repeated here: one set before Initialize does not reach the
// SDK.
void NativeInterface::LoggingEnabled(bool value) { CallHelper("enableLog", {value}); }
void NativeInterface::MemoryLoggingEnabled(bool value) { CallHelper("enableMemoryLog", {value}); }
void NativeInterface::MemoryThresholdEnabled(bool value) { CallHelper("enableMemoryThreshold", {value}); }
void NativeInterface::MemoryThreshold(std::int64_t value) { CallHelper("setMemoryThresholdValue", {value}); }
// Answers with a handle where the other settings answer nothing; it is empty when the helper
// returns no object.
NativeHandle NativeInterface::SetVadeAppLoadId(std::int64_t appLoadId) {
  return AsHandle(CallHelper("setVadeAppLoadId", {appLoadId}));
}

NativeHandle NativeInterface::CreateClientConfigOptions() { return Construct(kClientConfigOptionsClass, {}); }
NativeHandle NativeInterface::CreateUserContext() { return Construct(kUserContextClass, {}); }
NativeHandle NativeInterface::CreateVexpContext() { return Construct(kVexpContextClass, {}); }

// The Java constructor is given three arguments in both overloads; the second is null in each, and
// the third is filled only when a VexpContext is given.
NativeHandle NativeInterface::CreateVadeContext(const UserContext* userContext) {
  return Construct(kVadeContextClass,
                   {userContext ? ObjectArg(userContext->Handle()) : JavaValue(nullptr), nullptr, nullptr});
}

// Either pointer may be null and then goes as Java null, as does a context whose handle is empty.
NativeHandle NativeInterface::CreateVadeContext(const UserContext* userContext,
                                                const VexpContext* vexpContext) {
  return Construct(kVadeContextClass,
                   {userContext ? ObjectArg(userContext->Handle()) : JavaValue(nullptr), nullptr,
                    vexpContext ? ObjectArg(vexpContext->Handle()) : JavaValue(nullptr)});
}

// Each use defines one setter. It goes through CallOn, so it is skipped for an empty handle and
// does not need the helper.
#define KAVRIK_ADS_INSTANCE_BOOL(Operation, method)                           \
  void NativeInterface::Operation(const NativeHandle& handle, bool enabled) { \
    CallOn(handle, method, {enabled});                                        \
  }
// The quoted names are resolved by the Java runtime at run time, so a misspelled one is not caught
// when compiling.
KAVRIK_ADS_INSTANCE_BOOL(SetDevelopmentModeEnabled, "setDevelopmentModeEnabled")
KAVRIK_ADS_INSTANCE_BOOL(SetBannerHiddenLoadEnabled, "setBannerHiddenLoadEnabled")
KAVRIK_ADS_INSTANCE_BOOL(SetStandInAdLoadEnabled, "setStandInAdLoadEnabled")
KAVRIK_ADS_INSTANCE_BOOL(SetAdaptiveRotateEnabled, "setAdaptiveRotateEnabled")
KAVRIK_ADS_INSTANCE_BOOL(SetContinueLoadingEnabled, "setContinueLoadingEnabled")
KAVRIK_ADS_INSTANCE_BOOL(SetNetworksTestModeEnabled, "setNetworksTestModeEnabled")
KAVRIK_ADS_INSTANCE_BOOL(SetEagerReloadExpiredAdEnabled, "setEagerReloadExpiredAdEnabled")
#undef KAVRIK_ADS_INSTANCE_BOOL

#define KAVRIK_ADS_INSTANCE_TEXT(Operation, method)                                \
  void NativeInterface::Operation(const NativeHandle& handle, const Text& value) { \
    CallOn(handle, method, {TextArg(value)});                                      \
  }
KAVRIK_ADS_INSTANCE_TEXT(SetAppNetworkUserId, "setAppNetworkUserId")
KAVRIK_ADS_INSTANCE_TEXT(SetPlayerId, "setPlayerId")
KAVRIK_ADS_INSTANCE_TEXT(SetVLiveId, "setVLiveId")
KAVRIK_ADS_INSTANCE_TEXT(SetVLiveToken, "setVLiveToken")
KAVRIK_ADS_INSTANCE_TEXT(SetFacebookId, "setFacebookId")
KAVRIK_ADS_INSTANCE_TEXT(SetFacebookToken, "setFacebookToken")
KAVRIK_ADS_INSTANCE_TEXT(SetPntId, "setPntId")
KAVRIK_ADS_INSTANCE_TEXT(SetPntToken, "setPntToken")
KAVRIK_ADS_INSTANCE_TEXT(RemoveCustomTargetingParameter, "removeCustomTargetingParameter")
KAVRIK_ADS_INSTANCE_TEXT(RemoveAttributeVexpContext, "removeAttribute")
#undef KAVRIK_ADS_INSTANCE_TEXT

void NativeInterface::SetUserAuthInfo(const NativeHandle& handle, const Text& snId, const Text& snVid,
                                      const Text& snAuthToken) {
  CallOn(handle, "setUserAuthInfo", {TextArg(snId), TextArg(snVid), TextArg(snAuthToken)});
}
void NativeInterface::RemoveAllCustomTargetingParameters(const NativeHandle& handle) {
  CallOn(handle, "removeAllCustomTargetingParameters", {});
}
void NativeInterface::AddAttributeVexpContext(const NativeHandle& handle, const Text& key,
                                              const Text& value) {
  CallOn(handle, "addAttribute", {TextArg(key), TextArg(value)});
}
bool NativeInterface::KeyExistsVexpContext(const NativeHandle& handle, const Text& key) {
  // False can also mean that the handle is empty, not only that the key is absent.
  return AsBool(CallOn(handle, "keyExists", {TextArg(key)}));
}

void NativeInterface::SetAutomatedInAppPurchaseTrackingEnabled(const NativeHandle&, bool) {}
// Makes no Java call; this side lets go of the context object when the last copy of its handle
// goes.
void NativeInterface::DestroyUserContext(const NativeHandle&) {}
void NativeInterface::DestroyVexpContext(const NativeHandle&) {}

void NativeInterface::ResetForTests() {
  // Helper calls do nothing again until the next Initialize, and the next create call makes a new
  // receiver object.
  Helper().reset();
  createdMessageReceiver_ = false;
}

}  // namespace kavrik::ads
