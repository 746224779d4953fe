// Fuzzes the opening of sealed preference values: any text is opened under a fixed key, and
// sealed and opened again. A foreign text must never open, nothing may crash or throw, and every
// sealed text must open to exactly what was sealed.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/quiet_logging.h"
#include "kit/common/sealed_text.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  kavrik::fuzz::QuietLogging();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using kavrik::kit::SealedText;
  std::array<std::uint8_t, SealedText::kKeyBytes> key{};
  key.fill(0x42);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (SealedText::Open(key, text).has_value()) std::abort();
  const auto sealed = SealedText::Seal(key, text);
  if (sealed && SealedText::Open(key, *sealed) != text) std::abort();
  return 0;
}
