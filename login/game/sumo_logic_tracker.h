// The login funnel: from the cold start to the first main screen the client reports each step of
// its sign-in to an outside log collector, so that the players lost at each step and the time to
// log in can be measured.
//
// SumoLogicTracker posts one small record per step through the game's web service. The success
// records of the vendor, web and game-server steps go out once per run; error records every time;
// once the main screen has been seen the tracker is silent for the rest of the run. A failed post
// is reported to the crash reporter and not retried. SumoLogicTrackerNoOp only writes Debug lines.
//
// The collector's token is part of the address and a secret: the request logs neither itself nor
// its answer. Main thread.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/reporting/crash_reporter.h"
#include "core/device/device_info_base.h"
#include "core/text/date_time.h"
#include "net/rest/i_web_service.h"
#include "net/rest/rest_requests.h"

namespace kavrik::login {

using OptionalText = std::optional<std::string>;

class ISumoLogicTracker {
 public:
  virtual ~ISumoLogicTracker() = default;
  virtual void OnAppStarted(core::DateTime dateTime, bool isFirstInstall) = 0;
  virtual void OnInteractive() = 0;
  virtual void OnLoginStart(const std::string& loginType) = 0;
  virtual void OnVendorLogin(const std::string& vendorName, const OptionalText& errorCode) = 0;
  virtual void OnWebLogin() = 0;
  virtual void OnWebLoginFail(const OptionalText& errorCode) = 0;
  virtual void OnGameServerLogin(const OptionalText& errorCode) = 0;
  virtual void OnMainView() = 0;
  virtual void OnSocketError(const OptionalText& errorCode, const OptionalText& description) = 0;
  virtual void OnSuccessfulLogin() = 0;
};

// Deployment settings of the collector.
struct SumoLogicSettings {
  std::string CollectorBaseUrl;  // "https://" and the collector's host
  std::string CollectorToken;    // secret
  std::string BuildNumber;
};

class SumoLogicTracker final : public ISumoLogicTracker {
 public:
  SumoLogicTracker(SumoLogicSettings settings, std::shared_ptr<core::DeviceInfoBase> deviceInfo,
                   std::shared_ptr<net::rest::IWebService> webService,
                   std::shared_ptr<app::reporting::ICrashReporter> crashReporter);

  void OnAppStarted(core::DateTime dateTime, bool isFirstInstall) override;
  void OnInteractive() override;
  void OnLoginStart(const std::string& loginType) override;
  void OnVendorLogin(const std::string& vendorName, const OptionalText& errorCode) override;
  void OnWebLogin() override;
  void OnWebLoginFail(const OptionalText& errorCode) override;
  void OnGameServerLogin(const OptionalText& errorCode) override;
  void OnMainView() override;
  void OnSocketError(const OptionalText& errorCode, const OptionalText& description) override;
  void OnSuccessfulLogin() override;

 private:
  struct Record {
    std::shared_ptr<net::rest::SumoTrackRequest> request;
    OptionalText step;
  };

  Record Build(const std::string& counter, const OptionalText& step, core::DateTime time) const;
  void Send(const Record& record);

  SumoLogicSettings settings_;
  std::shared_ptr<core::DeviceInfoBase> deviceInfo_;
  std::shared_ptr<net::rest::IWebService> webService_;
  std::shared_ptr<app::reporting::ICrashReporter> crashReporter_;

  std::optional<core::DateTime> coldStartTime_;
  std::optional<core::DateTime> loginScreenTime_;
  std::optional<core::DateTime> loginStartTime_;
  std::string sessionId_;
  bool vendorLoginFunnelCompleted_ = false;
  bool webServerLoginFunnelCompleted_ = false;
  bool gameServerLoginFunnelCompleted_ = false;
  bool loginFunnelCompleted_ = false;
  std::string userType_;
};

class SumoLogicTrackerNoOp final : public ISumoLogicTracker {
 public:
  void OnAppStarted(core::DateTime dateTime, bool isFirstInstall) override;
  void OnInteractive() override;
  void OnLoginStart(const std::string& loginType) override;
  void OnVendorLogin(const std::string& vendorName, const OptionalText& errorCode) override;
  void OnWebLogin() override;
  void OnWebLoginFail(const OptionalText& errorCode) override;
  void OnGameServerLogin(const OptionalText& errorCode) override;
  void OnMainView() override;
  void OnSocketError(const OptionalText& errorCode, const OptionalText& description) override;
  void OnSuccessfulLogin() override;
};

}  // namespace kavrik::login
