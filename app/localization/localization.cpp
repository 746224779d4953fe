/*
 * Answers translation and language queries from the one installed service and limits the log lines
 * about missing texts. Localized passes empty answers to ReportMissing, which decides from the
 * remembered terms and the stop flag whether to warn; SetService resets both.
 */
#include "app/localization/localization.h"

#include "core/logging/log.h"

namespace kavrik::app::localization {

void Localization::SetService(std::shared_ptr<ILocalizationService> service) {
  service_ = std::move(service);
  reportedTerms_.clear();
  reportingStopped_ = false;
}

std::string Localization::Localized(const std::string& term) {
  if (!service_) {
    core::Log<Localization>::Error("[Localization]::Localized: no localization service is installed");
    return term;
  }
  std::string text = service_->GetTranslation(term);
  if (text.empty()) ReportMissing(term);
  return text;
}

void Localization::ReportMissing(const std::string& term) {
  if (reportingStopped_ || reportedTerms_.contains(term)) return;
  // The record is updated before the line is written: a log listener may well ask for a text.
  const bool last = reportedTerms_.size() == kMaxReportedTerms;
  // With 512 terms remembered, the next new one is not stored; it sets the flag instead, which
  // silences every later miss until SetService.
  if (last) {
    reportingStopped_ = true;
  } else {
    reportedTerms_.insert(term);
  }
  if (last) {
    core::Log<Localization>::Warn(
        "[Localization]::Localized: {0} terms have no text; further ones are not logged", kMaxReportedTerms);
    return;
  }
  core::Log<Localization>::Warn("[Localization]::Localized: no text for the term \"{0}\" in {1}", term,
                                CurrentLanguageCode());
}

CultureInfo Localization::CurrentCulture() {
  // A missing service and a service without a culture both end as nullopt, so one fallback covers
  // both.
  std::optional<CultureInfo> culture = service_ ? service_->GetCurrentCulture() : std::nullopt;
  return culture ? std::move(*culture) : CultureInfo::CreateSpecificCulture(kFallbackLanguage);
}

std::string Localization::CurrentLanguageCode() {
  std::optional<std::string> code = service_ ? service_->CurrentLanguageCode() : std::nullopt;
  return code ? std::move(*code) : std::string(kFallbackLanguage);
}

}  // namespace kavrik::app::localization
