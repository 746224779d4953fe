#include "core/engine/plugin_callback_result.h"

#include "core/json/json.h"
#include "core/logging/log.h"

namespace kavrik::core {

namespace {
// A value written as text: text as itself, null as null, anything else as its JSON.
JsonValue AsText(const JsonValue& value) {
  if (value.IsNull() || value.GetIf<std::string>() != nullptr) return value;
  return JsonValue(Json::Serialize(value));
}
}  // namespace

PluginCallbackResult::PluginCallbackResult(std::string callbackId, JsonValue data, JsonValue error)
    : callbackId_(std::move(callbackId)), data_(std::move(data)), error_(std::move(error)) {}

std::optional<std::string> PluginCallbackResult::AsString(const JsonValue& value) {
  if (const auto* text = value.GetIf<std::string>()) return *text;
  return std::nullopt;
}

std::string PluginCallbackResult::AsJsonString() const {
  try {
    return Json::Serialize(JsonValue(
        JsonObject{{"callbackId", callbackId_}, {"data", AsText(data_)}, {"error", AsText(error_)}}));
  } catch (...) {
    Log<PluginCallbackResult>::Error(std::current_exception(),
                                     "PluginCallbackResult AsJsonString serialize failed");
    return {};
  }
}

}  // namespace kavrik::core
