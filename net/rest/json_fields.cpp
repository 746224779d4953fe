/*
 * Looks a member up by name and hands it over only if its JSON kind fits; otherwise the caller
 * gets nullopt, zero, false or a null pointer. Int32 goes through Int64, so both convert numbers
 * alike.
 */
#include "net/rest/json_fields.h"

#include <limits>
#include <string>

#include "core/logging/log.h"

namespace kavrik::net::rest {

std::optional<std::string> JsonFields::String(const core::JsonObject& object, std::string_view name) {
  const auto* value = object.Find(name);
  if (value == nullptr) return std::nullopt;
  // An empty string is a present value and comes back as "", not as nullopt.
  if (const auto* text = value->GetIf<std::string>()) return *text;
  return std::nullopt;
}

std::int64_t JsonFields::Int64(const core::JsonObject& object, std::string_view name) {
  const auto* value = object.Find(name);
  if (value == nullptr) return 0;
  if (const auto* number = value->GetIf<std::int64_t>()) return *number;
  if (const auto* real = value->GetIf<double>()) {
    // The cast drops the fraction: 2.9 gives 2. The bounds lie just inside the 64-bit range,
    // beyond which the cast would be undefined; NaN fails both comparisons and ends as 0.
    if (*real >= -9.2e18 && *real <= 9.2e18) return static_cast<std::int64_t>(*real);
  }
  return 0;
}

// A value beyond 32 bits is the server's mistake or a changed field, never a real zero: it reads as
// the default, with one warning naming the member so that the 0 is not mistaken for data.
std::int32_t JsonFields::Int32(const core::JsonObject& object, std::string_view name) {
  const std::int64_t wide = Int64(object, name);
  if (wide < std::numeric_limits<std::int32_t>::min() || wide > std::numeric_limits<std::int32_t>::max()) {
    core::Log<JsonFields>::Warn("[JsonFields]::Int32: member \"{0}\" holds {1}, outside 32 bits; read as 0.",
                                std::string(name), wide);
    return 0;
  }
  return static_cast<std::int32_t>(wide);
}

bool JsonFields::Bool(const core::JsonObject& object, std::string_view name) {
  const auto* value = object.Find(name);
  if (value == nullptr) return false;
  const auto* flag = value->GetIf<bool>();
  return flag != nullptr && *flag;
}

// The pointer refers into `object` and is valid only while that object lives unchanged; the same
// holds for List.
const core::JsonObject* JsonFields::Object(const core::JsonObject& object, std::string_view name) {
  const auto* value = object.Find(name);
  return value == nullptr ? nullptr : value->GetIf<core::JsonObject>();
}

const std::vector<core::JsonValue>* JsonFields::List(const core::JsonObject& object, std::string_view name) {
  const auto* value = object.Find(name);
  return value == nullptr ? nullptr : value->GetIf<std::vector<core::JsonValue>>();
}

}  // namespace kavrik::net::rest
