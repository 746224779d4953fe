/*
 * Unpacks MessagePack bytes under fixed limits and turns what goes wrong into readable text.
 * Errors come from two sources: the library's exceptions while unpacking, which DescribeFailure
 * words, and DecodeError, raised when a value has the wrong shape. A DecodeError starts with a
 * reason alone and gains its path piece by piece, from the innermost value outwards.
 */
#include "net/protocol/wire_codec.h"

#include <string>

#include "net/protocol/decode_limits.h"

namespace kavrik::net::protocol::wire {
namespace {

std::string Describe(const msgpack::object& object) {
  switch (object.type) {
    case msgpack::type::NIL: return "nil";
    case msgpack::type::BOOLEAN: return "a boolean";
    case msgpack::type::POSITIVE_INTEGER: return "the integer " + std::to_string(object.via.u64);
    case msgpack::type::NEGATIVE_INTEGER: return "the integer " + std::to_string(object.via.i64);
    case msgpack::type::FLOAT32:
    case msgpack::type::FLOAT64: return "a floating-point number";
    case msgpack::type::STR: return "a string";
    case msgpack::type::BIN: return "binary data";
    case msgpack::type::ARRAY: return "an array of " + std::to_string(object.via.array.size);
    case msgpack::type::MAP: return "a map";
    case msgpack::type::EXT: return "an extension value";
  }
  return "an unknown value";
}

// Strings, binary and extension data stay in the caller's buffer instead of being copied into
// the zone: the decoded objects never outlive the bytes they were read from.
bool ReferenceBuffer(msgpack::type::object_type /*type*/, std::size_t /*size*/, void* /*userData*/) {
  return true;
}

const msgpack::unpack_limit& Limits() {
  // The binary limit is passed twice, for binary and for extension data, which is why
  // DescribeFailure gives both the same message.
  static const msgpack::unpack_limit limits(DecodeLimits::kMaxArrayLength, DecodeLimits::kMaxMapLength,
                                            DecodeLimits::kMaxStringLength, DecodeLimits::kMaxBinaryLength,
                                            DecodeLimits::kMaxBinaryLength, DecodeLimits::kMaxDepth);
  return limits;
}

}  // namespace

DecodeError::DecodeError(std::string reason) : reason_(std::move(reason)) { Rebuild(); }

void DecodeError::PrependField(std::string_view name) {
  const bool joinWithDot = !path_.empty() && path_.front() != '[';
  // Callers prepend from the inside out: field Id, then index 2, then field Users gives "Id",
  // "[2].Id" and "Users[2].Id". A dot is left out before a bracket and when the path is still
  // empty.
  path_ = std::string(name) + (joinWithDot ? "." : "") + path_;
  Rebuild();
}

void DecodeError::PrependIndex(std::size_t index) {
  const bool joinWithDot = !path_.empty() && path_.front() != '[';
  path_ = "[" + std::to_string(index) + "]" + (joinWithDot ? "." : "") + path_;
  Rebuild();
}

void DecodeError::Rebuild() { text_ = path_.empty() ? reason_ : path_ + ": " + reason_; }

void ThrowMismatch(std::string_view expected, const msgpack::object& found) {
  throw DecodeError("expected " + std::string(expected) + ", found " + Describe(found));
}

// Tests the library's exception classes one by one and names the limit that was exceeded; any
// other exception keeps its own what() text.
std::string DescribeFailure(const std::exception& error) {
  using Limits = DecodeLimits;
  if (dynamic_cast<const msgpack::insufficient_bytes*>(&error))
    return "the data ends before its last announced value";
  if (dynamic_cast<const msgpack::parse_error*>(&error)) return "the data is not valid MessagePack";
  if (dynamic_cast<const msgpack::array_size_overflow*>(&error)) {
    return "an array holds more than " + std::to_string(Limits::kMaxArrayLength) + " elements";
  }
  if (dynamic_cast<const msgpack::map_size_overflow*>(&error)) {
    return "a map holds more than " + std::to_string(Limits::kMaxMapLength) + " entries";
  }
  if (dynamic_cast<const msgpack::str_size_overflow*>(&error)) {
    return "a string is longer than " + std::to_string(Limits::kMaxStringLength) + " bytes";
  }
  if (dynamic_cast<const msgpack::bin_size_overflow*>(&error) ||
      dynamic_cast<const msgpack::ext_size_overflow*>(&error)) {
    return "binary or extension data is longer than " + std::to_string(Limits::kMaxBinaryLength) + " bytes";
  }
  if (dynamic_cast<const msgpack::depth_size_overflow*>(&error)) {
    return "values nest deeper than " + std::to_string(Limits::kMaxDepth) + " levels";
  }
  return error.what();
}

msgpack::object Unpack(msgpack::zone& zone, std::span<const std::uint8_t> bytes) {
  std::size_t offset = 0;
  bool referenced = false;
  // The returned object keeps its arrays and maps in the zone and points into bytes for strings
  // and binary data, so both must outlive every use of it. Broken or oversized input leaves here
  // as a msgpack exception, not as a DecodeError.
  return msgpack::unpack(zone, reinterpret_cast<const char*>(bytes.data()), bytes.size(), offset, referenced,
                         &ReferenceBuffer, nullptr, Limits());
}

}  // namespace kavrik::net::protocol::wire
