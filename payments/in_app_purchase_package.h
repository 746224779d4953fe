// The purchase library's package: what the game holds (the purchaser and its settings), how the
// kit's container makes every piece of it (VdkDependencyPaymentsIapMirel), and the stand-alone
// package that assembles the same pieces without a container. PackageInfo names the library.
//
// The container makes each piece once, on first request: the catalogue service, the payments
// service client, the catalogue cache (the settings' CachedCatalogFilePath, or the default path
// with a warning), and the one purchaser from the initial catalogue among the app's resources.
// The game registers InAppPurchaseSettings itself. The container package never disposes the
// purchaser (the container does); the stand-alone package owns and disposes its own.
//
// KitTrackPurchaseTracker turns the library's count events into the kit track service's LogCount
// (counter, value, taxonomy, attribute; no sampling or overrides), dropping its result.
//
// Built and used on the main thread.
#pragma once

#include <memory>
#include <string>

#include "core/container/vdk.h"
#include "core/core_registrations.h"
#include "core/device/device_info_base.h"
#include "core/storage/preferences_base.h"
#include "core/threading/thread_dispatcher_base.h"
#include "kit/common/services_common_package.h"
#include "kit/common/services_common_registration.h"
#include "kit/track/track_package.h"
#include "kit/track/track_registration.h"
#include "kit/track/track_service_base.h"
#include "net/foundation/net_package.h"
#include "net/foundation/net_registrations.h"
#include "payments/catalog_cache.h"
#include "payments/in_app_purchase_settings.h"
#include "payments/in_app_purchaser_base.h"
#include "payments/purchase_tracking.h"

namespace kavrik::payments {

struct PackageInfo {
  static constexpr const char* PackageName = "Varlo.Payments.IAP";
  static constexpr const char* PackageVersion = "10.0.0";
  static constexpr const char* ReleaseVersion = "VDK-2022-R6.1-CS";
};

class KitTrackPurchaseTracker final : public IPurchaseTracker {
 public:
  explicit KitTrackPurchaseTracker(std::shared_ptr<kit::track::TrackServiceBase> service)
      : service_(std::move(service)) {}
  void LogCount(const std::string& counter, std::optional<std::int64_t> value, const Taxonomy& taxonomy,
                const Text& attribute) override;

 private:
  std::shared_ptr<kit::track::TrackServiceBase> service_;
};

class InAppPurchasePackageBase {
 public:
  InAppPurchasePackageBase() = default;
  InAppPurchasePackageBase(const InAppPurchasePackageBase&) = delete;
  InAppPurchasePackageBase& operator=(const InAppPurchasePackageBase&) = delete;
  virtual ~InAppPurchasePackageBase() = default;

  virtual std::shared_ptr<InAppPurchaserBase> InAppPurchaser() const { return inAppPurchaser_; }
  virtual void SetInAppPurchaser(std::shared_ptr<InAppPurchaserBase> purchaser) {
    inAppPurchaser_ = std::move(purchaser);
  }
  virtual std::shared_ptr<InAppPurchaseSettings> Settings() const { return settings_; }
  virtual void SetSettings(std::shared_ptr<InAppPurchaseSettings> settings) {
    settings_ = std::move(settings);
  }
  virtual void Dispose() {}

 private:
  std::shared_ptr<InAppPurchaserBase> inAppPurchaser_;
  std::shared_ptr<InAppPurchaseSettings> settings_;
};

class InAppPurchaseContainerPackage final : public InAppPurchasePackageBase {
 public:
  InAppPurchaseContainerPackage(std::shared_ptr<InAppPurchaserBase> purchaser,
                                std::shared_ptr<InAppPurchaseSettings> settings);
};

class InAppPurchasePackage final : public InAppPurchasePackageBase {
 public:
  // The package constructed last; cleared by Dispose.
  static std::shared_ptr<InAppPurchasePackage>& Instance();

  // Made and published as Instance; `deviceInfo` null means the process-wide device information.
  static std::shared_ptr<InAppPurchasePackage> Create(
      const std::shared_ptr<net::NetPackageBase>& netPackage,
      const std::shared_ptr<kit::ServicesCommonPackageBase>& common,
      const std::shared_ptr<kit::track::TrackPackageBase>& track,
      const std::shared_ptr<InAppPurchaseSettings>& settings, std::shared_ptr<core::PreferencesBase> prefs,
      std::shared_ptr<core::threading::ThreadDispatcherBase> dispatcher,
      std::shared_ptr<core::DeviceInfoBase> deviceInfo = nullptr);
  InAppPurchasePackage() = default;
  ~InAppPurchasePackage() override;
  void Dispose() override;
};

// The settings' catalogue cache file, or the default path with the warning
// "Empty/null cached catalog file path set. Defaulting to {0}".
std::shared_ptr<JsonCatalogSerializerCommon> MakeCatalogCache(const InAppPurchaseSettings& settings);

class VdkDependencyPaymentsIapMirel final
    : public core::Vdk::Dependency<net::VdkDependencyCoreNet, core::VdkDependencyCorePlatform,
                                   core::VdkDependencyCoreUtil, kit::VdkDependencyServicesCommon,
                                   kit::track::VdkDependencyServicesTrack> {
 public:
  void Init(core::Vdk::Builder& builder) override;
};

}  // namespace kavrik::payments
