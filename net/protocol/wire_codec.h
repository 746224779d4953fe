// The MessagePack writer and reader of every field, record and message body, derived from the
// field tables. Internal to net/protocol: the only header of the code base that includes
// msgpack-cxx, so that the encoder and decoder stay inside the protocol codec.
//
// Writing: every body or record is an array of exactly its number of wire fields, in key order;
// integers, strings and array headers take their shortest forms; an absent string, list or record
// is nil. Reading follows the body rules: nil is an absent record; elements beyond the class's
// last key are skipped; missing trailing elements leave the constructor defaults; an element of a
// form its field does not accept raises DecodeError, which names the path to the element
// ("JoinTableResponse.TableInfo.Users[2].Position: expected an int32, found a string").
//
// Stateless; any thread.
#pragma once

#include <msgpack.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "net/protocol/field_ops.h"
#include "net/protocol/field_table.h"
#include "net/protocol/wire_types.h"

namespace kavrik::net::protocol::wire {

// The packer's output: appends to a byte vector.
class ByteSink {
 public:
  explicit ByteSink(std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
  void write(const char* data, std::size_t size) {  // the name msgpack's packer calls
    const auto* begin = reinterpret_cast<const std::uint8_t*>(data);
    bytes_.insert(bytes_.end(), begin, begin + size);
  }

 private:
  std::vector<std::uint8_t>& bytes_;
};

using Packer = msgpack::packer<ByteSink>;

// A value that its field does not accept, or an envelope that breaks the union's rules.
class DecodeError : public std::exception {
 public:
  explicit DecodeError(std::string reason);

  // Context added while the error leaves the reader, innermost first.
  void PrependField(std::string_view name);
  void PrependIndex(std::size_t index);

  const char* what() const noexcept override { return text_.c_str(); }

 private:
  void Rebuild();

  std::string reason_;
  std::string path_;
  std::string text_;
};

// "expected <expected>, found <what the object is>".
[[noreturn]] void ThrowMismatch(std::string_view expected, const msgpack::object& found);

// Decodes the first MessagePack value of `bytes` within DecodeLimits; strings refer into `bytes`,
// which must outlive the returned object. Bytes after the first value are ignored.
msgpack::object Unpack(msgpack::zone& zone, std::span<const std::uint8_t> bytes);

// The description of a failure of Unpack or of reading: the path and reason of a DecodeError,
// the broken limit or the malformation for the MessagePack library's errors, what() otherwise.
std::string DescribeFailure(const std::exception& error);

// The union envelopes, in both directions (union_table.cpp).
void WriteEnvelope(Packer& packer, const GameRequest* request);
void WriteEnvelope(Packer& packer, const GameResponse* response);
void ReadEnvelope(const msgpack::object& object, std::shared_ptr<GameRequest>& out);
void ReadEnvelope(const msgpack::object& object, std::shared_ptr<GameResponse>& out);

template <typename T>
inline constexpr bool kAlwaysFalse = false;

template <HasFieldTable T>
void WriteFields(Packer& packer, const T& object);
template <HasFieldTable T>
void ReadFields(const msgpack::object_array& array, T& object);
template <typename T>
void ReadValue(const msgpack::object& object, T& out);

template <typename T>
void WriteValue(Packer& packer, const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    value ? packer.pack_true() : packer.pack_false();
  } else if constexpr (std::is_same_v<T, std::int32_t>) {
    packer.pack_int32(value);
  } else if constexpr (std::is_same_v<T, std::int64_t>) {
    packer.pack_int64(value);
  } else if constexpr (std::is_enum_v<T>) {
    static_assert(std::is_same_v<std::underlying_type_t<T>, std::int32_t>, "enumerations travel as int32");
    packer.pack_int32(static_cast<std::int32_t>(value));
  } else if constexpr (std::is_same_v<T, String>) {
    if (!value) {
      packer.pack_nil();
    } else {
      const auto size = static_cast<std::uint32_t>(value->size());
      packer.pack_str(size);
      packer.pack_str_body(value->data(), size);
    }
  } else if constexpr (detail::IsSharedPtr<T>::value) {
    using Element = typename T::element_type;
    if constexpr (detail::UnionMessage<Element>) {
      WriteEnvelope(packer, value.get());
    } else if (value == nullptr) {
      packer.pack_nil();
    } else if constexpr (detail::IsVector<Element>::value) {
      packer.pack_array(static_cast<std::uint32_t>(value->size()));
      for (const auto& item : *value) WriteValue(packer, item);
    } else {
      WriteFields(packer, *value);
    }
  } else {
    static_assert(kAlwaysFalse<T>, "no wire form for this field type");
  }
}

template <typename I>
I ReadInteger(const msgpack::object& object) {
  using Underlying =
      typename std::conditional_t<std::is_enum_v<I>, std::underlying_type<I>, std::type_identity<I>>::type;
  using Limits = std::numeric_limits<Underlying>;
  if (object.type == msgpack::type::POSITIVE_INTEGER &&
      object.via.u64 <= static_cast<std::uint64_t>(Limits::max())) {
    return static_cast<I>(static_cast<Underlying>(object.via.u64));
  }
  if (object.type == msgpack::type::NEGATIVE_INTEGER &&
      object.via.i64 >= static_cast<std::int64_t>(Limits::min())) {
    return static_cast<I>(static_cast<Underlying>(object.via.i64));
  }
  ThrowMismatch(sizeof(Underlying) == 4 ? "an int32" : "an int64", object);
}

template <typename T>
void ReadItems(const msgpack::object_array& array, std::vector<T>& out) {
  out.reserve(array.size);
  for (std::uint32_t i = 0; i < array.size; ++i) {
    try {
      ReadValue(array.ptr[i], out.emplace_back());
    } catch (DecodeError& error) {
      error.PrependIndex(i);
      throw;
    }
  }
}

template <typename T>
void ReadValue(const msgpack::object& object, T& out) {
  if constexpr (std::is_same_v<T, bool>) {
    if (object.type != msgpack::type::BOOLEAN) ThrowMismatch("a boolean", object);
    out = object.via.boolean;
  } else if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t> ||
                       std::is_enum_v<T>) {
    out = ReadInteger<T>(object);
  } else if constexpr (std::is_same_v<T, String>) {
    if (object.type == msgpack::type::NIL) {
      out.reset();
    } else if (object.type == msgpack::type::STR) {
      out.emplace(object.via.str.ptr, object.via.str.size);
    } else {
      ThrowMismatch("a string or nil", object);
    }
  } else if constexpr (detail::IsSharedPtr<T>::value) {
    using Element = typename T::element_type;
    if constexpr (detail::UnionMessage<Element>) {
      ReadEnvelope(object, out);
    } else if (object.type == msgpack::type::NIL) {
      out = nullptr;
    } else if (object.type != msgpack::type::ARRAY) {
      ThrowMismatch("an array or nil", object);
    } else {
      auto value = std::make_shared<Element>();
      if constexpr (detail::IsVector<Element>::value) {
        ReadItems(object.via.array, *value);
      } else {
        ReadFields(object.via.array, *value);
      }
      out = std::move(value);
    }
  } else {
    static_assert(kAlwaysFalse<T>, "no wire form for this field type");
  }
}

