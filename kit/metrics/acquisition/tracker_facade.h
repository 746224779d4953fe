// Tracker: the older static way to run a user-acquisition tracker without the container. One
// tracker per process at a time: Initialize makes it and starts its session, TearDown disposes it;
// every other call forwards to it and answers false (or does nothing) while there is none.
//
// InitializationOptions are its options: the player's VID, the game id, the environment, the
// bundle version and the preferences.
//
// Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/storage/preferences_base.h"
#include "kit/metrics/acquisition/ua_tracker.h"

namespace kavrik::kit::acquisition {

// How an account was registered, where no social network names it.
enum class RegistrationMethod : std::int32_t { Email = 0, Phone = 1, Username = 2 };
std::optional<RegistrationMethod> RegistrationMethodFromName(std::string_view name);
std::string_view NameOf(RegistrationMethod method);

struct InitializationOptions {
  OptString VID;
  OptString GameID;
  TrackerEnvironment Environment = TrackerEnvironment::Sandbox;
  TrackerLogLevel LogLevel = TrackerLogLevel::Info;
  OptString AndroidID;
  OptString GameBundleVersion;
  std::shared_ptr<core::PreferencesBase> Preferences;

  InitializationOptions() = default;
  InitializationOptions(OptString vid, OptString gameId, TrackerEnvironment environment);
  // Stores only when "vid", "gameId" and "gameBundleVersion" (and "preferences") are present.
  InitializationOptions(OptString vid, OptString gameId, TrackerEnvironment environment,
                        OptString gameBundleVersion);
  InitializationOptions(OptString vid, OptString gameId, TrackerEnvironment environment,
                        OptString gameBundleVersion, std::shared_ptr<core::PreferencesBase> preferences);

  InitializationOptions DeepClone() const;
  // The device's Android id; absent where the platform has none.
  static OptString GetAndroidID();
};

class Tracker {
 public:
  static constexpr std::string_view CurrentVersion = "7.0.0";

  static bool IsInitialized();
  static bool Initialize(const InitializationOptions& options, const StrategyArray& strategyArray);
  static bool Initialize(const InitializationOptions& options);
  static bool TearDown();
  static bool OnApplicationPaused();
  static bool OnApplicationResumed();
  static bool OnFTUECompleted();
  static bool OnRegistration(const OptString& snidName);
  static bool OnRegistration(Snid snid);
  static bool OnRegistration(RegistrationMethod method);
  static bool OnLeveledUp(std::int32_t level);
  static bool OnLeveledUp(const OptString& level);
  static bool OnGameUpdated();
  static bool OnTutorialCompleted(const OptString& tutorialIdentifier);
  static bool TrackPurchase(const OptString& currencyCode, double revenue);
  static bool TrackPurchase(const OptString& currencyCode, double revenue,
                            const OptTransaction& transactionInfo);
  static bool TrackPurchase(const OptString& transactionId);
  static bool TrackCustomEvent(const OptString& eventName, const OptParameters& parameters);
  static bool TrackCustomEvent(const OptString& eventName, const OptString& currencyCode, double revenue,
                               const OptTransaction& transactionInfo, const OptParameters& parameters);
  static bool HasEventDefinition(const OptString& eventName);
  static void Enable();
  static void Disable();

  // The current tracker, for tests; absent before Initialize.
  static std::shared_ptr<UATrackerBase> Current();
};

}  // namespace kavrik::kit::acquisition
