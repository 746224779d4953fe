// Field tables: the one place where a game-server message or record names its fields.
//
// A class lists its fields, in key order, with KAVRIK_FIELDS; the macro declares each field as a
// public member starting at zero, false or null, and gives the class a static Fields() table
// (name, member pointer, flags) from which the writer, the reader, the JSON log rendering and the
// equality of every message are derived. Nothing else in the code base repeats a field list.
//
//   struct ServerCard {
//     KAVRIK_FIELDS(ServerCard,
//       (std::int32_t, Id))
//   };
//
// A field's key is its place in the list, counted from 0 for a record or a request and from 2
// for a response (keys 0 and 1 are the Time and ErrorCode of GameResponse). An entry may carry
// a third element, FieldFlags::Secret, for a value that a log line must never show.
//
// A field whose type is also a type name of this namespace (`TableInfo TableInfo`) spells the
// type qualified, `protocol::TableInfo`, so that the member name does not change its meaning.
//
// Pure compile-time description; no state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "core/util/preprocessor.h"
#include "core/util/type_name.h"

#define KAVRIK_FIELD_DECLARE(self, entry) KAVRIK_FIELD_DECLARE_I(KAVRIK_PP_UNPAREN entry)
#define KAVRIK_FIELD_DECLARE_I(...) KAVRIK_FIELD_DECLARE_II(__VA_ARGS__)
#define KAVRIK_FIELD_DECLARE_II(type, name, ...) type name{};

#define KAVRIK_FIELD_ENTRY(self, entry) KAVRIK_FIELD_ENTRY_I(self, KAVRIK_PP_UNPAREN entry)
#define KAVRIK_FIELD_ENTRY_I(...) KAVRIK_FIELD_ENTRY_II(__VA_ARGS__)
#define KAVRIK_FIELD_ENTRY_II(self, type, name, ...) \
  ::kavrik::net::protocol::MakeField(#name, &self::name __VA_OPT__(, __VA_ARGS__)),

// Declares the fields (type, name[, flags]) of `self` in key order, and self::Fields().
#define KAVRIK_FIELDS(self, ...)                                                  \
  KAVRIK_PP_FOR_EACH(KAVRIK_FIELD_DECLARE, self, __VA_ARGS__)                     \
  static constexpr auto Fields() {                                                \
    return std::tuple{KAVRIK_PP_FOR_EACH(KAVRIK_FIELD_ENTRY, self, __VA_ARGS__)}; \
  }

namespace kavrik::net::protocol {

enum class FieldFlags : std::uint8_t {
  None = 0,
  Secret = 1,  // travels as usual; every log rendering shows a placeholder instead
};

template <typename Class, typename Member>
struct FieldEntry {
  using ClassType = Class;
  using MemberType = Member;

  std::string_view name;
  Member Class::*member;
  FieldFlags flags;
};

template <typename Class, typename Member>
constexpr FieldEntry<Class, Member> MakeField(std::string_view name, Member Class::*member,
                                              FieldFlags flags = FieldFlags::None) {
  return {name, member, flags};
}

// The class's own name without its namespaces ("PingResponse").
template <typename T>
constexpr std::string_view ShortTypeName() {
  constexpr std::string_view full = core::TypeName<T>();
  constexpr std::size_t colon = full.rfind("::");
  return colon == std::string_view::npos ? full : full.substr(colon + 2);
}

// Every element of the class's body, in key order: a class that adds fields ahead of its own
// (a response, whose base contributes Time and ErrorCode) says so with WireFields().
template <typename T>
constexpr auto WireFieldsOf() {
  if constexpr (requires { T::WireFields(); }) {
    return T::WireFields();
  } else {
    return T::Fields();
  }
}

template <typename T>
concept HasFieldTable = requires {
  T::Fields();
};

template <typename T>
inline constexpr std::size_t kWireFieldCount = std::tuple_size_v<decltype(WireFieldsOf<T>())>;

}  // namespace kavrik::net::protocol
