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
// - a list or map converts to nothing but text (InvalidCastException).
// ToString gives the invariant text (core/text/to_text.h): numbers as number_format.h prints
// them, booleans "True"/"False", lists and maps in the collection forms.
//
// Pure functions; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/json/json_value.h"
#include "core/text/date_time.h"

namespace kavrik::core {

class ConvertInvariant {
 public:
  // T: bool, an integer type, float, double, std::string or DateTime.
  template <typename T>
  static T To(const JsonValue& value);
  template <typename T>
  static T To(std::string_view text);

  static bool ToBoolean(const JsonValue& value) { return To<bool>(value); }
  static std::uint8_t ToByte(const JsonValue& value) { return To<std::uint8_t>(value); }
  static std::int8_t ToSByte(const JsonValue& value) { return To<std::int8_t>(value); }
  static std::int16_t ToInt16(const JsonValue& value) { return To<std::int16_t>(value); }
  static std::uint16_t ToUInt16(const JsonValue& value) { return To<std::uint16_t>(value); }
  static std::int32_t ToInt32(const JsonValue& value) { return To<std::int32_t>(value); }
  static std::uint32_t ToUInt32(const JsonValue& value) { return To<std::uint32_t>(value); }
  static std::int64_t ToInt64(const JsonValue& value) { return To<std::int64_t>(value); }
  static std::uint64_t ToUInt64(const JsonValue& value) { return To<std::uint64_t>(value); }
  static float ToSingle(const JsonValue& value) { return To<float>(value); }
  static double ToDouble(const JsonValue& value) { return To<double>(value); }
  static DateTime ToDateTime(const JsonValue& value) { return To<DateTime>(value); }
  static std::string ToString(const JsonValue& value) { return To<std::string>(value); }

  static std::optional<DateTime> TryParseDateTime(std::string_view text);
};

}  // namespace kavrik::core
