#include "core/device/device_info.h"

#include <mutex>

#include "core/device/device_info_builder.h"
#include "core/device/device_info_cache_decorator.h"
#include "core/result/preconditions.h"

namespace kavrik::core {

namespace {

struct InstanceSlot {
  std::mutex mutex;
  std::shared_ptr<DeviceInfoBase> instance;
};

InstanceSlot& Slot() {
  static InstanceSlot slot;
  return slot;
}

thread_local bool isAuthoritativeThread = false;

}  // namespace

DeviceInformation DeviceInformation::Get() { return DeviceInformation(DeviceInfo::Instance()); }

std::shared_ptr<DeviceInfoBase> DeviceInfo::Instance() {
  InstanceSlot& slot = Slot();
  {
    std::lock_guard lock(slot.mutex);
    if (slot.instance) return slot.instance;
  }
  // Built outside the lock: building may log, and a log line may ask for device facts.
  std::shared_ptr<DeviceInfoBase> built = DeviceInfoBuilder().BuildCaching();
  std::lock_guard lock(slot.mutex);
  if (!slot.instance) slot.instance = std::move(built);
  return slot.instance;
}

void DeviceInfo::InitializeWithCustomImplementation(std::shared_ptr<DeviceInfoBase> newValue) {
  if (!Preconditions::NotNull(newValue, "newValue")) return;
  InstanceSlot& slot = Slot();
  std::lock_guard lock(slot.mutex);
  slot.instance = std::move(newValue);
}

void DeviceInfo::Reset() {
  InstanceSlot& slot = Slot();
  std::lock_guard lock(slot.mutex);
  slot.instance.reset();
}

void DeviceInfo::MarkAuthoritativeThread() { isAuthoritativeThread = true; }

bool DeviceInfo::IsAuthoritativeThread() { return isAuthoritativeThread; }

int DeviceInfo::CacheScreenHeight() {
  const auto instance = Instance();
  const auto decorator = std::dynamic_pointer_cast<DeviceInfoCacheDecorator>(instance);
  return decorator ? decorator->CacheScreenHeight() : instance->ScreenHeight();
}

int DeviceInfo::CacheScreenWidth() {
  const auto instance = Instance();
  const auto decorator = std::dynamic_pointer_cast<DeviceInfoCacheDecorator>(instance);
  return decorator ? decorator->CacheScreenWidth() : instance->ScreenWidth();
}

double DeviceInfo::CacheScreenDPI() {
  const auto instance = Instance();
  const auto decorator = std::dynamic_pointer_cast<DeviceInfoCacheDecorator>(instance);
  return decorator ? decorator->CacheScreenDPI() : instance->ScreenDpi();
}

}  // namespace kavrik::core
