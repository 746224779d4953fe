// Test support for the game-server protocol: hexadecimal byte literals, frames built by hand, a
// generic filler that gives every field of a message a non-default value, and type lists.
#pragma once

#include <cctype>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "net/protocol/field_ops.h"
#include "net/protocol/field_table.h"
#include "net/protocol/hand_messages.h"
#include "net/protocol/session_messages.h"
#include "net/protocol/wire_types.h"

namespace kavrik::net::protocol::testing {

using Bytes = std::vector<std::uint8_t>;

// "92 A4 31 39" -> bytes; blanks are ignored.
inline Bytes Hex(std::string_view text) {
  Bytes bytes;
  int high = -1;
  for (char c : text) {
    if (std::isspace(static_cast<unsigned char>(c))) continue;
    const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::toupper(c) - 'A' + 10;
    if (high < 0) {
      high = digit;
    } else {
      bytes.push_back(static_cast<std::uint8_t>(high * 16 + digit));
      high = -1;
    }
  }
  return bytes;
}

inline Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

inline Bytes Text(std::string_view text) { return Bytes(text.begin(), text.end()); }

// A frame around `body`: the 4-byte big-endian length, then the body.
inline Bytes Frame(const Bytes& body) {
  const auto n = static_cast<std::uint32_t>(body.size());
  Bytes frame{static_cast<std::uint8_t>(n >> 24), static_cast<std::uint8_t>(n >> 16),
              static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n)};
  frame.insert(frame.end(), body.begin(), body.end());
  return frame;
}

template <typename... T>
struct TypeList {};

// Gives every field a value that differs from its default, varying with `seed`: integers near
// the encoding boundaries, texts of growing length, lists of two items, records filled in turn.
// Every third string stays absent, so absent values take part in the round trips too.
template <typename T>
void Fill(T& value, int& seed);

template <HasFieldTable T>
void FillFields(T& object, int& seed) {
  std::apply([&](const auto&... field) { (Fill(object.*field.member, seed), ...); }, T::Fields());
}

template <typename T>
void Fill(T& value, int& seed) {
  ++seed;
  if constexpr (std::is_same_v<T, bool>) {
    value = seed % 2 == 0;
  } else if constexpr (std::is_same_v<T, std::int32_t>) {
    static constexpr std::int32_t kValues[] = {
        -1, 127, 128, -33, 65535, 65536, -32769, 2147483647, -2147483647 - 1};
    value = kValues[seed % 9];
  } else if constexpr (std::is_same_v<T, std::int64_t>) {
    static constexpr std::int64_t kValues[] = {4294967296LL, -2147483649LL, 255, 9223372036854775807LL, -5};
    value = kValues[seed % 5];
  } else if constexpr (std::is_enum_v<T>) {
    value = static_cast<T>(1 + seed % 2);
  } else if constexpr (std::is_same_v<T, String>) {
    if (seed % 3 != 0)
      value = std::string(static_cast<std::size_t>(seed % 40), static_cast<char>('a' + seed % 26)) + "é";
  } else if constexpr (std::is_same_v<T, std::shared_ptr<GameRequest>>) {
    if (seed % 2 == 0) {
      auto card = std::make_shared<ThrowCardRequest>();
      card->CardId = seed;
      value = card;
    } else {
      value = std::make_shared<PingRequest>();
    }
  } else if constexpr (std::is_same_v<T, std::shared_ptr<GameResponse>>) {
    auto variant = std::make_shared<SetVariantResponse>();
    variant->Time = seed;
    variant->VariantGameFunnel = seed % 3;
    value = variant;
  } else if constexpr (detail::IsSharedPtr<T>::value) {
    using Element = typename T::element_type;
    value = std::make_shared<Element>();
    if constexpr (detail::IsVector<Element>::value) {
      value->resize(2);
      for (auto& item : *value) Fill(item, seed);
    } else {
      FillFields(*value, seed);
    }
  } else {
    static_assert(sizeof(T) == 0, "no filler for this field type");
  }
}

}  // namespace kavrik::net::protocol::testing
