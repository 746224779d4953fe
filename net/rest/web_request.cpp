/*
 * Keeps a request's parameters in one list and renders them in two forms: typed values inside a
 * JSON object, or plain texts. Both walks use the same list and differ only in the visitor applied
 * to each variant.
 */
#include "net/rest/web_request.h"

#include <algorithm>

#include "core/json/json.h"
#include "core/logging/log.h"

namespace kavrik::net::rest {

namespace {

core::JsonValue ToJson(const ParameterValue& value) {
  return std::visit(
      [](const auto& v) -> core::JsonValue {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::monostate>) {
          return nullptr;
        } else {
          return v;
        }
      },
      value);
}

std::string ToText(const ParameterValue& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::monostate>) {
          // The name still travels, as in "name=", so an absent text and an empty one look alike
          // in a URL.
          return "";
        } else if constexpr (std::is_same_v<V, bool>) {
          // Handled before the numbers, since std::to_string would take a bool as an int and give
          // "1" or "0".
          return v ? "true" : "false";
        } else if constexpr (std::is_same_v<V, std::string>) {
          return v;
        } else {
          return std::to_string(v);
        }
      },
      value);
}

}  // namespace

bool WebRequest::AddParameter(std::string key, ParameterValue value) {
  // A linear scan, as the vector that keeps the order has no lookup by name.
  const bool present =
      std::any_of(parameters_.begin(), parameters_.end(), [&](const auto& p) { return p.first == key; });
  if (present) {
    core::Log<WebRequest>::Error("An item with the same key has already been added. Key: {0}", key);
    return false;
  }
  parameters_.emplace_back(std::move(key), std::move(value));
  return true;
}

std::string WebRequest::ToJsonString() const {
  core::JsonObject object;
  for (const auto& [name, value] : parameters_) object.Set(name, ToJson(value));
  return core::Json::Serialize(core::JsonValue(std::move(object)));
}

WebUrlBuilder::ParameterList WebRequest::GetParameters() const {
  WebUrlBuilder::ParameterList list;
  for (const auto& [name, value] : parameters_) list.emplace_back(name, ToText(value));
  return list;
}

}  // namespace kavrik::net::rest
