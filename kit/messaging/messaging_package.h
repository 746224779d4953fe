// The messaging package: the messaging service for the whole run, and its registration.
//
// MessagingContainerPackage holds the service the container built; MessagingPackage builds its own
// over the common package's client and answers until it is disposed (then Service fails the
// logged check "Messaging Package is disposed" and answers nullptr). VdkDependencyServicesMessaging
// registers the service and the container package, each built once on first request, on top of
// the platform and common services registrations. Main thread only.
#pragma once

#include <memory>
#include <string_view>

#include "core/container/vdk.h"
#include "core/core_registrations.h"
#include "core/device/device_info_base.h"
#include "kit/common/services_common_package.h"
#include "kit/common/services_common_registration.h"
#include "kit/messaging/messaging_service.h"

namespace kavrik::kit::messaging {

struct PackageInfo {
  static constexpr std::string_view PackageName = "Varlo.Vdk.Services.Messaging";
  static constexpr std::string_view PackageVersion = "1.3.5";
  static constexpr std::string_view ReleaseVersion = "VDK-2022-R6-CS";
};

class MessagingPackageBase {
 public:
  MessagingPackageBase() = default;
  MessagingPackageBase(const MessagingPackageBase&) = delete;
  MessagingPackageBase& operator=(const MessagingPackageBase&) = delete;
  virtual ~MessagingPackageBase() = default;

  void Dispose() { Dispose(true); }
  virtual std::shared_ptr<MessagingServiceBase> Service() const = 0;

 protected:
  virtual void Dispose(bool /*disposing*/) {}
};

class MessagingContainerPackage final : public MessagingPackageBase {
 public:
  explicit MessagingContainerPackage(std::shared_ptr<MessagingServiceBase> service);
  std::shared_ptr<MessagingServiceBase> Service() const override { return service_; }

 private:
  std::shared_ptr<MessagingServiceBase> service_;
};

class MessagingPackage final : public MessagingPackageBase {
 public:
  // Without device information the process-wide one is used.
  explicit MessagingPackage(const std::shared_ptr<ServicesCommonPackageBase>& servicesCommon,
                            std::shared_ptr<core::DeviceInfoBase> deviceInfo = nullptr);
  using MessagingPackageBase::Dispose;
  std::shared_ptr<MessagingServiceBase> Service() const override;

 protected:
  void Dispose(bool disposing) override;

 private:
  std::shared_ptr<MessagingServiceBase> service_;
  bool disposed_ = false;
};

class VdkDependencyServicesMessaging final
    : public core::Vdk::Dependency<core::VdkDependencyCorePlatform, VdkDependencyServicesCommon> {
 public:
  void Init(core::Vdk::Builder& builder) override;
};

}  // namespace kavrik::kit::messaging
