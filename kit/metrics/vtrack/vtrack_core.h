// VTrackCore: the metrics logger that follows the application's lifecycle. It keeps the track
// service's app load id current at start, pause, resume, crash, interactive start/stop and
// shutdown; logs a visit at start and on every resume (when there is a session); and once per
// device, social network and client logs an install after the first authenticated session,
// remembering it in the preferences under "Varlo_VDK_20_Services_Track_Install_<network>_<clientId>".
// Main thread only (the lifecycle and readiness handlers run there).
#pragma once

#include <memory>
#include <string>

#include "core/device/device_info_base.h"
#include "kit/metrics/vtrack/vtrack_loggers.h"

namespace kavrik::kit::metrics::vtrack {

class VTrackCoreBase : public VTrackBase {
 public:
  virtual bool OnAppStarted() = 0;
  virtual bool OnAppShutdown() = 0;
  virtual bool OnAppPaused() = 0;
  virtual bool OnAppResumed() = 0;
  virtual bool OnCrash(const std::string& crashInfo) = 0;
  virtual bool OnStartInteractive(const std::string& userData) = 0;
  virtual bool OnStopInteractive() = 0;
  virtual bool OnAppLocaleUpdate(const std::string& localeType, const std::string& localeValue) = 0;
  virtual bool OnUserAuthenticated() = 0;
};

class VTrackCore final : public VTrackCoreBase {
 public:
  static constexpr const char* PREFS_INSTALL_KEY = "Varlo_VDK_20_Services_Track_Install";

  VTrackCore(SharedStatePtr sharedState, std::shared_ptr<core::DeviceInfoBase> deviceInfo);
  // Over the process-wide device information.
  explicit VTrackCore(SharedStatePtr sharedState);

  bool OnAppStarted() override;
  bool OnAppShutdown() override;
  bool OnAppPaused() override;
  bool OnAppResumed() override;
  bool OnCrash(const std::string& crashInfo) override;
  bool OnStartInteractive(const std::string& userData) override;
  bool OnStopInteractive() override;
  bool OnAppLocaleUpdate(const std::string& localeType, const std::string& localeValue) override;
  bool OnUserAuthenticated() override;
  void Dispose(bool disposing) override;
  using VTrackBase::Dispose;

  bool InitializeAppLoadId(const std::string& action, bool analyticsTriggered);
  bool RefreshAppLoadId(const std::string& action, bool analyticsTriggered);
  bool TriggerVisit();
  bool TriggerInstall();
  std::int64_t GetClientId();

 private:
  bool AppLoadIdCall(bool initialize, const std::string& action, bool analyticsTriggered);
  ServiceClientBase::SessionPtr CurrentSession() const;

  SharedStatePtr sharedState_;
  std::shared_ptr<core::DeviceInfoBase> deviceInfo_;
  bool disposed_ = false;
  bool isGameActive_ = false;
  bool installPending_ = false;  // an install refused before the start, retried at the start
};

}  // namespace kavrik::kit::metrics::vtrack
