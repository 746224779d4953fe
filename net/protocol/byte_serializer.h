// ByteSerializer: the process-wide byte serializer of the game-server protocol, and
// MessagePackSerializer, its MessagePack implementation.
//
// Serialize writes a message of either union as its union envelope (nil for a null message or a
// class its union does not know). Deserialize reads the first MessagePack value of the bytes as
// an envelope of the given union and ignores any bytes after it; it yields nullptr for a nil
// envelope, an unknown key or a nil body, and throws (wire::DecodeError, or the MessagePack
// library's errors for malformed data or data beyond DecodeLimits) when the bytes cannot be read.
// The byte-sequence forms read one value spread over several joined segments.
//
// Instance() is the serializer every formatter uses: a MessagePackSerializer unless SetInstance
// installed another. It is set at start-up, before any message is formatted, and only read
// afterwards; tests may replace it and call ResetInstance(). The serializers themselves keep no
// state and may be used from any thread.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "net/protocol/game_request.h"
#include "net/protocol/game_response.h"

namespace kavrik::net::protocol {

using ByteSegments = std::span<const std::span<const std::uint8_t>>;

// The segments' bytes in order, as one buffer.
std::vector<std::uint8_t> JoinSegments(ByteSegments segments);

class ByteSerializer {
 public:
  virtual ~ByteSerializer() = default;

  static ByteSerializer& Instance();
  static void SetInstance(std::shared_ptr<ByteSerializer> serializer);
  static void ResetInstance();

  virtual std::vector<std::uint8_t> Serialize(const GameRequest* request) const = 0;
  virtual std::vector<std::uint8_t> Serialize(const GameResponse* response) const = 0;
  virtual std::shared_ptr<GameRequest> DeserializeRequest(std::span<const std::uint8_t> bytes) const = 0;
  virtual std::shared_ptr<GameResponse> DeserializeResponse(std::span<const std::uint8_t> bytes) const = 0;

  std::shared_ptr<GameRequest> DeserializeRequest(ByteSegments segments) const;
  std::shared_ptr<GameResponse> DeserializeResponse(ByteSegments segments) const;
};

class MessagePackSerializer final : public ByteSerializer {
 public:
  std::vector<std::uint8_t> Serialize(const GameRequest* request) const override;
  std::vector<std::uint8_t> Serialize(const GameResponse* response) const override;
  std::shared_ptr<GameRequest> DeserializeRequest(std::span<const std::uint8_t> bytes) const override;
  std::shared_ptr<GameResponse> DeserializeResponse(std::span<const std::uint8_t> bytes) const override;
  using ByteSerializer::DeserializeRequest;
  using ByteSerializer::DeserializeResponse;
};

}  // namespace kavrik::net::protocol
