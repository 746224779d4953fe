// MsgPackParser: cuts the bytes received from the game server into frame bodies.
//
// A frame is a 4-byte big-endian signed length followed by that many body bytes; frames follow
// each other with no gap and may be split across, or merged within, the received chunks.
// ParseMessage appends one chunk and returns the body of every frame the chunk completed, in
// stream order. Between calls the buffer holds only the start of one frame; cut bytes are
// dropped once per chunk, never by moving the whole buffer for each frame.
//
// A refused length prefix, logged as "[MsgPackParser]::ParseMessage Error: <description>", is one
// with the top bit set or one above DecodeLimits::kMaxFrameLength: the stream has lost its
// framing (a peer sending either is broken or hostile, and what follows cannot be trusted to be
// frames). Cutting stops for this chunk, the bodies cut before it are returned, nothing more is
// cut until ClearBuffer, and the bytes received meanwhile are not kept. IsFramingLost tells the
// transport, which must then end the link.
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
  // A refused length prefix was met since the last ClearBuffer.
  bool IsFramingLost();

 private:
  // Cuts one frame from the front of the buffer; nullopt when no whole frame is buffered. Throws
  // on a refused length prefix. Runs under the lock.
  std::optional<std::vector<std::uint8_t>> GetMessage();
  void DropCutBytes();

  std::mutex parseMessageLock_;
  std::vector<std::uint8_t> buffer_;
  std::size_t start_ = 0;  // first buffered byte not yet cut
  bool framingLost_ = false;
};

}  // namespace kavrik::net::protocol
