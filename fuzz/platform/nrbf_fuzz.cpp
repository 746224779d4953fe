// Any bytes as a preferences file: the reader gives a document or an error, never a crash; a
// document it gives walks fully (every reference resolves) and writes back.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <variant>

#include "platform/nrbf/nrbf_reader.h"
#include "platform/nrbf/nrbf_writer.h"

namespace {

using kavrik::platform::NrbfArray;
using kavrik::platform::NrbfDocument;
using kavrik::platform::NrbfObject;
using kavrik::platform::NrbfReference;
using kavrik::platform::NrbfValue;

// Walks the tree as stored (references not followed, so shared nodes are not walked twice).
std::size_t Walk(const NrbfDocument& doc, const NrbfValue& value) {
  if (std::holds_alternative<NrbfReference>(value)) {
    if (std::holds_alternative<NrbfReference>(doc.Resolve(value))) __builtin_trap();
    return 1;
  }
  std::size_t count = 1;
  if (const auto* object = std::get_if<std::shared_ptr<const NrbfObject>>(&value)) {
    if ((*object)->values.size() != (*object)->info->members.size()) __builtin_trap();
    for (const auto& member : (*object)->values) count += Walk(doc, member);
  } else if (const auto* array = std::get_if<std::shared_ptr<const NrbfArray>>(&value)) {
    for (const auto& item : (*array)->items) count += Walk(doc, item);
  }
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto read = kavrik::platform::NrbfReader::Read(std::span<const std::uint8_t>(data, size));
  if (read.document) {
    Walk(*read.document, read.document->root);
    (void)kavrik::platform::NrbfWriter::Write(read.document->root);
  }
  return 0;
}
