#include "platform/nrbf/nrbf_value.h"

#include <array>

namespace kavrik::platform {

NrbfPrimitiveType PrimitiveTypeOf(const NrbfPrimitive& value) {
  // In the order of the NrbfPrimitive alternatives.
  static constexpr std::array<NrbfPrimitiveType, std::variant_size_v<NrbfPrimitive>> kTypes = {
      NrbfPrimitiveType::Boolean, NrbfPrimitiveType::Byte,   NrbfPrimitiveType::Double,
      NrbfPrimitiveType::Int16,   NrbfPrimitiveType::Int32,  NrbfPrimitiveType::Int64,
      NrbfPrimitiveType::SByte,   NrbfPrimitiveType::Single, NrbfPrimitiveType::UInt16,
      NrbfPrimitiveType::UInt32,  NrbfPrimitiveType::UInt64};
  return kTypes[value.index()];
}

const NrbfValue* NrbfObject::Member(std::string_view name) const {
  if (!info) return nullptr;
  for (std::size_t i = 0; i < info->members.size() && i < values.size(); ++i) {
    if (info->members[i].name == name) return &values[i];
  }
  return nullptr;
}

const NrbfValue& NrbfDocument::Resolve(const NrbfValue& value) const {
  if (const auto* reference = std::get_if<NrbfReference>(&value)) {
    const auto found = objects.find(reference->id);
    if (found != objects.end()) return found->second;
  }
  return value;
}

}  // namespace kavrik::platform
