// JsonFields: reads model members from a JSON object the way the REST models expect: a member
// that is absent, null or of another kind leaves the default; numbers are read as the field's
// width (an out-of-range value reads as the default, with one Warn naming the member). Any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/json_value.h"

namespace kavrik::net::rest {

class JsonFields {
 public:
  static std::optional<std::string> String(const core::JsonObject& object, std::string_view name);
  static std::int32_t Int32(const core::JsonObject& object, std::string_view name);
  static std::int64_t Int64(const core::JsonObject& object, std::string_view name);
  static bool Bool(const core::JsonObject& object, std::string_view name);
  static const core::JsonObject* Object(const core::JsonObject& object, std::string_view name);
  static const std::vector<core::JsonValue>* List(const core::JsonObject& object, std::string_view name);

  // Reads a list of records, each element that is an object through T::Read; absent list: nullopt.
  template <typename T>
  static std::optional<std::vector<T>> Records(const core::JsonObject& object, std::string_view name) {
    const auto* list = List(object, name);
    if (list == nullptr) return std::nullopt;
    std::vector<T> records;
    for (const auto& element : *list) {
      if (const auto* item = element.GetIf<core::JsonObject>()) records.push_back(T::Read(*item));
    }
    return records;
  }
  template <typename T>
  static std::optional<T> Record(const core::JsonObject& object, std::string_view name) {
    const auto* item = Object(object, name);
    if (item == nullptr) return std::nullopt;
    return T::Read(*item);
  }
};

}  // namespace kavrik::net::rest
