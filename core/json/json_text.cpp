#include "core/json/json_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "core/text/number_format.h"
#include "core/text/utf16.h"

namespace kavrik::core::json_detail {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";

// Bytes that both escaping rules copy unchanged: printable ASCII except the quote and backslash.
constexpr std::array<bool, 256> MakePlainTable() {
  std::array<bool, 256> table{};
  for (int c = 0x20; c <= 0x7E; ++c) table[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
  return table;
}
constexpr std::array<bool, 256> kPlain = MakePlainTable();

void AppendUnicodeEscape(std::string& out, char32_t unit, bool upperCase) {
  const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
  const char escape[6] = {'\\',
                          'u',
                          digits[(unit >> 12) & 0xF],
                          digits[(unit >> 8) & 0xF],
                          digits[(unit >> 4) & 0xF],
                          digits[unit & 0xF]};
  out.append(escape, sizeof escape);
}

// An ASCII character that is not plain: the quote, the backslash or a control character.
void AppendAsciiEscape(std::string& out, char c, bool upperCase) {
  switch (c) {
    case '"': out += "\\\""; return;
    case '\\': out += "\\\\"; return;
    case '\b': out += "\\b"; return;
    case '\f': out += "\\f"; return;
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    default: AppendUnicodeEscape(out, static_cast<unsigned char>(c), upperCase);
  }
}

// Appends the plain run starting at `i` and returns the index of the first byte after it.
std::size_t AppendPlainRun(std::string& out, std::string_view text, std::size_t i) {
  const std::size_t start = i;
  while (i < text.size() && kPlain[static_cast<unsigned char>(text[i])]) ++i;
  out.append(text.data() + start, i - start);
  return i;
}

// Writes the non-ASCII sequence at `i` by the tree codec's rule; returns its length.
std::size_t AppendTreeNonAscii(std::string& out, std::string_view text, std::size_t i) {
  const std::size_t length = Utf8SequenceLength(text, i);
  char32_t codePoint = length == 1 ? kReplacement : CodePointAt(text, i);
  if (codePoint >= 0x10000) {
    codePoint -= 0x10000;
    AppendUnicodeEscape(out, 0xD800 + (codePoint >> 10), false);
    AppendUnicodeEscape(out, 0xDC00 + (codePoint & 0x3FF), false);
  } else {
    AppendUnicodeEscape(out, codePoint, false);
  }
  return length;
}

// Writes the non-ASCII sequence at `i` by the streaming writer's rule; returns its length.
std::size_t AppendWriterNonAscii(std::string& out, std::string_view text, std::size_t i) {
  const std::size_t length = Utf8SequenceLength(text, i);
  if (length == 1) {
    out += kReplacementUtf8;
  } else if (static_cast<unsigned char>(text[i]) == 0xC2 && static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
    AppendUnicodeEscape(out, static_cast<unsigned char>(text[i + 1]), true);  // U+0080..U+009F
  } else {
    out.append(text.data() + i, length);
  }
  return length;
}

template <bool kTreeRule>
void AppendEscaped(std::string& out, std::string_view text) {
  out.reserve(out.size() + text.size() + 2);
  out += '"';
  for (std::size_t i = AppendPlainRun(out, text, 0); i < text.size(); i = AppendPlainRun(out, text, i)) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      AppendAsciiEscape(out, text[i], !kTreeRule);
      ++i;
    } else {
      i += kTreeRule ? AppendTreeNonAscii(out, text, i) : AppendWriterNonAscii(out, text, i);
    }
  }
  out += '"';
}

}  // namespace

int HexQuadValue(std::string_view four) {
  if (four.size() != 4) return -1;
  int value = 0;
  for (char c : four) {
    const int digit = HexDigitValue(c);
    if (digit < 0) return -1;
    value = value * 16 + digit;
  }
  return value;
}

int SimpleEscapeValue(char c) {
  switch (c) {
    case '"':
    case '\\':
    case '/': return c;
    case 'b': return '\b';
    case 'f': return '\f';
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    default: return -1;
  }
}

void Utf16Joiner::Append(std::string& out, char16_t unit) {
  const bool high = unit >= 0xD800 && unit <= 0xDBFF;
  const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
  if (low && pendingHigh_ != 0) {
    AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(pendingHigh_) - 0xD800) << 10) + (unit - 0xDC00));
    pendingHigh_ = 0;
    return;
  }
  Flush(out);
  if (high) {
    pendingHigh_ = unit;
  } else {
    AppendUtf8(out, low ? kReplacement : unit);
  }
}

void Utf16Joiner::FlushPending(std::string& out) {
  AppendUtf8(out, kReplacement);
  pendingHigh_ = 0;
}

std::size_t Utf16Index(std::string_view text, std::size_t byteOffset) {
  return Utf16Length(text.substr(0, byteOffset));
}

std::string CutForMessage(std::string_view text) {
  const std::string_view cut = Utf16Cut(text, kMessageTextLimit);
  if (cut.size() == text.size()) return std::string(text);
  return std::string(cut) + "...";
}

std::string_view CharacterAt(std::string_view text, std::size_t offset) {
  return text.substr(offset, Utf8SequenceLength(text, offset));
}

namespace {

// Writes a value that is a decimal of at most 15 significant digits and at most four decimals
// from those digits. That decimal is the value's shortest text: two decimals of 15 digits or fewer
// never read as the same double, so no shorter text reads as this value. False when the value is
// no such decimal (or zero, whose sign the general path writes).
bool AppendShortDecimal(std::string& out, double value) {
  static constexpr double kPowers[] = {1, 10, 100, 1000, 10000};
  const double magnitude = std::fabs(value);
  if (!(magnitude < 1e15) || magnitude == 0) return false;
  for (int decimals = 0; decimals < 5; ++decimals) {
    const double scaled = magnitude * kPowers[decimals];
    if (scaled >= 1e15) return false;
    const auto digits = static_cast<std::uint64_t>(std::llround(scaled));
    // One correctly rounded division: equal exactly when the decimal reads as this value.
    if (static_cast<double>(digits) / kPowers[decimals] != magnitude) continue;
    char buffer[24];
    char* p = buffer + sizeof buffer;
    std::uint64_t rest = digits;
    for (int i = 0; i < decimals; ++i, rest /= 10) *--p = static_cast<char>('0' + rest % 10);
    if (decimals > 0) *--p = '.';
    do {
      *--p = static_cast<char>('0' + rest % 10);
      rest /= 10;
    } while (rest != 0);
    if (value < 0) *--p = '-';
    out.append(p, static_cast<std::size_t>(buffer + sizeof buffer - p));
    return true;
  }
  return false;
}

}  // namespace

void AppendJsonDouble(std::string& out, double value) {
  if (AppendShortDecimal(out, value)) return;
  const double magnitude = std::fabs(value);
  if (magnitude != 0 && !(magnitude >= 1e-4 && magnitude < 1e15)) return AppendDouble(out, value);
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  out.append(buffer, result.ptr);
}

void AppendTreeEscaped(std::string& out, std::string_view text) { AppendEscaped<true>(out, text); }

void AppendWriterEscaped(std::string& out, std::string_view text) { AppendEscaped<false>(out, text); }

}  // namespace kavrik::core::json_detail
