// AnalyticsService: the kit's automatic analytics. It turns the application's lifecycle (start,
// pause, resume, shutdown, interactive start and stop, session renewal) and every frame's time
// into track-service calls and schema events, and owns the analytics session: an id, its start,
// first interactive and end times, a new session after a long time in the background, and a
// persisted potential end that lets the next start report a session that ended without a clean
// shutdown.
//
// AnalyticsServiceBase is the abstract service the game and the kit's registrations talk to; it
// is net's analytics seam too, so the game socket's SetGamePhase reaches it directly.
//
// Every operation answers whether it was accepted and never throws: a failed guard is reported
// through the preconditions (disposed: "AnalyticsService was already disposed when calling X()";
// not started: "X() has been called before OnAppStarted()."), an exception is logged as "X()
// failed". Main thread only; the lifecycle events and the frame callback arrive there.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/device/device_info_base.h"
#include "core/logging/log.h"
#include "core/threading/application_lifecycle.h"
#include "core/util/event.h"
#include "kit/common/identifiers.h"
#include "kit/common/service_client_base.h"
#include "kit/metrics/analytics/analytics_hooks.h"
#include "kit/metrics/analytics/frame_time_statistics.h"
#include "kit/metrics/analytics/shared_state.h"
#include "kit/track/track_service_base.h"

namespace kavrik::kit::analytics {

class AnalyticsHooks;
class AnalyticsSampler;
class AnalyticsTelemetry;

class AnalyticsServiceBase : public net::socket::AnalyticsServiceBase {
 public:
  using EventTask = track::TrackServiceBase::EventTask;

  void Dispose() { Dispose(true); }
  // Absent without a session, and once disposed.
  virtual std::optional<std::string> SessionId() const = 0;
  virtual bool OnAppStarted() = 0;
  virtual bool OnAppShutdown() = 0;
  virtual bool OnUserAuthenticated(Snid snid) = 0;
  bool OnStartInteractive() { return OnStartInteractive(std::nullopt); }
  virtual bool OnStartInteractive(const std::optional<std::string>& userData) = 0;
  virtual bool OnStopInteractive() = 0;
  virtual bool OnRenewSession(bool isOffline) = 0;
  virtual bool SetOfflineStatus(bool /*isOffline*/) { return true; }
  virtual EventTask LogEvent(const track::TrackEventPtr& trackEvent) = 0;
  bool SetGamePhase(GamePhase phase) override = 0;
  virtual bool SetUserData(const std::optional<std::string>& userData) = 0;
  virtual void Dispose(bool disposing) = 0;
  virtual bool OnAppPaused() = 0;
  virtual bool OnAppResumed() = 0;
  virtual bool OnHeartBeat() = 0;
  virtual bool DoTrackFrameTime(GamePhase phase, double frameTimeInMs);
  virtual bool DoTrackFrameTime(GamePhase phase, const std::optional<std::string>& userData,
                                double frameTimeInMs);
  virtual bool DoTrackFrameTime(double frameTimeInMs) = 0;

