// AdImpressionDetails and AdImpressionData: what the SDK reports about one ad impression.
//
// The impression report is a JSON object whose "impressionDetails" and "revenueDetails" members
// are JSON strings that themselves hold the JSON text of each record.
#pragma once

#include <optional>
#include <string>

#include "ads/ad_revenue_details.h"
#include "core/json/json_value.h"

namespace kavrik::ads {

struct AdImpressionDetails {
  std::optional<std::string> impressionId;
  std::optional<std::string> slotName;
  std::optional<std::string> slotType;
  std::optional<std::string> creativeType;
  std::optional<std::string> lineItemId;
  std::optional<std::string> creativeId;
  std::optional<std::string> providerId;
  std::optional<std::string> network;
  std::optional<std::string> attemptDate;
  std::optional<std::string> adGroupId;

  // None for a none text or a text that is not a JSON object; else the fields from the
  // same-named members.
  static std::optional<AdImpressionDetails> CreateFromJSON(const std::optional<std::string>& text);
  // The ten keys in field order, none written as null.
  std::string ToString() const;
};

class AdImpressionData {
 public:
  static constexpr std::string_view ImpressionDetailsKey = "impressionDetails";
  static constexpr std::string_view RevenueDetailsKey = "revenueDetails";

  // Both parts stay none when the text is not a JSON object or lacks either value.
  explicit AdImpressionData(std::string_view text);

  const std::optional<AdImpressionDetails>& GetAdImpressionDetails() const { return adImpressionDetails_; }
  const std::optional<AdRevenueDetails>& GetAdRevenueDetails() const { return adRevenueDetails_; }

  // True when the map has no (or a null) value for either key.
  static bool IsImpressionDataNull(const core::JsonObject& map);

 private:
  std::optional<AdImpressionDetails> adImpressionDetails_;
  std::optional<AdRevenueDetails> adRevenueDetails_;
};

}  // namespace kavrik::ads
