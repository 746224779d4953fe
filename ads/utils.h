// Small text helpers shared by the ads engine's records.
#pragma once

#include <optional>
#include <string>

namespace kavrik::ads {

class Utils {
 public:
  // None when the text is none or empty, else the text.
  static std::optional<std::string> EmptyStringToNull(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    return text;
  }
};

}  // namespace kavrik::ads
