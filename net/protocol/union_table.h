// UnionTable: the kinds of one message union (requests or responses), found by union key and by
// class, each with the codec, equality and JSON rendering derived from its field table.
// Internal to net/protocol (it names the MessagePack packer).
//
// The two tables are built once, on first use, from the class lists in request_union.cpp and
// response_union.cpp, and only read afterwards; any thread.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "core/json/json_value.h"
#include "net/protocol/field_ops.h"
#include "net/protocol/game_request.h"
#include "net/protocol/game_response.h"
#include "net/protocol/wire_codec.h"

namespace kavrik::net::protocol::wire {

template <typename Base>
struct MessageKind {
  std::int32_t key;
  std::string keyText;  // the key's decimal digits, as the envelope carries them
  std::string_view className;
  const std::type_info* type;
  void (*write)(Packer& packer, const Base& message);
  std::shared_ptr<Base> (*read)(const msgpack::object& body);
  bool (*equals)(const Base& a, const Base& b);
  core::JsonValue (*toJson)(const Base& message);
};

// A request renders as its code and fields; a response as its type, code and fields.
template <typename T>
core::JsonValue MessageToJson(const T& message) {
  core::JsonObject out;
  if constexpr (std::is_base_of_v<GameResponse, T>) out.Set("Type", core::JsonValue(message.Type));
  out.Set("Code", static_cast<std::int32_t>(message.Code));
  AppendFieldsToJson(message, out);
  return out;
}

template <typename T, typename Base>
MessageKind<Base> MakeKind() {
  constexpr auto key = static_cast<std::int32_t>(T::kCode);
  return MessageKind<Base>{
      key,
      std::to_string(key),
      ShortTypeName<T>(),
      &typeid(T),
      [](Packer& packer, const Base& message) { WriteFields(packer, static_cast<const T&>(message)); },
      [](const msgpack::object& body) { return ReadBody<T, Base>(body); },
      [](const Base& a, const Base& b) {
        return FieldsEqual(static_cast<const T&>(a), static_cast<const T&>(b));
      },
      [](const Base& message) { return MessageToJson(static_cast<const T&>(message)); },
  };
}

template <typename Base>
class UnionTable {
 public:
  // `invalidUnionText` is the error of an envelope that is not an array of 2.
  UnionTable(std::string_view invalidUnionText, std::vector<MessageKind<Base>> kinds);

  const MessageKind<Base>* FindByKey(std::int32_t key) const;
  const MessageKind<Base>* FindByType(const std::type_info& type) const;
  std::span<const MessageKind<Base>> Kinds() const { return kinds_; }
  std::string_view InvalidUnionText() const { return invalidUnionText_; }

  void WriteEnvelope(Packer& packer, const Base* message) const;
  std::shared_ptr<Base> ReadEnvelope(const msgpack::object& object) const;

 private:
  std::string_view invalidUnionText_;
  std::vector<MessageKind<Base>> kinds_;  // ascending by key
  std::unordered_map<std::type_index, const MessageKind<Base>*> byType_;
};

template <typename... Messages>
std::vector<MessageKind<GameRequest>> RequestKindsOf() {
  return {MakeKind<Messages, GameRequest>()...};
}
template <typename... Messages>
std::vector<MessageKind<GameResponse>> ResponseKindsOf() {
  return {MakeKind<Messages, GameResponse>()...};
}

const UnionTable<GameRequest>& RequestUnion();
const UnionTable<GameResponse>& ResponseUnion();

extern template class UnionTable<GameRequest>;
extern template class UnionTable<GameResponse>;

}  // namespace kavrik::net::protocol::wire
