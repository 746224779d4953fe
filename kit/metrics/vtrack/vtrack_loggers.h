// The typed metrics loggers over the track service: their settings, the one shared state of a
// package, and the area loggers (demographics, economy, graph, in-app purchase, install, locale,
// messaging, social, terms of service, visit, guilds). A logger refuses every event before the
// application start, after shutdown, once disposed, or without a record; otherwise it builds the
// record's event and hands it to the track service (true means only that the service took it).
// No locks: each call runs on its caller's thread (the main thread in this client).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/storage/preferences_base.h"
#include "core/text/date_time.h"
#include "kit/common/services_common_package.h"
#include "kit/metrics/vtrack/vtrack_records.h"
#include "kit/track/track_service_base.h"

namespace kavrik::kit::metrics::vtrack {

struct PackageInfo {
  static constexpr const char* PackageName = "Varlo.Metrics.VTrack";
  static constexpr const char* PackageVersion = "4.0.5";
  static constexpr const char* ReleaseVersion = "VDK-2022-R6-CS";
};

class VTrackSettings {
 public:
  VTrackSettings() = default;
  VTrackSettings(std::string appId, std::string appVersion)
      : AppId(std::move(appId)), AppVersion(std::move(appVersion)) {}

  std::string AppId;
  std::string AppVersion;
  bool DisableDataModelTwoTracking = false;  // carried only

  class Builder {
   public:
    // Both stored only when both are present (non-empty); otherwise both stay empty.
    Builder(const std::string& appId, const std::string& appVersion);
    explicit Builder(const std::shared_ptr<const VTrackSettings>& settings);
    std::shared_ptr<VTrackSettings> Build() const;

    std::string AppId;
    std::string AppVersion;
    bool DisableDataModelTwoTracking = false;
  };
};

class VTrackVisit;
class VTrackInstall;

class VTrackSharedState {
 public:
  using UtcNowFn = std::function<core::DateTime()>;

  // All four stored only when all four are present.
  VTrackSharedState(std::shared_ptr<const VTrackSettings> settings,
                    std::shared_ptr<track::TrackServiceBase> trackService,
                    std::shared_ptr<core::PreferencesBase> preferences,
                    std::shared_ptr<ServicesCommonPackageBase> servicesCommon);

  // "Varlo_Metrics_VTrack_" + subKey + "_" + the app id.
  std::string GetPrefsKey(const std::string& subKey) const;
  core::DateTime UtcNow();
  static UtcNowFn GetUtcNowDefaultFunction();
  // Whole seconds since the epoch cut to 32 bits; 0 for the zero (unset) time.
  static std::int32_t DateTimeToTimestampUtc(core::DateTime dateTimeUtc);
  static constexpr core::DateTime ZeroUtcValue{};

  void Dispose() { disposed = true; }

  bool disposed = false;
  std::shared_ptr<const VTrackSettings> Settings;
  UtcNowFn UtcNowFunction;
  std::shared_ptr<track::TrackServiceBase> TrackService;
  std::shared_ptr<core::PreferencesBase> Preferences;
  std::shared_ptr<ServicesCommonPackageBase> ServicesCommon;
  bool HasStarted = false;
  // Set by those loggers as they are built; not owned (the package owns them).
  VTrackVisit* Visit = nullptr;
  VTrackInstall* Install = nullptr;
};

using SharedStatePtr = std::shared_ptr<VTrackSharedState>;

class VTrackBase {
 public:
  virtual ~VTrackBase() = default;
  void Dispose() { Dispose(true); }
  virtual void Dispose(bool disposing) = 0;
};

// The common body of one area logger: its state and the checked hand-over to the track service.
class VTrackLoggerBody {
 public:
  VTrackLoggerBody(SharedStatePtr sharedState, const char* constructedText);
  void Dispose() { disposed_ = true; }
  bool Disposed() const { return disposed_; }
  // `prepare` runs inside the guarded part, before the event is built (may refuse with false).
  bool Log(VTrackEvent* record, const char* disposedText, const char* recordText, const char* traceText,
           const std::function<bool(VTrackEvent&)>& prepare = {});
  const SharedStatePtr& SharedState() const { return sharedState_; }

 private:
  SharedStatePtr sharedState_;
  bool disposed_ = false;
};

// NOLINTBEGIN(bugprone-macro-parentheses): Name is the class being declared
#define KAVRIK_VTRACK_LOGGER(Name, Record)                            \
  class Name##Base : public VTrackBase {                              \
   public:                                                            \
    virtual bool LogEvent(const std::shared_ptr<Record>& record) = 0; \
  };                                                                  \
  class Name : public Name##Base {                                    \
   public:                                                            \
    explicit Name(SharedStatePtr sharedState);                        \
    bool LogEvent(const std::shared_ptr<Record>& record) override;    \
    void Dispose(bool) override { body_.Dispose(); }                  \
    using VTrackBase::Dispose;                                        \
                                                                      \
   private:                                                           \
    VTrackLoggerBody body_;                                           \
  };
// NOLINTEND(bugprone-macro-parentheses)

KAVRIK_VTRACK_LOGGER(VTrackDemographics, VTrackPlayerDemographicsData)
KAVRIK_VTRACK_LOGGER(VTrackEconomy, VTrackGameEconomyAction)
KAVRIK_VTRACK_LOGGER(VTrackGraph, VTrackPlayerGraphAction)
KAVRIK_VTRACK_LOGGER(VTrackInAppPurchase, VTrackInAppPurchaseEvent)
KAVRIK_VTRACK_LOGGER(VTrackInstall, VTrackPlayerAuthEvent)
KAVRIK_VTRACK_LOGGER(VTrackMessaging, VTrackDeviceNotificationAction)
KAVRIK_VTRACK_LOGGER(VTrackTermsOfService, VTrackTermsOfServiceAction)
KAVRIK_VTRACK_LOGGER(VTrackVisit, VTrackPlayerActiveEvent)
KAVRIK_VTRACK_LOGGER(VTrackGuilds, VTrackGuildEvent)
#undef KAVRIK_VTRACK_LOGGER

class VTrackLocaleBase : public VTrackBase {
 public:
  virtual bool LogEvent(const std::shared_ptr<VTrackDeviceLocaleEvent>& record) = 0;
  virtual bool LogEvent(const std::shared_ptr<VTrackGameLocaleEvent>& record) = 0;
};
class VTrackLocale final : public VTrackLocaleBase {
 public:
  explicit VTrackLocale(SharedStatePtr sharedState);
  bool LogEvent(const std::shared_ptr<VTrackDeviceLocaleEvent>& record) override;
  bool LogEvent(const std::shared_ptr<VTrackGameLocaleEvent>& record) override;
  void Dispose(bool) override { body_.Dispose(); }
  using VTrackBase::Dispose;

 private:
  VTrackLoggerBody body_;
};

class VTrackSocialBase : public VTrackBase {
 public:
  virtual bool LogEvent(const std::shared_ptr<VTrackInAppGiftingEvent>& record) = 0;
  virtual bool LogEvent(const std::shared_ptr<VTrackPlayerGiftAction>& record) = 0;
};
class VTrackSocial final : public VTrackSocialBase {
 public:
  explicit VTrackSocial(SharedStatePtr sharedState);
  bool LogEvent(const std::shared_ptr<VTrackInAppGiftingEvent>& record) override;
  bool LogEvent(const std::shared_ptr<VTrackPlayerGiftAction>& record) override;
  void Dispose(bool) override { body_.Dispose(); }
  using VTrackBase::Dispose;

 private:
  VTrackLoggerBody body_;
};

}  // namespace kavrik::kit::metrics::vtrack
