/*
 * Turns instants and time spans into invariant text, and builds instants from calendar parts.
 * AppendDateTime is the hub: it replaces a one-letter format with its custom pattern, shifts the
 * instant by its offset and splits the result into calendar fields. A fixed writer then handles
 * the log-line pattern, and AppendCustom walks the others, passing runs of equal letters to
 * AppendField. A rejected pattern comes back as false, possibly after some text was appended, so
 * the FormatDateTime overloads build in a string of their own and drop it on failure.
 */
#include "core/text/date_time.h"

#include <fmt/format.h>

#include <array>
#include <ctime>
#include <iterator>

namespace kavrik::core {

namespace {

using namespace std::chrono;

// Indexed by month number minus one. AppendField cuts the short form as the first three bytes, so
// an entry needs at least three ASCII characters.
constexpr std::array<std::string_view, 12> kMonths = {"January",   "February", "March",    "April",
                                                      "May",       "June",     "July",     "August",
                                                      "September", "October",  "November", "December"};
// Sunday has to stay first: c_encoding() numbers it 0, and AppendField uses that number as the
// index.
constexpr std::array<std::string_view, 7> kDays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                   "Thursday", "Friday", "Saturday"};

struct Fields {
  int year;
  unsigned month, day, weekday;
  int hour, minute, second;
  std::int64_t fraction;  // ticks within the second
};

Fields Split(DateTime wall) {
  // floor rounds towards the past, which keeps the time of day non-negative before 1970: one tick
  // before the epoch gives 1969-12-31 and 23:59:59 with fraction 9999999, where truncation would
  // give 1970-01-01 and -1 tick.
  const auto dayStart = floor<days>(wall);
  const year_month_day ymd{dayStart};
  const Ticks inDay = wall - dayStart;
  const std::int64_t ticks = inDay.count();
  const std::int64_t seconds = ticks / 10'000'000;
  return {static_cast<int>(ymd.year()),     static_cast<unsigned>(ymd.month()),
          static_cast<unsigned>(ymd.day()), weekday{dayStart}.c_encoding(),
          static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60),
          static_cast<int>(seconds % 60),   ticks % 10'000'000};
}

