#include "payments/stores/callback_masking.h"

#include "core/json/json.h"
#include "core/logging/secret_masker.h"

namespace kavrik::payments {

std::string MaskCallbackJson(std::string_view json) { return core::logging::SecretMasker::Mask(json); }

std::string MaskedCallbackText(const core::PluginCallbackResult& result) {
  // The data and error texts are masked first, so that their secrets are found one escape level down.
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
