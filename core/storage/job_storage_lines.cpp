#include "core/storage/job_storage_lines.h"

#include <cstdint>
#include <deque>

#include "core/text/utf16.h"

namespace kavrik::core {

namespace {

constexpr std::size_t kCheckedUnits = 32;

// Decodes the code point at `offset`; a broken sequence reads as its lead byte.
char32_t CodePointAt(std::string_view text, std::size_t offset, std::size_t length) {
  const auto lead = static_cast<unsigned char>(text[offset]);
  if (length == 1) return lead;
  char32_t cp = lead & (0xFFu >> (length + 1));
  for (std::size_t i = 1; i < length; ++i)
    cp = (cp << 6) | (static_cast<unsigned char>(text[offset + i]) & 0x3Fu);
  return cp;
}

bool IsControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }
bool IsWhiteSpace(char32_t cp) { return (cp >= 0x09 && cp <= 0x0D) || cp == 0x85; }

// The UTF-16 position of the last control character that is not white space among the first 32
// units, scanning as the original did (from the end of that window down to its start).
std::optional<std::pair<char32_t, std::size_t>> FindWrongChar(std::string_view line) {
  std::optional<std::pair<char32_t, std::size_t>> found;
  std::size_t unit = 0;
  for (std::size_t offset = 0; offset < line.size() && unit < kCheckedUnits;) {
    const std::size_t length = Utf8SequenceLength(line, offset);
    const char32_t cp = CodePointAt(line, offset, length);
    if (IsControl(cp) && !IsWhiteSpace(cp)) found = std::pair{cp, unit};
    unit += cp > 0xFFFF ? 2 : 1;
    offset += length;
  }
  return found;
}

}  // namespace

std::optional<std::string> ValidateJobLine(std::string_view line) {
  if (line.empty()) return "Serialized string is null or empty";
  if (Utf16Length(line) < 3) return "Serialized string is too short";
  if (const auto wrong = FindWrongChar(line)) {
    return "Serialized string contains wrong char with code " +
           std::to_string(static_cast<std::uint32_t>(wrong->first)) + " at position " +
           std::to_string(wrong->second);
  }
  const std::size_t comma = line.rfind(',');
  if (comma == std::string_view::npos) return "Serialized string does not contain 'comma' as separator";
  if (comma == line.size() - 1) return "Serialized string ends with 'comma'";
  return std::nullopt;
}

JobLineParts SplitJobLine(std::string_view line) {
  const std::size_t comma = line.rfind(',');
  if (comma == std::string_view::npos) return {std::string(line), {}};
  return {std::string(line.substr(0, comma)), std::string(line.substr(comma + 1))};
}

JobFileLines SplitJobFile(std::string_view text, std::size_t maxLines) {
  JobFileLines result;
  std::deque<std::string> kept;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      result.tornTail = true;
      break;
    }
    ++result.read;
    kept.emplace_back(text.substr(start, end - start));
    if (kept.size() > maxLines) {
      kept.pop_front();
      ++result.dropped;
    }
    start = end + 1;
  }
  result.lines.assign(std::make_move_iterator(kept.begin()), std::make_move_iterator(kept.end()));
  return result;
}

}  // namespace kavrik::core
