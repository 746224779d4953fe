// DeviceInfoWrapper: a provider that forwards every operation to a wrapped provider — the base of
// providers that change a few answers of another (test doubles, the game's own device facts).
// Thread rules are the wrapped provider's.
#pragma once

#include <memory>

#include "core/device/device_info_base.h"

namespace kavrik::core {

class DeviceInfoWrapper : public DeviceInfoBase {
 public:
  explicit DeviceInfoWrapper(std::shared_ptr<DeviceInfoBase> wrapped) : wrapped_(std::move(wrapped)) {}

#define KAVRIK_DEVICE_INFO_FORWARD(Type, Name, Check, Caching) \
  Type Name() override { return wrapped_->Name(); }
  KAVRIK_DEVICE_INFO_OPERATIONS(KAVRIK_DEVICE_INFO_FORWARD)
#undef KAVRIK_DEVICE_INFO_FORWARD

  int GetClientId() override { return wrapped_->GetClientId(); }
  platform::Task<double> CPULoadPercentage() override { return wrapped_->CPULoadPercentage(); }
  void Initialize() override { wrapped_->Initialize(); }

  const std::shared_ptr<DeviceInfoBase>& Wrapped() const { return wrapped_; }

 protected:
  std::shared_ptr<DeviceInfoBase> wrapped_;
};

}  // namespace kavrik::core
