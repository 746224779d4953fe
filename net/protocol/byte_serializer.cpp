/*
 * Turns requests and responses into MessagePack bytes and back, through one replaceable serializer
 * held in a static slot. The segment forms join their input and pass it to the virtual
 * single-buffer form, so an implementation supplies only that one. Encode and Decode are shared by
 * both unions; the pointer type or template argument picks the union.
 */
#include "net/protocol/byte_serializer.h"

#include "net/protocol/wire_codec.h"

namespace kavrik::net::protocol {
namespace {

// Built on first use, so it is ready even for callers running during static initialisation.
std::shared_ptr<ByteSerializer>& InstanceSlot() {
  static std::shared_ptr<ByteSerializer> instance = std::make_shared<MessagePackSerializer>();
  return instance;
}

template <typename Message>
std::vector<std::uint8_t> Encode(const Message* message) {
  std::vector<std::uint8_t> bytes;
  wire::ByteSink sink(bytes);
  wire::Packer packer(sink);
  wire::WriteEnvelope(packer, message);
  return bytes;
}

// The decoded MessagePack tree lives only while its message is read; one zone per thread is
// reused for every frame instead of allocating a fresh one each time.
template <typename Base>
std::shared_ptr<Base> Decode(std::span<const std::uint8_t> bytes) {
  thread_local msgpack::zone zone;
  // Clears the zone when decoding throws as well. A message must own all its data, since the tree
  // it was read from is gone once Decode returns.
  struct ClearOnExit {
    msgpack::zone& zone;
    ~ClearOnExit() { zone.clear(); }
  } clearOnExit{zone};
  std::shared_ptr<Base> message;
  wire::ReadEnvelope(wire::Unpack(zone, bytes), message);
  return message;
}

}  // namespace

// Segments of 3, 0 and 5 bytes give one buffer of 8; no segments give an empty one.
std::vector<std::uint8_t> JoinSegments(ByteSegments segments) {
  std::vector<std::uint8_t> joined;
  for (const auto& segment : segments) joined.insert(joined.end(), segment.begin(), segment.end());
  return joined;
}

ByteSerializer& ByteSerializer::Instance() { return *InstanceSlot(); }

void ByteSerializer::SetInstance(std::shared_ptr<ByteSerializer> serializer) {
  // Ignoring null keeps the slot filled, as Instance dereferences it unchecked. Replacing drops
  // the slot's hold on the old serializer, so a reference taken from Instance earlier may dangle.
  if (serializer != nullptr) InstanceSlot() = std::move(serializer);
}

void ByteSerializer::ResetInstance() { InstanceSlot() = std::make_shared<MessagePackSerializer>(); }

std::shared_ptr<GameRequest> ByteSerializer::DeserializeRequest(ByteSegments segments) const {
  const auto joined = JoinSegments(segments);
  return DeserializeRequest(std::span<const std::uint8_t>(joined));
}

std::shared_ptr<GameResponse> ByteSerializer::DeserializeResponse(ByteSegments segments) const {
  const auto joined = JoinSegments(segments);
  return DeserializeResponse(std::span<const std::uint8_t>(joined));
}

std::vector<std::uint8_t> MessagePackSerializer::Serialize(const GameRequest* request) const {
  return Encode(request);
}
std::vector<std::uint8_t> MessagePackSerializer::Serialize(const GameResponse* response) const {
  return Encode(response);
}
std::shared_ptr<GameRequest> MessagePackSerializer::DeserializeRequest(
    std::span<const std::uint8_t> bytes) const {
  return Decode<GameRequest>(bytes);
}
std::shared_ptr<GameResponse> MessagePackSerializer::DeserializeResponse(
    std::span<const std::uint8_t> bytes) const {
  return Decode<GameResponse>(bytes);
}

}  // namespace kavrik::net::protocol
