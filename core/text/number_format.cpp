/*
 * Formats integers and floating-point values by the platform's numeric format strings.
 * AppendNumber is the entry: it settles NaN and the infinities, then takes a letter with up to two
 * digits as a standard format and anything else as a custom pattern. Two routes produce the
 * digits. The general format starts from the shortest round-trip digits, while fixed, grouped,
 * decimal and custom forms go through Fixed, which splits a value into sign, integer and fraction
 * text. False means the format does not apply to the value.
 */
#include "core/text/number_format.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <iterator>
#include <optional>

namespace kavrik::core {

namespace {

// Decimal digits and exponent of a value: value = 0.d1d2d3... * 10^(exponent + 1).
struct Digits {
  // For 1500 the digits are "15" and the exponent is 3.
  bool negative = false;
  std::array<char, 32> buffer{};
  std::size_t length = 0;
  int exponent = 0;  // of the first digit
  // No leading zeros unless the value is zero ("0"), no trailing zeros.
  std::string_view digits() const { return {buffer.data(), length}; }
};

// Needs a finite value, as the text of an infinity has no exponent to find. A float must be
// converted as a float: 0.1f widened to double would print 0.10000000149011612.
Digits ShortestDigits(double value, bool isFloat) {
  char buffer[64];
  const auto result =
      isFloat ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value),
                              std::chars_format::scientific)
              : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  Digits d;
  // The sign is read from the text, so negative zero keeps its minus.
  if (!text.empty() && text[0] == '-') d.negative = true, text.remove_prefix(1);
  const std::size_t e = text.find('e');
  for (char c : text.substr(0, e)) {
    if (c != '.') d.buffer[d.length++] = c;
  }
  // from_chars does not accept a leading plus, so that sign is stepped over, while a minus is left
  // for it to read.
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), d.exponent);
  while (d.length > 1 && d.buffer[d.length - 1] == '0') --d.length;
  return d;
}

void AppendExponent(std::string& out, int exponent, int minDigits) {
  out += exponent < 0 ? "E-" : "E+";
  // format_int holds only the magnitude here, since the sign is already written: 5 with two digits
  // gives "E+05", and 100 gives "E+100".
  const fmt::format_int digits(exponent < 0 ? -exponent : exponent);
  if (static_cast<int>(digits.size()) < minDigits)
    out.append(static_cast<std::size_t>(minDigits) - digits.size(), '0');
  out.append(digits.data(), digits.size());
}

// Lays digits out in fixed or scientific notation, the general ("G") way.
void AppendGeneral(std::string& out, const Digits& d, int scientificFrom) {
  const std::string_view digits = d.digits();
  if (d.negative) out += '-';
  // The threshold is the first exponent shown in scientific form: 15 for a plain double, 7 for a
  // float, otherwise the requested precision. Digits "15" with exponent 20 give "1.5E+20".
  if (d.exponent >= scientificFrom || d.exponent < -4) {
    out += digits[0];
    if (digits.size() > 1) out += '.', out.append(digits.substr(1));
    AppendExponent(out, d.exponent, 2);
    return;
  }
  if (d.exponent < 0) {
    out += "0.";
    // The first digit stands at decimal place -exponent, so one zero fewer goes before it: "15"
    // with exponent -3 gives "0.0015".
    out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
    out += digits;
    return;
  }
  // Exponent 3 means four integer digits, so "15" is filled up to "1500"; with exponent 0 the same
  // digits split into "1.5".
  const auto integerDigits = static_cast<std::size_t>(d.exponent) + 1;
  if (digits.size() <= integerDigits) {
    out += digits;
    out.append(integerDigits - digits.size(), '0');
  } else {
    out.append(digits.substr(0, integerDigits));
    out += '.';
    out.append(digits.substr(integerDigits));
  }
}

bool AppendNonFinite(std::string& out, double value) {
  // True means the value was non-finite and is already written.
  if (std::isnan(value)) return out += "NaN", true;
  if (std::isinf(value)) return out += value < 0 ? "-Infinity" : "Infinity", true;
  return false;
}

