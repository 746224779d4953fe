// SubscriptionInfo: one of the player's subscriptions as the payments service reports it, read
// from the service's subscription object. IntroductoryPricing: the introductory offer of a
// billing period, stored in the period's map form.
//
// Reading a subscription never fails for missing values (dates read as the minimum date-time,
// texts as empty); only a "cancelled_at" that is present and neither null nor a date-time text
// throws core::FormatException, which fails the whole read. Reading introductory pricing throws
// core::ArgumentException for a missing or unknown unit or type name.
//
// Plain values; not synchronized.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/json/json_value.h"
#include "core/text/date_time.h"
#include "core/util/enum_names.h"
#include "payments/map_fields.h"
#include "payments/unit_of_time.h"

namespace kavrik::payments {

struct SubscriptionInfo {
  std::int64_t GameSkuId = -1;
  core::DateTime CancelledAt = core::kMinDateTime;
  core::DateTime CreatedAt = core::kMinDateTime;
  core::DateTime ExpiresAt = core::kMinDateTime;
  core::DateTime RenewedAt = core::kMinDateTime;
  core::DateTime StartedAt = core::kMinDateTime;
  core::DateTime UpdatedAt = core::kMinDateTime;
  std::string OriginalTransactionIdentifier;
  std::string PlayerId;
  std::string Vid;
  std::string ProductId;
  std::string VendorId;

  static SubscriptionInfo FromDictionary(const core::JsonObject& map);
  // The lenient date read: ISO 8601 or the invariant date forms; anything else is the minimum.
  static core::DateTime ToDate(std::string_view text);

  // Equal by product, original transaction, vendor and player; the dates take no part.
  friend bool operator==(const SubscriptionInfo& a, const SubscriptionInfo& b) {
    return a.ProductId == b.ProductId && a.OriginalTransactionIdentifier == b.OriginalTransactionIdentifier &&
           a.VendorId == b.VendorId && a.PlayerId == b.PlayerId;
  }
  std::size_t GetHashCode() const;
};

enum class IntroductoryTypes : std::int32_t { Free_Trial = 0 };
inline constexpr auto kIntroductoryTypesNames =
    core::MakeEnumTable<IntroductoryTypes>({{IntroductoryTypes::Free_Trial, "Free_Trial"}});
constexpr const auto& EnumNamesOf(IntroductoryTypes) { return kIntroductoryTypesNames; }

struct IntroductoryPricing {
  IntroductoryPricing(IntroductoryTypes type, UnitOfTimeTypes unitOfTime, std::int32_t duration, double price)
      : IntroductoryType(type), UnitOfTime(unitOfTime), Duration(duration), Price(price) {}

  IntroductoryTypes IntroductoryType;
  UnitOfTimeTypes UnitOfTime;
  std::int32_t Duration;
  double Price;

  core::JsonObject AsDictionary() const;
  // None for an absent or empty map; unit and type are member names matched ignoring case.
  static std::optional<IntroductoryPricing> FromDictionary(const core::JsonObject* map);

  // NaN prices compare equal, so a record read back equals the one written.
  friend bool operator==(const IntroductoryPricing& a, const IntroductoryPricing& b);
  std::size_t GetHashCode() const;
};

}  // namespace kavrik::payments
