/*
 * Passes the runner's calls on to NativeInterface and turns the SDK's numbered text messages into
 * the static events. A session begins with construction, which binds the Java helper class, then
 * Start, which prepares the user context and the message receiver before the SDK is started.
 * Messages come back through RaiseEventForNativeMessage, which picks the event by type, splits the
 * text where that type needs it and raises the event. Impression data is also written to the
 * stored preferences on its way. The events and the two memory settings are static and so shared
 * by all runner objects.
 */
#include "ads/native/ads_runner.h"

#include "ads/contexts.h"
#include "ads/native/message_fields.h"
#include "ads/native/native_interface.h"
#include "core/json/json.h"
#include "core/text/string_util.h"
#include "platform/engine/console.h"
#include "platform/engine/key_value_store.h"

namespace kavrik::ads {
namespace {
constexpr std::string_view kEntry = "RaiseEventForNativeMessage";
}

std::string_view ToString(VAPEnvironment environment) {
  return environment == VAPEnvironment::staging ? "staging" : "production";
}

std::string_view ToString(Mediator mediator) { return mediator == Mediator::gam ? "gam" : "helium"; }

std::string_view ToString(SDK sdk) {
  switch (sdk) {
    case SDK::helium: return "helium";
    case SDK::gam: return "gam";
    case SDK::unknown: break;
  }
  return "unknown";
}

SDK ParseSdk(std::string_view name) {
  if (name == "gam") return SDK::gam;
  if (name == "helium") return SDK::helium;
  return SDK::unknown;
}

bool AdsRunner::memoryThresholdEnabled_ = false;
std::int64_t AdsRunner::memoryThreshold_ = 0;
AdsRunner::SessionEvent AdsRunner::sessionStartSuccess_;
AdsRunner::SessionEvent AdsRunner::sessionStartFailure_;
AdsRunner::SessionEvent AdsRunner::mediatorSdkInitializationFinished_;
AdsRunner::TextEvent AdsRunner::requestIdfaCompletion_;
AdsRunner::ImpressionEvent AdsRunner::didTrackImpression_;
AdsRunner::ImpressionDataEvent AdsRunner::didTrackImpressionData_;
AdsRunner::TrackCallEvent AdsRunner::makeTrackCall_;

// Before the helper class is bound here, NativeInterface's helper calls do nothing.
AdsRunner::AdsRunner() { NativeInterface::Initialize(); }

void AdsRunner::Start(std::shared_ptr<VadeContext> vadeContext, const std::optional<std::string>& appId,
                      std::int32_t clientId, const AdClientConfigOptions& options,
                      const std::optional<std::string>& appVersion) {
  if (!vadeContext) vadeContext = std::make_shared<VadeContext>();
  vadeContext->GetUserContext()->AddCustomTargetingParameter(
      TargetingParameter(std::string(MirelSDKVersionKey), std::string(MirelSDKVersion)));
  // Created before the start call, so that a callback sent during startup already has an object to
  // land on; repeated starts reuse the first one.
  NativeInterface::CreateNativeMessageReceiver();
  NativeInterface::StartAdsRunner(*vadeContext, appId, clientId, options, appVersion);
  // Version() is none when the helper is not bound or answers with something other than text; the
  // line then ends without a version.
  platform::Console::Instance().Log("VADE SDK version: " + Version().value_or(""));
}

void AdsRunner::Pause() { NativeInterface::PauseAdsRunner(); }
void AdsRunner::Resume() { NativeInterface::ResumeAdsRunner(); }
bool AdsRunner::Started() const { return NativeInterface::StartedAdsRunner(); }
bool AdsRunner::Paused() const { return NativeInterface::PausedAdsRunner(); }
void AdsRunner::SetEnvironment(VAPEnvironment environment) {
  NativeInterface::SetEnvironment(std::string(ToString(environment)));
}
void AdsRunner::SetDefaultMediator(Mediator mediator) {
  NativeInterface::SetDefaultMediator(std::string(ToString(mediator)));
}
std::optional<std::string> AdsRunner::Version() const { return NativeInterface::Version(); }
void AdsRunner::StartStandInAdLoad() { NativeInterface::StartStandInAdLoad(); }
std::optional<AdImpressionDetails> AdsRunner::GetLastBannerImpressionDetails() const {
  return NativeInterface::GetLastBannerImpressionDetails();
}
std::optional<AdImpressionDetails> AdsRunner::GetLastFullScreenImpressionDetails() const {
  return NativeInterface::GetLastFullScreenImpressionDetails();
}

void AdsRunner::SetVadeAppLoadId(std::int64_t appLoadId) {
  (void)NativeInterface::SetVadeAppLoadId(appLoadId);
}

void AdsRunner::SetMemoryThresholdEnabled(bool enabled) {
  // MemoryThresholdEnabled() answers from this copy; the SDK is not asked for its value.
  memoryThresholdEnabled_ = enabled;
  NativeInterface::MemoryThresholdEnabled(enabled);
}

void AdsRunner::SetMemoryThreshold(std::int64_t threshold) {
  memoryThreshold_ = threshold;
  NativeInterface::MemoryThreshold(threshold);
}

void AdsRunner::RaiseEventForNativeMessage(const std::string& message, int type) {
  // The enum's underlying type is int, so any type value can be cast; one without a case, such as
  // 7, falls through and raises nothing.
  switch (static_cast<NativeMessageType>(type)) {
    case NativeMessageType::SessionStartSuccess:
      return RaiseSessionEvent(sessionStartSuccess_, message, "SessionStartSuccess");
    case NativeMessageType::SessionStartFailure:
      return RaiseSessionEvent(sessionStartFailure_, message, "SessionStartFailure");
    case NativeMessageType::MediatorSdkInitializationFinished:
      return RaiseSessionEvent(mediatorSdkInitializationFinished_, message,
                               "MediatorSdkInitializationFinished");
    case NativeMessageType::RequestIDFATrackingAuthorizationCompletion:
      if (requestIdfaCompletion_.HasHandlers()) requestIdfaCompletion_.Raise(message);
      return;
    case NativeMessageType::DidTrackImpression: return RaiseImpression(message);
    case NativeMessageType::DidTrackImpressionData: return RaiseImpressionData(message);
    case NativeMessageType::MakeTrackCall: return RaiseTrackCall(message);
  }
}

void AdsRunner::RaiseSessionEvent(const SessionEvent& event, const std::string& message,
                                  std::string_view name) {
  // Cut at the first colon only: "gam:no fill: retry" gives SDK gam and the text "no fill: retry".
  // A name ParseSdk does not know still raises the event, as unknown.
  const auto fields = SplitFields(message, ':', 2);
  // Checked before the listeners, so a malformed message is logged even when nobody listens.
  if (fields.size() < 2) return LogMalformedMessage(kEntry, name, message);
  if (event.HasHandlers()) event.Raise(ParseSdk(fields[0]), fields[1]);
}

void AdsRunner::RaiseImpression(const std::string& message) {
  if (!didTrackImpression_.HasHandlers()) return;
  // The source stands before the first colon; the rest is JSON, whose own colons must stay intact.
  const auto fields = SplitFields(message, ':', 2);
  if (fields.size() < 2) return LogMalformedMessage(kEntry, "DidTrackImpression", message);
  // The event takes the JSON first and the source second, the reverse of the message.
  didTrackImpression_.Raise(fields[1], fields[0]);
}

void AdsRunner::RaiseImpressionData(const std::string& message) {
  // Returns before StoreRevenue, so revenue is stored only while someone listens.
  if (!didTrackImpressionData_.HasHandlers()) return;
  const AdImpressionData impressionData(message);
  // Stored before raising, so a listener can already read the new record from the preferences.
  StoreRevenue(impressionData);
  didTrackImpressionData_.Raise(impressionData);
}

void AdsRunner::RaiseTrackCall(const std::string& message) {
  if (!makeTrackCall_.HasHandlers()) return;
  // With a limit of 8 the milestone field keeps any further colons: a ninth part is joined to the
  // eighth instead of being dropped.
  const auto f = SplitFields(message, ':', 8);
  if (f.size() < 8) return LogMalformedMessage(kEntry, "MakeTrackCall", message);
  makeTrackCall_.Raise(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7]);
}

