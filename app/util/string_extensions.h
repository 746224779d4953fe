// StringExtensions: texts turned into tracked-event names, round ids and dates.
//
// Separators of event texts: blank, ",", ".", ":", tab, "_", line breaks and "|" (GetRoundId adds
// "-"); empty parts are dropped. Letters are lower-cased in ASCII. Pure functions; any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/text/date_time.h"

namespace kavrik::app {

class StringExtensions {
 public:
  static std::string NullCheck(std::optional<std::string_view> str) {
    return str ? std::string(*str) : "null";
  }
  // "Welcome Bonus" -> "welcome_bonus_popup"; "null" for an empty or blank text.
  static std::string ToPopupTitleFormatForEvent(std::string_view str);
  // The last part as an integer; -1 for a blank text or a last part that is not one.
  static int GetRoundId(std::string_view str);
  // The earliest date for a blank text; otherwise the text read culture-invariant (ISO 8601 or
  // "MM/dd/yyyy HH:mm:ss"), throwing core's FormatException when it is not a date.
  static core::DateTime ToDateTime(std::string_view str);
};

}  // namespace kavrik::app
