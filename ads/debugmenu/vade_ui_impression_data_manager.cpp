/*
 * Fills the debug menu's impression screen with text. Opening the screen takes the last
 * impression's details from the facade, writes them to the input fields and then looks up the
 * matching revenue in the key-value store by impression id. The static isBanner picks both the
 * facade call and the store key, so it has to be set before the screen opens. Without details, the
 * fields are blanked instead.
 */
#include "ads/debugmenu/vade_ui_impression_data_manager.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "ads/debugmenu/commons.h"
#include "ads/vade_manager.h"
#include "core/json/json.h"
#include "platform/engine/key_value_store.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/input_field.h"

namespace kavrik::ads::debugmenu {
namespace {

// A field that does not resolve is skipped, and a missing text blanks the field, so the previous
// impression's value does not stay in it.
void Put(const platform::ObjectRef<platform::InputField>& field, const std::optional<std::string>& text) {
  if (auto* f = field.Get()) f->SetText(text.value_or(""));
}

}  // namespace

bool VADEUIImpressionDataManager::isBanner = false;

void VADEUIImpressionDataManager::OnEnable() {
  auto* facade = VADEManager::Instance();
  adImpressionDetails = facade == nullptr ? std::nullopt
                        : isBanner        ? facade->GetLastBannerImpressionDetails()
                                          : facade->GetLastFullScreenImpressionDetails();
  if (adImpressionDetails) {
    SetData(*adImpressionDetails);
  } else {
    ClearInputFields();
  }
}

void VADEUIImpressionDataManager::OnClose() {
  if (auto* panel = versionPanel.Get()) panel->SetActive(true);
  if (auto* panel = impressionDataPanel.Get()) panel->SetActive(false);
}

void VADEUIImpressionDataManager::SetData(const AdImpressionDetails& details) {
  Put(impressionIdInputField, details.impressionId);
  Put(slotNameInputField, details.slotName);
  Put(slotTypeInputField, details.slotType);
  Put(creativeTypeInputField, details.creativeType);
  Put(lineItemInputField, details.lineItemId);
  Put(creativeIdInputField, details.creativeId);
  Put(providerIdInputField, details.providerId);
  Put(networkInputField, details.network);
  Put(attemptDateInputField, details.attemptDate);
  Put(adGroupIdInputField, details.adGroupId);
  SetRevenueData(details.impressionId);
}

void VADEUIImpressionDataManager::SetRevenueData(const std::optional<std::string>& impressionId) {
  const auto record = RetrieveRevenueData(impressionId);
  if (!record) return;
  Put(revenueInputField, FormatRevenue(record->revenue));
  Put(currencyTypeInputField, record->currencyType);
}

// The stored text is a JSON object whose members are strings, and each string is itself the JSON
// of one record, as in {"id1": "{...}"}. A member that is a number or a nested object therefore
// counts as no record, just like an unknown id.
std::optional<AdRevenueDetails> VADEUIImpressionDataManager::RetrieveRevenueData(
    const std::optional<std::string>& impressionId) {
  const std::string_view key = isBanner ? Commons::BannerRevenueDataKey : Commons::FullScreenRevenueDataKey;
  const auto stored = platform::KeyValueStore::Instance().FindString(key);
  if (!stored || !impressionId) return std::nullopt;
  // The pointers taken below lead into parsed, so it has to live until text has been read.
  const core::JsonValue parsed = core::Json::Deserialize(*stored);
  const auto* object = parsed.GetIf<core::JsonObject>();
  const auto* member = object == nullptr ? nullptr : object->Find(*impressionId);
  const auto* text = member == nullptr ? nullptr : member->GetIf<std::string>();
  if (text == nullptr) return std::nullopt;
  return AdRevenueDetails::CreateFromJson(*text);
}

void VADEUIImpressionDataManager::ClearInputFields() {
  // A new field has to be listed here too, or it keeps its old text when there are no details.
  for (const auto* field :
       {&impressionIdInputField, &slotNameInputField, &slotTypeInputField, &creativeTypeInputField,
        &lineItemInputField, &creativeIdInputField, &providerIdInputField, &networkInputField,
        &attemptDateInputField, &adGroupIdInputField, &revenueInputField, &currencyTypeInputField}) {
    Put(*field, std::string());
  }
}

std::string VADEUIImpressionDataManager::FormatRevenue(double revenue) {
  // Handled first because snprintf would write INF or NAN, which have no exponent to pad.
  if (!std::isfinite(revenue)) return std::isnan(revenue) ? "NaN" : (revenue > 0 ? "Infinity" : "-Infinity");
  char buffer[64];
  // The exponent comes out with at least two digits: 0.0125 gives 1.250000E-02, which is split
  // into the sign "-" and the digits "02", padded to "002" and joined as 1.250000E-002. An
  // exponent such as +100 passes unchanged.
  std::snprintf(buffer, sizeof buffer, "%.6E", revenue);
  std::string text = buffer;
  const auto e = text.find('E');
  if (e == std::string::npos || e + 2 > text.size()) return text;
  const std::string sign = text.substr(e + 1, 1);
  std::string digits = text.substr(e + 2);
  while (digits.size() < 3) digits.insert(digits.begin(), '0');
  return text.substr(0, e + 1) + sign + digits;
}

}  // namespace kavrik::ads::debugmenu
