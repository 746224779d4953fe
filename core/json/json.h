// Json: the tree codec — JSON text to JsonValue trees and back. The wire format of REST bodies,
// stored catalogues and tracking payloads, and of the signatures computed over them.
//
// Deserialize parses one value from the start of the text and ignores what follows. Objects
// keep their keys in the order of first appearance; a repeated key keeps its first position and
// takes the last value. A number is a signed 64-bit integer when its text holds none of ".", "e",
// "E", else a 64-bit float. It never throws for bad text: a malformed object or array is null
// (and so is every object or array it ends inside); a number that does not parse is logged
// ("VMiniJSON Int64.Parse threw an exception: " / "VMiniJSON Double.Parse threw an exception: ")
// and read as null; a document nested deeper than kMaxDepth levels, a "\u" without four hex
// digits, or a colon where an array element is due make the whole document null, logged.
//
// Serialize writes compact text; SerializeHumanReadable lays out objects on lines with tabs
// (json_tree_writer.h). Both accept a JsonValue or any C++ value (maps, ranges, text, numbers of
// every kind, optionals; other values as the string of their invariant text). Non-ASCII text
// is written as "\u" escapes with lower-case digits; the slash is not escaped.
//
// Any thread; calls share nothing (each thread keeps its parser's scratch stacks, up to 1 MB each,
// between calls). Log source: kavrik::core::Json.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "core/json/json_tree_parser.h"
#include "core/json/json_tree_writer.h"
#include "core/json/json_value.h"

namespace kavrik::core {

class Json {
 public:
  static constexpr int kMaxDepth = json_detail::kMaxTreeDepth;

  static JsonValue Deserialize(std::string_view text);
  // A null text gives null.
  static JsonValue Deserialize(const char* text);
  // Reads the whole stream; a null stream gives null.
  static JsonValue Deserialize(std::istream* stream);

  static std::string Serialize(const JsonValue& value) { return Write(value, false); }
  static std::string SerializeHumanReadable(const JsonValue& value) { return Write(value, true); }
  template <typename T>
  static std::string Serialize(const T& value) {
    return Write(value, false);
  }
  template <typename T>
  static std::string SerializeHumanReadable(const T& value) {
    return Write(value, true);
  }

 private:
  template <typename T>
  static std::string Write(const T& value, bool humanReadable) {
    std::string out;
    json_detail::TreeWriter(out, humanReadable).Write(value);
    return out;
  }
};

}  // namespace kavrik::core
