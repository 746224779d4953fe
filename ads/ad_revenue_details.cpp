/*
 * Reads and writes the amount and currency of a revenue record, taking the amount from either of
 * the two number types a JSON value can hold.
 */
#include "ads/ad_revenue_details.h"

#include "ads/json_record.h"

namespace kavrik::ads {

std::optional<AdRevenueDetails> AdRevenueDetails::CreateFromJson(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  const auto object = ParseJsonObject(*text);
  if (!object) return std::nullopt;
  AdRevenueDetails details;
  if (const core::JsonValue* revenue = object->Find("revenue")) {
    // A value holds one type at a time, so at most one of these tests matches: 0.25 arrives as a
    // double, 3 as an integer that becomes 3.0. A revenue of another type, such as a text, leaves
    // 0.
    if (const auto* real = revenue->GetIf<double>()) details.revenue = *real;
    if (const auto* whole = revenue->GetIf<std::int64_t>()) details.revenue = static_cast<double>(*whole);
  }
  details.currencyType = TextMember(*object, "currencyType");
  return details;
}

std::string AdRevenueDetails::ToString() const {
  core::JsonObject object;
  object.Set("revenue", revenue);
  object.Set("currencyType", currencyType ? core::JsonValue(*currencyType) : core::JsonValue(nullptr));
  return core::Json::Serialize(core::JsonValue(std::move(object)));
}

}  // namespace kavrik::ads
