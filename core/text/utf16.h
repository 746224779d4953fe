// UTF-16 counting over UTF-8 text.
//
// Strings are UTF-8 everywhere, but caps, cuts and chunk sizes that stored files and peers were
// written against count UTF-16 code units, as the original platform did. Every such rule goes
// through these helpers:
// - a code point below U+10000 counts 1 unit, one above counts 2 (a surrogate pair);
// - a byte that does not start a well-formed UTF-8 sequence counts 1 unit on its own (it stands
//   for the replacement character the platform would have decoded);
// - a cut never splits a code point: where a limit falls between the two units of a pair, the
//   cut is made before the pair, so a piece may be one unit shorter than the limit.
//
// Pure functions; any thread.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kavrik::core {

inline constexpr std::size_t kUtf16NoLimit = static_cast<std::size_t>(-1);

// Bytes taken by the code point starting at `offset` (1 for a malformed byte, 0 at the end).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t offset);

// The code point starting at `offset`: U+FFFD for a malformed byte, 0 at the end.
char32_t CodePointAt(std::string_view text, std::size_t offset);

// Appends the UTF-8 bytes of `codePoint`; a surrogate or a value above U+10FFFF as U+FFFD.
void AppendUtf8(std::string& out, char32_t codePoint);

std::size_t Utf16Length(std::string_view text);

// Byte offset at which UTF-16 unit `units` begins (rounded down to a code point start);
// text.size() when `units` reaches past the end.
std::size_t Utf16ToByteOffset(std::string_view text, std::size_t units);

// The longest prefix of at most `maxUnits` units.
std::string_view Utf16Cut(std::string_view text, std::size_t maxUnits);

// Units [start, start + count) as a view of `text`.
std::string_view Utf16Substring(std::string_view text, std::size_t start, std::size_t count = kUtf16NoLimit);

// Consecutive pieces of at most `maxUnits` units (maxUnits > 0) covering the whole text; an empty
// text gives no pieces.
std::vector<std::string_view> Utf16Chunks(std::string_view text, std::size_t maxUnits);

}  // namespace kavrik::core
