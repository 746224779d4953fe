// Feeds arbitrary bytes to the settings-file decoder, both as they come and sealed with a valid
// checksum (so mutations reach the entries). Whatever decodes must encode back to the same bytes:
// one file, one store.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/engine/key_value_store.h"

namespace {

using kavrik::platform::KeyValueStore;

void CheckDecode(std::string_view file) {
  std::string error;
  const auto entries = KeyValueStore::Decode(file, &error);
  if (!entries) {
    if (error.empty()) std::abort();  // every refusal names its reason
    return;
  }
  if (KeyValueStore::Encode(*entries) != file) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  CheckDecode(input);
  std::string sealed(input);
  const auto crc = static_cast<std::uint32_t>(crc32(0L, data, static_cast<uInt>(size)));
  for (int shift = 0; shift < 32; shift += 8) sealed.push_back(static_cast<char>((crc >> shift) & 0xFFu));
  CheckDecode(sealed);
  return 0;
}
