// The value types that game-server message fields are declared with.
//
// The wire tells an absent value (nil) from an empty one, and a message decodes back to an equal
// object, so each type that can travel as nil keeps that distinction:
// - String: absent (std::nullopt) or UTF-8 text;
// - List<T>: absent (nullptr) or a list; lists are shared, not copied, when a record is copied;
// - Record<T>: absent (nullptr) or a record of a class with a field table.
// Integers are std::int32_t or std::int64_t as the field's type says; enumerations of int32 travel
// as their number. No field is a floating-point number, a map or raw bytes.
//
// Plain values; not synchronised.
#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kavrik::net::protocol {

using String = std::optional<std::string>;

template <typename T>
using List = std::shared_ptr<std::vector<T>>;

template <typename T>
using Record = std::shared_ptr<T>;

// A present list holding `items`.
template <typename T>
List<T> MakeList(std::initializer_list<T> items = {}) {
  return std::make_shared<std::vector<T>>(items);
}

}  // namespace kavrik::net::protocol