  // Reports of game and device facts. Parameters of counts and game actions may hold nulls; each
  // is trimmed and an empty or null one leaves its taxonomy level absent. A service that does not
  // report (a test double, a seam) refuses them all.
  using Parameters = std::vector<std::optional<std::string>>;
  virtual bool OnSetGameLanguage(const std::string& /*inGameLocale*/, const std::string& /*localeType*/) {
    return false;
  }
  bool OnSetGameLanguage(const std::string& gameLocale) {
    return OnSetGameLanguage(gameLocale, std::string());
  }
  virtual bool OnLevelUp(const std::string& /*level*/) { return false; }
  virtual bool OnFtueCompleted() { return false; }
  virtual bool OnTutorialCompleted(const std::string& /*tutorialName*/) { return false; }
  virtual bool OnUserRegistered(Snid /*snid*/) { return false; }
  virtual bool Count(const std::string& /*counter*/, std::int32_t /*value*/,
                     const Parameters& /*parameters*/) {
    return false;
  }
  bool Count(const std::string& counter, const Parameters& parameters) {
    return Count(counter, 1, parameters);
  }
  virtual bool OnGameAction(const std::string& /*gameAction*/, std::int32_t /*value*/,
                            const Parameters& /*parameters*/) {
    return false;
  }
  bool OnGameAction(const std::string& gameAction, const Parameters& parameters) {
    return OnGameAction(gameAction, 1, parameters);
  }
  bool OnGameAction(const std::string& gameAction) { return OnGameAction(gameAction, 1, Parameters()); }
  virtual bool OnLocalNotificationScheduled(const std::string& /*templateName*/,
                                            const std::string& /*notificationId*/,
                                            core::DateTime /*utcDeliveryTime*/) {
    return false;
  }
  virtual bool OnLocalNotificationCanceled(const std::string& /*templateName*/,
                                           const std::string& /*notificationId*/) {
    return false;
  }
  virtual bool OnLocalNotificationClicked(const std::string& /*templateName*/,
                                          const std::string& /*notificationId*/) {
    return false;
  }
  virtual bool OnPushNotificationClicked(const std::string& /*sendKey*/) { return false; }
  // transactionInfo may be null (refused with the other checks).
  virtual bool OnSuccessfulPurchase(const std::optional<TransactionInfo>& /*transactionInfo*/,
                                    const std::string& /*localCurrency*/, double /*priceInLocalCurrency*/,
                                    const std::string& /*gameCurrency*/,
                                    double /*amountOfGameCurrencyPurchased*/, double /*priceInUSD*/) {
    return false;
  }
  virtual bool OnGameEconomyAction(const std::string& /*currency*/,
                                   const std::string& /*categoryAndFeaturePath*/, GameEconomy /*gameEconomy*/,
                                   double /*amount*/, double /*balanceAfter*/,
                                   std::optional<double> /*paidAmountIfMixedSpend*/) {
    return false;
  }
  bool OnGameEconomyAction(const std::string& currency, const std::string& categoryAndFeaturePath,
                           GameEconomy gameEconomy, double amount, double balanceAfter) {
    return OnGameEconomyAction(currency, categoryAndFeaturePath, gameEconomy, amount, balanceAfter,
                               std::nullopt);
  }
  virtual bool OnCrash(const std::string& /*crashInfo*/) { return false; }
};

enum class LoadType : std::int32_t { None = 0, ColdBoot = 1, AfterResume = 2, AfterStopInteractive = 3 };
enum class GameState : std::int32_t {
  StartedApp = 0,
  ShutDownApp = 1,
  PausedApp = 2,
  ResumedApp = 3,
  StartedInteractive = 4,
  StoppedInteractive = 5,
};

std::string ToString(GameState state);

class AnalyticsService : public AnalyticsServiceBase, private IFrameTimeHost {
 public:
  static constexpr std::string_view kKeyPrefix = "Varlo_Metrics_Analytics_";

  // All seven are required (each missing one is reported by its name, and the service stays
  // inert). Subscribes to the lifecycle: start, every frame, pause/resume and stop.
  AnalyticsService(
      std::shared_ptr<SharedState> sharedState, std::shared_ptr<AnalyticsHooks> hooks,
      std::shared_ptr<AnalyticsSampler> sampler, std::shared_ptr<AnalyticsTelemetry> telemetry,
      std::shared_ptr<ServiceClientBase> serviceClient,
      std::shared_ptr<core::threading::IApplicationLifecycleConsumer> applicationLifecycleConsumer,
      std::shared_ptr<core::DeviceInfoBase> deviceInfo);
  ~AnalyticsService() override;

