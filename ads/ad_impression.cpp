/*
 * Unpacks an impression report in two passes: the outer object first, then the JSON text held in
 * each of its two members. One field table drives both reading and writing of the impression
 * record, so keys and order cannot drift apart.
 */
#include "ads/ad_impression.h"

#include <array>

#include "ads/json_record.h"

namespace kavrik::ads {
namespace {

using D = AdImpressionDetails;
// A new field needs a member, a row here and a higher array count. The row order is the order
// ToString writes.
constexpr std::array<TextField<D>, 10> kFields{{
    {"impressionId", &D::impressionId},
    {"slotName", &D::slotName},
    {"slotType", &D::slotType},
    {"creativeType", &D::creativeType},
    {"lineItemId", &D::lineItemId},
    {"creativeId", &D::creativeId},
    {"providerId", &D::providerId},
    {"network", &D::network},
    {"attemptDate", &D::attemptDate},
    {"adGroupId", &D::adGroupId},
}};

}  // namespace

std::optional<AdImpressionDetails> AdImpressionDetails::CreateFromJSON(
    const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  const auto object = ParseJsonObject(*text);
  if (!object) return std::nullopt;
  return ReadTextFields<AdImpressionDetails>(*object, kFields);
}

std::string AdImpressionDetails::ToString() const {
  return core::Json::Serialize(core::JsonValue(WriteTextFields(*this, kFields)));
}

AdImpressionData::AdImpressionData(std::string_view text) {
  // Each value is a JSON string holding the record's own JSON text.
  const auto report = ParseJsonObject(text);
  // A report with only one of the two parts is dropped whole. Past this check the parts are parsed
  // independently, so one can still end as none while the other is filled.
  if (!report || IsImpressionDataNull(*report)) return;
  adImpressionDetails_ = AdImpressionDetails::CreateFromJSON(TextMember(*report, ImpressionDetailsKey));
  adRevenueDetails_ = AdRevenueDetails::CreateFromJson(TextMember(*report, RevenueDetailsKey));
}

bool AdImpressionData::IsImpressionDataNull(const core::JsonObject& map) {
  for (const auto key : {ImpressionDetailsKey, RevenueDetailsKey}) {
    const core::JsonValue* value = map.Find(key);
    if (value == nullptr || value->IsNull()) return true;
  }
  return false;
}

}  // namespace kavrik::ads
