// Colorize: rich-text colour tags for console lines.
//
// A colour is made from red, green and blue components in [0, 1] (tag "<color=#RRGGBB>", each
// component scaled to 0-255 and rounded) or from a colour text (tag "<color=" + text + ">").
// `colour % text` wraps every line of the text as tag + line + "</color>" and joins them with "\n".
// Immutable values; any thread.
#pragma once

#include <string>
#include <string_view>

namespace kavrik::core::logging::vtr {

class Colorize {
 public:
  Colorize(float red, float green, float blue);
  explicit Colorize(std::string_view colour);

  const std::string& Prefix() const { return prefix_; }

  static const Colorize Red;
  static const Colorize Yellow;
  static const Colorize Green;
  static const Colorize Blue;
  static const Colorize Cyan;
  static const Colorize Magenta;
  static const Colorize White;
  static const Colorize Orange;
  static const Colorize Olive;
  static const Colorize Purple;
  static const Colorize DarkRed;
  static const Colorize DarkGreen;
  static const Colorize DarkOrange;
  static const Colorize Gold;

 private:
  std::string prefix_;
};

std::string operator%(const Colorize& colour, std::string_view text);

}  // namespace kavrik::core::logging::vtr
