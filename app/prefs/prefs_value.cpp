/*
 * Finds record fields by name and names the types of stored values.
 */
#include "app/prefs/prefs_value.h"

#include <array>

namespace kavrik::app::prefs {

// Searches in order, so the first of two equal names wins. The pointer is into fields and lasts
// until that vector changes.
const PrefsScalar* PrefsRecord::Field(std::string_view name) const {
  for (const auto& [fieldName, value] : fields) {
    if (fieldName == name) return &value;
  }
  return nullptr;
}

std::string_view ScalarTypeName(std::size_t scalarIndex) {
  static constexpr std::array<std::string_view, std::variant_size_v<PrefsScalar>> kNames = {
      "Boolean", "Int32", "Int64", "Single", "String"};
  // A record has index 5 in PrefsValue, one past the five names.
  return scalarIndex < kNames.size() ? kNames[scalarIndex] : std::string_view("Record");
}

std::string TypeNameOf(const PrefsValue& value) {
  if (const auto* record = std::get_if<PrefsRecord>(&value)) return record->className;
  return std::string(ScalarTypeName(value.index()));
}

}  // namespace kavrik::app::prefs
