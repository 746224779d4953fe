/*
 * Tags are composed once, at construction, and the operator only copies them around each line, so
 * a tag pair never spans a line break.
 */
#include "core/logging/vtr/colorize.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace kavrik::core::logging::vtr {

namespace {

// Clamping before scaling keeps the result within 0 to 255, so each component fills exactly two
// hex digits. Yellow's 0.92156863 and 0.015686275 become 235 and 4, which gives "<color=#FFEB04>".
int Channel(float component) {
  return static_cast<int>(std::lround(std::clamp(component, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

Colorize::Colorize(float red, float green, float blue)
    : prefix_(fmt::format("<color=#{:02X}{:02X}{:02X}>", Channel(red), Channel(green), Channel(blue))) {}

Colorize::Colorize(std::string_view colour) : prefix_("<color=" + std::string(colour) + ">") {}

const Colorize Colorize::Red{1.0f, 0.0f, 0.0f};
const Colorize Colorize::Yellow{1.0f, 0.92156863f, 0.015686275f};
const Colorize Colorize::Green{0.0f, 1.0f, 0.0f};
const Colorize Colorize::Blue{0.0f, 0.0f, 1.0f};
const Colorize Colorize::Cyan{0.0f, 1.0f, 1.0f};
const Colorize Colorize::Magenta{1.0f, 0.0f, 1.0f};
const Colorize Colorize::White{1.0f, 1.0f, 1.0f};
const Colorize Colorize::Orange{std::string_view("#FFA500")};
const Colorize Colorize::Olive{std::string_view("#808000")};
const Colorize Colorize::Purple{std::string_view("#800080")};
const Colorize Colorize::DarkRed{std::string_view("#8B0000")};
const Colorize Colorize::DarkGreen{std::string_view("#006400")};
const Colorize Colorize::DarkOrange{std::string_view("#FF8C00")};
const Colorize Colorize::Gold{std::string_view("#FFD700")};

std::string operator%(const Colorize& colour, std::string_view text) {
  std::string result;
  std::size_t start = 0;
  while (true) {
    // Without a further line break, end is npos and the oversized count passed to substr is cut to
    // the rest of the text. Empty text still yields one empty tag pair, and "a\n" yields two
    // pairs, the second empty.
    const std::size_t end = text.find('\n', start);
    if (start > 0) result += '\n';
    result.append(colour.Prefix()).append(text.substr(start, end - start)).append("</color>");
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return result;
}

}  // namespace kavrik::core::logging::vtr
