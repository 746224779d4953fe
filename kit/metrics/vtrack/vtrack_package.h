// VTrackPackage: owns one shared state, the lifecycle core and the eleven area loggers of the
// typed metrics layer; it does not own the track service, preferences, services-common package or
// device info it is given. VdkDependencyMetricsVTrack registers it in the kit container and wires
// the core to the application lifecycle (start, pause/resume, stop) and to the service client's
// first Ready (the install trigger). Built and used on the main thread.
#pragma once

#include <memory>

#include "core/container/dependency.h"
#include "core/container/vdk.h"
#include "core/core_registrations.h"
#include "kit/common/services_common_registration.h"
#include "kit/metrics/vtrack/vtrack_core.h"
#include "kit/track/track_package.h"
#include "kit/track/track_registration.h"

namespace kavrik::kit::metrics::vtrack {

class VTrackPackageBase {
 public:
  virtual ~VTrackPackageBase() = default;
  void Dispose() { Dispose(true); }
  virtual std::shared_ptr<VTrackDemographicsBase> Demographics() const = 0;
  virtual std::shared_ptr<VTrackEconomyBase> Economy() const = 0;
  virtual std::shared_ptr<VTrackGraphBase> Graph() const = 0;
  virtual std::shared_ptr<VTrackGuildsBase> Guilds() const = 0;
  virtual std::shared_ptr<VTrackInAppPurchaseBase> InAppPurchase() const = 0;
  virtual std::shared_ptr<VTrackInstallBase> Install() const = 0;
  virtual std::shared_ptr<VTrackLocaleBase> Locale() const = 0;
  virtual std::shared_ptr<VTrackMessagingBase> Messaging() const = 0;
  virtual std::shared_ptr<VTrackCoreBase> Core() const = 0;
  virtual void Dispose(bool disposing) = 0;
  virtual std::shared_ptr<VTrackSocialBase> Social() const = 0;
  virtual std::shared_ptr<VTrackTermsOfServiceBase> TermsOfService() const = 0;
  virtual std::shared_ptr<VTrackVisitBase> Visit() const = 0;
};

class VTrackPackage final : public VTrackPackageBase {
 public:
  // Nothing is built when one input is missing (the package then has no core and no loggers).
  VTrackPackage(std::shared_ptr<const VTrackSettings> settings,
                const std::shared_ptr<track::TrackPackageBase>& track,
                std::shared_ptr<core::PreferencesBase> preferences,
                std::shared_ptr<ServicesCommonPackageBase> servicesCommon,
                std::shared_ptr<core::DeviceInfoBase> deviceInfo);
  // Over the process-wide device information.
  VTrackPackage(std::shared_ptr<const VTrackSettings> settings,
                const std::shared_ptr<track::TrackPackageBase>& track,
                std::shared_ptr<core::PreferencesBase> preferences,
                std::shared_ptr<ServicesCommonPackageBase> servicesCommon);
  ~VTrackPackage() override { Dispose(true); }

  std::shared_ptr<VTrackDemographicsBase> Demographics() const override { return demographics_; }
  std::shared_ptr<VTrackEconomyBase> Economy() const override { return economy_; }
  std::shared_ptr<VTrackGraphBase> Graph() const override { return graph_; }
  std::shared_ptr<VTrackGuildsBase> Guilds() const override { return guilds_; }
  std::shared_ptr<VTrackInAppPurchaseBase> InAppPurchase() const override { return inAppPurchase_; }
  std::shared_ptr<VTrackInstallBase> Install() const override { return install_; }
  std::shared_ptr<VTrackLocaleBase> Locale() const override { return locale_; }
  std::shared_ptr<VTrackMessagingBase> Messaging() const override { return messaging_; }
  std::shared_ptr<VTrackCoreBase> Core() const override { return core_; }
  void Dispose(bool disposing) override;
  using VTrackPackageBase::Dispose;
  std::shared_ptr<VTrackSocialBase> Social() const override { return social_; }
  std::shared_ptr<VTrackTermsOfServiceBase> TermsOfService() const override { return termsOfService_; }
  std::shared_ptr<VTrackVisitBase> Visit() const override { return visit_; }
  const SharedStatePtr& SharedState() const { return sharedState_; }

 private:
  void Construct();

  std::shared_ptr<VTrackDemographics> demographics_;
  std::shared_ptr<VTrackEconomy> economy_;
  std::shared_ptr<VTrackGraph> graph_;
  std::shared_ptr<VTrackGuilds> guilds_;
  std::shared_ptr<VTrackInAppPurchase> inAppPurchase_;
  std::shared_ptr<VTrackInstall> install_;
  std::shared_ptr<VTrackLocale> locale_;
  std::shared_ptr<VTrackMessaging> messaging_;
  SharedStatePtr sharedState_;
  std::shared_ptr<VTrackCore> core_;
  bool disposed_ = false;
  std::shared_ptr<VTrackSocial> social_;
  std::shared_ptr<VTrackTermsOfService> termsOfService_;
  std::shared_ptr<VTrackVisit> visit_;
};

// Registers VTrackSettings (the kit's app id and version), VTrackPackageBase, VTrackCoreBase, and
// the readiness and lifecycle decorators of the package.
class VdkDependencyMetricsVTrack final
    : public kavrik::core::Vdk::Dependency<kavrik::core::VdkDependencyCorePlatform,
                                           VdkDependencyServicesCommon, track::VdkDependencyServicesTrack> {
 public:
  void Init(kavrik::core::Vdk::Builder& builder) override;
};

}  // namespace kavrik::kit::metrics::vtrack
