/*
 * Turns the compliance records into JSON text and back. Parse starts from a default record and
 * hands RecordReader::ReadMembers a callback that consumes the value of each key it knows and
 * returns false for others. A field that is missing or unreadable keeps a default, so a parsed
 * record does not prove that its fields were sent. The category may arrive as a number or as text,
 * and both routes end in one of the enum's named values.
 */
#include "kit/compliance/compliance_records.h"

#include "core/json/json_fragment.h"
#include "core/logging/secret_masker.h"
#include "kit/common/record_reader.h"

namespace kavrik::kit {

namespace {

constexpr std::string_view kPlayerDeletedFragment = "Compliance.Player.Deleted";

ComplianceServiceErrorCategory ReadCategory(core::JsonReader& reader) {
  if (reader.Peek() == core::JsonToken::Number) {
    // The cast accepts numbers outside the enum, so the name table decides: 2 has a name and stays
    // PlayerDeleted, 7 has none and becomes Unknown.
    const auto value = static_cast<ComplianceServiceErrorCategory>(reader.ReadInt().value_or(0));
    return kComplianceServiceErrorCategoryNames.Name(value).empty() ? ComplianceServiceErrorCategory::Unknown
                                                                    : value;
  }
  const auto text = RecordReader::ReadText(reader);
  return text ? ComplianceErrorData::CategoryFromText(*text) : ComplianceServiceErrorCategory::Unknown;
}

}  // namespace

std::string PlayerGeneratePinResponse::ToJson() const {
  core::JsonFragment json;
  json.ObjectBegin(3);
  json.Put("app_id", AppId);
  json.Put("player_id", PlayerId.Value());
  json.Put("pin", Pin);
  json.ObjectEnd();
  return json.ToString();
}

std::string PlayerGeneratePinResponse::ToString() const {
  // Masks a copy, so the text keeps the shape of ToJson while this record keeps its real PIN.
  PlayerGeneratePinResponse shown = *this;
  shown.Pin = std::string(core::logging::SecretMasker::kMask);
  return shown.ToJson();
}

std::optional<PlayerGeneratePinResponse> PlayerGeneratePinResponse::Parse(core::JsonReader& reader) {
  PlayerGeneratePinResponse record;
  const bool read = RecordReader::ReadMembers<PlayerGeneratePinResponse>(
      reader, "PlayerGeneratePinResponse", [&](const std::string& key) {
        if (key == "app_id") {
          record.AppId = reader.ReadInt().value_or(0);
        } else if (key == "player_id") {
          // An unreadable id leaves the default Pid and does not fail the record.
          if (const auto id = RecordReader::ReadInt64Text(reader)) record.PlayerId = Pid(*id);
        } else if (key == "pin") {
          record.Pin = RecordReader::ReadText(reader).value_or("");
        } else {
          return false;
        }
        return true;
      });
  return read ? std::optional(std::move(record)) : std::nullopt;
}

bool ComplianceErrorData::NamesDeletedPlayer(std::string_view text) {
  return text.find(kPlayerDeletedFragment) != std::string_view::npos;
}

ComplianceServiceErrorCategory ComplianceErrorData::CategoryFromText(std::string_view text) {
  // The fragment is looked for first because a service text that contains it need not be a name in
  // the table. "Precondition" goes on to the table, and an unlisted text ends as Unknown.
  if (NamesDeletedPlayer(text)) return ComplianceServiceErrorCategory::PlayerDeleted;
  return kComplianceServiceErrorCategoryNames.Parse(text).value_or(ComplianceServiceErrorCategory::Unknown);
}

std::string ComplianceErrorData::ToJson() const {
  core::JsonFragment json;
  json.ObjectBegin(4);
  json.Put("code", Code);
  // Written as the name, which ReadCategory maps back to the same value through the table.
  json.Put("category", kComplianceServiceErrorCategoryNames.Name(Category));
  json.Put("message", Message);
  json.Put("details", Details);
  json.ObjectEnd();
  return json.ToString();
}

std::optional<ComplianceErrorData> ComplianceErrorData::Parse(core::JsonReader& reader) {
  ComplianceErrorData record;
  const bool read = RecordReader::ReadMembers<ComplianceErrorData>(
      reader, "ComplianceErrorData", [&](const std::string& key) {
        if (key == "code") {
          record.Code = reader.ReadInt().value_or(0);
        } else if (key == "category") {
          record.Category = ReadCategory(reader);
        } else if (key == "message") {
          record.Message = RecordReader::ReadText(reader).value_or("");
        } else if (key == "details") {
          record.Details = RecordReader::ReadText(reader).value_or("");
        } else {
          return false;
        }
        return true;
      });
  return read ? std::optional(std::move(record)) : std::nullopt;
}

}  // namespace kavrik::kit
