/*
 * Decodes escaped JSON text on demand, working directly on the raw bytes between the quotes.
 * Hashing, and counting when a backslash is present, walk the text as UTF-16 units, while
 * conversion to a string copies unescaped runs whole and decodes only the escapes between them.
 * Both paths share one escape decoder, so a bad escape throws only when something decodes it, not
 * when the view is made.
 */
#include "core/json/json_string.h"

#include "core/json/json_text.h"
#include "core/text/utf16.h"
#include "core/util/exception.h"

namespace kavrik::core {

using json_detail::CutForMessage;
using json_detail::Utf16Index;

// `rawIndex` counts bytes from the view's start; adding `offset_` and converting gives a position
// in UTF-16 units within the whole base text.
void JsonString::ThrowInvalidHex(std::size_t rawIndex) const {
  throw ArgumentException("Invalid hex character at position " +
                          std::to_string(Utf16Index(baseString_, offset_ + rawIndex)) +
                          ".  String: " + CutForMessage(baseString_));
}

void JsonString::ThrowInvalidEscape(std::size_t rawIndex) const {
  const std::string_view raw = Raw();
  throw ArgumentException("Invalid escape sequence '" + std::string(json_detail::CharacterAt(raw, rawIndex)) +
                          "' at pos " + std::to_string(Utf16Index(baseString_, offset_ + rawIndex)) +
                          ".  String: " + CutForMessage(baseString_));
}

// The escape starting with the backslash at raw index `i`: its unit, and its length in bytes.
std::size_t JsonString::DecodeEscape(std::size_t i, char16_t& unit) const {
  const std::string_view raw = Raw();
  if (i + 1 >= raw.size()) ThrowInvalidEscape(i + 1);
  const char letter = raw[i + 1];
  if (const int value = json_detail::SimpleEscapeValue(letter); value >= 0) {
    unit = static_cast<char16_t>(value);
    return 2;
  }
  if (letter != 'u') ThrowInvalidEscape(i + 1);
  for (std::size_t d = i + 2; d < i + 6; ++d) {
    // The bounds test comes first, so a short escape at the end never reads past the view. Once
    // the loop finishes, the four digits are known to be valid and HexQuadValue cannot return -1.
    if (d >= raw.size() || json_detail::HexDigitValue(raw[d]) < 0) ThrowInvalidHex(d);
  }
  unit = static_cast<char16_t>(json_detail::HexQuadValue(raw.substr(i + 2, 4)));
  return 6;
}

template <typename F>
void JsonString::ForEachUnit(F&& unit) const {
  const std::string_view raw = Raw();
  for (std::size_t i = 0; i < raw.size();) {
    const auto byte = static_cast<unsigned char>(raw[i]);
    if (byte == '\\') {
      char16_t decoded = 0;
      i += DecodeEscape(i, decoded);
      unit(decoded);
    } else if (byte < 0x80) {
      unit(static_cast<char16_t>(byte));
      ++i;
    } else {
      const std::size_t length = Utf8SequenceLength(raw, i);
      const char32_t codePoint = length == 1 ? 0xFFFD : CodePointAt(raw, i);
      if (codePoint >= 0x10000) {
        // Splits a supplementary code point into a surrogate pair: U+1F600 leaves 0xF600, giving
        // 0xD83D and 0xDE00.
        unit(static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10)));
        unit(static_cast<char16_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF)));
      } else {
        unit(static_cast<char16_t>(codePoint));
      }
      i += length;
    }
  }
}

std::int32_t JsonString::Length() const {
  if (length_ >= 0) return length_;
  const std::string_view raw = Raw();
  if (raw.find('\\') == std::string_view::npos) {
    length_ = static_cast<std::int32_t>(Utf16Length(raw));
  } else {
    std::int32_t count = 0;
    ForEachUnit([&count](char16_t) { ++count; });
    length_ = count;
  }
  return length_;
}

std::int32_t JsonString::GetHashCode() const {
  if (hash_ != 0) return hash_;
  std::uint32_t h = 1;
  ForEachUnit([&h](char16_t unit) { h = h * 33 + unit; });
  // Zero marks a hash not yet computed, so a computed zero is stored as 1.
  hash_ = static_cast<std::int32_t>(h == 0 ? 1 : h);
  return hash_;
}

std::string JsonString::ToString() const {
  const std::string_view raw = Raw();
  std::size_t slash = raw.find('\\');
  if (slash == std::string_view::npos) return std::string(raw);
  std::string text;
  text.reserve(raw.size());
  json_detail::Utf16Joiner joiner;
  std::size_t i = 0;
  while (slash != std::string_view::npos) {
    if (slash > i) {
      // A high surrogate still waiting must be written before the raw run, or it would land after
      // it or pair across it.
      joiner.Flush(text);
      text.append(raw.data() + i, slash - i);
    }
    char16_t unit = 0;
    i = slash + DecodeEscape(slash, unit);
    joiner.Append(text, unit);
    // Searching resumes after the whole escape, so the second backslash of an escaped backslash
    // does not start another.
    slash = raw.find('\\', i);
  }
  joiner.Flush(text);
  text.append(raw.data() + i, raw.size() - i);
  return text;
}

bool operator==(const JsonString& a, const JsonString& b) {
  return a.escapedLength_ == b.escapedLength_ && a.Raw() == b.Raw();
}

// Without a backslash the raw bytes are compared with no allocation; otherwise the text is
// decoded, which throws on an invalid escape.
bool operator==(const JsonString& a, std::string_view b) {
  const std::string_view raw = a.Raw();
  if (raw.find('\\') == std::string_view::npos) return raw == b;
  return a.ToString() == b;
}

}  // namespace kavrik::core
