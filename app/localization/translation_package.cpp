/*
 * Parses the translation table into columns and looks texts up by term and column. The first row
 * fills languages_, and an accepted later row becomes a list in terms_ with one slot per language,
 * so an index into languages_, such as current_, is also the index into that list. Load replaces
 * all three together. GetTranslation picks the column, finds the term and has the text reversed
 * for right-to-left languages when asked.
 */
#include "app/localization/translation_package.h"

#include <algorithm>
#include <array>

#include "core/logging/log.h"
#include "core/text/string_util.h"
#include "platform/assets/resources.h"
#include "platform/richtext/utf8.h"

namespace kavrik::app::localization {
namespace {

using Log = core::Log<TranslationPackage>;

// A backslash before a character other than n or t is dropped and the character kept; a lone
// backslash at the end of the cell stays.
std::string Unescape(std::string_view cell) {
  std::string out;
  for (std::size_t i = 0; i < cell.size(); ++i) {
    if (cell[i] != '\\' || i + 1 == cell.size()) {
      out += cell[i];
      continue;
    }
    const char next = cell[++i];
    out += next == 'n' ? '\n' : next == 't' ? '\t' : next;
  }
  return out;
}

// Covers the ASCII digits and the two Arabic digit ranges of Unicode.
bool IsDigit(char32_t c) {
  return (c >= U'0' && c <= U'9') || (c >= 0x660 && c <= 0x669) || (c >= 0x6F0 && c <= 0x6F9);
}

}  // namespace

TranslationPackage& TranslationPackage::Instance() {
  static TranslationPackage package;
  return package;
}

bool TranslationPackage::LoadFromResource(std::string_view name) {
  const std::optional<std::string> text = platform::Resources::Instance().LoadText(name);
  // Load is not reached here, so a table loaded earlier stays in use.
  if (!text) {
    Log::Error("[TranslationPackage]::LoadFromResource: no translation table \"{0}\"", name);
    return false;
  }
  Load(*text);
  return true;
}

void TranslationPackage::Load(std::string_view table) {
  languages_.clear();
  terms_.clear();
  current_.reset();
  const std::vector<std::string> lines = core::StringUtil::SplitLines(table);
  for (std::size_t line = 0; line < lines.size(); ++line) {
    if (core::StringUtil::Trim(lines[line]).empty()) continue;
    std::vector<std::string> cells = core::StringUtil::Split(lines[line], "\t");
    // Unescaping comes after the split, or an escaped tab would cut its cell in two.
    for (auto& cell : cells) cell = Unescape(cell);
    LoadRow(cells, line + 1);
  }
  // A reload goes back to the first column; a language chosen earlier has to be set again.
  if (!languages_.empty()) current_ = 0;
}

void TranslationPackage::LoadRow(const std::vector<std::string>& cells, std::size_t line) {
  if (languages_.empty()) {
    for (std::size_t i = 1; i < cells.size(); ++i) {
      const bool repeated = std::any_of(languages_.begin(), languages_.end(), [&](const auto& code) {
        return core::StringUtil::EqualsIgnoreCase(code, cells[i]);
      });
      if (repeated)
        Log::Error("[TranslationPackage]::Load: language {0} is repeated; its column is ignored", cells[i]);
      // A repeated language keeps its slot under an empty code, so the columns behind it stay
      // aligned: EN, DE, EN, FR gives EN, DE, empty, FR, and FR is still index 3.
      languages_.push_back(repeated ? std::string() : cells[i]);
    }
    return;
  }
  if (cells.size() > languages_.size() + 1) {
    Log::Error("[TranslationPackage]::Load: line {0} has more cells than languages", line);
    return;
  }
  std::vector<std::string> translations(cells.begin() + 1, cells.end());
  // Pads short rows with empty texts, so GetTranslation can index any column without a check.
  translations.resize(languages_.size());
  if (!terms_.emplace(cells[0], std::move(translations)).second) {
    Log::Error("[TranslationPackage]::Load: term {0} is repeated on line {1}", cells[0], line);
  }
}

bool TranslationPackage::SetCurrentLanguage(std::string_view code) {
  for (std::size_t i = 0; i < languages_.size(); ++i) {
    if (!languages_[i].empty() && core::StringUtil::EqualsIgnoreCase(languages_[i], code)) {
      current_ = i;
      return true;
    }
  }
  return false;
}

std::optional<std::string> TranslationPackage::CurrentLanguageCode() const {
  if (!current_) return std::nullopt;
  return languages_[*current_];
}

std::optional<CultureInfo> TranslationPackage::CurrentCulture() const {
  if (!current_) return std::nullopt;
  return CultureInfo::CreateSpecificCulture(languages_[*current_]);
}

std::string TranslationPackage::GetTranslation(const std::string& term, const Request& request) const {
  std::optional<std::size_t> column = current_;
  if (request.overrideLanguage) {
    // An unknown override leaves no column, which gives an empty text and not the current
    // language's.
    column.reset();
    for (std::size_t i = 0; i < languages_.size(); ++i) {
      if (core::StringUtil::EqualsIgnoreCase(languages_[i], *request.overrideLanguage)) column = i;
    }
  }
  const auto found = terms_.find(term);
  if (!column || found == terms_.end()) return {};
  const std::string& text = found->second[*column];
  const bool rtl = request.fixForRtl && IsRightToLeft(languages_[*column]);
  return rtl ? FixRightToLeft(text, request.ignoreRtlNumbers) : text;
}

bool TranslationPackage::IsRightToLeft(std::string_view languageCode) {
  static constexpr std::array<std::string_view, 4> kRtl = {"ar", "fa", "he", "ur"};
  // Going through the culture name reduces AR, ar-EG and ar_eg alike to ar.
  const std::string language = CultureInfo::CreateSpecificCulture(languageCode).LanguageCode();
  return std::find(kRtl.begin(), kRtl.end(), language) != kRtl.end();
}

std::string TranslationPackage::FixRightToLeft(std::string_view text, bool ignoreNumbers) {
  // Runs of code points: each digit run (when numbers are left alone) stays one unit.
  std::vector<std::string> units;
  bool lastWasDigit = false;
  for (std::size_t at = 0; at < text.size();) {
    const platform::utf8::Decoded decoded = platform::utf8::DecodeAt(text, at);
    const bool digit = ignoreNumbers && IsDigit(decoded.codePoint);
    std::string piece(text.substr(at, decoded.length));
    // With numbers left alone, "ab 12" becomes the units a, b, space and 12 and comes out as "12
    // ba"; otherwise 1 and 2 are separate units and the result is "21 ba".
    if (digit && lastWasDigit) {
      units.back() += piece;
    } else {
      units.push_back(std::move(piece));
    }
    lastWasDigit = digit;
    at += decoded.length;
  }
  std::string out;
  for (auto it = units.rbegin(); it != units.rend(); ++it) out += *it;
  return out;
}

}  // namespace kavrik::app::localization
