// Localization: the static facade through which game code asks for the translation of a term and
// for the player's language and culture. It forwards to the installed ILocalizationService
// (start-up installs a LocalizationService before any screen opens).
//
// CurrentLanguageCode and CurrentCulture fall back to "EN" and its specific culture ("en-US")
// when no service is installed or the service has none. Localized needs an installed service;
// without one it logs an Error and gives the term back unchanged.
//
// A term the service answers with an empty text (no text in the current language) is passed on
// empty, and the first such answer of each term is one Warn naming the term and the language:
// the player would otherwise see a blank label with nothing in the log to say why. Installing a
// service starts the count afresh. At most kMaxReportedTerms terms are remembered, since a term
// may come from outside (a chat line's id the server sent); past that, one more Warn says so and
// later misses are not logged.
//
// Main thread only, and without a lock: its callers are controllers and views, and the service
// and the localization package below it are main-thread objects themselves, so a lock here would
// make no caller on another thread safe.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <set>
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
  static constexpr std::size_t kMaxReportedTerms = 512;

  static const std::shared_ptr<ILocalizationService>& Service() { return service_; }
  static void SetService(std::shared_ptr<ILocalizationService> service);

  static std::string Localized(const std::string& term);
  static CultureInfo CurrentCulture();
  static std::string CurrentLanguageCode();

 private:
  static void ReportMissing(const std::string& term);

  inline static std::shared_ptr<ILocalizationService> service_;
  inline static std::set<std::string, std::less<>> reportedTerms_;
  inline static bool reportingStopped_ = false;
};

}  // namespace kavrik::app::localization
