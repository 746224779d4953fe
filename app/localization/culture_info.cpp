/*
 * Builds a culture name from a language code in either letter case. A code with a separator keeps
 * its own region, a listed bare language takes its region from the table, and another bare
 * language is repeated as its own region.
 */
#include "app/localization/culture_info.h"

#include <array>
#include <cctype>
#include <utility>

namespace kavrik::app::localization {
namespace {

// The region of each language whose usual region is not its own code.
constexpr std::array<std::pair<std::string_view, std::string_view>, 12> kDefaultRegions = {{{"en", "US"},
                                                                                            {"ja", "JP"},
                                                                                            {"ko", "KR"},
                                                                                            {"zh", "CN"},
                                                                                            {"ar", "SA"},
                                                                                            {"he", "IL"},
                                                                                            {"el", "GR"},
                                                                                            {"sv", "SE"},
                                                                                            {"da", "DK"},
                                                                                            {"cs", "CZ"},
                                                                                            {"uk", "UA"},
                                                                                            {"pt", "BR"}}};

// The cast to unsigned char is needed because toupper and tolower are undefined for negative char
// values, which bytes above 127 can be.
std::string Cased(std::string_view text, bool upper) {
  std::string out(text);
  for (char& c : out)
    c = static_cast<char>(upper ? std::toupper(static_cast<unsigned char>(c))
                                : std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

CultureInfo CultureInfo::CreateSpecificCulture(std::string_view languageCode) {
  // Either separator is accepted but a dash is written: pt_br gives pt-BR.
  const std::size_t dash = languageCode.find_first_of("-_");
  const std::string language = Cased(languageCode.substr(0, dash), false);
  if (dash != std::string_view::npos) return {language + "-" + Cased(languageCode.substr(dash + 1), true)};
  // The table has to be searched before the fallback, which would turn en into en-EN. Its codes
  // are lower case, so the lowered language is compared.
  for (const auto& [code, region] : kDefaultRegions) {
    if (code == language) return {language + "-" + std::string(region)};
  }
  return {language + "-" + Cased(language, true)};
}

}  // namespace kavrik::app::localization
