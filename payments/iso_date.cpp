/*
 * Turns ISO 8601 text into a UTC instant in one pass from left to right. Cursor keeps the
 * position, and Parse chains its reads and gives up at the first mismatch. Digit counts are
 * checked while reading, value ranges afterwards, and the zone offset is applied last. Both public
 * readers share Parse and differ only in its roundTrip flag.
 */
#include "payments/iso_date.h"

#include <cctype>
#include <chrono>

namespace kavrik::payments {
namespace {

// Holds a view, so the text must outlive the cursor. After a failed Number the position may
// already have moved; stop parsing then and do not try another form.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}

  bool Number(int digits, int& value) {
    if (pos_ + static_cast<std::size_t>(digits) > text_.size()) return false;
    value = 0;
    for (int i = 0; i < digits; ++i) {
      const char c = text_[pos_++];
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
      value = value * 10 + (c - '0');
    }
    return true;
  }
  // Moves only on a match, so it can also probe for optional parts.
  bool Take(char expected) {
    if (pos_ >= text_.size() || text_[pos_] != expected) return false;
    ++pos_;
    return true;
  }
  bool AtEnd() const { return pos_ == text_.size(); }
  char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }

  // Up to seven digits as 100 ns ticks; the count of digits read goes to `digits`.
  std::int64_t Fraction(int& digits) {
    std::int64_t ticks = 0;
    digits = 0;
    // An eighth digit stays unread and makes ReadZone fail later.
    while (!AtEnd() && std::isdigit(static_cast<unsigned char>(Peek())) && digits < 7) {
      ticks = ticks * 10 + (text_[pos_++] - '0');
      ++digits;
    }
    // Scales a short fraction up: ".5" reads as 5 with one digit, and six more factors of ten give
    // 5,000,000 ticks, half a second.
    for (int i = digits; i < 7; ++i) ticks *= 10;
    return ticks;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// The calendar check refuses days such as 2023-02-29; year 0 is refused separately because chrono
// accepts it.
bool ValidDate(int year, int month, int day) {
  return year >= 1 &&
         std::chrono::year_month_day{std::chrono::year{year}, std::chrono::month{unsigned(month)},
                                     std::chrono::day{unsigned(day)}}
             .ok();
}

// "Z", "+hh:mm", "-hh:mm" or nothing; the offset to subtract to reach UTC.
bool ReadZone(Cursor& in, std::chrono::minutes& offset) {
  offset = std::chrono::minutes(0);
  if (in.AtEnd() || in.Take('Z')) return in.AtEnd();
  const char sign = in.Peek();
  if (!in.Take('+') && !in.Take('-')) return false;
  int hours = 0, minutes = 0;
  if (!in.Number(2, hours) || !in.Take(':') || !in.Number(2, minutes) || hours > 14 || minutes > 59)
    return false;
  // "+02:30" gives 150 minutes and "-02:30" gives -150; subtracting turns 12:00+02:30 into 09:30
  // UTC.
  offset = std::chrono::minutes(hours * 60 + minutes) * (sign == '-' ? -1 : 1);
  return in.AtEnd();
}

std::optional<core::DateTime> Parse(std::string_view text, bool roundTrip) {
  Cursor in(text);
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!in.Number(4, year) || !in.Take('-') || !in.Number(2, month) || !in.Take('-') || !in.Number(2, day) ||
      !ValidDate(year, month, day))
    return std::nullopt;
  std::int64_t fraction = 0;
  // A bare date means midnight UTC.
  if (in.AtEnd() && !roundTrip) return core::MakeDateTime(year, unsigned(month), unsigned(day));
  if (!in.Take('T') || !in.Number(2, hour) || !in.Take(':') || !in.Number(2, minute)) return std::nullopt;
  const bool hasSeconds = in.Take(':');
  if (hasSeconds && !in.Number(2, second)) return std::nullopt;
  if (roundTrip && !hasSeconds) return std::nullopt;
  if (hasSeconds && in.Take('.')) {
    int digits = 0;
    fraction = in.Fraction(digits);
    if (digits == 0 || (roundTrip && digits != 7)) return std::nullopt;
  } else if (roundTrip) {
    return std::nullopt;
  }
  // Two digits can hold up to 99, so ranges are checked before the instant is built; 24:00 and a
  // leap second of 60 are refused.
  if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
  std::chrono::minutes offset;
  if (!ReadZone(in, offset)) return std::nullopt;
  const core::DateTime local =
      core::MakeDateTime(year, unsigned(month), unsigned(day), hour, minute, second, fraction);
  const core::DateTime utc = local - std::chrono::duration_cast<core::Ticks>(offset);
  // A local time near either limit can leave the supported range once the offset is applied.
  if (utc < core::kMinDateTime || utc > core::kMaxDateTime) return std::nullopt;
  return utc;
}

}  // namespace

std::optional<core::DateTime> ParseRoundTrip(std::string_view text) { return Parse(text, true); }
std::optional<core::DateTime> ParseIso8601(std::string_view text) { return Parse(text, false); }

std::string FormatRoundTrip(core::DateTime instant) {
  return core::FormatDateTime(instant, "o").value_or("");
}

}  // namespace kavrik::payments
