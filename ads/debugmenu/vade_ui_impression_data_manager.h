// VADEUIImpressionDataManager: the debug menu's screen of the last impression: its details from
// the facade and, from the revenue record the ads runner stored for that impression id, its
// revenue and currency. Banner panels show the last banner impression, every other panel the last
// full-screen one (isBanner, set by the menu). The screen reads afresh each time it opens.
#pragma once

#include <optional>
#include <string>

#include "ads/ad_impression.h"
#include "ads/ad_revenue_details.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text_label.h"

namespace kavrik::ads::debugmenu {

class VADEUIImpressionDataManager final : public platform::Component {
 public:
  static bool isBanner;

  void OnClose();
  void SetData(const AdImpressionDetails& details);
  void SetRevenueData(const std::optional<std::string>& impressionId);
  static std::optional<AdRevenueDetails> RetrieveRevenueData(const std::optional<std::string>& impressionId);
  void ClearInputFields();
  // A revenue as the screen writes it: scientific, six decimals, an exponent of at least three digits.
  static std::string FormatRevenue(double revenue);

  platform::ObjectRef<platform::SceneObject> versionPanel;
  platform::ObjectRef<platform::InputField> impressionIdInputField, slotNameInputField, slotTypeInputField,
      creativeTypeInputField, lineItemInputField, creativeIdInputField, providerIdInputField,
      networkInputField, attemptDateInputField, adGroupIdInputField, revenueInputField,
      currencyTypeInputField;
  platform::ObjectRef<platform::SceneObject> impressionDataPanel;
  std::optional<AdImpressionDetails> adImpressionDetails;

 protected:
  void OnEnable() override;
};

}  // namespace kavrik::ads::debugmenu
