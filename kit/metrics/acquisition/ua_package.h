// The user-acquisition package as the application reaches it: its tracker. The container form
// hands out the container's tracker and leaves it to the container; UserAcquisitionPackage builds
// its own tracker and disposes it.
//
// Main thread.
#pragma once

#include <memory>

#include "kit/metrics/acquisition/ua_tracker.h"

namespace kavrik::kit::acquisition {

class UserAcquisitionPackageBase {
 public:
  virtual ~UserAcquisitionPackageBase() = default;
  void Dispose() { Dispose(true); }
  // Absent when disposed.
  virtual std::shared_ptr<UATrackerBase> Tracker() const = 0;

 protected:
  virtual void Dispose(bool /*disposing*/) {}
};

class UserAcquisitionContainerPackage final : public UserAcquisitionPackageBase {
 public:
  // An absent tracker fails the check "tracker" and is not stored.
  explicit UserAcquisitionContainerPackage(std::shared_ptr<UATrackerBase> tracker);
  std::shared_ptr<UATrackerBase> Tracker() const override { return tracker_; }

 private:
  std::shared_ptr<UATrackerBase> tracker_;
};

class UserAcquisitionPackage final : public UserAcquisitionPackageBase {
 public:
  UserAcquisitionPackage(std::shared_ptr<core::PreferencesBase> preferences,
                         std::shared_ptr<SKAdConversionValueAdapterBase> skAdAdapter,
                         std::shared_ptr<IMMPToggleConfigAdapterBase> mmpAdapter,
                         std::shared_ptr<UATrackerSettings> uaTrackerSettings,
                         std::shared_ptr<ExternalFacades::TrackServiceBase> trackService,
                         const std::optional<StrategyArray>& strategyArray);
  UserAcquisitionPackage(std::shared_ptr<core::PreferencesBase> preferences,
                         std::shared_ptr<SKAdConversionValueAdapterBase> skAdAdapter,
                         std::shared_ptr<ExternalFacades::TrackServiceBase> trackService,
                         const std::optional<StrategyArray>& strategyArray);
  UserAcquisitionPackage(std::shared_ptr<core::PreferencesBase> preferences,
                         std::shared_ptr<SKAdConversionValueAdapterBase> skAdAdapter,
                         const std::optional<StrategyArray>& strategyArray);
  UserAcquisitionPackage(std::shared_ptr<core::PreferencesBase> preferences,
                         const std::optional<StrategyArray>& strategyArray);
  ~UserAcquisitionPackage() override;

  std::shared_ptr<UATrackerBase> Tracker() const override;

 protected:
  void Dispose(bool disposing) override;

 private:
  std::shared_ptr<UATrackerBase> tracker_;
  bool disposed_ = false;
};

}  // namespace kavrik::kit::acquisition
