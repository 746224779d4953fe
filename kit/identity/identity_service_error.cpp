#include "kit/identity/identity_service_error.h"

#include "core/json/json.h"
#include "core/logging/log.h"
#include "core/logging/secret_masker.h"
#include "kit/common/record_reader.h"

namespace kavrik::kit::identity {

namespace {

using Log = core::Log<IdentityServiceError>;
using Category = IdentityServiceErrorCategory;

Category ReadCategory(core::JsonReader& reader) {
  const auto text = RecordReader::ReadText(reader);
  if (!text) {
    Log::Warn("Missing IdentityServiceError category");
    return Category::RequestParseException;
  }
  if (text->empty()) {
    Log::Warn("Empty IdentityServiceError category");
    return Category::RequestParseException;
  }
  if (const auto category = IdentityServiceUtils::ToErrorCategory(*text)) return *category;
  Log::Warn("Unmapped IdentityServiceError type: {0}", *text);
  return Category::Unknown;
}

std::string ReadDetail(core::JsonReader& reader) {
  if (reader.Peek() == core::JsonToken::String) return RecordReader::ReadText(reader).value_or("");
  return core::Json::Serialize(reader.ReadObject());
}

}  // namespace

std::optional<IdentityServiceError> IdentityServiceError::Parse(core::JsonReader& reader) {
  IdentityServiceError error;
  std::optional<std::string> detail;
  const bool read = RecordReader::ReadMembers<IdentityServiceError>(
      reader, "IdentityServiceError", [&](const std::string& key) {
        if (key == "code") {
          if (const auto code = reader.ReadInt()) error.Code = *code;
        } else if (key == "category") {
          error.Category = ReadCategory(reader);
        } else if (key == "message") {
          error.Message = RecordReader::ReadText(reader);
        } else if (key == "detail") {
          error.Detail = ReadDetail(reader);
        } else {
          reader.IgnoreObject();
        }
        return true;
      });
  if (!read) return std::nullopt;
  return error;
}

core::JsonFragment IdentityServiceError::ToJson() const {
  core::JsonFragment json;
  json.ObjectBegin(4);
  json.Put("code", Code);
  json.Put("category", IdentityServiceUtils::ToServiceString(Category));
  json.Put("message", Message ? std::optional<std::string_view>(*Message) : std::nullopt);
  json.Put("detail", Detail ? std::optional<std::string_view>(*Detail) : std::nullopt);
  json.ObjectEnd();
  return json;
}

std::string IdentityServiceError::ToString() const {
  return core::logging::SecretMasker::Mask(ToJson().ToString());
}

}  // namespace kavrik::kit::identity
