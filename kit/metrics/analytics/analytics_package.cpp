#include "kit/metrics/analytics/analytics_package.h"

#include "core/device/device_info.h"
#include "core/result/multi_preconditions.h"
#include "core/result/preconditions.h"

namespace kavrik::kit::analytics {

AnalyticsPackage::AnalyticsPackage(
    std::shared_ptr<const AnalyticsSettings> settings, std::shared_ptr<track::TrackPackageBase> trackPackage,
    std::shared_ptr<core::PreferencesBase> preferences,
    std::shared_ptr<ServicesCommonPackageBase> servicesCommon,
    std::shared_ptr<core::threading::IApplicationLifecycleConsumer> applicationLifecycleConsumer,
    std::shared_ptr<core::DeviceInfoBase> deviceInfo) {
  core::MultiPreconditions checks;
  checks.NotNull(settings, "settings");
  checks.NotNull(trackPackage, "trackPackage");
  checks.NotNull(preferences, "preferences");
  checks.NotNull(servicesCommon, "servicesCommon");
  checks.NotNull(applicationLifecycleConsumer, "applicationLifecycleConsumer");
  if (!checks.IsSuccessful()) return;
  const bool trackNonCritical = settings->TrackNonCritical;
  mSharedState = std::make_shared<SharedState>(std::move(settings), trackPackage->Service(),
                                               std::move(preferences), deviceInfo);
  mHooks = std::make_shared<analytics::AnalyticsHooks>();
  mSampler = std::make_shared<analytics::AnalyticsSampler>(trackNonCritical);
  mTelemetry = std::make_shared<analytics::AnalyticsTelemetry>(mSharedState, mHooks);
  mService = std::make_shared<analytics::AnalyticsService>(
      mSharedState, mHooks, mSampler, mTelemetry, servicesCommon->Client(),
      std::move(applicationLifecycleConsumer), std::move(deviceInfo));
}

AnalyticsPackage::AnalyticsPackage(
    std::shared_ptr<const AnalyticsSettings> settings, std::shared_ptr<track::TrackPackageBase> trackPackage,
    std::shared_ptr<core::PreferencesBase> preferences,
    std::shared_ptr<ServicesCommonPackageBase> servicesCommon,
    std::shared_ptr<core::threading::IApplicationLifecycleConsumer> applicationLifecycleConsumer)
    : AnalyticsPackage(std::move(settings), std::move(trackPackage), std::move(preferences),
                       std::move(servicesCommon), std::move(applicationLifecycleConsumer),
                       core::DeviceInfo::Instance()) {}

std::shared_ptr<AnalyticsServiceBase> AnalyticsPackage::AnalyticsService() const {
  if (!core::Preconditions::False(mDisposed,
                                  "AnalyticsPackage was already disposed when getting AnalyticsService"))
    return nullptr;
  return mService;
}

std::shared_ptr<AnalyticsHooksBase> AnalyticsPackage::AnalyticsHooks() const {
  if (!core::Preconditions::False(mDisposed,
                                  "AnalyticsPackage was already disposed when getting AnalyticsHooks"))
    return nullptr;
  return mHooks;
}

std::shared_ptr<AnalyticsSamplerBase> AnalyticsPackage::AnalyticsSampler() const {
  if (!core::Preconditions::False(mDisposed,
                                  "AnalyticsPackage was already disposed when getting AnalyticsSampler"))
    return nullptr;
  return mSampler;
}

std::shared_ptr<AnalyticsTelemetryBase> AnalyticsPackage::AnalyticsTelemetry() const {
  if (!core::Preconditions::False(mDisposed,
                                  "AnalyticsPackage was already disposed when getting AnalyticsTelemetry"))
    return nullptr;
  return mTelemetry;
}

void AnalyticsPackage::Dispose(bool disposing) {
  if (mDisposed || !disposing) return;
  mDisposed = true;
  if (mService) mService->Dispose();
  if (mTelemetry) mTelemetry->Dispose();
  if (mSampler) mSampler->Dispose();
  if (mHooks) mHooks->Dispose();
  if (mSharedState) mSharedState->Dispose();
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
