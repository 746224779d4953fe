#include "app/localization/localization.h"

#include "core/logging/log.h"

namespace kavrik::app::localization {

std::string Localization::Localized(const std::string& term) {
  if (!service_) {
    core::Log<Localization>::Error("[Localization]::Localized: no localization service is installed");
    return term;
  }
  return service_->GetTranslation(term);
}

CultureInfo Localization::CurrentCulture() {
  std::optional<CultureInfo> culture = service_ ? service_->GetCurrentCulture() : std::nullopt;
  return culture ? std::move(*culture) : CultureInfo::CreateSpecificCulture(kFallbackLanguage);
}

std::string Localization::CurrentLanguageCode() {
  std::optional<std::string> code = service_ ? service_->CurrentLanguageCode() : std::nullopt;
  return code ? std::move(*code) : std::string(kFallbackLanguage);
}

}  // namespace kavrik::app::localization
