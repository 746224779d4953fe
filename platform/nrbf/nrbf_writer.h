// NrbfWriter: writes a value tree (nrbf_value.h) as one MS-NRBF stream that the platform's own
// binary formatter, and NrbfReader, read back.
//
// The root must be a class object. Nested objects, arrays and strings are written inline where
// they occur (no object is shared, so no member reference is written); objects of a class already
// written reuse its metadata (ClassWithId); each library is announced once, before its first
// class. A member declared Primitive must hold a primitive of exactly that type. A reference in the
// tree, a root that is no object, or a value that does not fit its declared type fails the write
// with a message; no exception escapes. Stateless; any thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/nrbf/nrbf_value.h"

namespace kavrik::platform {

struct NrbfWriteResult {
  std::vector<std::uint8_t> bytes;  // the whole stream, on success
  std::string error;                // set on failure
};

class NrbfWriter {
 public:
  static NrbfWriteResult Write(const NrbfValue& root);
};

}  // namespace kavrik::platform
