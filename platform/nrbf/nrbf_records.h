// The MS-NRBF record type tags and the little-endian primitive sizes shared by the reader and the
// writer. Internal to platform/nrbf.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/nrbf/nrbf_value.h"

namespace kavrik::platform::nrbf_detail {

enum class RecordType : std::uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
};

// The supported primitive type of a PrimitiveTypeEnum byte, or none.
std::optional<NrbfPrimitiveType> ParsePrimitiveType(std::uint8_t tag);
std::size_t PrimitiveSize(NrbfPrimitiveType type);

}  // namespace kavrik::platform::nrbf_detail
