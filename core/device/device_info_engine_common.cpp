#include "core/device/device_info_engine_common.h"

#include <cstdint>

#include "core/logging/log.h"
#include "core/text/format.h"
#include "core/util/exception.h"
#include "core/util/guid_source.h"
#include "platform/engine/application.h"
#include "platform/engine/key_value_store.h"

namespace kavrik::core {

DeviceInfoEngineCommon::DeviceInfoEngineCommon(ApplicationIdentity identity)
    : identity_(std::move(identity)) {}

std::string DeviceInfoEngineCommon::NewGuid() { return IGuidSource::Default()->NewGuid(); }

DeviceText DeviceInfoEngineCommon::DeviceUniqueIdentifier() {
  platform::KeyValueStore& store = platform::KeyValueStore::Instance();
  std::string value;
  try {
    if (auto stored = store.FindString(DeviceUniqueIdentifierKey); stored && !stored->empty()) return stored;
    value = NewGuid();
    store.SetString(DeviceUniqueIdentifierKey, value);
    store.Save();
  } catch (...) {
    Log<DeviceInfoEngineCommon>::Error(std::current_exception(),
                                       "Caught exception in {0} for key {1}, value {2}",
                                       "DeviceInfoEngineCommon", DeviceUniqueIdentifierKey, value);
  }
  return value.empty() ? DeviceText() : DeviceText(value);
}

DeviceText DeviceInfoEngineCommon::UserAgent() {
  return Format("{0}/{1} @{2}; U; {3}; {4}_", identity_.productName, identity_.version,
                OperatingSystemFamily(), OperatingSystem().value_or(""), DeviceModel().value_or(""));
}

DeviceText DeviceInfoEngineCommon::PersistentDataPath() {
  return platform::Application::Instance().PersistentDataPath().string();
}

core::MemoryUtilizationInfo DeviceInfoEngineCommon::MemoryUtilizationInfo() { return recorder_.Read(); }

std::string DeviceInfoEngineCommon::OperatingSystemFamily() {
  return std::string(platform::Application::Instance().Platform());
}

}  // namespace kavrik::core
