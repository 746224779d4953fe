// Feeds arbitrary bytes to the JPEG decoder. It must never crash or read outside its input; what
// decodes must be a texture of the size the header gave, within the decoder's limits, opaque.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "platform/render/jpeg.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kavrik::platform;
  std::string error;
  const auto texture = DecodeJpg(std::span<const std::uint8_t>(data, size), &error);
  if (!texture) {
    if (error.empty()) std::abort();  // every refusal names its reason
    return 0;
  }
  const auto pixels =
      static_cast<std::size_t>(texture->Width()) * static_cast<std::size_t>(texture->Height());
  if (pixels == 0 || pixels > kMaxDecodePixels || texture->RawData().size() != pixels * 4) std::abort();
  for (std::size_t i = 3; i < texture->RawData().size(); i += 4) {
    if (texture->RawData()[i] != 255) std::abort();
  }
  return 0;
}
