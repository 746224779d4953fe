// Text helpers shared by the JSON tree codec, the streaming reader and the streaming writer.
//
// Two escaping rules exist on the wire and both must stay byte-exact:
// - the tree codec (Json) writes every character outside " ".."~" as "\u" and four lower-case
//   hexadecimal digits of its UTF-16 units (a code point above U+FFFF as its surrogate pair);
// - the streaming writer (JsonWriter) writes only control characters (U+0000..U+001F and
//   U+007F..U+009F) as "\u" and four upper-case digits and copies all other text unchanged.
// Both write a malformed UTF-8 byte as U+FFFD, the character the platform decoded it to.
//
// Positions in messages are UTF-16 indexes, and texts quoted whole in messages are cut to a
// bounded length, so that an error about a large document never carries the whole document.
//
// Pure functions; any thread.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kavrik::core::json_detail {

// Longest text quoted whole in an error message, in UTF-16 units.
inline constexpr std::size_t kMessageTextLimit = 256;

// 0..15 for a hexadecimal digit, -1 for anything else.
inline int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The value of four hexadecimal digits, or -1 when one of them is not a digit.
int HexQuadValue(std::string_view four);

// The character a one-letter escape stands for (after the backslash): '"', '\\', '/', b, f, n, r, t;
// -1 for every other letter ('u' included).
int SimpleEscapeValue(char c);

// Joins decoded UTF-16 units into UTF-8: a high surrogate waits for the low one that follows; a
// surrogate without its partner becomes U+FFFD.
class Utf16Joiner {
 public:
  void Append(std::string& out, char16_t unit);
  // Ends a run of units (before other text is appended, and at the end).
  void Flush(std::string& out) {
    if (pendingHigh_ != 0) FlushPending(out);
  }

 private:
  void FlushPending(std::string& out);
  char16_t pendingHigh_ = 0;
};

// The UTF-16 index of the byte offset `byteOffset` of `text`.
std::size_t Utf16Index(std::string_view text, std::size_t byteOffset);

// `text` cut to kMessageTextLimit units, with "..." appended when it was cut.
std::string CutForMessage(std::string_view text);

// The character (whole UTF-8 sequence) at `offset`, for quoting in a message.
std::string_view CharacterAt(std::string_view text, std::size_t offset);

// Appends a double in the default ("R") invariant form of number_format.h, without its general
// machinery where the form is plain fixed notation (0 and 1E-04 <= |value| < 1E+15).
void AppendJsonDouble(std::string& out, double value);

// Appends `text` as a quoted JSON string, escaped by the tree codec's rule.
void AppendTreeEscaped(std::string& out, std::string_view text);

// Appends `text` as a quoted JSON string, escaped by the streaming writer's rule.
void AppendWriterEscaped(std::string& out, std::string_view text);

}  // namespace kavrik::core::json_detail
