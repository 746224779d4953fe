// The records of the compliance service: the generated portal PIN (PlayerGeneratePinResponse)
// and the service's error (ComplianceErrorData with ComplianceServiceErrorCategory).
//
// Values with equality; each writes itself as JSON (ToJson) and reads itself from a JSON reader
// (Parse: nothing when the reader is not at an object; unknown keys are logged at Info and
// skipped; malformed JSON throws core::ParseException, a bad string escape
// core::ArgumentException). The PIN is a credential: ToString shows it masked, only ToJson
// carries it. Any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/json/json_reader.h"
#include "core/util/enum_names.h"
#include "kit/common/identifiers.h"

namespace kavrik::kit {

enum class ComplianceServiceErrorCategory : std::int32_t { Unknown = 0, Precondition = 1, PlayerDeleted = 2 };

inline constexpr auto kComplianceServiceErrorCategoryNames =
    core::MakeEnumTable<ComplianceServiceErrorCategory>(
        {{ComplianceServiceErrorCategory::Unknown, "Unknown"},
         {ComplianceServiceErrorCategory::Precondition, "Precondition"},
         {ComplianceServiceErrorCategory::PlayerDeleted, "PlayerDeleted"}});
constexpr const auto& EnumNamesOf(ComplianceServiceErrorCategory) {
  return kComplianceServiceErrorCategoryNames;
}

struct PlayerGeneratePinResponse {
  std::int32_t AppId = 0;
  Pid PlayerId;
  std::string Pin;

  std::string ToJson() const;
  std::string ToString() const;
  static std::optional<PlayerGeneratePinResponse> Parse(core::JsonReader& reader);
  friend bool operator==(const PlayerGeneratePinResponse&, const PlayerGeneratePinResponse&) = default;
};

struct ComplianceErrorData {
  // Client-side codes: a cancelled, faulted or unreadable request, and failed preconditions.
  static constexpr std::int32_t kUnknownCode = 4999;
  static constexpr std::int32_t kPreconditionsCode = 4998;

  std::int32_t Code = 0;
  ComplianceServiceErrorCategory Category = ComplianceServiceErrorCategory::Unknown;
  std::string Message;
  std::string Details;

  std::string ToJson() const;
  std::string ToString() const { return ToJson(); }
  // "category" may be the category's name or number, or the service's category text, which
  // counts as PlayerDeleted when it holds "Compliance.Player.Deleted"; anything else is Unknown.
  static std::optional<ComplianceErrorData> Parse(core::JsonReader& reader);
  static ComplianceServiceErrorCategory CategoryFromText(std::string_view text);
  // Whether a service text (a category, or the joined error headers) names a deleted player.
  static bool NamesDeletedPlayer(std::string_view text);
  friend bool operator==(const ComplianceErrorData&, const ComplianceErrorData&) = default;
};

}  // namespace kavrik::kit
