/*
 * Moves messages to and from their envelope, an array of two holding the key as text and the body,
 * and answers key, equality and JSON queries from the same tables. Writing starts from the
 * message's runtime class, reading from the key; both lead to a MessageKind, whose function
 * pointers do the work for the concrete class. The overloads for GameRequest and GameResponse only
 * choose the table. A class or key the table does not hold raises no error: the result is nil,
 * null, no key, inequality or a JSON object of base values.
 */
#include "net/protocol/union_table.h"

#include <charconv>
#include <string>

#include "net/protocol/message_union.h"

namespace kavrik::net::protocol {
namespace wire {
namespace {

// A nil key counts as 0, which no kind has; a string must hold a signed decimal 32-bit integer.
std::int32_t ParseKey(const msgpack::object& key) {
  if (key.type == msgpack::type::NIL) return 0;
  if (key.type != msgpack::type::STR) ThrowMismatch("the union key as a decimal string", key);
  const char* begin = key.via.str.ptr;
  const char* end = begin + key.via.str.size;
  std::int32_t value = 0;
  const auto [stop, error] = std::from_chars(begin, end, value);
  // from_chars accepts a leading minus but no plus sign or space, and stops at the first character
  // that is not a digit. So "12" gives 12, "12a" is refused because stop falls short of end, and
  // "2147483648" is refused as out of range.
  if (error != std::errc() || stop != end || begin == end) {
    throw DecodeError("the union key \"" + std::string(begin, end) + "\" is not a decimal 32-bit integer");
  }
  return value;
}

}  // namespace

template <typename Base>
UnionTable<Base>::UnionTable(std::string_view invalidUnionText, std::vector<MessageKind<Base>> kinds)
    : invalidUnionText_(invalidUnionText), kinds_(std::move(kinds)) {
  // The sort has to come first: FindByKey does a binary search, and byType_ stores the addresses
  // of elements, so reordering or growing kinds_ afterwards would make those pointers wrong or
  // dangling.
  std::sort(kinds_.begin(), kinds_.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
  for (const auto& kind : kinds_) byType_.emplace(std::type_index(*kind.type), &kind);
}

template <typename Base>
const MessageKind<Base>* UnionTable<Base>::FindByKey(std::int32_t key) const {
  const auto found = std::lower_bound(kinds_.begin(), kinds_.end(), key,
                                      [](const auto& kind, std::int32_t k) { return kind.key < k; });
  // lower_bound gives the first kind whose key is not below the one sought. With keys 1, 4 and 9,
  // a search for 5 lands on 9, hence the second comparison.
  return found != kinds_.end() && found->key == key ? &*found : nullptr;
}

template <typename Base>
const MessageKind<Base>* UnionTable<Base>::FindByType(const std::type_info& type) const {
  const auto found = byType_.find(std::type_index(type));
  return found == byType_.end() ? nullptr : found->second;
}

template <typename Base>
void UnionTable<Base>::WriteEnvelope(Packer& packer, const Base* message) const {
  // The null test guards the dereference inside typeid. A message of an unregistered class is
  // written as nil, exactly like a null pointer, so the receiver cannot tell the two apart.
  const MessageKind<Base>* kind = message == nullptr ? nullptr : FindByType(typeid(*message));
  if (kind == nullptr) {
    packer.pack_nil();
    return;
  }
  packer.pack_array(2);
  packer.pack_str(static_cast<std::uint32_t>(kind->keyText.size()));
  packer.pack_str_body(kind->keyText.data(), static_cast<std::uint32_t>(kind->keyText.size()));
  kind->write(packer, *message);
}

template <typename Base>
std::shared_ptr<Base> UnionTable<Base>::ReadEnvelope(const msgpack::object& object) const {
  if (object.type == msgpack::type::NIL) return nullptr;
  if (object.type != msgpack::type::ARRAY) ThrowMismatch("the union envelope (an array of 2) or nil", object);
  if (object.via.array.size != 2) throw DecodeError(std::string(invalidUnionText_));
  const MessageKind<Base>* kind = FindByKey(ParseKey(object.via.array.ptr[0]));
  if (kind == nullptr) return nullptr;  // the body is skipped whole, whatever it holds
  return kind->read(object.via.array.ptr[1]);
}

// The header declares these instantiations extern and the member templates are defined only here,
// so without these two lines other users of UnionTable would fail to link.
template class UnionTable<GameRequest>;
template class UnionTable<GameResponse>;

void WriteEnvelope(Packer& packer, const GameRequest* request) {
  RequestUnion().WriteEnvelope(packer, request);
}
void WriteEnvelope(Packer& packer, const GameResponse* response) {
  ResponseUnion().WriteEnvelope(packer, response);
}
void ReadEnvelope(const msgpack::object& object, std::shared_ptr<GameRequest>& out) {
  // The assignment happens only once decoding has succeeded; if it throws, out keeps its previous
  // message.
  out = RequestUnion().ReadEnvelope(object);
}
void ReadEnvelope(const msgpack::object& object, std::shared_ptr<GameResponse>& out) {
  out = ResponseUnion().ReadEnvelope(object);
}

}  // namespace wire

namespace {

template <typename Base>
std::vector<UnionKind> KindsOf(const wire::UnionTable<Base>& table) {
  std::vector<UnionKind> kinds;
  for (const auto& kind : table.Kinds()) kinds.push_back({kind.key, kind.className});
  return kinds;
}

template <typename Base>
std::optional<std::int32_t> KeyOf(const wire::UnionTable<Base>& table, const Base& message) {
  const auto* kind = table.FindByType(typeid(message));
  return kind == nullptr ? std::nullopt : std::optional(kind->key);
}

// Messages of a class that their union does not know are never equal: they have no field table.
template <typename Base>
bool EqualsIn(const wire::UnionTable<Base>& table, const Base& a, const Base& b) {
  // Both objects must have the same runtime class before kind->equals runs, because it casts both
  // of them to that one class without checking.
  if (typeid(a) != typeid(b) || a.Code != b.Code) return false;
  const auto* kind = table.FindByType(typeid(a));
  return kind != nullptr && kind->equals(a, b);
}

}  // namespace

std::vector<UnionKind> RequestUnionKinds() { return KindsOf(wire::RequestUnion()); }
std::vector<UnionKind> ResponseUnionKinds() { return KindsOf(wire::ResponseUnion()); }
std::optional<std::int32_t> UnionKeyOf(const GameRequest& request) {
  return KeyOf(wire::RequestUnion(), request);
}
std::optional<std::int32_t> UnionKeyOf(const GameResponse& response) {
  return KeyOf(wire::ResponseUnion(), response);
}

bool Equals(const GameRequest& a, const GameRequest& b) { return EqualsIn(wire::RequestUnion(), a, b); }
bool Equals(const GameResponse& a, const GameResponse& b) { return EqualsIn(wire::ResponseUnion(), a, b); }

core::JsonValue ToJsonValue(const GameRequest& request) {
  // The kind's renderer adds the message's own fields; an unregistered class has no renderer, so
  // only its code is shown.
  if (const auto* kind = wire::RequestUnion().FindByType(typeid(request))) return kind->toJson(request);
  return core::JsonObject{{"Code", static_cast<std::int32_t>(request.Code)}};
}

core::JsonValue ToJsonValue(const GameResponse& response) {
  if (const auto* kind = wire::ResponseUnion().FindByType(typeid(response))) return kind->toJson(response);
  return core::JsonObject{{"Type", core::JsonValue(response.Type)},
                          {"Code", static_cast<std::int32_t>(response.Code)},
                          {"Time", response.Time},
                          {"ErrorCode", response.ErrorCode}};
}

}  // namespace kavrik::net::protocol
