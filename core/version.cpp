/*
 * Reads and writes dotted version numbers, with -1 standing for a part that was not given.
 */
#include "core/version.h"

#include <vector>

#include "core/text/string_util.h"

namespace kavrik::core {

std::optional<Version> Version::TryParse(std::string_view text) {
  const std::vector<std::string> parts = StringUtil::Split(text, ".");
  if (parts.size() < 2 || parts.size() > 4) return std::nullopt;
  // Parts not in the text keep these defaults: "1.2" gives 1, 2, -1, -1, which orders before
  // "1.2.0".
  std::int32_t numbers[4] = {0, 0, -1, -1};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    // The digit test rejects signs and blanks; the parse below then rejects numbers too large for
    // 32 bits.
    if (part.empty() || part.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    const auto number = StringUtil::TryParseInvariant<std::int32_t>(part);
    if (!number) return std::nullopt;
    numbers[i] = *number;
  }
  return Version(numbers[0], numbers[1], numbers[2], numbers[3]);
}

std::string Version::ToString() const {
  std::string text = std::to_string(major_) + "." + std::to_string(minor_);
  if (build_ >= 0) text += "." + std::to_string(build_);
  // A revision without a build is left out, since it would read back as the build.
  if (build_ >= 0 && revision_ >= 0) text += "." + std::to_string(revision_);
  return text;
}

}  // namespace kavrik::core
