// FrameLengthWatch: follows the frame boundaries of the received byte stream, reading only the
// 4-byte length prefixes, to tell when the stream has lost its framing (a length with the top bit
// set). The frame cutter then cuts nothing more, so the link must be ended at once: otherwise it
// would stay up, dead, its silence count reset by every chunk. Main thread; not synchronised.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace kavrik::net::socket {

class FrameLengthWatch {
 public:
  // False once a chunk has carried an invalid length prefix (and until Reset).
  bool Feed(std::span<const std::uint8_t> chunk) {
    for (std::size_t i = 0; i < chunk.size() && valid_;) {
      if (bodyRemaining_ > 0) {
        const std::size_t skipped = std::min<std::size_t>(bodyRemaining_, chunk.size() - i);
        bodyRemaining_ -= skipped;
        i += skipped;
        continue;
      }
      prefix_[prefixFill_++] = chunk[i++];
      if (prefixFill_ < prefix_.size()) continue;
      prefixFill_ = 0;
      valid_ = (prefix_[0] & 0x80U) == 0;
      bodyRemaining_ = (std::size_t{prefix_[0]} << 24) | (std::size_t{prefix_[1]} << 16) |
                       (std::size_t{prefix_[2]} << 8) | std::size_t{prefix_[3]};
    }
    return valid_;
  }
  void Reset() { *this = FrameLengthWatch(); }

 private:
  std::array<std::uint8_t, 4> prefix_{};
  std::size_t prefixFill_ = 0;
  std::size_t bodyRemaining_ = 0;
  bool valid_ = true;
};

}  // namespace kavrik::net::socket
