// JsonToken: what a character starts in the streaming reader's view of a text. The values are
// bit flags so that the set of tokens a reader expects is their union.
//
// ToString prints a value as the platform printed flag values: the names of its members in
// ascending order joined by ", " ("Null, ObjectBegin"), "Undefined" for 0. `Text` and `String`
// are one member (16) and print as "String".
//
// Pure values; any thread.
#pragma once

#include <cstdint>
#include <string>

#include "core/util/enum_names.h"

namespace kavrik::core {

enum class JsonToken : std::uint16_t {
  Undefined = 0,
  Whitespace = 1,
  Null = 2,
  True = 4,
  False = 8,
  Text = 16,
  String = 16,
  Number = 32,
  ObjectBegin = 64,
  ObjectEnd = 128,
  ArrayBegin = 256,
  ArrayEnd = 512,
  Colon = 1024,
  Comma = 2048,
};

constexpr JsonToken operator|(JsonToken a, JsonToken b) {
  return static_cast<JsonToken>(static_cast<std::uint16_t>(a) | static_cast<std::uint16_t>(b));
}

// True when the two sets share a token.
constexpr bool HasAny(JsonToken a, JsonToken b) {
  return (static_cast<std::uint16_t>(a) & static_cast<std::uint16_t>(b)) != 0;
}

inline constexpr auto kJsonTokenNames = MakeEnumTable<JsonToken>({{JsonToken::Undefined, "Undefined"},
                                                                  {JsonToken::Whitespace, "Whitespace"},
                                                                  {JsonToken::Null, "Null"},
                                                                  {JsonToken::True, "True"},
                                                                  {JsonToken::False, "False"},
                                                                  {JsonToken::String, "String"},
                                                                  {JsonToken::Text, "Text"},
                                                                  {JsonToken::Number, "Number"},
                                                                  {JsonToken::ObjectBegin, "ObjectBegin"},
                                                                  {JsonToken::ObjectEnd, "ObjectEnd"},
                                                                  {JsonToken::ArrayBegin, "ArrayBegin"},
                                                                  {JsonToken::ArrayEnd, "ArrayEnd"},
                                                                  {JsonToken::Colon, "Colon"},
                                                                  {JsonToken::Comma, "Comma"}});
constexpr const auto& EnumNamesOf(JsonToken) { return kJsonTokenNames; }

// The flag text of a token set.
std::string ToString(JsonToken token);

}  // namespace kavrik::core
