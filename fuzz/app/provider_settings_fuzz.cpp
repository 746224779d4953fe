// Any text as the provider's settings file: the settings always come out complete (a value from
// the file only where it has its shape, the built-in value elsewhere).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "app/startup/provider_settings.h"
#include "core/logging/secret_masker.h"
#include "fuzz/quiet_logging.h"

using kavrik::app::ProviderSettings;

// Bad input is logged line by line; a silent log keeps the run on the decoder.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  kavrik::fuzz::QuietLogging();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const ProviderSettings settings = ProviderSettings::Parse(text, "fuzz.json");
  // Every accepted key is masked from then on; forget them so the registry stays small.
  kavrik::core::logging::SecretMasker::ResetForTests();
  if (settings.DevAppId.size() != 7 || settings.ProductionAppId.size() != 7 ||
      settings.ClientSecretIapKeyDev.size() != 128 || settings.ClientSecretIapKeyProd.size() != 128 ||
      settings.AppsFlyerDevKey.size() != 22 || settings.GooglePublicRsaKey.size() != 392 ||
      settings.FacebookAppId.empty())
    __builtin_trap();
  return 0;
}
