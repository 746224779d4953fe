// Feeds arbitrary text to the log masking rule, with a registered value taken from the input: the
// copying and the in-place forms must agree, and a registered value never survives.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/logging/secret_masker.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using kavrik::core::logging::SecretMasker;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string masked = SecretMasker::Mask(text);
  std::string inPlace(text);
  const bool changed = SecretMasker::MaskInPlace(inPlace);
  // A value already written as the mask is masked again to the same text, so "changed" may be true
  // for an unchanged text, never false for a changed one.
  if (inPlace != masked || (masked != text && !changed)) std::abort();
  if (size >= 16) {
    const std::string secret(text.substr(size - 8));
    SecretMasker::AddSecret(secret);
    if (SecretMasker::Mask(text).find(secret) != std::string::npos) std::abort();
    SecretMasker::ResetForTests();
  }
  return 0;
}
