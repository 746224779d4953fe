// AdsRunner: the session side of the ads engine. It binds the native SDK (construction), starts
// the SDK's ad session with the app's identity and the user's context, pauses and resumes it,
// picks the server environment and the default mediation network, and turns the SDK's session
// callbacks into its static events. It also keeps the revenue of the latest banner and the latest
// full-screen impression in the engine's stored preferences.
//
// The events are static, so they outlive any runner object; subscribing is safe from any thread,
// raising happens on the main thread (from the message receiver) and reads each list once.
// Dispose leaves the session running. Main thread only otherwise.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ads/ad_impression.h"
#include "platform/common/event.h"

namespace kavrik::ads {

class VadeContext;
class AdClientConfigOptions;

enum class VAPEnvironment { staging = 0, production = 1 };
enum class Mediator { gam = 0, helium = 1 };
enum class SDK { unknown = 0, helium = 1, gam = 2 };

std::string_view ToString(VAPEnvironment environment);
std::string_view ToString(Mediator mediator);
// "unknown", "helium" or "gam".
std::string_view ToString(SDK sdk);
// Exact "gam" and "helium"; anything else is unknown.
SDK ParseSdk(std::string_view name);

class AdsRunner {
 public:
  enum class NativeMessageType {
    SessionStartSuccess = 0,
    SessionStartFailure = 1,
    MediatorSdkInitializationFinished = 2,
    RequestIDFATrackingAuthorizationCompletion = 3,
    DidTrackImpression = 4,
    DidTrackImpressionData = 5,
    MakeTrackCall = 6,
  };

  using SessionEvent = platform::Event<SDK, const std::string&>;
  using TextEvent = platform::Event<const std::string&>;
  using ImpressionEvent = platform::Event<const std::string&, const std::string&>;
  using ImpressionDataEvent = platform::Event<const AdImpressionData&>;
  using TrackCallEvent =
      platform::Event<const std::string&, const std::string&, const std::string&, const std::string&,
                      const std::string&, const std::string&, const std::string&, const std::string&>;

  static constexpr std::string_view MirelSDKVersion = "11.0.2";
  static constexpr std::string_view MirelSDKVersionKey = "client.mirelVersion";
  static constexpr std::string_view BannerRevenueDataKey = "bannerRevenueData";
  static constexpr std::string_view FullScreenRevenueDataKey = "fullScreenRevenueData";

  AdsRunner();

  // A none context is replaced by a new default one; the plugin's version is added to its user
  // context as a targeting parameter before the SDK starts.
  void Start(std::shared_ptr<VadeContext> vadeContext, const std::optional<std::string>& appId,
             std::int32_t clientId, const AdClientConfigOptions& options,
             const std::optional<std::string>& appVersion);
  void Pause();
  void Resume();
  bool Started() const;
  bool Paused() const;
  void SetEnvironment(VAPEnvironment environment);
  void SetDefaultMediator(Mediator mediator);
  std::optional<std::string> Version() const;
  void StartStandInAdLoad();
  std::optional<AdImpressionDetails> GetLastBannerImpressionDetails() const;
  std::optional<AdImpressionDetails> GetLastFullScreenImpressionDetails() const;
  // Nothing native to release: the session keeps running.
  void Dispose() {}

  static void SetVadeAppLoadId(std::int64_t appLoadId);
  static bool MemoryThresholdEnabled() { return memoryThresholdEnabled_; }
  static void SetMemoryThresholdEnabled(bool enabled);
  static std::int64_t MemoryThreshold() { return memoryThreshold_; }
  static void SetMemoryThreshold(std::int64_t threshold);

  // The receiver's entry for session callbacks; an unknown type is ignored.
  static void RaiseEventForNativeMessage(const std::string& message, int type);

  static SessionEvent& SessionStartSuccess() { return sessionStartSuccess_; }
  static SessionEvent& SessionStartFailure() { return sessionStartFailure_; }
  static SessionEvent& MediatorSdkInitializationFinished() { return mediatorSdkInitializationFinished_; }
  static TextEvent& RequestIDFATrackingAuthorizationCompletion() { return requestIdfaCompletion_; }
  // (impression JSON, source)
  static ImpressionEvent& DidTrackImpression() { return didTrackImpression_; }
  static ImpressionDataEvent& DidTrackImpressionData() { return didTrackImpressionData_; }
  // (counter, kingdom, phylum, clazz, family, genus, value, milestone)
  static TrackCallEvent& MakeTrackCall() { return makeTrackCall_; }

  // For tests: clears the static state and every listener.
  static void ResetForTests();

 private:
  static void RaiseSessionEvent(const SessionEvent& event, const std::string& message, std::string_view name);
  static void RaiseImpression(const std::string& message);
  static void RaiseImpressionData(const std::string& message);
  static void RaiseTrackCall(const std::string& message);
  static void StoreRevenue(const AdImpressionData& impressionData);

  static bool memoryThresholdEnabled_;
  static std::int64_t memoryThreshold_;
  static SessionEvent sessionStartSuccess_;
  static SessionEvent sessionStartFailure_;
  static SessionEvent mediatorSdkInitializationFinished_;
  static TextEvent requestIdfaCompletion_;
  static ImpressionEvent didTrackImpression_;
  static ImpressionDataEvent didTrackImpressionData_;
  static TrackCallEvent makeTrackCall_;
};

}  // namespace kavrik::ads
