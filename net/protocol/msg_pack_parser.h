// MsgPackParser: cuts the bytes received from the game server into frame bodies.
//
// A frame is a 4-byte big-endian signed length followed by that many body bytes; frames follow
// each other with no gap and may be split across, or merged within, the received chunks.
// ParseMessage appends one chunk and returns the body of every frame the chunk completed, in
// stream order. Between calls the buffer holds only the start of one frame; cut bytes are
// dropped once per chunk, never by moving the whole buffer for each frame.
//
// Refused frames, each logged as "[MsgPackParser]::ParseMessage Error: <description>":
// - a length with the top bit set: cutting stops for this chunk, the bodies cut before it are
//   returned, and nothing more is cut until ClearBuffer (the stream has lost its framing); the
//   bytes received meanwhile are not kept;
// - a length above DecodeLimits::kMaxFrameLength: the frame's bytes are discarded as they arrive
//   and the frames after it are cut normally.
//
// ClearBuffer empties the buffer; the transport calls it whenever a connection is established,
// so that a frame cut short by a lost connection never joins the next connection's bytes.
// ParseMessage and ClearBuffer are serialised by one lock and may come from any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

namespace kavrik::net::protocol {

struct SocketMessageEventArgs {
  std::vector<std::uint8_t> Bytes;  // the frame's body, without its length prefix
};

class MsgPackParser {
 public:
  static constexpr std::size_t kInitialCapacity = 1024;

  MsgPackParser();

  std::vector<SocketMessageEventArgs> ParseMessage(std::span<const std::uint8_t> chunk);
  void ClearBuffer();

 private:
  // Cuts one frame from the front of the buffer, discarding over-long ones on the way; nullopt
  // when no whole frame is buffered. Throws on a length with the top bit set. Runs under the lock.
  std::optional<std::vector<std::uint8_t>> GetMessage();
  std::span<const std::uint8_t> DiscardSkipped(std::span<const std::uint8_t> chunk);
  void SkipFrame(std::size_t length);
  void DropCutBytes();

  std::mutex parseMessageLock_;
  std::vector<std::uint8_t> buffer_;
  std::size_t start_ = 0;          // first buffered byte not yet cut
  std::size_t skipRemaining_ = 0;  // bytes of a refused over-long frame still to arrive
  bool framingLost_ = false;
};

}  // namespace kavrik::net::protocol
