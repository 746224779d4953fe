// The tree parser behind Json::Deserialize and JsonCoroutine::Deserialize.
//
// Lenient by design, as the platform's parser was: it parses one value from the start of the
// text and ignores the rest; commas are optional; a structural fault makes the affected object
// or array null and parsing goes on from where it stopped; it never throws for bad text. Three
// faults make the whole document null, with an error logged: nesting deeper than kMaxTreeDepth,
// "\u" followed by anything but four hexadecimal digits, and a colon where an array element is due.
//
// A function of its input alone (apart from the log); any thread.
#pragma once

#include <string_view>

#include "core/json/json_value.h"

namespace kavrik::core::json_detail {

inline constexpr int kMaxTreeDepth = 512;

struct TreeParseOptions {
  // A number is a float when its text holds "." (else also "e" or "E").
  bool floatOnlyWithDecimalPoint = false;
  // A number that does not parse throws its FormatException/OverflowException (else it is
  // logged and read as null).
  bool throwOnBadNumber = false;
};

JsonValue ParseTree(std::string_view text, const TreeParseOptions& options);

}  // namespace kavrik::core::json_detail