// |value| with exactly `decimals` decimals, midpoints away from zero: the extra digits decide,
// and a double is never so close to a midpoint that 30 more of them could mislead.
std::string FixedDigits(double magnitude, int decimals) {
  std::string text = fmt::format("{:.{}f}", magnitude, decimals + 30);
  const std::size_t point = text.find('.');
  // Index of the first digit to be dropped, which alone decides the rounding. 2.5 with no decimals
  // has '5' there and becomes "3", where rounding ties to even would give "2".
  const std::size_t keep = point + static_cast<std::size_t>(decimals) + 1;
  const bool roundUp = text[keep] >= '5';
  // With no decimals the point goes as well.
  text.resize(decimals == 0 ? point : keep);
  if (!roundUp) return text;
  int i = static_cast<int>(text.size()) - 1;
  for (; i >= 0; --i) {
    if (text[static_cast<std::size_t>(i)] == '.') continue;
    if (text[static_cast<std::size_t>(i)] != '9') {
      ++text[static_cast<std::size_t>(i)];
      return text;
    }
    // A nine turns to zero and the carry moves left, past the point if need be. 9.99 to one
    // decimal is cut to "9.9", becomes "0.0", and the line after the loop puts the carried 1 in
    // front: "10.0".
    text[static_cast<std::size_t>(i)] = '0';
  }
  return "1" + text;
}

std::string Group(std::string_view integerDigits) {
  std::string grouped;
  const std::size_t n = integerDigits.size();
  for (std::size_t i = 0; i < n; ++i) {
    // A comma goes where a multiple of three digits remains: in "1234567" before the 2 and the 5.
    // The test on i keeps "123456" from starting with one.
    if (i > 0 && (n - i) % 3 == 0) grouped += ',';
    grouped += integerDigits[i];
  }
  return grouped;
}

// The sign is kept apart so that padding and grouping work on bare digits.
struct Magnitude {
  bool negative;
  std::string integer;   // digits before the point
  std::string fraction;  // digits after it
};

Magnitude Fixed(const NumberValue& v, int decimals) {
  // The fraction starts as `decimals` zeros, which is already the right answer for integers.
  Magnitude m{false, {}, std::string(static_cast<std::size_t>(decimals), '0')};
  if (v.kind == NumberValue::Kind::Floating) {
    // signbit also sees negative zero, and the sign survives rounding: -0.001 with two decimals
    // prints "-0.00" through AppendFixed.
    m.negative = std::signbit(v.d);
    const std::string text = FixedDigits(std::fabs(v.d), decimals);
    const std::size_t point = text.find('.');
    m.integer = text.substr(0, point);
    if (point != std::string::npos) m.fraction = text.substr(point + 1);
    return m;
  }
  if (v.kind == NumberValue::Kind::Signed) {
    m.negative = v.i < 0;
    // Negating in unsigned arithmetic also covers the most negative value, which has no positive
    // signed twin.
    m.integer =
        fmt::format("{}", v.i < 0 ? 0 - static_cast<std::uint64_t>(v.i) : static_cast<std::uint64_t>(v.i));
  } else {
    m.integer = fmt::format("{}", v.u);
  }
  return m;
}

void AppendFixed(std::string& out, const NumberValue& v, int decimals, bool grouped) {
  const Magnitude m = Fixed(v, decimals);
  if (m.negative) out += '-';
  out += grouped ? Group(m.integer) : m.integer;
  if (decimals > 0) out += '.', out += m.fraction;
}

double AsDouble(const NumberValue& v) {
  switch (v.kind) {
    case NumberValue::Kind::Signed: return static_cast<double>(v.i);
    case NumberValue::Kind::Unsigned: return static_cast<double>(v.u);
    case NumberValue::Kind::Floating: return v.d;
  }
  return 0;
}

void AppendScientific(std::string& out, const NumberValue& v, int decimals, bool upper) {
  const double value = AsDouble(v);
  // fmt writes at least two exponent digits and the platform's "E" form at least three, so the
  // exponent is taken off and written again: 1234.5 with two decimals goes from "1.23e+03" to
  // "1.23E+003".
  std::string text = fmt::format("{:.{}e}", value, decimals);
  const std::size_t e = text.find('e');
  out.append(text, 0, e);
  const int exponent = std::stoi(text.substr(e + 1));
  out += upper ? 'E' : 'e';
  out += exponent < 0 ? '-' : '+';
  fmt::format_to(std::back_inserter(out), "{:03}", exponent < 0 ? -exponent : exponent);
}