// The value in decimal, zero-padded to `width` digits. Log lines write a dozen of these each, so
// the common non-negative case is done by hand.
void Pad(std::string& out, std::int64_t value, int width) {
  if (value < 0) {
    fmt::format_to(std::back_inserter(out), "{:0{}}", value, width);
    return;
  }
  // A 64-bit value has at most 20 decimal digits, so the digit loop cannot run past the front of
  // this buffer.
  char digits[24];
  char* const end = digits + sizeof digits;
  char* p = end;
  auto v = static_cast<std::uint64_t>(value);
  // Testing at the end makes zero produce one digit. Width is a minimum, so 123 at width 2 stays
  // "123".
  do {
    *--p = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  while (end - p < width && p > digits) *--p = '0';
  // Supplies the zeros that did not fit in the buffer, for widths above 24.
  if (end - p < width) out.append(static_cast<std::size_t>(width - (end - p)), '0');
  out.append(p, static_cast<std::size_t>(end - p));
}

// Standard one-letter formats, spelled as custom patterns.
std::optional<std::string_view> StandardPattern(char letter) {
  switch (letter) {
    case 'd': return "MM/dd/yyyy";
    case 'D': return "dddd, dd MMMM yyyy";
    case 'f': return "dddd, dd MMMM yyyy HH:mm";
    case 'F': return "dddd, dd MMMM yyyy HH:mm:ss";
    case 'g': return "MM/dd/yyyy HH:mm";
    case 'G': return "MM/dd/yyyy HH:mm:ss";
    case 'm':
    case 'M': return "MMMM dd";
    case 'o':
    case 'O': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
    case 'r':
    // GMT needs its quotes: a bare M would be read as a month field.
    case 'R': return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
    case 's': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    case 't': return "HH:mm";
    case 'T': return "HH:mm:ss";
    case 'u': return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
    case 'U': return "dddd, dd MMMM yyyy HH:mm:ss";
    case 'y':
    case 'Y': return "yyyy MMMM";
    default: return std::nullopt;
  }
}

void AppendOffset(std::string& out, minutes offset, int letters) {
  const auto total = offset.count();
  out += total < 0 ? '-' : '+';
  // Dividing the magnitude keeps a second minus sign out of the minutes: -90 gives "-1", "-01" or
  // "-01:30" for one, two or three letters.
  const auto magnitude = total < 0 ? -total : total;
  Pad(out, magnitude / 60, letters == 1 ? 1 : 2);
  if (letters >= 3) {
    out += ':';
    Pad(out, magnitude % 60, 2);
  }
}

void AppendFraction(std::string& out, std::int64_t fraction, int letters, bool trimZeros) {
  std::int64_t value = fraction;
  // Drops low digits without rounding: 1234567 ticks with three letters becomes 123. AppendField
  // has already refused more than seven letters.
  for (int i = letters; i < 7; ++i) value /= 10;
  std::string digits;
  Pad(digits, value, letters);
  if (trimZeros) {
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    // With nothing left after trimming, the point written just before goes too: "ss.FFF" at
    // exactly 5 seconds gives "05", and at 5.5 seconds "05.5".
    if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
  }
  out += digits;
}

// Borrows the Fields, so it must not outlive the AppendDateTime call that owns them.
struct Context {
  const Fields& f;
  minutes offset;
  bool isUtc;
};

// Writes one run of `count` equal pattern letters; false for an invalid run.
bool AppendField(std::string& out, const Context& c, char letter, int count) {
  const Fields& f = c.f;
  switch (letter) {
    case 'y':
      // One or two letters show the year within its century, longer runs the whole year padded to
      // the run: 2024 gives "24", "2024" for "yyy" and "02024" for "yyyyy".
      if (count == 2 || count == 1)
        Pad(out, f.year % 100, count);
      else
        Pad(out, f.year, count);
      return true;
    case 'M':
      if (count <= 2)
        Pad(out, f.month, count);
      else
        out += count == 3 ? kMonths[f.month - 1].substr(0, 3) : kMonths[f.month - 1];
      return true;
    case 'd':
      if (count <= 2)
        Pad(out, f.day, count);
      else
        out += count == 3 ? kDays[f.weekday].substr(0, 3) : kDays[f.weekday];
      return true;
    case 'H': Pad(out, f.hour, count > 2 ? 2 : count); return true;
    // The 12-hour clock has no zero: hours 0 and 12 both show 12, and 13 shows 1.
    case 'h': Pad(out, f.hour % 12 == 0 ? 12 : f.hour % 12, count > 2 ? 2 : count); return true;
    case 'm': Pad(out, f.minute, count > 2 ? 2 : count); return true;
    case 's': Pad(out, f.second, count > 2 ? 2 : count); return true;
    case 't': out += count == 1 ? (f.hour < 12 ? "A" : "P") : (f.hour < 12 ? "AM" : "PM"); return true;
    case 'f':
    case 'F':
      // A tick is the seventh decimal, so there are no further digits to show.
      if (count > 7) return false;
      AppendFraction(out, f.fraction, count, letter == 'F');
      return true;
    case 'z': AppendOffset(out, c.offset, count > 3 ? 3 : count); return true;
    case 'K':
      if (c.isUtc)
        out += 'Z';
      else
        AppendOffset(out, c.offset, 3);
      return true;
    case 'g': out += "A.D."; return true;
    default: return false;
  }
}

bool IsPatternLetter(char c) {
  switch (c) {
    case 'y':
    case 'M':
    case 'd':
    case 'H':
    case 'h':
    case 'm':
    case 's':
    case 't':
    case 'f':
    case 'F':
    case 'z':
    case 'K':
    case 'g': return true;
    default: return false;
  }
}

bool AppendCustom(std::string& out, const Context& c, std::string_view pattern) {
  for (std::size_t i = 0; i < pattern.size();) {
    const char ch = pattern[i];
    if (ch == '\'' || ch == '"') {
      // Looks for the same quote character that opened the literal, so the other kind can stand
      // inside it as plain text.
      const std::size_t close = pattern.find(ch, i + 1);
      if (close == std::string_view::npos) return false;
      out.append(pattern.substr(i + 1, close - i - 1));
      i = close + 1;
    } else if (ch == '\\') {
      if (i + 1 >= pattern.size()) return false;
      out += pattern[i + 1];
      i += 2;
    } else if (ch == '%') {
      // A lone "d" is taken as the standard date format before this function runs; "%d" gets here
      // and writes the day number.
      ++i;  // makes a lone letter a custom specifier; nothing to write
    } else if (IsPatternLetter(ch)) {
      std::size_t end = i;
      while (end < pattern.size() && pattern[end] == ch) ++end;
      if (!AppendField(out, c, ch, static_cast<int>(end - i))) return false;
      i = end;
    } else {
      out += ch;  // ':' and '/' are the invariant separators themselves
      ++i;
    }
  }
  return true;
}

// "yyyyMMdd HH:mm:ss.fff", the pattern of every log line, written in one go; false for a year the
// four digits cannot hold, which the general path then writes.
bool AppendLogLineTime(std::string& out, const Fields& f) {
  if (f.year < 0 || f.year > 9999) return false;
  char text[21];
  auto put = [&text](int at, unsigned value, int width) {
    for (int i = width - 1; i >= 0; --i, value /= 10) text[at + i] = static_cast<char>('0' + value % 10);
  };
  put(0, static_cast<unsigned>(f.year), 4);
  put(4, f.month, 2);
  put(6, f.day, 2);
  text[8] = ' ';
  put(9, static_cast<unsigned>(f.hour), 2);
  text[11] = ':';
  put(12, static_cast<unsigned>(f.minute), 2);
  text[14] = ':';
  put(15, static_cast<unsigned>(f.second), 2);
  text[17] = '.';
  // 10'000 ticks make a millisecond. The division truncates, as AppendFraction does for "fff", so
  // both paths print the same text.
  put(18, static_cast<unsigned>(f.fraction / 10'000), 3);
  out.append(text, sizeof text);
  return true;
}

}  // namespace

// Parts are added up, not checked. With a valid year and month, a day past the month's end runs
// on, so 2023-02-30 becomes 2023-03-02; hour 24 likewise gives the next day's midnight.
DateTime MakeDateTime(int year, unsigned month, unsigned day, int hour, int minute, int second,
                      std::int64_t fractionTicks) {
  const sys_days date{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
  return DateTime{time_point_cast<Ticks>(date).time_since_epoch() + hours{hour} + minutes{minute} +
                  std::chrono::seconds{second} + Ticks{fractionTicks}};
}

LocalDateTime ToLocalTime(DateTime instant) {
  const std::time_t seconds =
      system_clock::to_time_t(time_point_cast<system_clock::duration>(floor<std::chrono::seconds>(instant)));
  std::tm local{};
  // localtime_r fills the caller's own tm, so concurrent calls share no result buffer. If it
  // fails, the instant is shown at offset zero.
  if (::localtime_r(&seconds, &local) == nullptr) return {instant, minutes{0}};
  // tm_gmtoff is the offset in force at that instant, daylight saving included. Its seconds beyond
  // a whole minute are dropped.
  return {instant, duration_cast<minutes>(std::chrono::seconds{local.tm_gmtoff})};
}

bool AppendDateTime(std::string& out, const LocalDateTime& time, bool isUtc, std::string_view pattern) {
  if (pattern.empty()) pattern = "G";
  LocalDateTime shown = time;
  if (pattern.size() == 1) {
    const auto standard = StandardPattern(pattern[0]);
    if (!standard) return false;
    // These patterns end in a literal GMT or Z, so the clock must show UTC: noon UTC at offset
    // +02:00 prints 12:00:00Z with "u" but 14:00:00 with "s". The letter has to be tested before
    // the pattern is replaced below.
    if (pattern[0] == 'r' || pattern[0] == 'R' || pattern[0] == 'u') shown.offset = minutes{0};
    pattern = *standard;
  }
  // Adding the offset gives the wall-clock reading, which Split then treats like any other
  // instant.
  const Fields fields = Split(shown.instant + shown.offset);
  if (pattern == "yyyyMMdd HH:mm:ss.fff" && AppendLogLineTime(out, fields)) return true;
  // "K" may write Z only when the clock shown has no offset, whatever the caller passed for isUtc.
  return AppendCustom(out, Context{fields, shown.offset, isUtc && shown.offset.count() == 0}, pattern);
}

// Passes isUtc as true, so "K" writes Z. The LocalDateTime overload passes false and writes
// "+00:00" even at offset zero.
std::optional<std::string> FormatDateTime(DateTime instant, std::string_view pattern) {
  std::string out;
  if (!AppendDateTime(out, LocalDateTime{instant, minutes{0}}, true, pattern)) return std::nullopt;
  return out;
}

std::optional<std::string> FormatDateTime(const LocalDateTime& time, std::string_view pattern) {
  std::string out;
  if (!AppendDateTime(out, time, false, pattern)) return std::nullopt;
  return out;
}

void AppendTimeSpan(std::string& out, TimeSpan span) {
  std::int64_t ticks = span.count();
  // The most negative tick count has no positive twin; unsigned arithmetic covers it.
  auto magnitude = ticks < 0 ? 0 - static_cast<std::uint64_t>(ticks) : static_cast<std::uint64_t>(ticks);
  if (ticks < 0) out += '-';
  // The parts are cut from the magnitude, so the sign appears once, in front: -1 tick gives
  // "-00:00:00.0000001", and 90061 seconds give "1.01:01:01".
  const std::uint64_t fraction = magnitude % 10'000'000;
  const std::uint64_t totalSeconds = magnitude / 10'000'000;
  const std::uint64_t daysPart = totalSeconds / 86400;
  if (daysPart > 0) fmt::format_to(std::back_inserter(out), "{}.", daysPart);
  fmt::format_to(std::back_inserter(out), "{:02}:{:02}:{:02}", totalSeconds / 3600 % 24,
                 totalSeconds / 60 % 60, totalSeconds % 60);
  if (fraction > 0) fmt::format_to(std::back_inserter(out), ".{:07}", fraction);
}

}  // namespace kavrik::core
