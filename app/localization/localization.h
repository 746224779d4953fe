// Localization: the static facade through which game code asks for the translation of a term and
// for the player's language and culture. It forwards to the installed ILocalizationService
// (start-up installs a LocalizationService before any screen opens).
//
// CurrentLanguageCode and CurrentCulture fall back to "EN" and its specific culture ("en-US")
// when no service is installed or the service has none. Localized needs an installed service;
// without one it logs an Error and gives the term back unchanged. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/localization/culture_info.h"

namespace kavrik::app::localization {

class ILocalizationService {
 public:
  virtual ~ILocalizationService() = default;
  virtual std::string GetTranslation(const std::string& term) = 0;
  virtual std::optional<CultureInfo> GetCurrentCulture() = 0;
  virtual std::optional<std::string> CurrentLanguageCode() = 0;
};

class Localization {
 public:
  static constexpr const char* kFallbackLanguage = "EN";

  static const std::shared_ptr<ILocalizationService>& Service() { return service_; }
  static void SetService(std::shared_ptr<ILocalizationService> service) { service_ = std::move(service); }

  static std::string Localized(const std::string& term);
  static CultureInfo CurrentCulture();
  static std::string CurrentLanguageCode();

 private:
  inline static std::shared_ptr<ILocalizationService> service_;
};

}  // namespace kavrik::app::localization
