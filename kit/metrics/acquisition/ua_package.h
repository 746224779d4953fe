// The user-acquisition package as the application reaches it: its tracker. The container form
// hands out the container's tracker and leaves it to the container; UserAcquisitionPackage builds
// its own tracker and disposes it.
//
// Main thread.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "kit/metrics/acquisition/ua_tracker.h"

namespace kavrik::kit::acquisition {

// The package and its companion units; the companions are named by their unit's namespace.
struct PackageInfo {
  static constexpr std::string_view ClassName = "Varlo.Metrics.UserAcquisition.PackageInfo";
  static constexpr std::string_view PackageName = "Varlo.Metrics.UserAcquisition";
  // The same text as Tracker::CurrentVersion, but a separate literal. The companions below carry
  // their own version numbers.
  static constexpr std::string_view PackageVersion = "7.0.0";
  // One release text is repeated in all the package structs, while PackageVersion differs between
  // them.
  static constexpr std::string_view ReleaseVersion = "VDK-2022-R6-CS";
};
// The companions extend the main PackageName with one more segment, here "VTrack", and have no
// ClassName.
struct VTrackPackageInfo {
  static constexpr std::string_view PackageName = "Varlo.Metrics.UserAcquisition.VTrack";
  static constexpr std::string_view PackageVersion = "2.0.5";
  static constexpr std::string_view ReleaseVersion = "VDK-2022-R6-CS";
};
struct PaymentsIapPackageInfo {
  static constexpr std::string_view PackageName = "Varlo.Metrics.UserAcquisition.PaymentsIap";
  static constexpr std::string_view PackageVersion = "1.0.12";
  static constexpr std::string_view ReleaseVersion = "VDK-2022-R6-CS";
};
struct VexpPackageInfo {
  static constexpr std::string_view PackageName = "Varlo.Metrics.UserAcquisition.Vexp";
  static constexpr std::string_view PackageVersion = "1.4.5";
  static constexpr std::string_view ReleaseVersion = "VDK-2022-R6-CS";
};
struct AuthenticationPackageInfo {
  static constexpr std::string_view PackageName = "Varlo.Metrics.UserAcquisition.Authentication";
  static constexpr std::string_view PackageVersion = "1.0.12";
  static constexpr std::string_view ReleaseVersion = "VDK-2022-R6-CS";
};
struct AnalyticsPackageInfo {
  static constexpr std::string_view PackageName = "Varlo.Metrics.UserAcquisition.Analytics";
  static constexpr std::string_view PackageVersion = "2.0.6";
  static constexpr std::string_view ReleaseVersion = "VDK-2022-R6-CS";
};

// Callers use the public Dispose(), which is not virtual and passes true to the protected virtual
// overload. Derived classes put their cleanup in that overload.
class UserAcquisitionPackageBase {
 public:
  virtual ~UserAcquisitionPackageBase() = default;
  void Dispose() { Dispose(true); }
  // Absent when disposed.
  virtual std::shared_ptr<UATrackerBase> Tracker() const = 0;

 protected:
  // Empty by default, for packages that do not own their tracker.
  virtual void Dispose(bool /*disposing*/) {}
};

// Inherits the empty Dispose(bool), so disposing this package leaves the container's tracker
// running for its other users.
class UserAcquisitionContainerPackage final : public UserAcquisitionPackageBase {
 public:
  // An absent tracker fails the check "tracker" and is not stored.
  explicit UserAcquisitionContainerPackage(std::shared_ptr<UATrackerBase> tracker);
  std::shared_ptr<UATrackerBase> Tracker() const override { return tracker_; }

 private:
  // A shared reference: the tracker object stays in memory at least as long as this package does.
  std::shared_ptr<UATrackerBase> tracker_;
};

// Disposal happens at most once, and Tracker() answers null from then on.
class UserAcquisitionPackage final : public UserAcquisitionPackageBase {
 public:
  // Null preferences or an absent strategy list leave the package without a tracker; check
  // Tracker() before using it.
  UserAcquisitionPackage(std::shared_ptr<core::PreferencesBase> preferences,
                         std::shared_ptr<SKAdConversionValueAdapterBase> skAdAdapter,
                         std::shared_ptr<IMMPToggleConfigAdapterBase> mmpAdapter,
                         std::shared_ptr<UATrackerSettings> uaTrackerSettings,
                         std::shared_ptr<external_facades::TrackServiceBase> trackService,
                         const std::optional<StrategyArray>& strategyArray);
  // The shorter forms pass null for whatever they leave out; this one has no toggle adapter and no
  // tracker settings.
  UserAcquisitionPackage(std::shared_ptr<core::PreferencesBase> preferences,
                         std::shared_ptr<SKAdConversionValueAdapterBase> skAdAdapter,
                         std::shared_ptr<external_facades::TrackServiceBase> trackService,
                         const std::optional<StrategyArray>& strategyArray);
  UserAcquisitionPackage(std::shared_ptr<core::PreferencesBase> preferences,
                         std::shared_ptr<SKAdConversionValueAdapterBase> skAdAdapter,
                         const std::optional<StrategyArray>& strategyArray);
  UserAcquisitionPackage(std::shared_ptr<core::PreferencesBase> preferences,
                         const std::optional<StrategyArray>& strategyArray);
  ~UserAcquisitionPackage() override;
  using UserAcquisitionPackageBase::Dispose;

  std::shared_ptr<UATrackerBase> Tracker() const override;

 protected:
  // Declaring this overload hides the base's Dispose() by name; the using-declaration in the
  // public part makes that call reachable on this class again.
  void Dispose(bool disposing) override;

 private:
  std::shared_ptr<UATrackerBase> tracker_;
  // Goes from false to true once and is never reset, so a disposed package cannot be revived.
  bool disposed_ = false;
};

}  // namespace kavrik::kit::acquisition
