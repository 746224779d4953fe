// CultureInfo: a culture named as the platform names them ("en-US"): what game code needs to pick
// number and date conventions for the player's language. The game's own number and date text is
// culture-invariant; this only tells which culture the player reads.
//
// CreateSpecificCulture turns a language code ("EN", "de", "pt-BR") into a specific culture: a code
// with a region stays as given (language lower case, region upper case); a bare language gets its
// usual region ("EN" -> "en-US", "DE" -> "de-DE", "JA" -> "ja-JP"; an unlisted one repeats itself,
// "xx" -> "xx-XX"). Plain value; any thread.
#pragma once

#include <string>
#include <string_view>

namespace kavrik::app::localization {

struct CultureInfo {
  std::string name;
  std::string LanguageCode() const { return name.substr(0, name.find('-')); }
  bool operator==(const CultureInfo&) const = default;

  static CultureInfo CreateSpecificCulture(std::string_view languageCode);
};

}  // namespace kavrik::app::localization
