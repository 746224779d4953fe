// DateTime: the one instant type, and its culture-invariant text.
//
// A DateTime is a UTC instant with the platform's 100 ns resolution (ticks), kept in the range
// 0001-01-01 to 9999-12-31 like the platform's. A LocalDateTime is the same instant shown at a
// fixed offset from UTC (the machine's local offset for ToLocalTime). Pattern letters follow the
// platform's custom date format ("yyyy-MM-dd HH:mm:ss.fffzzz", quoted literals, "\" escapes) and
// its one-letter standard formats ("o", "s", "u", "G", ...), with invariant month and day names.
//
// Pure functions; any thread (ToLocalTime reads the machine's time zone).
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <ratio>
#include <string>
#include <string_view>

namespace kavrik::core {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
using DateTime = std::chrono::time_point<std::chrono::system_clock, Ticks>;
using TimeSpan = Ticks;

struct LocalDateTime {
  DateTime instant;
  std::chrono::minutes offset{0};
};

// 0001-01-01 00:00:00 and 9999-12-31 23:59:59.9999999 UTC.
inline constexpr DateTime kMinDateTime{Ticks{-621355968000000000}};
inline constexpr DateTime kMaxDateTime{Ticks{2534023007999999999}};
inline constexpr DateTime kUnixEpoch{Ticks{0}};

// The instant of a UTC calendar date and time.
DateTime MakeDateTime(int year, unsigned month, unsigned day, int hour = 0, int minute = 0, int second = 0,
                      std::int64_t fractionTicks = 0);

LocalDateTime ToLocalTime(DateTime instant);

// Appends the instant in `pattern`; false for a pattern the platform would reject (an
// unterminated quote, a trailing escape, an unknown one-letter format).
bool AppendDateTime(std::string& out, const LocalDateTime& time, bool isUtc, std::string_view pattern);

// "MM/dd/yyyy HH:mm:ss", the platform's invariant default; a bad pattern gives nullopt.
std::optional<std::string> FormatDateTime(DateTime instant, std::string_view pattern = "G");
std::optional<std::string> FormatDateTime(const LocalDateTime& time, std::string_view pattern = "G");

// The platform's constant span form "[-][d.]hh:mm:ss[.fffffff]".
void AppendTimeSpan(std::string& out, TimeSpan span);

}  // namespace kavrik::core
