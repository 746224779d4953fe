/*
 * Splits texts at a fixed set of separators to build event names and read round ids, and parses
 * dates. Each method defined here tests for blank text first and returns its own fallback.
 */
#include "app/util/string_extensions.h"

#include <vector>

#include "core/text/convert_invariant.h"
#include "core/text/string_util.h"

namespace kavrik::app {
namespace {

constexpr std::string_view kEventSeparators = " ,.:\t_\r\n|";

// The parts are views into text, so text must outlive them. For the last part find_first_of gives
// npos, which min turns into the size; start then passes the size and ends the loop.
std::vector<std::string_view> SplitNonEmpty(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find_first_of(separators, start), text.size());
    if (end > start) parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

bool IsBlankText(std::string_view text) { return core::StringUtil::Trim(text).empty(); }

}  // namespace

std::string StringExtensions::ToPopupTitleFormatForEvent(std::string_view str) {
  if (IsBlankText(str)) return "null";
  const std::string lower = core::StringUtil::ToLowerInvariant(str);
  const std::vector<std::string_view> parts = SplitNonEmpty(lower, kEventSeparators);
  std::string out;
  for (std::string_view part : parts) {
    out.append(part).append("_");
    if (part == parts.back()) out += "popup";
  }
  return out;
}

int StringExtensions::GetRoundId(std::string_view str) {
  if (IsBlankText(str)) return -1;
  // "-" separates as well, so "room-12" gives 12 and no minus sign reaches the parser: -1 is the
  // one negative result.
  const std::vector<std::string_view> parts = SplitNonEmpty(str, std::string(kEventSeparators) + "-");
  if (parts.empty()) return -1;
  return core::StringUtil::TryParseInvariant<int>(parts.back()).value_or(-1);
}

core::DateTime StringExtensions::ToDateTime(std::string_view str) {
  if (IsBlankText(str)) return core::kMinDateTime;
  return core::ConvertInvariant::To<core::DateTime>(str);
}

}  // namespace kavrik::app
