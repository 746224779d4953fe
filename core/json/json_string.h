// JsonString: a lazily decoded view of a JSON string literal inside a larger text.
//
// The reader hands these out without decoding or allocating: BaseString is the whole text,
// Offset the byte offset of the first character after the opening quote, EscapedLength the
// number of raw bytes between the quotes. A JsonString made from a plain string views all of it
// (and, as on the platform, reads any backslash in it as an escape).
//
// Decoding follows the reader's strict rules: "\u" needs four hexadecimal digits and only
// \" \\ \/ \b \f \n \r \t \u are escapes; anything else throws ArgumentException ("Invalid hex
// character at position ..." / "Invalid escape sequence '...' at pos ..."). Length is the decoded
// length in UTF-16 units and the hash runs over the decoded UTF-16 units (h = h * 33 + unit from 1);
// both are computed once. Two views are equal when their raw (still escaped) texts are; a view
// equals a plain string when its decoded text does.
//
// Does not own the text: valid only while the text it views lives. A small value, copied freely;
// the cached length and hash make one instance unsafe to share between threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace kavrik::core {

class JsonString {
 public:
  JsonString() = default;
  JsonString(std::string_view baseString, std::size_t offset, std::size_t escapedLength)
      : baseString_(baseString), offset_(offset), escapedLength_(escapedLength) {}
  explicit JsonString(std::string_view plain) : JsonString(plain, 0, plain.size()) {}

  std::string_view BaseString() const { return baseString_; }
  std::size_t Offset() const { return offset_; }
  std::size_t EscapedLength() const { return escapedLength_; }
  // The raw text between the quotes.
  std::string_view Raw() const { return baseString_.substr(offset_, escapedLength_); }

  std::int32_t Length() const;
  bool IsEmpty() const { return escapedLength_ == 0; }
  std::string ToString() const;
  std::int32_t GetHashCode() const;

  friend bool operator==(const JsonString& a, const JsonString& b);
  friend bool operator==(const JsonString& a, std::string_view b);

 private:
  // Calls `unit` with each decoded UTF-16 unit; throws on an invalid escape.
  template <typename F>
  void ForEachUnit(F&& unit) const;
  // Index into BaseString of the escape character at raw position `i`, for messages.
  [[noreturn]] void ThrowInvalidHex(std::size_t rawIndex) const;
  [[noreturn]] void ThrowInvalidEscape(std::size_t rawIndex) const;
  std::size_t DecodeEscape(std::size_t i, char16_t& unit) const;

  mutable std::int32_t length_ = -1;
  mutable std::int32_t hash_ = 0;
  std::string_view baseString_;
  std::size_t offset_ = 0;
  std::size_t escapedLength_ = 0;
};

}  // namespace kavrik::core

template <>
struct std::hash<kavrik::core::JsonString> {
  std::size_t operator()(const kavrik::core::JsonString& s) const {
    return static_cast<std::size_t>(static_cast<std::uint32_t>(s.GetHashCode()));
  }
};
