// UTF-8 decoding and encoding for the rich-text parser: one code point at a time, with every
// byte that does not start a well-formed sequence (overlong forms, surrogates, values past
// U+10FFFF, cut sequences) read as U+FFFD on its own, so that any byte string decodes.
//
// Plain functions; any thread.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kavrik::platform::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

struct Decoded {
  char32_t codePoint;
  std::size_t length;  // bytes read, at least 1
};

// The code point that starts at `at` (< text.size()).
Decoded DecodeAt(std::string_view text, std::size_t at);
void Append(std::string& out, char32_t codePoint);

}  // namespace kavrik::platform::utf8
