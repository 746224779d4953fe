/*
 * Builds the dump depth first: a nested map is rendered whole by a recursive call and appended
 * without indentation, so its "key:" header stands where the entry's line would be.
 */
#include "app/util/dictionary_extensions.h"

#include "core/text/convert_invariant.h"

namespace kavrik::app {

std::string DictionaryExtensions::Printed(const core::JsonObject& dict, std::string_view headerLine) {
  std::string out(headerLine);
  out += '\n';
  for (const auto& [key, value] : dict) {
    if (const auto* nested = value.GetIf<core::JsonObject>()) {
      out += Printed(*nested, key + ":");
    } else {
      out += key + " : " + (value.IsNull() ? std::string("null") : core::ConvertInvariant::ToString(value)) +
             "\n";
    }
  }
  return out;
}

}  // namespace kavrik::app
