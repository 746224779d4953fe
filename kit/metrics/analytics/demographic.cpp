#include "kit/metrics/analytics/demographic.h"

#include "core/device/device_info.h"

namespace kavrik::kit::analytics {

Demographic::Demographic() : Demographic(core::DeviceInfo::Instance()) {}

Demographic::Demographic(const std::shared_ptr<core::DeviceInfoBase>& device) {
  if (device) Locale = device->LocaleCode();
}

}  // namespace kavrik::kit::analytics
