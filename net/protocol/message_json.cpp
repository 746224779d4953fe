/*
 * Turns typed messages and raw MessagePack bytes into JSON text by building a tree of JsonValue
 * nodes and serializing it once. Typed messages get their tree from ToJsonValue; raw bytes are
 * unpacked first and then walked by ToTree, which recurses through arrays itself and hands maps to
 * MapToTree. The walk copies text and encodes binary data, so the resulting string depends on
 * neither the input bytes nor the decoder's memory.
 */
#include "net/protocol/message_json.h"

#include <algorithm>
#include <limits>

#include "core/json/json.h"
#include "net/protocol/field_ops.h"
#include "net/protocol/wire_codec.h"

namespace kavrik::net::protocol {
namespace {

std::string Base64(const char* data, std::size_t size) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((size + 2) / 3 * 4);
  for (std::size_t i = 0; i < size; i += 3) {
    const std::size_t count = std::min<std::size_t>(3, size - i);
    std::uint32_t group = 0;
    for (std::size_t j = 0; j < 3; ++j) {
      // The cast to uint8_t keeps a byte of 0x80 or more from being sign-extended over the bytes
      // already in the group.
      group = (group << 8) | (j < count ? static_cast<std::uint8_t>(data[i + j]) : 0u);
    }
    for (std::size_t j = 0; j < 4; ++j) {
      // A group of count bytes gives count + 1 letters, then padding: 4 input bytes make one full
      // group and one with count 1, which ends in two letters and "==", 8 characters as reserved.
      out.push_back(j <= count ? kAlphabet[(group >> (18 - 6 * j)) & 0x3F] : '=');
    }
  }
  return out;
}

core::JsonValue ToTree(const msgpack::object& object);

core::JsonValue MapToTree(const msgpack::object_map& map) {
  core::JsonObject out;
  for (std::uint32_t i = 0; i < map.size; ++i) {
    const msgpack::object& key = map.ptr[i].key;
    // An integer key 7 is named "7"; an array or map key is named by its whole JSON text.
    std::string name = key.type == msgpack::type::STR ? std::string(key.via.str.ptr, key.via.str.size)
                                                      : core::Json::Serialize(ToTree(key));
    out.Set(std::move(name), ToTree(map.ptr[i].val));
  }
  return out;
}

core::JsonValue ToTree(const msgpack::object& object) {
  switch (object.type) {
    case msgpack::type::NIL: return {};
    case msgpack::type::BOOLEAN: return object.via.boolean;
    case msgpack::type::POSITIVE_INTEGER:
      // From 2^63 upwards a cast to int64 would come out negative, so such values become doubles,
      // at the price of exact low digits.
      if (object.via.u64 > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return static_cast<double>(object.via.u64);
      }
      return static_cast<std::int64_t>(object.via.u64);
    case msgpack::type::NEGATIVE_INTEGER: return object.via.i64;
    case msgpack::type::FLOAT32:
    // msgpack-c widens a 32-bit float into f64 when unpacking, so both types are read from the
    // same member.
    case msgpack::type::FLOAT64: return object.via.f64;
    case msgpack::type::STR: return std::string(object.via.str.ptr, object.via.str.size);
    case msgpack::type::BIN: return Base64(object.via.bin.ptr, object.via.bin.size);
    case msgpack::type::EXT:
      return core::JsonValue::List{object.via.ext.type(), Base64(object.via.ext.data(), object.via.ext.size)};
    case msgpack::type::ARRAY: {
      core::JsonValue::List items;
      items.reserve(object.via.array.size);
      for (std::uint32_t i = 0; i < object.via.array.size; ++i)
        items.push_back(ToTree(object.via.array.ptr[i]));
      return items;
    }
    case msgpack::type::MAP: return MapToTree(object.via.map);
  }
  return {};
}

}  // namespace

std::string ToJson(const GameRequest& request) { return core::Json::Serialize(ToJsonValue(request)); }
std::string ToJson(const GameResponse& response) { return core::Json::Serialize(ToJsonValue(response)); }

std::string MessagePackToJson(std::span<const std::uint8_t> bytes) {
  // Unpacked arrays and maps live in the zone, so it has to outlast the ToTree walk.
  msgpack::zone zone;
  return core::Json::Serialize(ToTree(wire::Unpack(zone, bytes)));
}

}  // namespace kavrik::net::protocol
