// StringUtil: culture-invariant parsing and small text helpers.
//
// Integers: optional blanks around, an optional leading sign, decimal digits.
// Floats: additionally a decimal point ".", an exponent and "," thousands separators in the
// integer part; "Infinity", "-Infinity" and "NaN" as the invariant culture spells them; a value
// too large for the type reads as an infinity, as on the platform.
// ParseFloat accepts what the invariant culture's "any" style does besides: a trailing sign,
// parentheses for a negative value and the currency sign "¤".
// Blanks are U+0009..U+000D and U+0020. Letter-case helpers change ASCII letters only.
//
// Pure functions; any thread.
#pragma once

#include <algorithm>
#include <concepts>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/format.h"
#include "core/text/to_text.h"

namespace kavrik::core {

class StringUtil;

// Orders keys of sorted maps as StringUtil::CompareCultureAware does.
struct CultureAwareLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const;
};

class StringUtil {
 public:
  template <std::integral T>
  requires(!std::same_as<T, bool>) static std::optional<T> TryParseInvariant(std::string_view text);
  template <typename T>
  requires(std::same_as<T, float> ||
           std::same_as<T, double>) static std::optional<T> TryParseInvariant(std::string_view text) {
    if constexpr (std::same_as<T, float>)
      return TryParseFloat(text);
    else
      return TryParseDouble(text);
  }
  static std::optional<double> TryParseDouble(std::string_view text);
  static std::optional<float> TryParseFloat(std::string_view text);

  static int ParseInt(std::string_view text, int defaultValue);
  static float ParseFloat(std::string_view text, float defaultValue);
  static bool ParseBool(std::string_view text, bool defaultValue);

  static bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
  // No text, or only blanks (an empty text included).
  static bool IsNullOrWhiteSpace(const std::optional<std::string>& text) {
    return !text || std::all_of(text->begin(), text->end(), [](char c) { return IsBlank(c); });
  }
  // 0..15 for a hexadecimal digit of either case, else -1.
  static int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }
  // The value's invariant text; with a format, as "{0:<format>}" would write it (a format that
  // does not apply gives the plain text).
  template <typename T>
  static std::string ToStringInvariant(const T& value) {
    return ToText(value);
  }
  template <typename T>
  static std::string ToStringInvariant(const T& value, std::string_view format) {
    std::string out;
    if (!FormatArg(value).Append(out, format)) return ToText(value);
    return out;
  }

  static std::string_view Trim(std::string_view text);
  static std::string ToLowerInvariant(std::string_view text);
  static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
  // The platform's default (culture-aware) order of texts, as its sorted collections use it:
  // letters without regard to case ("isActive" before "SNUid"), after digits, after punctuation
  // and symbols; texts equal but for case put the lower-case letter first at the first difference.
  // Bytes beyond ASCII come last, by value. Negative, zero (equal texts only) or positive.
  static int CompareCultureAware(std::string_view a, std::string_view b);

  // Splits at "\r\n", "\r" and "\n", as the platform reads the lines of a file; a final line
  // break does not start an empty last line.
  static std::vector<std::string> SplitLines(std::string_view text);
  static std::vector<std::string> Split(std::string_view text, std::string_view separator);

 private:
  static std::optional<unsigned long long> ParseMagnitude(std::string_view digits);
  static std::optional<double> ParseFloatCore(std::string_view text, bool anyStyle);
};

template <std::integral T>
requires(!std::same_as<T, bool>) std::optional<T> StringUtil::TryParseInvariant(std::string_view text) {
  text = Trim(text);
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  const auto magnitude = ParseMagnitude(text);
  if (!magnitude) return std::nullopt;
  if (negative) {
    if constexpr (std::is_unsigned_v<T>) {
      if (*magnitude != 0) return std::nullopt;
      return T{0};
    } else {
      const auto limit = static_cast<unsigned long long>(std::numeric_limits<T>::max()) + 1;
      if (*magnitude > limit) return std::nullopt;
      return static_cast<T>(0 - static_cast<long long>(*magnitude - 1) - 1);
    }
  }
  if (*magnitude > static_cast<unsigned long long>(std::numeric_limits<T>::max())) return std::nullopt;
  return static_cast<T>(*magnitude);
}

}  // namespace kavrik::core
