#include "kit/common/services_common_registration.h"

#include "core/container/vdk_settings.h"
#include "core/device/device_info_base.h"
#include "kit/common/service_client.h"
#include "kit/common/services_common_package.h"

namespace kavrik::kit {

using Initializer = core::Vdk::Initializer;

void VdkDependencyServicesCommon::Init(core::Vdk::Builder& builder) {
  builder.SetFactory<VarloServicesEnvironment>([](Initializer&) {
    return std::make_shared<VarloServicesEnvironment>(VarloServicesEnvironment::Production);
  });
  builder.SetFactory<ServicesSettings>([](Initializer& in) {
    ServicesSettings::Builder settings;
    settings.SetVarloAppId(in.Get<core::VdkSettings>()->AppId());
    settings.SetThreadDispatcher(in.Get<core::threading::ThreadDispatcherBase>());
    settings.SetVarloServicesEnvironment(*in.Get<VarloServicesEnvironment>());
    return settings.Build();
  });
  builder.SetFactory<ServicesCommonPackageBase>([](Initializer& in) {
    return std::make_shared<ServicesCommonContainerPackage>(in.Get<ServiceClientBase>());
  });
  builder.SetFactory<ServiceClientBase>([](Initializer& in) {
    return std::make_shared<ServiceClient>(in.Get<net::WebClientBase>(), in.Get<ServicesSettings>(),
                                           in.Get<core::DeviceInfoBase>());
  });
}

}  // namespace kavrik::kit
