// The limits within which a received frame is decoded. Anything beyond them is refused (logged,
// nothing delivered) before memory is spent on it; the frames after it decode normally.
//
// The values come from what the protocol actually carries, with wide headroom:
// - the largest real frame (a composite holding a full table snapshot, or a gift or reward
//   catalogue) is a few tens of kilobytes;
// - the deepest real nesting is 8 containers (composite envelope, body, list, entry envelope,
//   entry body, TableInfo, Users, GameUser); 16 leaves room for a composite inside a composite and
//   for unknown trailing elements;
// - the longest real strings are the legal notice texts and addresses, a few kilobytes;
// - the longest real lists are catalogues of at most a few hundred entries;
// - no body holds a map, binary data or an extension value: those may only appear inside unknown
//   trailing elements, which are skipped, so they get small limits.
#pragma once

#include <cstddef>

namespace kavrik::net::protocol {

struct DecodeLimits {
  static constexpr std::size_t kMaxFrameLength = std::size_t{1024} * 1024;  // body bytes of one frame
  static constexpr std::size_t kMaxDepth = 16;                              // nested arrays and maps
  static constexpr std::size_t kMaxStringLength = std::size_t{64} * 1024;   // bytes
  static constexpr std::size_t kMaxArrayLength = 8192;                      // elements
  static constexpr std::size_t kMaxMapLength = 256;                         // key-value pairs
  static constexpr std::size_t kMaxBinaryLength = 4096;  // bytes of binary or extension data
};

}  // namespace kavrik::net::protocol
