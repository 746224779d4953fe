// Helpers for the snake_case map forms of the purchase records: reading optional texts, writing
// absent values as null, the invariant decimal reader used for prices, and ordinal comparison of
// optional collections. They never throw for missing or mistyped input.
//
// Pure functions; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/json/json_value.h"
#include "core/logging/logger_base.h"

namespace kavrik::payments {

using Text = std::optional<std::string>;
using AdjustmentList = std::vector<std::pair<std::string, std::int64_t>>;
using TagList = std::vector<std::string>;

// The value under `key` as text (another kind becomes its invariant text); absent when the key is
// missing or its value is null.
Text ReadText(const core::JsonObject& map, std::string_view key);

// The value under `key` only when it is a JSON string.
Text ReadStringOnly(const core::JsonObject& map, std::string_view key);

// Invariant decimal text: surrounding white space, one leading or trailing sign, a decimal point
// and "," thousands separators in the integral part. Nullopt for anything else.
std::optional<double> ParseInvariantDecimal(std::string_view text);

// Reads "key" as text (default "0") and parses it as a decimal; logs "Could not convert {0} to
// decimal" through `log` and yields 0 when it does not parse.
double ReadDecimal(const core::JsonObject& map, std::string_view key, core::logging::LoggerBase& log);

// Every entry of the map under `key` (none when missing) as a 64-bit amount; an entry whose amount
// does not convert is logged through `log` and left out.
AdjustmentList ReadAdjustments(const core::JsonObject& map, std::string_view key,
                               core::logging::LoggerBase& log);

std::optional<TagList> ReadTags(const core::JsonObject& map, std::string_view key);

core::JsonValue TextValue(const Text& text);
core::JsonValue AdjustmentsValue(const std::optional<AdjustmentList>& adjustments);
core::JsonValue TagsValue(const std::optional<TagList>& tags);

}  // namespace kavrik::payments
