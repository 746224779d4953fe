// ISO 8601 date-time texts of stored purchase records and payments-service answers.
//
// ParseRoundTrip reads exactly the round-trip form "o": yyyy-MM-ddTHH:mm:ss.fffffff (seven fraction
// digits) followed by "Z", an offset "+hh:mm"/"-hh:mm", or nothing (read as UTC). ParseIso8601 is
// the lenient reader: the same with zero to seven fraction digits, the seconds optional, or a bare
// date. Both give the UTC instant, or nullopt for anything else; neither throws.
//
// Pure functions; any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/text/date_time.h"

namespace kavrik::payments {

std::optional<core::DateTime> ParseRoundTrip(std::string_view text);
std::optional<core::DateTime> ParseIso8601(std::string_view text);

// The instant in the round-trip form with "Z", as the stored records write it.
std::string FormatRoundTrip(core::DateTime instant);

}  // namespace kavrik::payments
