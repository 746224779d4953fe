// Equality and JSON rendering of any message or record, derived from its field table.
//
// FieldsEqual compares every wire field deeply: absent and present values differ, lists compare
// element by element, records and nested messages by their own fields (a nested message also by
// its class). FieldsToJson renders the wire fields as one JSON object, in key order and under the
// fields' names; a Secret field shows "***" in place of its value. Both serve tests and log lines;
// neither allocates more than the rendering needs.
//
// Pure functions; any thread, as long as the objects are not being changed.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <vector>

#include "core/json/json_value.h"
#include "net/protocol/field_table.h"
#include "net/protocol/wire_types.h"

namespace kavrik::net::protocol {

class GameRequest;
class GameResponse;

// The polymorphic forms (union_table.cpp): same class and equal fields; the class's rendering.
bool Equals(const GameRequest& a, const GameRequest& b);
bool Equals(const GameResponse& a, const GameResponse& b);
core::JsonValue ToJsonValue(const GameRequest& request);
core::JsonValue ToJsonValue(const GameResponse& response);

inline constexpr std::string_view kSecretPlaceholder = "***";

namespace detail {

template <typename T>
struct IsSharedPtr : std::false_type {};
template <typename T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {};

template <typename T>
concept UnionMessage = std::is_same_v<T, GameRequest> || std::is_same_v<T, GameResponse>;

}  // namespace detail

template <HasFieldTable T>
bool FieldsEqual(const T& a, const T& b);
template <HasFieldTable T>
core::JsonValue FieldsToJson(const T& object);

template <typename T>
bool ValueEqual(const T& a, const T& b) {
  if constexpr (detail::IsSharedPtr<T>::value) {
    if (a == nullptr || b == nullptr) return a == b;
    return ValueEqual(*a, *b);
  } else if constexpr (detail::IsVector<T>::value) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (!ValueEqual(a[i], b[i])) return false;
    }
    return true;
  } else if constexpr (detail::UnionMessage<T>) {
    return Equals(a, b);
  } else if constexpr (HasFieldTable<T>) {
    return FieldsEqual(a, b);
  } else {
    return a == b;
  }
}

template <typename T>
core::JsonValue ValueToJson(const T& value) {
  if constexpr (detail::IsSharedPtr<T>::value) {
    return value == nullptr ? core::JsonValue() : ValueToJson(*value);
  } else if constexpr (detail::IsVector<T>::value) {
    core::JsonValue::List items;
    items.reserve(value.size());
    for (const auto& item : value) items.push_back(ValueToJson(item));
    return items;
  } else if constexpr (detail::UnionMessage<T>) {
    return ToJsonValue(value);
  } else if constexpr (HasFieldTable<T>) {
    return FieldsToJson(value);
  } else if constexpr (std::is_same_v<T, String>) {
    return value ? core::JsonValue(*value) : core::JsonValue();
  } else if constexpr (std::is_enum_v<T>) {
    return static_cast<std::underlying_type_t<T>>(value);
  } else {
    return value;
  }
}

template <HasFieldTable T>
bool FieldsEqual(const T& a, const T& b) {
  return std::apply(
      [&](const auto&... field) { return (ValueEqual(a.*field.member, b.*field.member) && ...); },
      WireFieldsOf<T>());
}

// One field's rendering; a present Secret value shows only the placeholder.
template <typename T, typename Field>
core::JsonValue FieldToJson(const T& object, const Field& field) {
  core::JsonValue value = ValueToJson(object.*field.member);
  if (field.flags == FieldFlags::Secret && !value.IsNull()) return core::JsonValue(kSecretPlaceholder);
  return value;
}

// Adds the wire fields of `object` to `out`, in key order.
template <HasFieldTable T>
void AppendFieldsToJson(const T& object, core::JsonObject& out) {
  std::apply(
      [&](const auto&... field) { (out.Set(std::string(field.name), FieldToJson(object, field)), ...); },
      WireFieldsOf<T>());
}

template <HasFieldTable T>
core::JsonValue FieldsToJson(const T& object) {
  core::JsonObject out;
  AppendFieldsToJson(object, out);
  return out;
}

}  // namespace kavrik::net::protocol
