// UATracker: the user-acquisition tracker. It forwards each milestone under its event name to its
// strategies (here the AppsFlyer one). Its start (the second of StartTrackingSession and Enable)
// asks the partner toggle adapter which partners are on, retrying with back-off, caches a good
// answer under "UA_MMP_Toggle_Config", falls back to the cache or to every partner on, drops the
// partners switched off, starts the others, tracks the app open and checks for a game update
// ("UASDK_BundleVersion"; a new version sends "GameUpdated" once).
//
// One toggle request runs at a time in the process. A tracker whose start found another tracker's
// request running starts its strategies when that request ends, with that request's answer.
//
// StubUATracker does nothing and answers true.
//
// Main thread; the toggle request continues where the awaited tasks complete.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/storage/preferences_base.h"
#include "kit/metrics/acquisition/tracker_strategy_base.h"
#include "kit/metrics/acquisition/ua_track_facade.h"
#include "kit/metrics/acquisition/ua_tracker_base.h"

namespace kavrik::kit::acquisition {

using StrategyPtr = std::shared_ptr<TrackerStrategyBase>;
using StrategyArray = std::vector<StrategyPtr>;

class UATracker final : public UATrackerBase, public std::enable_shared_from_this<UATracker> {
 public:
  static constexpr std::string_view PREFS_MMP_TOGGLE_CONFIG = "UA_MMP_Toggle_Config";
  static constexpr std::string_view BundleVersionKey = "UASDK_BundleVersion";
  static constexpr std::string_view kSdkVersion = "7.0.0";

  UATracker(std::shared_ptr<core::PreferencesBase> preferences, bool checkGameUpdated,
            std::shared_ptr<SKAdConversionValueAdapterBase> skAdConversionValueAdapter,
            std::shared_ptr<IMMPToggleConfigAdapterBase> mmpToggleConfigAdapter,
            std::shared_ptr<UATrackerSettings> uaTrackerSettings,
            std::shared_ptr<external_facades::TrackServiceBase> trackService,
            const StrategyArray& strategyArray);
  UATracker(std::shared_ptr<core::PreferencesBase> preferences,
            std::shared_ptr<SKAdConversionValueAdapterBase> skAdAdapter,
            std::shared_ptr<IMMPToggleConfigAdapterBase> mmpAdapter,
            std::shared_ptr<UATrackerSettings> settings,
            std::shared_ptr<external_facades::TrackServiceBase> trackService,
            const StrategyArray& strategyArray);
  UATracker(std::shared_ptr<core::PreferencesBase> preferences, bool checkGameUpdated,
            std::shared_ptr<SKAdConversionValueAdapterBase> skAdAdapter,
            std::shared_ptr<external_facades::TrackServiceBase> trackService,
            const StrategyArray& strategyArray);
  UATracker(std::shared_ptr<core::PreferencesBase> preferences,
            std::shared_ptr<SKAdConversionValueAdapterBase> skAdAdapter,
            std::shared_ptr<external_facades::TrackServiceBase> trackService,
            const StrategyArray& strategyArray);
  UATracker(std::shared_ptr<core::PreferencesBase> preferences,
            std::shared_ptr<SKAdConversionValueAdapterBase> skAdAdapter, const StrategyArray& strategyArray);
  UATracker(std::shared_ptr<core::PreferencesBase> preferences, const StrategyArray& strategyArray);
  ~UATracker() override;
  using UATrackerBase::Dispose;

  void StartTrackingSession(const std::shared_ptr<SessionStartSettings>& settings) override;
  void StartTrackingSession() override;
  void Enable() override;
  void Disable() override;
  bool OnApplicationPaused() override;
  bool OnApplicationResumed() override;
  bool OnFTUECompleted() override;
  bool OnRegistration(Snid snid) override;
  bool OnLeveledUp(const OptString& level) override;
  bool OnGameUpdated() override;
  bool TrackPurchase(const OptString& currencyCode, double revenue,
                     const OptTransaction& transactionInfo) override;
  bool TrackPurchase(const OptString& transactionId) override;
  bool TrackCustomEvent(const OptString& eventName, const OptString& currencyCode, double revenue,
                        const OptTransaction& transactionInfo, const OptParameters& parameters) override;
  bool TrackCustomEvent(const OptString& eventName, const OptParameters& parameters) override;
  bool TrackLogin() override;
  bool HasEventDefinition(const OptString& eventName) override;
  bool OnTutorialCompleted(const OptString& tutorialIdentifier) override;
  bool OnTutorialCompleted(const OptString& tutorialIdentifier, const OptParameters& parameters) override;
  UATrackEvent& UATrackEventStarted() override { return uaTrackEventStarted_; }
  UATrackEvent& UATrackEventEnded() override { return uaTrackEventEnded_; }
  void UpdateConversionValue(std::int32_t /*value*/) override {}
  void SkAdRegisterForAttribution() override {}

  // The toggle request with back-off; never faults.
  platform::Task<MMPToggleConfigResult> RequestMMPToggleConfigAsync();

