// The error codes of the messaging service, one enumeration per operation family. Every one has
// Unknown -1, PreconditionFailure -2 and InternalError -3; a few add the codes the service sends
// (made negative by the reply's error reader). Plain values; any thread.
#pragma once

#include <cstdint>

#include "core/util/enum_names.h"

namespace kavrik::kit::messaging {

// The members and names every messaging error type shares.
// clang-format off
#define KAVRIK_MESSAGING_CODES Unknown = -1, PreconditionFailure = -2, InternalError = -3
#define KAVRIK_MESSAGING_NAMES(Name) \
  {Name::Unknown, "Unknown"}, {Name::PreconditionFailure, "PreconditionFailure"}, {Name::InternalError, "InternalError"}
// clang-format on
#define KAVRIK_MESSAGING_ERROR(Name)                                                                \
  enum class Name : std::int32_t { KAVRIK_MESSAGING_CODES };                                        \
  inline constexpr auto k##Name##Names = core::MakeEnumTable<Name>({KAVRIK_MESSAGING_NAMES(Name)}); \
  constexpr const auto& EnumNamesOf(Name) { return k##Name##Names; }

KAVRIK_MESSAGING_ERROR(ShowOptInConsentError)
KAVRIK_MESSAGING_ERROR(OptInStatusError)
KAVRIK_MESSAGING_ERROR(SetConsentBackoffError)
KAVRIK_MESSAGING_ERROR(IamApiError)
KAVRIK_MESSAGING_ERROR(SendBatchPushNotificationError)
KAVRIK_MESSAGING_ERROR(SaveEmailContactError)
KAVRIK_MESSAGING_ERROR(SendEmailError)
KAVRIK_MESSAGING_ERROR(SendBatchEmailError)
KAVRIK_MESSAGING_ERROR(SendA2UError)
KAVRIK_MESSAGING_ERROR(SendBatchA2UError)

// Codes the service sends for these operations: 407 (no such contact) and 4047 (throttled).
enum class SavePushNotificationContactError : std::int32_t {
  KAVRIK_MESSAGING_CODES,
  ResourceNotFound = -407
};
inline constexpr auto kSavePushNotificationContactErrorNames =
    core::MakeEnumTable<SavePushNotificationContactError>(
        {KAVRIK_MESSAGING_NAMES(SavePushNotificationContactError),
         {SavePushNotificationContactError::ResourceNotFound, "ResourceNotFound"}});
constexpr const auto& EnumNamesOf(SavePushNotificationContactError) {
  return kSavePushNotificationContactErrorNames;
}

enum class SendPushNotificationError : std::int32_t { KAVRIK_MESSAGING_CODES, RequestThrottled = -4047 };
inline constexpr auto kSendPushNotificationErrorNames = core::MakeEnumTable<SendPushNotificationError>(
    {KAVRIK_MESSAGING_NAMES(SendPushNotificationError),
     {SendPushNotificationError::RequestThrottled, "RequestThrottled"}});
constexpr const auto& EnumNamesOf(SendPushNotificationError) { return kSendPushNotificationErrorNames; }

#undef KAVRIK_MESSAGING_ERROR
#undef KAVRIK_MESSAGING_NAMES
#undef KAVRIK_MESSAGING_CODES

}  // namespace kavrik::kit::messaging
