/*
 * Converts text and JSON values to numbers, booleans, strings, dates and characters. A JSON value
 * is sorted by its kind, then handed to a helper for integers, doubles or text; text bound for a
 * floating-point type rejoins the double path. Failures are told apart by exception type: out of
 * range, malformed text, or a kind with no conversion. The date parser instead reports failure
 * with an empty optional, which the text path turns into an exception.
 */
#include "core/text/convert_invariant.h"

#include <cmath>
#include <limits>
#include <type_traits>

#include "core/text/string_util.h"
#include "core/text/to_text.h"
#include "core/text/utf16.h"
#include "core/util/exception.h"

namespace kavrik::core {

namespace {

// These names serve exception texts only. A type not listed falls through to "String".
template <typename T>
constexpr std::string_view PlatformTypeName() {
  if constexpr (std::is_same_v<T, bool>)
    return "Boolean";
  else if constexpr (std::is_same_v<T, std::uint8_t>)
    return "Byte";
  else if constexpr (std::is_same_v<T, std::int8_t>)
    return "SByte";
  else if constexpr (std::is_same_v<T, std::int16_t>)
    return "Int16";
  else if constexpr (std::is_same_v<T, std::uint16_t>)
    return "UInt16";
  else if constexpr (std::is_same_v<T, std::int32_t>)
    return "Int32";
  else if constexpr (std::is_same_v<T, std::uint32_t>)
    return "UInt32";
  else if constexpr (std::is_same_v<T, std::int64_t>)
    return "Int64";
  else if constexpr (std::is_same_v<T, std::uint64_t>)
    return "UInt64";
  else if constexpr (std::is_same_v<T, float>)
    return "Single";
  else if constexpr (std::is_same_v<T, double>)
    return "Double";
  else if constexpr (std::is_same_v<T, DateTime>)
    return "DateTime";
  else if constexpr (std::is_same_v<T, char16_t>)
    return "Char";
  else
    return "String";
}

template <typename T>
[[noreturn]] void ThrowOverflow() {
  throw OverflowException(
      "Value was either too large or too small for " +
      std::string(PlatformTypeName<T>()[0] == 'I' || PlatformTypeName<T>()[0] == 'U' ? "an " : "a ") +
      std::string(PlatformTypeName<T>()) + ".");
}

[[noreturn]] void ThrowFormat() { throw FormatException("Input string was not in a correct format."); }

template <typename T>
[[noreturn]] void ThrowCast(JsonValue::Kind kind) {
  throw InvalidCastException("Invalid cast from '" + std::string(KindName(kind)) + "' to '" +
                             std::string(PlatformTypeName<T>()) + "'.");
}

template <typename T>
T FromInteger(std::int64_t value) {
  if constexpr (std::is_same_v<T, bool>) {
    return value != 0;
  } else if constexpr (std::is_floating_point_v<T>) {
    return static_cast<T>(value);
  } else {
    // The range test copes with mixed signedness: -1 to an unsigned type throws instead of
    // wrapping, as does 300 to an 8-bit one.
    if (!std::in_range<T>(value)) ThrowOverflow<T>();
    return static_cast<T>(value);
  }
}

template <typename T>
T FromDouble(double value) {
  if constexpr (std::is_same_v<T, bool>) {
    return value != 0;
  } else if constexpr (std::is_same_v<T, double>) {
    return value;
  } else if constexpr (std::is_same_v<T, float>) {
    // Casting a finite double outside float's range is undefined behaviour, so such a value
    // becomes an infinity of the same sign: 1e39 gives +infinity. NaN and the infinities skip this
    // and take the plain cast.
    if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) {
      return value < 0 ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(value);
  } else {
    const double rounded = std::nearbyint(value);  // the default rounding mode: nearest, ties to even
    const auto low = static_cast<double>(std::numeric_limits<T>::min());
    // A power of two is exact as a double, whereas the maximum of a 64-bit type would round up to
    // it; hence the strict comparison with one past the maximum. For std::uint8_t this is 256:
    // 255.4 rounds to 255 and passes, while 255.5 rounds to the even 256 and throws.
    const double high = std::ldexp(1.0, std::numeric_limits<T>::digits);  // one past the maximum
    // Written as a negation so that NaN, which fails both comparisons, throws instead of reaching
    // the cast.
    if (!(rounded >= low && rounded < high)) ThrowOverflow<T>();
    return static_cast<T>(rounded);
  }
}

template <typename T>
T FromText(std::string_view text) {
  if constexpr (std::is_same_v<T, std::string>) {
    return std::string(text);
  } else if constexpr (std::is_same_v<T, bool>) {
    const std::string_view trimmed = StringUtil::Trim(text);
    if (StringUtil::EqualsIgnoreCase(trimmed, "true")) return true;
    if (StringUtil::EqualsIgnoreCase(trimmed, "false")) return false;
    throw FormatException("String '" + std::string(text) + "' was not recognized as a valid Boolean.");
  } else if constexpr (std::is_same_v<T, DateTime>) {
    const auto date = ConvertInvariant::TryParseDateTime(text);
    if (!date)
      throw FormatException("String '" + std::string(text) + "' was not recognized as a valid DateTime.");
    return *date;
  } else if constexpr (std::is_floating_point_v<T>) {
    const auto value = StringUtil::TryParseDouble(text);
    if (!value) ThrowFormat();
    // The shared double path makes text too large for a float become infinity, just as a JSON
    // number does.
    return FromDouble<T>(*value);
  } else {
    // For std::uint8_t, "300" fails here but parses as a 64-bit number and so throws
    // OverflowException, while "abc" throws FormatException. The unsigned attempt below covers
    // values above the signed 64-bit maximum.
    if (const auto value = StringUtil::TryParseInvariant<T>(text)) return *value;
    // Tell a number out of range from text that is no number at all.
    if (StringUtil::TryParseInvariant<std::int64_t>(text) ||
        StringUtil::TryParseInvariant<std::uint64_t>(text)) {
      ThrowOverflow<T>();
    }
    ThrowFormat();
  }
}

}  // namespace

template <typename T>
T ConvertInvariant::To(std::string_view text) {
  return FromText<T>(text);
}

// A string target takes ToText for every kind, null included. For other targets null gives the
// type's zero value, or kMinDateTime for a date, and text is parsed; a kind that no branch matches
// throws InvalidCastException.
template <typename T>
T ConvertInvariant::To(const JsonValue& value) {
  if constexpr (std::is_same_v<T, std::string>) {
    return ToText(value);
  } else {
    if (value.IsNull()) {
      if constexpr (std::is_same_v<T, DateTime>)
        return kMinDateTime;
      else
        return T{};
    }
    if (const auto* text = value.GetIf<std::string>()) return FromText<T>(*text);
    // A date comes only from null or text, so numbers and booleans go on to the cast error.
    if constexpr (!std::is_same_v<T, DateTime>) {
      if (const auto* b = value.GetIf<bool>()) return FromInteger<T>(*b ? 1 : 0);
      if (const auto* i = value.GetIf<std::int64_t>()) return FromInteger<T>(*i);
      if (const auto* d = value.GetIf<double>()) return FromDouble<T>(*d);
    }
    ThrowCast<T>(value.GetKind());
  }
}

char16_t ConvertInvariant::ToChar(const JsonValue& value) {
  if (value.IsNull()) return u'\0';
  if (const auto* text = value.GetIf<std::string>()) {
    const char32_t codePoint = CodePointAt(*text, 0);
    // A character above U+FFFF takes two UTF-16 units, so it is refused along with empty and
    // longer strings.
    if (Utf16Length(*text) != 1 || codePoint > 0xFFFF) {
      throw FormatException("String must be exactly one character long.");
    }
    return static_cast<char16_t>(codePoint);
  }
  if (const auto* i = value.GetIf<std::int64_t>()) {
    if (*i < 0 || *i > 0xFFFF)
      throw OverflowException("Value was either too large or too small for a character.");
    return static_cast<char16_t>(*i);
  }
  // Booleans and doubles end here, even a double with a whole value.
  ThrowCast<char16_t>(value.GetKind());
}

// The templates are defined in this source file, so each target type needs an explicit
// instantiation; a caller using a type left off the list would compile but fail to link.
#define KAVRIK_CONVERT_INSTANTIATE(T)                         \
  template T ConvertInvariant::To<T>(const JsonValue& value); \
  template T ConvertInvariant::To<T>(std::string_view text);
KAVRIK_CONVERT_INSTANTIATE(bool)
KAVRIK_CONVERT_INSTANTIATE(std::uint8_t)
KAVRIK_CONVERT_INSTANTIATE(std::int8_t)
KAVRIK_CONVERT_INSTANTIATE(std::int16_t)
KAVRIK_CONVERT_INSTANTIATE(std::uint16_t)
KAVRIK_CONVERT_INSTANTIATE(std::int32_t)
KAVRIK_CONVERT_INSTANTIATE(std::uint32_t)
KAVRIK_CONVERT_INSTANTIATE(std::int64_t)
KAVRIK_CONVERT_INSTANTIATE(std::uint64_t)
KAVRIK_CONVERT_INSTANTIATE(float)
KAVRIK_CONVERT_INSTANTIATE(double)
KAVRIK_CONVERT_INSTANTIATE(std::string)
KAVRIK_CONVERT_INSTANTIATE(DateTime)
#undef KAVRIK_CONVERT_INSTANTIATE

namespace {

// Reads `count` digits at `pos`.
bool Digits(std::string_view text, std::size_t& pos, std::size_t count, int& value) {
  // Exactly `count` digits are needed, so a lone "7" fails where two are asked for. `pos` moves
  // only on success, but `value` may hold a partial number after a failure.
  if (pos + count > text.size()) return false;
  value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const char c = text[pos + i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  pos += count;
  return true;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

// "HH:mm[:ss[.fffffff]]" then an optional "Z" or "+hh:mm"; adds the time to `date`.
bool ParseTimeOfDay(std::string_view text, std::size_t& pos, DateTime& date) {
  int hour = 0, minute = 0, second = 0;
  if (!Digits(text, pos, 2, hour) || !Expect(text, pos, ':') || !Digits(text, pos, 2, minute)) return false;
  // The comma operator steps past the colon before the digits are read, so a colon without two
  // digits after it fails the parse.
  if (pos < text.size() && text[pos] == ':' && (++pos, !Digits(text, pos, 2, second))) return false;
  std::int64_t fraction = 0;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    // The fraction is scaled to seven digits, the width added as ticks below: ".5" becomes
    // 5000000, and ".123456789" is cut to 1234567 without rounding.
    int digits = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos, ++digits) {
      if (digits < 7) fraction = fraction * 10 + (text[pos] - '0');
    }
    if (digits == 0) return false;
    for (; digits < 7; ++digits) fraction *= 10;
  }
  if (hour > 23 || minute > 59 || second > 59) return false;
  date += std::chrono::hours{hour} + std::chrono::minutes{minute} + std::chrono::seconds{second} +
          Ticks{fraction};
  if (pos < text.size() && text[pos] == 'Z') return ++pos, true;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    const int sign = text[pos++] == '-' ? -1 : 1;
    int oh = 0, om = 0;
    if (!Digits(text, pos, 2, oh) || !Expect(text, pos, ':') || !Digits(text, pos, 2, om)) return false;
    // Subtracting the offset gives UTC: 12:00+02:00 becomes 10:00 and 12:00-03:00 becomes 15:00. A
    // time with "Z" or no suffix is left as it stands.
    date -= sign * (std::chrono::hours{oh} + std::chrono::minutes{om});
  }
  return true;
}

// The calendar check refuses dates such as 30 February; the year limits are separate because the
// calendar type also accepts years outside 1 to 9999.
bool ValidDate(int year, int month, int day) {
  return std::chrono::year_month_day{std::chrono::year{year},
                                     std::chrono::month{static_cast<unsigned>(month)},
                                     std::chrono::day{static_cast<unsigned>(day)}}
             .ok() &&
         year >= 1 && year <= 9999;
}

}  // namespace