  // The strategies still in use, in order.
  const StrategyArray& Strategies() const { return strategies_; }
  bool Started() const { return started_; }
  bool Enabled() const { return enabled_.value_or(false); }
  const std::shared_ptr<UATrackerSettings>& Settings() const { return uaTrackerSettings_; }
  // Whether a toggle request runs in the process.
  static bool ToggleRequestRunning();
  // Writes the members of a cached toggle text into `config` (a member that is not a text as an
  // absent value); text that is not a JSON object changes nothing. False in that case.
  static bool MergeCachedMMPToggleConfig(std::string_view cached, MMPToggleConfig& config);

 protected:
  void Dispose(bool disposing) override;

 private:
  struct RequestSlot;
  platform::Task<MMPToggleConfigResult> RunToggleRequest(std::shared_ptr<UATracker> keepAlive);
  void StartGate();
  void HandleMMPToggleConfigResponse(MMPToggleConfig config, bool success);
  void PruneTrackerStrategies(const MMPToggleConfig& config);
  void ProcessStartTrackingSession();
  bool TrackInternalEvent(const OptString& eventName, const OptString& currencyCode, double revenue,
                          const OptTransaction& transactionInfo, const OptParameters& parameters);
  bool Dispatch(std::string_view success, std::string_view failure, const OptString& eventName,
                const OptParameters& parameters);
  void TrackAppOpen();
  void CheckGameUpdated();
  void Relay(const StrategyPtr& strategy);
  void DropRelays();
  bool NotDisposed() const;

  std::shared_ptr<core::PreferencesBase> preferences_;
  std::shared_ptr<SessionStartSettings> sessionStartSettings_;
  bool isSessionStarted_ = false;
  bool started_ = false;
  std::optional<bool> enabled_;
  std::shared_ptr<UATrackerSettings> uaTrackerSettings_;
  StrategyArray strategies_;
  std::shared_ptr<SKAdConversionValueAdapterBase> skAdConversionValueAdapter_;
  std::shared_ptr<IMMPToggleConfigAdapterBase> mmpToggleConfigAdapter_;
  SKAdConversionValueAdapterBase::ConversionConfiguration skAdConversionConfiguration_;
  bool checkGameUpdated_ = true;
  std::shared_ptr<external_facades::TrackServiceBase> trackService_;
  bool disposed_ = false;
  UATrackEvent uaTrackEventStarted_;
  UATrackEvent uaTrackEventEnded_;
  struct RelayTokens {
    StrategyPtr strategy;
    platform::SubscriptionToken started = 0;
    platform::SubscriptionToken ended = 0;
  };
  std::vector<RelayTokens> relays_;
};

class StubUATracker final : public UATrackerBase {
 public:
  StubUATracker(const std::shared_ptr<core::PreferencesBase>& preferences,
                const std::shared_ptr<SKAdConversionValueAdapterBase>& skAdAdapter,
                const std::shared_ptr<external_facades::TrackServiceBase>& trackService,
                const StrategyArray& strategyArray);
  StubUATracker(const std::shared_ptr<core::PreferencesBase>& preferences,
                const std::shared_ptr<SKAdConversionValueAdapterBase>& skAdAdapter,
                const StrategyArray& strategyArray);
  StubUATracker(const std::shared_ptr<core::PreferencesBase>& preferences,
                const StrategyArray& strategyArray);

  void StartTrackingSession(const std::shared_ptr<SessionStartSettings>&) override {}
  void StartTrackingSession() override {}
  void Enable() override {}
  void Disable() override {}
  bool OnApplicationPaused() override { return true; }
  bool OnApplicationResumed() override { return true; }
  bool OnFTUECompleted() override { return true; }
  bool OnRegistration(Snid) override { return true; }
  bool OnLeveledUp(const OptString&) override { return true; }
  bool OnGameUpdated() override { return true; }
  bool TrackPurchase(const OptString&, double, const OptTransaction&) override { return true; }
  bool TrackPurchase(const OptString&) override { return true; }
  bool TrackCustomEvent(const OptString&, const OptString&, double, const OptTransaction&,
                        const OptParameters&) override {
    return true;
  }
  bool TrackCustomEvent(const OptString&, const OptParameters&) override { return true; }
  bool TrackLogin() override { return true; }
  bool HasEventDefinition(const OptString&) override { return true; }
  bool OnTutorialCompleted(const OptString& tutorialIdentifier) override {
    return OnTutorialCompleted(tutorialIdentifier, std::nullopt);
  }
  bool OnTutorialCompleted(const OptString&, const OptParameters&) override { return true; }
  UATrackEvent& UATrackEventStarted() override { return started_; }
  UATrackEvent& UATrackEventEnded() override { return ended_; }
  void UpdateConversionValue(std::int32_t) override {}
  void SkAdRegisterForAttribution() override {}

  bool Disposed() const { return disposed_; }
  using UATrackerBase::Dispose;

 protected:
  void Dispose(bool disposing) override { disposed_ = disposing; }

 private:
  UATrackEvent started_;
  UATrackEvent ended_;
  bool disposed_ = false;
};

}  // namespace kavrik::kit::acquisition