// Keeps only the latest impression of each kind: {impressionId: "<revenue record's JSON text>"}.
// A report without impression details or impression id names neither the kind nor the key, so
// nothing is stored for it.
void AdsRunner::StoreRevenue(const AdImpressionData& impressionData) {
  const auto& details = impressionData.GetAdImpressionDetails();
  if (!details || !details->impressionId) return;
  const std::string slotType = details->slotType.value_or("");
  // Anything else counts as full screen, an absent slot type included. The word matches in any
  // case, so "BANNER" is a banner too.
  const bool banner = core::StringUtil::EqualsIgnoreCase(slotType, "banner") || slotType == "1";
  const auto& revenue = impressionData.GetAdRevenueDetails();
  core::JsonObject stored;
  // The record is nested as text, not as an object, so a reader has to parse twice; an impression
  // without revenue is stored as null.
  stored.Set(*details->impressionId,
             revenue ? core::JsonValue(revenue->ToString()) : core::JsonValue(nullptr));
  auto& preferences = platform::KeyValueStore::Instance();
  preferences.SetString(banner ? BannerRevenueDataKey : FullScreenRevenueDataKey,
                        core::Json::Serialize(core::JsonValue(std::move(stored))));
  preferences.Save();
}

// Leaves NativeInterface alone: the helper binding and the receiver flag have their own
// ResetForTests.
void AdsRunner::ResetForTests() {
  memoryThresholdEnabled_ = false;
  memoryThreshold_ = 0;
  sessionStartSuccess_.Clear();
  sessionStartFailure_.Clear();
  mediatorSdkInitializationFinished_.Clear();
  requestIdfaCompletion_.Clear();
  didTrackImpression_.Clear();
  didTrackImpressionData_.Clear();
  makeTrackCall_.Clear();
}

}  // namespace kavrik::ads
