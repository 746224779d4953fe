// How the schemas' enumerations meet the wire: a read-only table from member to wire value, the
// value written for anything outside it, and the reverse lookup of the consent and guild helpers.
// Pure functions over tables that are built once; any thread.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace kavrik::kit::track {

// The wire kind of an enumeration: its members are written as texts or as numbers.
struct SchemaEnumText {
  using Wire = std::string_view;
  using Converted = std::string;
};
struct SchemaEnumNumber {
  using Wire = std::int64_t;
  using Converted = std::optional<std::int64_t>;
};

template <typename E, typename Wire, typename Default>
auto ConvertSchemaEnum(const std::map<E, Wire>& map, E value, Default defaultValue) {
  const auto found = map.find(value);
  if constexpr (std::is_same_v<Wire, std::string_view>) {
    return std::string(found == map.end() ? defaultValue : found->second);
  } else {
    return std::optional<std::int64_t>(found == map.end() ? defaultValue : found->second);
  }
}

// The member whose wire text is exactly `text`, else the member of value 0.
template <typename E>
E ParseSchemaEnum(const std::map<E, std::string_view>& map, std::string_view text) {
  for (const auto& [member, wire] : map) {
    if (wire == text) return member;
  }
  return static_cast<E>(0);
}

// The member that `text` names in a table keyed by text, else the member of value 0.
template <typename E>
E LookUpSchemaEnum(const std::map<std::string_view, E>& map, std::string_view text) {
  const auto found = map.find(text);
  return found == map.end() ? static_cast<E>(0) : found->second;
}

}  // namespace kavrik::kit::track
