/*
 * Turns a JSON value of the wrong type into none, so callers test one optional instead of
 * inspecting value types themselves.
 */
#include "ads/json_record.h"

namespace kavrik::ads {

std::optional<core::JsonObject> ParseJsonObject(std::string_view text) {
  core::JsonValue value = core::Json::Deserialize(text);
  // Moved out, since value is a local.
  if (auto* object = value.GetIf<core::JsonObject>()) return std::move(*object);
  return std::nullopt;
}

std::optional<std::string> TextMember(const core::JsonObject& object, std::string_view key) {
  const core::JsonValue* value = object.Find(key);
  if (value == nullptr) return std::nullopt;
  if (const auto* text = value->GetIf<std::string>()) return *text;
  return std::nullopt;
}

}  // namespace kavrik::ads
