#include "core/device/device_info_engine_common.h"

#include <openssl/rand.h>

#include <array>
#include <cstdint>

#include "core/logging/log.h"
#include "core/text/format.h"
#include "core/util/exception.h"
#include "platform/engine/application.h"
#include "platform/engine/key_value_store.h"

namespace kavrik::core {

DeviceInfoEngineCommon::DeviceInfoEngineCommon(ApplicationIdentity identity)
    : identity_(std::move(identity)) {}

std::string DeviceInfoEngineCommon::NewGuid() {
  std::array<unsigned char, 16> bytes{};
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
    throw InvalidOperationException("The random number generator failed.");
  }
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    text += kHex[bytes[i] >> 4];
    text += kHex[bytes[i] & 0x0F];
  }
  return text;
}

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
