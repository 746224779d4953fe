// AdRevenueDetails: the revenue part of an impression report: the amount and its currency.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kavrik::ads {

struct AdRevenueDetails {
  double revenue = 0.0;
  std::optional<std::string> currencyType;

  // None for a none text or a text that is not a JSON object; otherwise the members "revenue"
  // (a number) and "currencyType" (a text), missing members leaving 0 and none.
  static std::optional<AdRevenueDetails> CreateFromJson(const std::optional<std::string>& text);
  // {"revenue":<number>,"currencyType":<text or null>}, through the core JSON writer.
  std::string ToString() const;
};

}  // namespace kavrik::ads