bool AppendInteger(std::string& out, const NumberValue& v, char letter, int precision) {
  // "D" and "X" are defined for integers alone; a floating value makes the format fail.
  if (v.kind == NumberValue::Kind::Floating) return false;
  if (letter == 'D' || letter == 'd') {
    const Magnitude m = Fixed(v, 0);
    if (m.negative) out += '-';
    // Precision counts digits without the sign: -5 with "D3" gives "-005".
    if (static_cast<int>(m.integer.size()) < precision) out.append(precision - m.integer.size(), '0');
    out += m.integer;
    return true;
  }
  std::uint64_t bits = v.kind == NumberValue::Kind::Unsigned ? v.u : static_cast<std::uint64_t>(v.i);
  // Sign extension filled the upper bits, so they are cut to the argument's own width: an 8-bit -1
  // prints "ff", not sixteen of them. Eight bytes are left out because shifting a 64-bit value by
  // 64 is undefined.
  if (v.byteWidth < 8) bits &= (std::uint64_t{1} << (8 * v.byteWidth)) - 1;
  if (letter == 'X')
    fmt::format_to(std::back_inserter(out), "{:0{}X}", bits, precision);
  else
    fmt::format_to(std::back_inserter(out), "{:0{}x}", bits, precision);
  return true;
}

bool AppendGeneralFormat(std::string& out, const NumberValue& v, int precision) {
  if (v.kind == NumberValue::Kind::Signed) {
    const fmt::format_int digits(v.i);
    out.append(digits.data(), digits.size());
    return true;
  }
  if (v.kind == NumberValue::Kind::Unsigned) {
    const fmt::format_int digits(v.u);
    out.append(digits.data(), digits.size());
    return true;
  }
  if (precision <= 0) {
    // Well inside the fixed-notation range the shortest round-trip digits laid out in fixed
    // notation are exactly what the general layout gives: written in one conversion.
    const double magnitude = std::fabs(v.d);
    // The bounds stay below the exponents 7 and 15 at which AppendGeneral turns scientific. Zero
    // fails the lower bound and takes the general route, as does 0.00005, which prints "5E-05".
    if (magnitude >= 1e-4 && magnitude <= (v.isFloat ? 1e6 : 1e14)) {
      char buffer[64];
      const auto result = v.isFloat
                              ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(v.d),
                                              std::chars_format::fixed)
                              : std::to_chars(buffer, buffer + sizeof buffer, v.d, std::chars_format::fixed);
      out.append(buffer, static_cast<std::size_t>(result.ptr - buffer));
      return true;
    }
    AppendGeneral(out, ShortestDigits(v.d, v.isFloat), v.isFloat ? 7 : 15);
    return true;
  }
  // One digit stands before the point, hence precision - 1 decimals. 1234.5 with "G3" rounds to
  // "1.23e+03"; its exponent 3 reaches the threshold 3, so the result is "1.23E+03".
  const std::string text = fmt::format("{:.{}e}", v.d, precision - 1);
  const Digits d = ShortestDigits(std::stod(text), false);
  AppendGeneral(out, d, precision);
  return true;
}

