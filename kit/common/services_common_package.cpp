#include "kit/common/services_common_package.h"

#include <utility>

#include "core/device/device_info.h"
#include "core/result/multi_preconditions.h"
#include "kit/common/service_client.h"

namespace kavrik::kit {

ServicesCommonPackage::ServicesCommonPackage(const std::shared_ptr<net::NetPackageBase>& net,
                                             std::shared_ptr<const ServicesSettings> settings)
    : ServicesCommonPackage(net, std::move(settings), core::DeviceInfo::Instance()) {}

ServicesCommonPackage::ServicesCommonPackage(const std::shared_ptr<net::NetPackageBase>& net,
                                             std::shared_ptr<const ServicesSettings> settings,
                                             std::shared_ptr<core::DeviceInfoBase> deviceInfo) {
  core::MultiPreconditions checks;
  checks.NotNull(net, "net");
  checks.NotNull(settings, "settings");
  checks.NotNull(deviceInfo, "deviceInfo");
  if (!checks.IsSuccessful()) return;
  settings_ = settings;
  client_ = std::make_shared<ServiceClient>(net->WebClient(), std::move(settings), std::move(deviceInfo));
}

ServicesCommonPackage::~ServicesCommonPackage() { Dispose(true); }

std::shared_ptr<const ServicesSettings> ServicesCommonPackage::Settings() const {
  if (!core::Preconditions::False(disposed_, "disposed")) return nullptr;
  return settings_;
}

std::shared_ptr<ServiceClientBase> ServicesCommonPackage::Client() const {
  if (!core::Preconditions::False(disposed_, "disposed")) return nullptr;
  return client_;
}

void ServicesCommonPackage::Dispose(bool /*disposing*/) {
  if (disposed_) return;
  disposed_ = true;
  if (client_) client_->Dispose();
}

ServicesCommonContainerPackage::ServicesCommonContainerPackage(std::shared_ptr<ServiceClientBase> client) {
  if (!core::Preconditions::NotNull(client, "client")) return;
  settings_ = client->Settings();
  client_ = std::move(client);
}

}  // namespace kavrik::kit
