#include "payments/stores/callback_masking.h"

#include <array>

#include "core/json/json.h"
#include "kit/common/secret_masking.h"
#include "net/foundation/log_masking.h"

namespace kavrik::payments {
namespace {

// The billing plugins' secret members, which the kit's names do not cover.
constexpr std::array<std::string_view, 5> kPluginSecrets{"INAPP_PURCHASE_DATA", "INAPP_DATA_SIGNATURE",
                                                         "purchaseToken", "transaction_receipt", "receipts"};

void MaskPluginSecrets(core::JsonValue& value) {
  if (auto* list = value.GetIf<core::JsonValue::List>()) {
    for (auto& element : *list) MaskPluginSecrets(element);
    return;
  }
  auto* object = value.GetIf<core::JsonObject>();
  if (object == nullptr) return;
  for (auto& [name, member] : *object) {
    bool secret = false;
    for (const auto key : kPluginSecrets) secret = secret || name == key;
    if (secret) {
      member = core::JsonValue(std::string(net::LogMasking::kMask));
    } else {
      MaskPluginSecrets(member);
    }
  }
}

}  // namespace

std::string MaskCallbackJson(std::string_view json) {
  core::JsonValue tree = core::Json::Deserialize(json);
  if (tree.IsNull()) return kit::SecretMasking::MaskJsonBody(json);
  MaskPluginSecrets(tree);
  return kit::SecretMasking::MaskJsonBody(core::Json::Serialize(tree));
}

std::string MaskedCallbackText(const core::PluginCallbackResult& result) {
  const auto masked = [](const core::JsonValue& value) {
    const auto* text = value.GetIf<std::string>();
    return text ? core::JsonValue(MaskCallbackJson(*text)) : value;
  };
  core::JsonObject form{{"callbackId", result.CallbackId()},
                        {"data", masked(result.Data())},
                        {"error", masked(result.Error())}};
  return MaskCallbackJson(core::Json::Serialize(core::JsonValue(std::move(form))));
}

}  // namespace kavrik::payments
