// PrintUtil: the text of a log argument.
//
// ConvertToString: "(null)" for a null-like value, text as itself, a map as
// "[ { k=v }, { k=v } ]" ("[  ]" when empty), any other collection as "[ { a } { b } ]", anything
// else as its invariant text (core/text/to_text.h); nested collections print the same way. If
// producing the text throws, the result is "(exceptionThrown)".
//
// Pure; any thread.
#pragma once

#include <string>

#include "core/text/to_text.h"

namespace kavrik::core::logging {

class PrintUtil {
 public:
  template <typename T>
  static std::string ConvertToString(const T& value) noexcept {
    try {
      std::string out;
      AppendPrinted(out, value);
      return out;
    } catch (...) {
      return "(exceptionThrown)";
    }
  }

  // The collection form of a sequence or map; "(null)" for a null pointer to one.
  template <typename Collection>
  static std::string CollectionToString(const Collection& collection) noexcept {
    return ConvertToString(collection);
  }
};

}  // namespace kavrik::core::logging
