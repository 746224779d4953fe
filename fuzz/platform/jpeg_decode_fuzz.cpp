// Feeds arbitrary bytes to the JPEG decoder. It must never crash or read outside its input; what
// decodes must be a texture of the size the header gave, within the decoder's limits, opaque.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "platform/render/jpeg.h"

namespace {

// A few hundred mutated bytes can declare a 4096 x 4096 picture that the decoder fills in around
// the missing scans: correct, but each such input costs a quarter of a second under the
// sanitizers (more with many progressive scans) and the run would make tens of inputs a second.
// Pictures above this bound and within the decoder's limit take the same paths as smaller ones,
// so they are left out here; pictures beyond the limit still go in, for the refusal.
constexpr std::size_t kFuzzedPixelsUpTo = std::size_t{256} * 256;

// Whether any start-of-frame marker in the input could declare a picture between that bound and
// the decoder's limit. The decoder skips garbage between segments, so the input is searched, not
// walked; an occurrence inside other data only leaves out one more input.
bool DeclaresCostlyPicture(const std::uint8_t* data, std::size_t size) {
  for (std::size_t at = 0; at + 9 <= size; ++at) {
    if (data[at] != 0xFF) continue;
    const std::uint8_t marker = data[at + 1];
    if (marker < 0xC0 || marker > 0xCF || marker == 0xC4 || marker == 0xC8 || marker == 0xCC) continue;
    const std::size_t height = (std::size_t{data[at + 5]} << 8) | data[at + 6];
    const std::size_t width = (std::size_t{data[at + 7]} << 8) | data[at + 8];
    if (width * height > kFuzzedPixelsUpTo && width * height <= kavrik::platform::kMaxDecodePixels) {
      return true;
    }
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kavrik::platform;
  if (DeclaresCostlyPicture(data, size)) return 0;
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
