// DictionaryExtensions: a readable dump of a string-keyed map, for debug logs.
//
// Printed writes the header line, then one line per entry, "key : value" ("null" for a null
// value, numbers and booleans in invariant text); a value that is itself a map is printed in
// place, recursively, under the header "key:". Lines end with "\n". Pure; any thread.
#pragma once

#include <string>
#include <string_view>

#include "core/json/json_value.h"

namespace kavrik::app {

class DictionaryExtensions {
 public:
  static std::string Printed(const core::JsonObject& dict, std::string_view headerLine);
};

}  // namespace kavrik::app
