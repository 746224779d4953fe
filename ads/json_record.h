// Reading and writing the SDK's flat JSON records: a record's text fields are the same-named
// members of a JSON object. A member that is absent, null or not a string leaves its field none;
// other members are ignored. One field table per record drives both directions.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/json/json.h"

namespace kavrik::ads {

template <typename Record>
struct TextField {
  std::string_view key;
  std::optional<std::string> Record::*member;
};

// The JSON object the text holds; none for any other text.
std::optional<core::JsonObject> ParseJsonObject(std::string_view text);

// The member's text; none when it is absent or not a string.
std::optional<std::string> TextMember(const core::JsonObject& object, std::string_view key);

template <typename Record, typename Fields>
void FillTextFields(Record& record, const core::JsonObject& object, const Fields& fields) {
  for (const auto& field : fields) record.*field.member = TextMember(object, field.key);
}

template <typename Record, typename Fields>
Record ReadTextFields(const core::JsonObject& object, const Fields& fields) {
  Record record;
  FillTextFields(record, object, fields);
  return record;
}

template <typename Record, typename Fields>
core::JsonObject WriteTextFields(const Record& record, const Fields& fields) {
  core::JsonObject object;
  for (const auto& field : fields) {
    const auto& value = record.*field.member;
    object.Set(std::string(field.key), value ? core::JsonValue(*value) : core::JsonValue(nullptr));
  }
  return object;
}

}  // namespace kavrik::ads