  std::optional<std::string> SessionId() const override;
  bool OnAppStarted() override;
  bool OnAppShutdown() override;
  bool OnUserAuthenticated(Snid snid) override;
  using AnalyticsServiceBase::OnStartInteractive;
  bool OnStartInteractive(const std::optional<std::string>& userData) override;
  bool OnStopInteractive() override;
  bool OnRenewSession(bool isOffline) override;
  bool SetOfflineStatus(bool isOffline) override;
  EventTask LogEvent(const track::TrackEventPtr& trackEvent) override;
  bool SetGamePhase(GamePhase phase) override;
  bool SetUserData(const std::optional<std::string>& userData) override;
  using AnalyticsServiceBase::Dispose;
  void Dispose(bool disposing) override;
  bool OnAppPaused() override;
  bool OnAppResumed() override;
  bool OnHeartBeat() override;
  using AnalyticsServiceBase::DoTrackFrameTime;
  bool DoTrackFrameTime(double frameTimeInMs) override;

  using AnalyticsServiceBase::Count;
  using AnalyticsServiceBase::OnGameAction;
  using AnalyticsServiceBase::OnGameEconomyAction;
  using AnalyticsServiceBase::OnSetGameLanguage;
  bool OnSetGameLanguage(const std::string& inGameLocale, const std::string& localeType) override;
  bool OnLevelUp(const std::string& level) override;
  bool OnFtueCompleted() override;
  bool OnTutorialCompleted(const std::string& tutorialName) override;
  bool OnUserRegistered(Snid snid) override;
  bool Count(const std::string& counter, std::int32_t value, const Parameters& parameters) override;
  bool OnGameAction(const std::string& gameAction, std::int32_t value, const Parameters& parameters) override;
  bool OnLocalNotificationScheduled(const std::string& templateName, const std::string& notificationId,
                                    core::DateTime utcDeliveryTime) override;
  bool OnLocalNotificationCanceled(const std::string& templateName,
                                   const std::string& notificationId) override;
  bool OnLocalNotificationClicked(const std::string& templateName,
                                  const std::string& notificationId) override;
  bool OnPushNotificationClicked(const std::string& sendKey) override;
  bool OnSuccessfulPurchase(const std::optional<TransactionInfo>& transactionInfo,
                            const std::string& localCurrency, double priceInLocalCurrency,
                            const std::string& gameCurrency, double amountOfGameCurrencyPurchased,
                            double priceInUSD) override;
  bool OnGameEconomyAction(const std::string& currency, const std::string& categoryAndFeaturePath,
                           GameEconomy gameEconomy, double amount, double balanceAfter,
                           std::optional<double> paidAmountIfMixedSpend) override;
  bool OnCrash(const std::string& crashInfo) override;

  // Whether `currency` is one of the accepted three-letter codes (exact, case-sensitive).
  static bool IsCurrencyAccepted(std::string_view currency);

  // "Varlo_Metrics_Analytics_" + subKey + "_" + the app id.
  std::string GetPrefsKey(std::string_view subKey) const;
  const FrameTimeStatistics* FrameTimes() const { return frameTimes_.get(); }

 private:
  struct PrefsKeys {
    std::string previousStart, previousActive, previousEnd, previousSessionId, installed, installedUtc;
  };

  // IFrameTimeHost: what the frame-time figures read of the service and how they are sent.
  bool IsDisposed() const override { return disposed_; }
  bool HasStarted() const override { return sharedState_ && sharedState_->HasStarted; }
  bool CheckStarted(std::string_view methodName) override;
  GamePhase CurrentGamePhase() const override { return sharedState_->CurrentGamePhase; }
  const std::string& CurrentUserData() const override { return sharedState_->CurrentUserData; }
  bool ShouldTrackFrameTime(GamePhase phase, const std::string& userData) override;
  void RaiseTrackFrameTime(GamePhase phase, const std::string& userData, double frameTimeInMs) override;
  void HeartBeat() override { HeartBeat(false); }
  core::DateTime UtcNow() const override { return sharedState_->UtcNow(); }
  void SendFrameStatistics(const FrameKey& key, const FrameStatistics& statistics) override;

  bool Guard(std::string_view methodName, bool needsStart);
  template <typename F>
  bool Run(std::string_view methodName, F&& body);
  void SetState(GameState state);
  void Subscribe();
  void Unsubscribe();

