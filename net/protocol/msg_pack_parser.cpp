/*
 * Collects received chunks in one buffer and cuts length-prefixed bodies from it. ParseMessage
 * appends the chunk and calls GetMessage until no whole frame is left; GetMessage only advances
 * start_, and DropCutBytes then removes the cut part in one move. A bad prefix travels as an
 * exception from GetMessage to ParseMessage, which sets framingLost_, and that flag holds until
 * ClearBuffer.
 */
#include "net/protocol/msg_pack_parser.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/logging/log.h"
#include "net/protocol/decode_limits.h"
#include "net/protocol/message_formatter.h"

namespace kavrik::net::protocol {
namespace {

constexpr std::size_t kPrefixLength = MessageFormatter::SizeBytesLength;

void LogError(const std::string& description) {
  core::Log<MsgPackParser>::Error("[MsgPackParser]::ParseMessage Error: {0}", description);
}

}  // namespace

MsgPackParser::MsgPackParser() { buffer_.reserve(kInitialCapacity); }

std::vector<SocketMessageEventArgs> MsgPackParser::ParseMessage(std::span<const std::uint8_t> chunk) {
  std::lock_guard lock(parseMessageLock_);
  std::vector<SocketMessageEventArgs> bodies;
  // The loss was logged once; what arrives until ClearBuffer is dropped unread.
  if (framingLost_) return bodies;
  buffer_.insert(buffer_.end(), chunk.begin(), chunk.end());
  try {
    while (auto body = GetMessage()) bodies.push_back({std::move(*body)});
  } catch (const std::exception& error) {
    // Any std::exception from the cutting loop ends here, a failed body allocation included.
    // Bodies already cut survive because the vector is declared outside the try.
    framingLost_ = true;
    LogError(error.what());
    buffer_.clear();
    start_ = 0;
    return bodies;
  }
  DropCutBytes();
  return bodies;
}

void MsgPackParser::ClearBuffer() {
  std::lock_guard lock(parseMessageLock_);
  buffer_.clear();
  start_ = 0;
  framingLost_ = false;
}

bool MsgPackParser::IsFramingLost() {
  std::lock_guard lock(parseMessageLock_);
  return framingLost_;
}

std::optional<std::vector<std::uint8_t>> MsgPackParser::GetMessage() {
  // The subtraction cannot wrap: start_ only moves to a frameEnd already checked against the
  // buffer size, or back to 0.
  if (buffer_.size() - start_ < kPrefixLength) return std::nullopt;
  const std::uint8_t* prefix = buffer_.data() + start_;
  // Bytes 00 00 01 2C give 300. Widening to uint32_t before shifting keeps a high first byte from
  // being shifted into the sign bit of an int.
  const std::uint32_t raw = (std::uint32_t{prefix[0]} << 24) | (std::uint32_t{prefix[1]} << 16) |
                            (std::uint32_t{prefix[2]} << 8) | std::uint32_t{prefix[3]};
  const auto length = static_cast<std::int32_t>(raw);
  // Tested before the cast to size_t below, which would turn a negative length into a huge one and
  // report it as oversized.
  if (length < 0) {
    throw std::runtime_error("Invalid frame length " + std::to_string(length) + ": the top bit is set");
  }
  if (static_cast<std::size_t>(length) > DecodeLimits::kMaxFrameLength) {
    throw std::runtime_error("Frame of " + std::to_string(length) + " bytes exceeds the limit of " +
                             std::to_string(DecodeLimits::kMaxFrameLength) + " bytes");
  }
  const std::size_t frameEnd = start_ + kPrefixLength + static_cast<std::size_t>(length);
  // With length 300 and start_ 0 the frame ends at 304; if only 200 bytes are buffered, start_
  // stays put and the prefix is read again with the next chunk. Length 0 yields an empty body,
  // which still counts as a frame, so the loop goes on.
  if (buffer_.size() < frameEnd) return std::nullopt;
  std::vector<std::uint8_t> body(buffer_.begin() + static_cast<std::ptrdiff_t>(start_ + kPrefixLength),
                                 buffer_.begin() + static_cast<std::ptrdiff_t>(frameEnd));
  start_ = frameEnd;
  return body;
}

void MsgPackParser::DropCutBytes() {
  if (start_ == buffer_.size()) {
    buffer_.clear();
  } else if (start_ > 0) {
    // With 310 bytes buffered and start_ at 304, the 6 bytes of the next frame move to the front.
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(start_));
  }
  start_ = 0;
}

}  // namespace kavrik::net::protocol
