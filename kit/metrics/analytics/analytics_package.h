// The analytics package: the shared state and settings, the hooks and sampler, the telemetry and
// the analytics service behind one object with four getters.
//
// AnalyticsPackage builds the pieces itself, in this order: shared state, hooks, sampler (its
// default from the settings' TrackNonCritical), telemetry, service; and disposes them in the
// order service, telemetry, sampler, hooks, shared state. AnalyticsContainerPackage holds what
// the kit's container built and owns nothing (the container disposes its pieces).
//
// The three PackageInfo records name the package and its two companion units (the log-service
// facade and the graph telemetry) with their versions. Main thread.
#pragma once

#include <memory>
#include <string_view>

#include "core/device/device_info_base.h"
#include "core/storage/preferences_base.h"
#include "core/threading/application_lifecycle.h"
#include "kit/common/services_common_package.h"
#include "kit/metrics/analytics/analytics_hooks.h"
#include "kit/metrics/analytics/analytics_sampler.h"
#include "kit/metrics/analytics/analytics_service.h"
#include "kit/metrics/analytics/analytics_telemetry.h"
#include "kit/track/track_package.h"

namespace kavrik::kit::analytics {

struct PackageInfo {
  static constexpr std::string_view PackageName = "Varlo.Metrics.Analytics";
  static constexpr std::string_view PackageVersion = "6.0.1";
  static constexpr std::string_view ReleaseVersion = "VDK-2022-R6-CS";
};

struct ServicesLogPackageInfo {
  static constexpr std::string_view PackageName = "Varlo.Metrics.Analytics.Services.Log";
  static constexpr std::string_view PackageVersion = "2.0.6";
  static constexpr std::string_view ReleaseVersion = "VDK-2022-R6-CS";
};

struct ServicesGraphPackageInfo {
  static constexpr std::string_view PackageName = "Varlo.Metrics.Analytics.Services.Graph";
  static constexpr std::string_view PackageVersion = "1.0.12";
  static constexpr std::string_view ReleaseVersion = "VDK-2022-R6-CS";
};

class AnalyticsPackageBase {
 public:
  virtual ~AnalyticsPackageBase() = default;
  void Dispose() { Dispose(true); }
  virtual std::shared_ptr<AnalyticsServiceBase> AnalyticsService() const = 0;
  virtual std::shared_ptr<AnalyticsHooksBase> AnalyticsHooks() const = 0;
  virtual std::shared_ptr<AnalyticsSamplerBase> AnalyticsSampler() const = 0;
  virtual std::shared_ptr<AnalyticsTelemetryBase> AnalyticsTelemetry() const = 0;

 protected:
  virtual void Dispose(bool /*disposing*/) {}
};

class AnalyticsPackage final : public AnalyticsPackageBase {
 public:
  // Nothing is built when one of the first five is missing (each is reported by its name); the
  // getters then answer nothing.
  AnalyticsPackage(
      std::shared_ptr<const AnalyticsSettings> settings,
      const std::shared_ptr<track::TrackPackageBase>& trackPackage,
      std::shared_ptr<core::PreferencesBase> preferences,
      const std::shared_ptr<ServicesCommonPackageBase>& servicesCommon,
      std::shared_ptr<core::threading::IApplicationLifecycleConsumer> applicationLifecycleConsumer,
      std::shared_ptr<core::DeviceInfoBase> deviceInfo);
  // Over the process-wide device information.
  AnalyticsPackage(
      std::shared_ptr<const AnalyticsSettings> settings,
      const std::shared_ptr<track::TrackPackageBase>& trackPackage,
      std::shared_ptr<core::PreferencesBase> preferences,
      const std::shared_ptr<ServicesCommonPackageBase>& servicesCommon,
      std::shared_ptr<core::threading::IApplicationLifecycleConsumer> applicationLifecycleConsumer);
  ~AnalyticsPackage() override { Dispose(true); }

  using AnalyticsPackageBase::Dispose;
  // Each answers nothing once the package is disposed ("AnalyticsPackage was already disposed when
  // getting <name>").
  std::shared_ptr<AnalyticsServiceBase> AnalyticsService() const override;
  std::shared_ptr<AnalyticsHooksBase> AnalyticsHooks() const override;
  std::shared_ptr<AnalyticsSamplerBase> AnalyticsSampler() const override;
  std::shared_ptr<AnalyticsTelemetryBase> AnalyticsTelemetry() const override;
  const std::shared_ptr<SharedState>& State() const { return sharedState_; }

 protected:
  void Dispose(bool disposing) override;

 private:
  std::shared_ptr<SharedState> sharedState_;
  std::shared_ptr<analytics::AnalyticsService> service_;
  std::shared_ptr<analytics::AnalyticsHooks> hooks_;
  std::shared_ptr<analytics::AnalyticsSampler> sampler_;
  std::shared_ptr<analytics::AnalyticsTelemetry> telemetry_;
  bool disposed_ = false;
};

class AnalyticsContainerPackage final : public AnalyticsPackageBase {
 public:
  // All four are kept only when all are given ("hooks", "sampler", "telementry", "service").
  AnalyticsContainerPackage(std::shared_ptr<AnalyticsHooksBase> hooks,
                            std::shared_ptr<AnalyticsSamplerBase> sampler,
                            std::shared_ptr<AnalyticsTelemetryBase> telemetry,
                            std::shared_ptr<AnalyticsServiceBase> service);

  std::shared_ptr<AnalyticsServiceBase> AnalyticsService() const override { return service_; }
  std::shared_ptr<AnalyticsHooksBase> AnalyticsHooks() const override { return hooks_; }
  std::shared_ptr<AnalyticsSamplerBase> AnalyticsSampler() const override { return sampler_; }
  std::shared_ptr<AnalyticsTelemetryBase> AnalyticsTelemetry() const override { return telemetry_; }

 private:
  std::shared_ptr<AnalyticsHooksBase> hooks_;
  std::shared_ptr<AnalyticsSamplerBase> sampler_;
  std::shared_ptr<AnalyticsTelemetryBase> telemetry_;
  std::shared_ptr<AnalyticsServiceBase> service_;
};

}  // namespace kavrik::kit::analytics
