// LocalizationService: the game's ILocalizationService over the translation package: the term in
// the current language with right-to-left fixing on, right-to-left digits left alone, and no
// language override; the package's current culture and language code. No state of its own.
// Main thread only.
#pragma once

#include "app/localization/localization.h"
#include "app/localization/translation_package.h"

namespace kavrik::app::localization {

class LocalizationService final : public ILocalizationService {
 public:
  explicit LocalizationService(TranslationPackage& package = TranslationPackage::Instance())
      : package_(package) {}

  std::string GetTranslation(const std::string& term) override {
    return package_.GetTranslation(term, TranslationPackage::Request{true, true, std::nullopt});
  }
  std::optional<CultureInfo> GetCurrentCulture() override { return package_.CurrentCulture(); }
  std::optional<std::string> CurrentLanguageCode() override { return package_.CurrentLanguageCode(); }

 private:
  TranslationPackage& package_;
};

}  // namespace kavrik::app::localization
