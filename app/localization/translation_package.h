// TranslationPackage: the localization package: the translation table and the current language.
//
// The table is a text resource (default name "Localization") of tab-separated rows: the first row
// is "Key" followed by one language code per column ("EN", "DE", ...); every other row is a term
// followed by its translations. In a cell, "\n", "\t" and "\\" stand for a line break, a tab and
// a backslash. Blank rows are skipped; a row with more cells than languages, a repeated term or a
// repeated language is an Error log line and that row (or column) is ignored, the rest loads.
//
// The current language is the first column until SetCurrentLanguage picks another known code
// (matched ignoring case); with no table there is none. GetTranslation gives the term's text in
// the current (or the override) language, or "" for an unknown term or an empty cell. Right-to-
// left languages (ar, fa, he, ur) are reordered for left-to-right display when fixForRtl is set:
// code points reversed, runs of digits kept in reading order when ignoreRtlNumbers is set.
//
// Process-wide (Instance); main thread only.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/localization/culture_info.h"

namespace kavrik::app::localization {

class TranslationPackage {
 public:
  static constexpr std::string_view kResourceName = "Localization";

  struct Request {
    bool fixForRtl = true;
    bool ignoreRtlNumbers = true;
    std::optional<std::string> overrideLanguage;
  };

  static TranslationPackage& Instance();

  // Loads the table from the text resource `name`; false (with an Error line) when it is missing.
  bool LoadFromResource(std::string_view name = kResourceName);
  void Load(std::string_view table);

  bool SetCurrentLanguage(std::string_view code);
  std::optional<std::string> CurrentLanguageCode() const;
  std::optional<CultureInfo> CurrentCulture() const;
  const std::vector<std::string>& Languages() const { return languages_; }

  std::string GetTranslation(const std::string& term, const Request& request) const;

  static bool IsRightToLeft(std::string_view languageCode);
  static std::string FixRightToLeft(std::string_view text, bool ignoreNumbers);

 private:
  void LoadRow(const std::vector<std::string>& cells, std::size_t line);

  std::vector<std::string> languages_;
  std::map<std::string, std::vector<std::string>, std::less<>> terms_;
  std::optional<std::size_t> current_;
};

}  // namespace kavrik::app::localization
