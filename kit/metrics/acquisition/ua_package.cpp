/*
 * Implements the two ways of holding a tracker: one stores a tracker it is handed, the other
 * builds a UATracker from its parts and disposes it. The shorter constructors all delegate to the
 * longest, which makes the checks, so a failed check leaves the package without a tracker and
 * Tracker() then returns null.
 */
#include "kit/metrics/acquisition/ua_package.h"

#include "core/result/multi_preconditions.h"

namespace kavrik::kit::acquisition {

UserAcquisitionContainerPackage::UserAcquisitionContainerPackage(std::shared_ptr<UATrackerBase> tracker) {
  if (core::Preconditions::NotNull(tracker, "tracker")) tracker_ = std::move(tracker);
}

// Only the preferences and the strategy list are required; the adapters, settings and track
// service may be null and are passed on as they are.
UserAcquisitionPackage::UserAcquisitionPackage(
    std::shared_ptr<core::PreferencesBase> preferences,
    std::shared_ptr<SKAdConversionValueAdapterBase> skAdAdapter,
    std::shared_ptr<IMMPToggleConfigAdapterBase> mmpAdapter,
    std::shared_ptr<UATrackerSettings> uaTrackerSettings,
    std::shared_ptr<external_facades::TrackServiceBase> trackService,
    const std::optional<StrategyArray>& strategyArray) {
  core::MultiPreconditions checks;
  checks.NotNull(preferences, "preferences");
  checks.NotNullStruct(strategyArray, "strategyArray");
  if (!checks.IsSuccessful()) return;
  // The strategy list can be dereferenced here because the checks above returned early if it was
  // absent.
  tracker_ =
      std::make_shared<UATracker>(std::move(preferences), true, std::move(skAdAdapter), std::move(mmpAdapter),
                                  std::move(uaTrackerSettings), std::move(trackService), *strategyArray);
}

UserAcquisitionPackage::UserAcquisitionPackage(
    std::shared_ptr<core::PreferencesBase> preferences,
    std::shared_ptr<SKAdConversionValueAdapterBase> skAdAdapter,
    std::shared_ptr<external_facades::TrackServiceBase> trackService,
    const std::optional<StrategyArray>& strategyArray)
    : UserAcquisitionPackage(std::move(preferences), std::move(skAdAdapter), nullptr, nullptr,
                             std::move(trackService), strategyArray) {}

UserAcquisitionPackage::UserAcquisitionPackage(std::shared_ptr<core::PreferencesBase> preferences,
                                               std::shared_ptr<SKAdConversionValueAdapterBase> skAdAdapter,
                                               const std::optional<StrategyArray>& strategyArray)
    : UserAcquisitionPackage(std::move(preferences), std::move(skAdAdapter), nullptr, nullptr, nullptr,
                             strategyArray) {}

UserAcquisitionPackage::UserAcquisitionPackage(std::shared_ptr<core::PreferencesBase> preferences,
                                               const std::optional<StrategyArray>& strategyArray)
    : UserAcquisitionPackage(std::move(preferences), nullptr, nullptr, nullptr, nullptr, strategyArray) {}

// Dispose(false) returns at once, so destroying the package does not dispose the tracker; owners
// call Dispose() for that.
UserAcquisitionPackage::~UserAcquisitionPackage() { Dispose(false); }

// After disposal the check fails and the caller gets null, although tracker_ is still held.
std::shared_ptr<UATrackerBase> UserAcquisitionPackage::Tracker() const {
  if (!core::Preconditions::False(disposed_, "disposed")) return nullptr;
  return tracker_;
}

void UserAcquisitionPackage::Dispose(bool disposing) {
  if (!disposing || disposed_) return;
  // Set before the tracker is disposed, so a call that comes back here during that disposal
  // returns at once.
  disposed_ = true;
  if (tracker_) tracker_->Dispose();
}

}  // namespace kavrik::kit::acquisition