  void RecordPotentialEndOfSession(bool save);
  void RemovePotentialEndOfSession(bool save);
  void StartSession(bool coldStart);
  void EndSession(bool normalClose, core::DateTime start, core::DateTime active, core::DateTime end,
                  const std::optional<std::string>& sessionId);
  bool ContinueOrEndPreviousSession(core::DateTime now);
  void AddLoadTimeSoFar(core::DateTime now);
  void ReportLoadTime(const std::optional<std::string>& userData);
  bool HeartBeat(bool raiseEvent);
  void AppLoadId(bool initialize, std::string_view action);
  void Count(std::string_view counter, std::int64_t value, track::Taxonomy taxonomy,
             const std::optional<std::string>& attribute, track::OptTime overrideFromTime = std::nullopt);
  // The reports the lifecycle runs: the visit (authentication, resume, interactive start), the
  // install and sku (authentication) and, at a new session of a new app version, the versions.
  void ReportVisit();
  void ReportInstall();
  void ReportSku();
  void ReportPackageVersions();
  void ReportDeviceLanguage(std::int64_t nowTs);
  void ReportDemographic(std::int64_t nowTs);
  void ReportNotificationPermission(std::int64_t nowTs);
  void ReportDeviceIdentifiers();
  void ReportScreenAndDevice();
  // Install, visit, device language, demographic, sku, notification permission, screen and device name.
  void ReportAuthenticationFacts();
  bool DueSince(const std::string& key, core::TimeSpan span, std::int64_t nowTs) const;
  std::function<void()> StoreOnSuccess(const std::string& key, std::int64_t nowTs) const;
  // Guards, body, hook and heartbeat of a public report.
  template <typename F>
  bool Report(std::string_view methodName, bool needsStart, F&& body);
  core::DateTime lastDAUTimeUtc_{};
  bool skuLogged_ = false;

  std::shared_ptr<SharedState> sharedState_;
  std::shared_ptr<AnalyticsHooks> hooks_;
  std::shared_ptr<AnalyticsSampler> sampler_;
  std::shared_ptr<AnalyticsTelemetry> telemetry_;
  std::shared_ptr<ServiceClientBase> serviceClient_;
  std::shared_ptr<core::threading::IApplicationLifecycleConsumer> lifecycle_;
  std::shared_ptr<core::DeviceInfoBase> deviceInfo_;
  std::unique_ptr<FrameTimeStatistics> frameTimes_;
  PrefsKeys keys_;

  core::DateTime subSessionStart_{};
  core::DateTime subSessionEnd_{};
  double loadTimeAccumulatedInSeconds_ = -1.0;
  core::DateTime lastStartLoadTimeUtc_{};
  LoadType loadType_ = LoadType::ColdBoot;
  GameState lastState_ = GameState::StartedApp;
  core::DateTime lastStateTimeUtc_{};
  bool appPaused_ = false;
  bool afterStartInteractive_ = false;
  bool isAppInteractive_ = false;
  core::DateTime startSessionUtc_{};
  core::DateTime activeSessionUtc_{};
  core::DateTime potentialEndSessionUtc_{};
  // What "previous_end_utc_timestamp" holds, so the per-frame heartbeat reads no preference.
  std::int64_t storedPotentialEnd_ = 0;
  std::optional<Snid> authenticatedSnid_;
  bool disposed_ = false;
  bool subscribed_ = false;

  core::SubscriptionToken startedToken_{};
  core::SubscriptionToken pausedToken_{};
  core::SubscriptionToken stoppedToken_{};
  std::shared_ptr<const core::threading::UpdateHandler> updateHandler_;
};

// An operation's body inside the catch-all: an exception is logged as "<operation>() failed".
template <typename F>
bool AnalyticsService::Run(std::string_view methodName, F&& body) {
  try {
    return body();
  } catch (...) {
    core::Log<AnalyticsService>::Error(std::current_exception(), "{0}() failed", methodName);
    return false;
  }
}

}  // namespace kavrik::kit::analytics
