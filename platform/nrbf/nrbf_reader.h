// NrbfReader: parses one MS-NRBF stream (header, records, message end) into an NrbfDocument.
//
// The subset: binary libraries; class records with member types (ClassWithMembersAndTypes,
// SystemClassWithMembersAndTypes) and ClassWithId reusing earlier metadata; object strings;
// boxed primitives (MemberPrimitiveTyped); member references (forward or backward); nulls and null
// runs; single-dimension arrays (BinaryArray of rank 1 without offsets, ArraySinglePrimitive,
// ArraySingleObject, ArraySingleString). Anything else, a malformed or truncated record, a
// duplicate object id, a reference to an id the stream never defines, or a stream beyond the
// limits fails with a message naming the problem and the byte offset. Bytes after the message end
// are ignored, as the platform's own reader does.
//
// Reading never builds a program type from a name in the stream (see nrbf_value.h). Failures stay
// inside Read (no exception escapes). Stateless; any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/nrbf/nrbf_value.h"

namespace kavrik::platform {

struct NrbfReadResult {
  std::optional<NrbfDocument> document;  // set on success
  std::string error;                     // set on failure
};

class NrbfReader {
 public:
  struct Limits {
    // Nesting of inline records (objects inside objects and arrays).
    std::size_t maxDepth = 64;
    // Values of the whole stream: members, array elements (nulls of a null run included), records.
    std::size_t maxValues = 1 << 20;
  };

  static NrbfReadResult Read(std::span<const std::uint8_t> bytes) { return Read(bytes, Limits()); }
  static NrbfReadResult Read(std::span<const std::uint8_t> bytes, const Limits& limits);
};

}  // namespace kavrik::platform
