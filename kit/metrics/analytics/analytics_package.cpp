/*
 * Wires the analytics pieces into one object and takes them down again. Construction checks the
 * arguments first, then builds each piece from those made before it: the telemetry takes the
 * shared state and hooks, and the service takes these plus the sampler and telemetry. The getters
 * hand out the pieces until disposal, which runs once. The container variant keeps pieces built
 * elsewhere and has no disposed state, so its getters go on answering after Dispose.
 */
#include "kit/metrics/analytics/analytics_package.h"

#include "core/device/device_info.h"
#include "core/result/multi_preconditions.h"
#include "core/result/preconditions.h"

namespace kavrik::kit::analytics {

AnalyticsPackage::AnalyticsPackage(
    std::shared_ptr<const AnalyticsSettings> settings,
    const std::shared_ptr<track::TrackPackageBase>& trackPackage,
    std::shared_ptr<core::PreferencesBase> preferences,
    const std::shared_ptr<ServicesCommonPackageBase>& servicesCommon,
    std::shared_ptr<core::threading::IApplicationLifecycleConsumer> applicationLifecycleConsumer,
    std::shared_ptr<core::DeviceInfoBase> deviceInfo) {
  // The checks are collected and asked once at the end, so a call with two missing arguments gets
  // both reported. deviceInfo is not among them.
  core::MultiPreconditions checks;
  checks.NotNull(settings, "settings");
  checks.NotNull(trackPackage, "trackPackage");
  checks.NotNull(preferences, "preferences");
  checks.NotNull(servicesCommon, "servicesCommon");
  checks.NotNull(applicationLifecycleConsumer, "applicationLifecycleConsumer");
  if (!checks.IsSuccessful()) return;
  // Read before the next statement moves settings away; after that move the local pointer is null.
  const bool trackNonCritical = settings->TrackNonCritical;
  sharedState_ = std::make_shared<SharedState>(std::move(settings), trackPackage->Service(),
                                               std::move(preferences), deviceInfo);
  hooks_ = std::make_shared<analytics::AnalyticsHooks>();
  sampler_ = std::make_shared<analytics::AnalyticsSampler>(trackNonCritical);
  telemetry_ = std::make_shared<analytics::AnalyticsTelemetry>(sharedState_, hooks_);
  // The last use of deviceInfo, so it can be moved here, while the shared state above had to be
  // given a copy.
  service_ = std::make_shared<analytics::AnalyticsService>(
      sharedState_, hooks_, sampler_, telemetry_, servicesCommon->Client(),
      std::move(applicationLifecycleConsumer), std::move(deviceInfo));
}

AnalyticsPackage::AnalyticsPackage(
    std::shared_ptr<const AnalyticsSettings> settings,
    const std::shared_ptr<track::TrackPackageBase>& trackPackage,
    std::shared_ptr<core::PreferencesBase> preferences,
    const std::shared_ptr<ServicesCommonPackageBase>& servicesCommon,
    std::shared_ptr<core::threading::IApplicationLifecycleConsumer> applicationLifecycleConsumer)
    : AnalyticsPackage(std::move(settings), trackPackage, std::move(preferences), servicesCommon,
                       std::move(applicationLifecycleConsumer), core::DeviceInfo::Instance()) {}

std::shared_ptr<AnalyticsServiceBase> AnalyticsPackage::AnalyticsService() const {
  // Two cases answer null: a disposed package, which is reported here, and a package whose
  // construction stopped at its checks, which has an empty service_ and returns it without a
  // report.
  if (!core::Preconditions::False(disposed_,
                                  "AnalyticsPackage was already disposed when getting AnalyticsService"))
    return nullptr;
  return service_;
}

std::shared_ptr<AnalyticsHooksBase> AnalyticsPackage::AnalyticsHooks() const {
  if (!core::Preconditions::False(disposed_,
                                  "AnalyticsPackage was already disposed when getting AnalyticsHooks"))
    return nullptr;
  return hooks_;
}

std::shared_ptr<AnalyticsSamplerBase> AnalyticsPackage::AnalyticsSampler() const {
  if (!core::Preconditions::False(disposed_,
                                  "AnalyticsPackage was already disposed when getting AnalyticsSampler"))
    return nullptr;
  return sampler_;
}

std::shared_ptr<AnalyticsTelemetryBase> AnalyticsPackage::AnalyticsTelemetry() const {
  if (!core::Preconditions::False(disposed_,
                                  "AnalyticsPackage was already disposed when getting AnalyticsTelemetry"))
    return nullptr;
  return telemetry_;
}

void AnalyticsPackage::Dispose(bool disposing) {
  if (disposed_ || !disposing) return;
  // Set before the pieces are disposed, so a call that comes back in from one of them returns at
  // once. The destructor also calls Dispose(true), which does nothing after an explicit Dispose.
  disposed_ = true;
  // Users go before what they use. The null tests are for a package whose constructor returned
  // early.
  if (service_) service_->Dispose();
  if (telemetry_) telemetry_->Dispose();
  if (sampler_) sampler_->Dispose();
  if (hooks_) hooks_->Dispose();
  if (sharedState_) sharedState_->Dispose();
}

AnalyticsContainerPackage::AnalyticsContainerPackage(std::shared_ptr<AnalyticsHooksBase> hooks,
                                                     std::shared_ptr<AnalyticsSamplerBase> sampler,
                                                     std::shared_ptr<AnalyticsTelemetryBase> telemetry,
                                                     std::shared_ptr<AnalyticsServiceBase> service) {
  core::MultiPreconditions checks;
  checks.NotNull(hooks, "hooks");
  checks.NotNull(sampler, "sampler");
  checks.NotNull(telemetry, "telementry");
  checks.NotNull(service, "service");
  if (!checks.IsSuccessful()) return;
  hooks_ = std::move(hooks);
  sampler_ = std::move(sampler);
  telemetry_ = std::move(telemetry);
  service_ = std::move(service);
}

}  // namespace kavrik::kit::analytics
