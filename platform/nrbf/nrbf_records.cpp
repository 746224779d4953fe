#include "platform/nrbf/nrbf_records.h"

namespace kavrik::platform::nrbf_detail {

std::optional<NrbfPrimitiveType> ParsePrimitiveType(std::uint8_t tag) {
  switch (static_cast<NrbfPrimitiveType>(tag)) {
    case NrbfPrimitiveType::Boolean:
    case NrbfPrimitiveType::Byte:
    case NrbfPrimitiveType::Double:
    case NrbfPrimitiveType::Int16:
    case NrbfPrimitiveType::Int32:
    case NrbfPrimitiveType::Int64:
    case NrbfPrimitiveType::SByte:
    case NrbfPrimitiveType::Single:
    case NrbfPrimitiveType::UInt16:
    case NrbfPrimitiveType::UInt32:
    case NrbfPrimitiveType::UInt64: return static_cast<NrbfPrimitiveType>(tag);
  }
  return std::nullopt;
}

std::size_t PrimitiveSize(NrbfPrimitiveType type) {
  switch (type) {
    case NrbfPrimitiveType::Boolean:
    case NrbfPrimitiveType::Byte:
    case NrbfPrimitiveType::SByte: return 1;
    case NrbfPrimitiveType::Int16:
    case NrbfPrimitiveType::UInt16: return 2;
    case NrbfPrimitiveType::Int32:
    case NrbfPrimitiveType::UInt32:
    case NrbfPrimitiveType::Single: return 4;
    case NrbfPrimitiveType::Int64:
    case NrbfPrimitiveType::UInt64:
    case NrbfPrimitiveType::Double: return 8;
  }
  return 8;
}

}  // namespace kavrik::platform::nrbf_detail
