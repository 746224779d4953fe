#include "kit/messaging/messaging_package.h"

#include <utility>

#include "core/device/device_info.h"
#include "core/result/multi_preconditions.h"
#include "core/result/preconditions.h"

namespace kavrik::kit::messaging {

MessagingContainerPackage::MessagingContainerPackage(std::shared_ptr<MessagingServiceBase> service) {
  if (core::Preconditions::NotNull(service, "service")) service_ = std::move(service);
}

MessagingPackage::MessagingPackage(const std::shared_ptr<ServicesCommonPackageBase>& servicesCommon,
                                   std::shared_ptr<core::DeviceInfoBase> deviceInfo) {
  if (!deviceInfo) deviceInfo = core::DeviceInfo::Instance();
  core::MultiPreconditions checks;
  checks.NotNull(servicesCommon, "servicesCommon");
  checks.NotNull(deviceInfo, "deviceInfo");
  if (!checks.IsSuccessful()) return;
  service_ = std::make_shared<MessagingService>(servicesCommon->Client(), std::move(deviceInfo));
}

std::shared_ptr<MessagingServiceBase> MessagingPackage::Service() const {
  if (!core::Preconditions::False(disposed_, "Messaging Package is disposed")) return nullptr;
  return service_;
}

void MessagingPackage::Dispose(bool disposing) {
  if (disposing) disposed_ = true;
}

void VdkDependencyServicesMessaging::Init(core::Vdk::Builder& builder) {
  using Initializer = core::Vdk::Initializer;
  builder.SetFactory<MessagingPackageBase>([](Initializer& in) {
    return std::make_shared<MessagingContainerPackage>(in.Get<MessagingServiceBase>());
  });
  builder.SetFactory<MessagingServiceBase>([](Initializer& in) {
    return std::make_shared<MessagingService>(in.Get<ServiceClientBase>(), in.Get<core::DeviceInfoBase>());
  });
}

}  // namespace kavrik::kit::messaging
