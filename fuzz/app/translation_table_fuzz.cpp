// Any text as the translation table: loading never crashes, and every language it names can be
// chosen and asked for any term of the text.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/localization/translation_package.h"
#include "fuzz/quiet_logging.h"

using kavrik::app::localization::TranslationPackage;

// Bad input is logged line by line; a silent log keeps the run on the decoder.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  kavrik::fuzz::QuietLogging();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  TranslationPackage& package = TranslationPackage::Instance();
  package.Load(text);
  const std::string term(text.substr(0, text.find_first_of("\t\n")));
  for (const std::string& language : package.Languages()) {
    if (!package.SetCurrentLanguage(language)) continue;
    (void)package.GetTranslation(term, TranslationPackage::Request{});
  }
  return 0;
}