std::optional<DateTime> ConvertInvariant::TryParseDateTime(std::string_view text) {
  text = StringUtil::Trim(text);
  std::size_t pos = 0;
  int year = 0, month = 0, day = 0;
  // The length test comes first so that index 4 exists. Both "2024-03-05" and "03/05/2024" give 5
  // March, since the slash form puts the month first.
  const bool iso = text.size() >= 10 && text[4] == '-';
  const bool ok = iso ? Digits(text, pos, 4, year) && Expect(text, pos, '-') && Digits(text, pos, 2, month) &&
                            Expect(text, pos, '-') && Digits(text, pos, 2, day)
                      : Digits(text, pos, 2, month) && Expect(text, pos, '/') && Digits(text, pos, 2, day) &&
                            Expect(text, pos, '/') && Digits(text, pos, 4, year);
  if (!ok || !ValidDate(year, month, day)) return std::nullopt;
  DateTime date = MakeDateTime(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  if (pos < text.size()) {
    if (text[pos] != 'T' && text[pos] != ' ') return std::nullopt;
    ++pos;
    if (!ParseTimeOfDay(text, pos, date)) return std::nullopt;
  }
  // Leftover characters refuse the whole text. The range is tested here because an offset can
  // carry a valid date over the edge: 0001-01-01T00:00+01:00 falls an hour before year 1.
  if (pos != text.size() || date < kMinDateTime || date > kMaxDateTime) return std::nullopt;
  return date;
}

}  // namespace kavrik::core