template <HasFieldTable T>
void WriteFields(Packer& packer, const T& object) {
  packer.pack_array(static_cast<std::uint32_t>(kWireFieldCount<T>));
  std::apply([&](const auto&... field) { (WriteValue(packer, object.*field.member), ...); },
             WireFieldsOf<T>());
}

template <HasFieldTable T>
constexpr std::array<std::string_view, kWireFieldCount<T>> WireFieldNames() {
  return std::apply(
      [](const auto&... field) { return std::array<std::string_view, sizeof...(field)>{field.name...}; },
      WireFieldsOf<T>());
}

template <HasFieldTable T>
void ReadFields(const msgpack::object_array& array, T& object) {
  std::size_t key = 0;
  auto readOne = [&](const auto& field) {
    if (key < array.size) ReadValue(array.ptr[key], object.*field.member);
    ++key;
  };
  try {
    std::apply([&](const auto&... field) { (readOne(field), ...); }, WireFieldsOf<T>());
  } catch (DecodeError& error) {
    error.PrependField(WireFieldNames<T>()[key]);
    throw;
  }
}

// The body of message class T: nil yields nothing; a class without wire fields takes whatever
// single value stands in its place; anything else must be an array.
template <typename T, typename Base>
std::shared_ptr<Base> ReadBody(const msgpack::object& body) {
  if (body.type == msgpack::type::NIL) return nullptr;
  auto message = std::make_shared<T>();
  if constexpr (kWireFieldCount < T >> 0) {
    try {
      if (body.type != msgpack::type::ARRAY) ThrowMismatch("an array or nil", body);
      ReadFields(body.via.array, *message);
    } catch (DecodeError& error) {
      error.PrependField(ShortTypeName<T>());
      throw;
    }
  }
  return message;
}

}  // namespace kavrik::net::protocol::wire
