#include "core/text/utf16.h"

namespace kavrik::core {

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

constexpr char32_t kReplacementCharacter = 0xFFFD;

// Length, UTF-16 width and code point of the well-formed sequence at `offset`, or {1, 1, U+FFFD}
// for a malformed one.
struct Step {
  std::size_t bytes;
  std::size_t units;
  char32_t codePoint;
};

Step StepAt(std::string_view text, std::size_t offset) {
  const auto lead = static_cast<unsigned char>(text[offset]);
  std::size_t length = 0;
  unsigned int minimum = 0;
  unsigned int codePoint = 0;
  constexpr Step kMalformed{1, 1, kReplacementCharacter};
  if (lead < 0x80) return {1, 1, lead};
  if ((lead & 0xE0) == 0xC0) {
    length = 2, minimum = 0x80, codePoint = lead & 0x1Fu;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, minimum = 0x800, codePoint = lead & 0x0Fu;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, minimum = 0x10000, codePoint = lead & 0x07u;
  } else {
    return kMalformed;
  }
  if (offset + length > text.size()) return kMalformed;
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[offset + i]);
    if (!IsContinuation(byte)) return kMalformed;
    codePoint = (codePoint << 6) | (byte & 0x3Fu);
  }
  const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
  if (codePoint < minimum || codePoint > 0x10FFFF || surrogate) return kMalformed;
  return {length, length == 4 ? 2u : 1u, codePoint};
}

}  // namespace

std::size_t Utf8SequenceLength(std::string_view text, std::size_t offset) {
  if (offset >= text.size()) return 0;
  return StepAt(text, offset).bytes;
}

char32_t CodePointAt(std::string_view text, std::size_t offset) {
  if (offset >= text.size()) return 0;
  return StepAt(text, offset).codePoint;
}

void AppendUtf8(std::string& out, char32_t codePoint) {
  if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) codePoint = kReplacementCharacter;
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
    return;
  }
  const int continuations = codePoint < 0x800 ? 1 : codePoint < 0x10000 ? 2 : 3;
  static constexpr unsigned char kLeads[] = {0, 0xC0, 0xE0, 0xF0};
  out += static_cast<char>(kLeads[continuations] | (codePoint >> (6 * continuations)));
  for (int shift = 6 * (continuations - 1); shift >= 0; shift -= 6) {
    out += static_cast<char>(0x80 | ((codePoint >> shift) & 0x3F));
  }
}

std::size_t Utf16Length(std::string_view text) {
  std::size_t units = 0;
  for (std::size_t offset = 0; offset < text.size();) {
    // ASCII runs are the common case; count them without decoding.
    if (static_cast<unsigned char>(text[offset]) < 0x80) {
      ++units, ++offset;
      continue;
    }
    const Step step = StepAt(text, offset);
    units += step.units;
    offset += step.bytes;
  }
  return units;
}

std::size_t Utf16ToByteOffset(std::string_view text, std::size_t units) {
  std::size_t offset = 0;
  std::size_t counted = 0;
  while (offset < text.size()) {
    const Step step = StepAt(text, offset);
    if (counted + step.units > units) break;
    counted += step.units;
    offset += step.bytes;
  }
  return offset;
}

std::string_view Utf16Cut(std::string_view text, std::size_t maxUnits) {
  if (maxUnits >= text.size()) return text;  // a unit takes at least one byte
  return text.substr(0, Utf16ToByteOffset(text, maxUnits));
}

std::string_view Utf16Substring(std::string_view text, std::size_t start, std::size_t count) {
  const std::size_t begin = Utf16ToByteOffset(text, start);
  const std::string_view rest = text.substr(begin);
  return count == kUtf16NoLimit ? rest : Utf16Cut(rest, count);
}

std::vector<std::string_view> Utf16Chunks(std::string_view text, std::size_t maxUnits) {
  std::vector<std::string_view> chunks;
  if (maxUnits == 0) return chunks;
  while (!text.empty()) {
    std::string_view chunk = Utf16Cut(text, maxUnits);
    if (chunk.empty()) chunk = text.substr(0, Utf8SequenceLength(text, 0));  // a pair with maxUnits 1
    chunks.push_back(chunk);
    text.remove_prefix(chunk.size());
  }
  return chunks;
}

}  // namespace kavrik::core
