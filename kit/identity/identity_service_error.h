// IdentityServiceError: the error of a failed identity service reply ("error_data"), or one the
// client makes itself (codes 0 and 1).
//
// Parse reads the "error_data" object: "code"; "category" through the service's category table
// (null or empty: RequestParseException with a warning; a string the table lacks: Unknown with
// a warning); "message"; "detail", kept as text (a non-string detail as its compact JSON, which
// SecurityChallengeInfo::ParseUnwrapping and AttachConflictDetails::Parse read later). Other
// keys are skipped. ToJson writes the category as the first service string of the table. A
// value; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/json/json_fragment.h"
#include "core/json/json_reader.h"
#include "kit/identity/identity_enums.h"

namespace kavrik::kit::identity {

struct IdentityServiceError {
  std::int32_t Code = 0;
  IdentityServiceErrorCategory Category = IdentityServiceErrorCategory::Unknown;
  std::optional<std::string> Message;
  std::optional<std::string> Detail;

  core::JsonFragment ToJson() const;
  std::string ToString() const;
  static std::optional<IdentityServiceError> Parse(core::JsonReader& reader);
  friend bool operator==(const IdentityServiceError&, const IdentityServiceError&) = default;
};

}  // namespace kavrik::kit::identity
