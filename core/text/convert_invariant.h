// ConvertInvariant: the platform's general value conversion, culture-invariant.
//
// Sources are JSON tree values (which every scalar converts to) or text. Rules:
// - null gives 0, false, the empty text, or the earliest DateTime;
// - booleans convert to 1/0 and numbers to booleans by != 0;
// - numbers convert across kinds with range checks (OverflowException); a fractional value
//   converts to an integer rounded to nearest, ties to even;
// - text parses with StringUtil's invariant rules (FormatException when it does not parse,
//   OverflowException when out of range); booleans read "True"/"False" in any case;
// - dates read ISO 8601 ("2024-05-01", "2024-05-01T10:20:30.5Z", "...+02:00") and the
//   invariant "05/01/2024 10:20:30"; a time without offset is taken as UTC;
// - a list or map converts to nothing but text (InvalidCastException);
// - a number held in a C++ arithmetic type converts directly, with the same range checks (an
//   unsigned 64-bit value above the signed range included);
// - a char is one UTF-16 code unit (char16_t): from a text of exactly one unit, or from an integer
//   in 0..65535; from a boolean or a float it is an InvalidCastException.
// ToString gives the invariant text (core/text/to_text.h): numbers as number_format.h prints
// them, booleans "True"/"False", lists and maps in the collection forms.
//
// Pure functions; any thread.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/json/json_value.h"
#include "core/text/date_time.h"
#include "core/text/to_text.h"

namespace kavrik::core {

class ConvertInvariant {
 public:
  // T: bool, an integer type, float, double, std::string or DateTime.
  template <typename T>
  static T To(const JsonValue& value);
  template <typename T>
  static T To(std::string_view text);

  template <typename T, typename S>
  requires std::is_arithmetic_v<S>
  static T To(S value) {
    if constexpr (std::is_same_v<T, std::string>) {
      return ToText(value);
    } else if constexpr (std::is_unsigned_v<S> && sizeof(S) == sizeof(std::uint64_t)) {
      if (value <= static_cast<S>(std::numeric_limits<std::int64_t>::max())) {
        return To<T>(JsonValue(static_cast<std::int64_t>(value)));
      }
      if constexpr (std::is_same_v<T, std::uint64_t>) return value;
      return To<T>(JsonValue(static_cast<double>(value)));  // out of every narrower range
    } else if constexpr (std::is_floating_point_v<S>) {
      return To<T>(JsonValue(static_cast<double>(value)));
    } else {
      return To<T>(JsonValue(value));
    }
  }

#define KAVRIK_CONVERT_TO(Name, T)                               \
  static T Name(const JsonValue& value) { return To<T>(value); } \
  template <typename S>                                          \
  requires std::is_arithmetic_v<S>                               \
  static T Name(S value) { return To<T>(value); }
  KAVRIK_CONVERT_TO(ToBoolean, bool)
  KAVRIK_CONVERT_TO(ToByte, std::uint8_t)
  KAVRIK_CONVERT_TO(ToSByte, std::int8_t)
  KAVRIK_CONVERT_TO(ToInt16, std::int16_t)
  KAVRIK_CONVERT_TO(ToUInt16, std::uint16_t)
  KAVRIK_CONVERT_TO(ToInt32, std::int32_t)
  KAVRIK_CONVERT_TO(ToUInt32, std::uint32_t)
  KAVRIK_CONVERT_TO(ToInt64, std::int64_t)
  KAVRIK_CONVERT_TO(ToUInt64, std::uint64_t)
  KAVRIK_CONVERT_TO(ToSingle, float)
  KAVRIK_CONVERT_TO(ToDouble, double)
  KAVRIK_CONVERT_TO(ToDateTime, DateTime)
  KAVRIK_CONVERT_TO(ToString, std::string)
#undef KAVRIK_CONVERT_TO

  static char16_t ToChar(const JsonValue& value);
  template <typename S>
  requires std::is_arithmetic_v<S>
  static char16_t ToChar(S value) {
    if constexpr (std::is_floating_point_v<S>)
      return ToChar(JsonValue(static_cast<double>(value)));
    else if constexpr (std::is_unsigned_v<S> && sizeof(S) == sizeof(std::uint64_t))
      return ToChar(JsonValue(static_cast<std::int64_t>(std::min<S>(value, 0x10000))));  // past 0xFFFF alike
    else
      return ToChar(JsonValue(value));
  }

  static std::optional<DateTime> TryParseDateTime(std::string_view text);
};

}  // namespace kavrik::core