// A custom pattern of "0", "#", "." and "," with literal text around it.
bool AppendCustom(std::string& out, const NumberValue& v, std::string_view pattern) {
  // The pattern is cut into leading text, a body of placeholders and trailing text. "#,##0.0# kg"
  // applied to 1234.5 has one required and one optional decimal, and gives "1,234.5 kg".
  const std::size_t first = pattern.find_first_of("0#");
  if (first == std::string_view::npos) return false;
  const std::size_t last = pattern.find_last_of("0#.,");
  const std::string_view body = pattern.substr(first, last - first + 1);
  if (body.find_first_not_of("0#.,") != std::string_view::npos) return false;
  const std::size_t point = body.find('.');
  const std::string_view integerPart = body.substr(0, point);
  const std::string_view fractionPart = point == std::string_view::npos ? "" : body.substr(point + 1);
  const auto minDecimals = static_cast<int>(std::count(fractionPart.begin(), fractionPart.end(), '0'));
  const auto maxDecimals =
      minDecimals + static_cast<int>(std::count(fractionPart.begin(), fractionPart.end(), '#'));
  const auto minInteger = static_cast<std::size_t>(std::count(integerPart.begin(), integerPart.end(), '0'));
  // Rounds to the most decimals the pattern can show; the loop below then removes zeros that stand
  // on optional places.
  Magnitude m = Fixed(v, maxDecimals);
  while (static_cast<int>(m.fraction.size()) > minDecimals && m.fraction.back() == '0') m.fraction.pop_back();
  // Without a "0" before the point a zero integer part disappears, so 0.5 with "#.0" gives ".5".
  if (m.integer == "0" && minInteger == 0) m.integer.clear();
  if (m.integer.size() < minInteger) m.integer.insert(0, minInteger - m.integer.size(), '0');
  // Judged on the rounded digits, so -0.001 with "0.00" prints "0.00" without a minus.
  const bool zero = m.integer.find_first_not_of('0') == std::string::npos &&
                    m.fraction.find_first_not_of('0') == std::string::npos;
  out.append(pattern.substr(0, first));
  if (m.negative && !zero) out += '-';
  // One comma anywhere in the integer part turns on grouping by threes; its position does not
  // matter.
  out += integerPart.find(',') != std::string_view::npos ? Group(m.integer) : m.integer;
  // The point is written along with the fraction, so 5 with "0.##" gives "5".
  if (!m.fraction.empty()) out += '.', out += m.fraction;
  out.append(pattern.substr(last + 1));
  return true;
}

// Gives -1 when no digits follow the letter, which lets callers pick their default, and nullopt
// when the rest is not one or two digits.
std::optional<int> Precision(std::string_view digits) {
  if (digits.empty()) return -1;
  if (digits.size() > 2 || digits.find_first_not_of("0123456789") != std::string_view::npos)
    return std::nullopt;
  return std::stoi(std::string(digits));
}

}  // namespace

bool AppendNumber(std::string& out, const NumberValue& value, std::string_view formatString) {
  // Comes before the format is read, so NaN and the infinities print the same under any format
  // string.
  if (value.kind == NumberValue::Kind::Floating && AppendNonFinite(out, value.d)) return true;
  if (formatString.empty()) return AppendGeneralFormat(out, value, -1);
  const char letter = formatString[0];
  const bool isLetter = (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
  const auto precision = isLetter ? Precision(formatString.substr(1)) : std::nullopt;
  // A letter followed by something other than a precision may still begin a custom pattern: "kg 0"
  // prints "kg " and the number.
  if (!precision) return AppendCustom(out, value, formatString);
  switch (letter) {
    case 'D':
    case 'd':
    case 'X':
    case 'x': return AppendInteger(out, value, letter, *precision < 0 ? 0 : *precision);
    case 'N':
    case 'n': AppendFixed(out, value, *precision < 0 ? 2 : *precision, true); return true;
    case 'F':
    case 'f': AppendFixed(out, value, *precision < 0 ? 2 : *precision, false); return true;
    case 'E':
    case 'e': AppendScientific(out, value, *precision < 0 ? 6 : *precision, letter == 'E'); return true;
    case 'G':
    case 'g': return AppendGeneralFormat(out, value, *precision);
    case 'R':
    case 'r': return AppendGeneralFormat(out, value, -1);
    default: return false;
  }
}

void AppendInteger(std::string& out, std::int64_t value) {
  const fmt::format_int digits(value);
  out.append(digits.data(), digits.size());
}

void AppendDouble(std::string& out, double value) {
  NumberValue v;
  v.kind = NumberValue::Kind::Floating;
  v.d = value;
  // The result can be ignored: an empty format takes the general layout, which accepts any value.
  AppendNumber(out, v, {});
}

void AppendFloat(std::string& out, float value) {
  NumberValue v;
  v.kind = NumberValue::Kind::Floating;
  v.d = value;
  // Widening to double is exact, so ShortestDigits can cast back to the same float; this flag
  // tells it to, and 0.1f prints "0.1".
  v.isFloat = true;
  AppendNumber(out, v, {});
}

}  // namespace kavrik::core
