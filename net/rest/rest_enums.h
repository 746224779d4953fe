// The enumerations of the REST answers, each read from its wire text by exact, case-sensitive
// comparison; a text not listed gives the enumeration's Unknown.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/util/enum_names.h"

namespace kavrik::net::rest {

// Unknown is the last number here, not zero, so a zero-initialised value means Available. Code
// that converts a text has to pass Unknown explicitly as its fallback.
enum class AdStatus : std::int32_t {
  Available = 0,
  LimitExceeded = 1,
  LockedMinLevelConstraint = 2,
  Unknown = 3
};
enum class AdType : std::int32_t { Chips = 0, Ticket = 1, Bonus = 2, Unknown = 3 };
enum class RewardType : std::int32_t { Chips = 0, Ticket = 1, ExpBonus = 2, Unknown = 3 };
enum class SpinStatus : std::int32_t { Available = 0, NotAvailable = 1, Unknown = 2 };
enum class PrizeType : std::int32_t { Chips = 0, Unknown = 1 };
enum class DailyBonusInfoStatus : std::int32_t { Available = 0, NotAvailable = 1, Unknown = 2 };
enum class DailyBonusItemStatus : std::int32_t { AlreadyTaken = 0, Current = 1, Future = 2, Unknown = 3 };
enum class DailyBonusRewardType : std::int32_t { Chips = 0, Tickets = 1, ExpBonus = 2, Unknown = 3 };
enum class GiftStatus : std::int32_t {
  AlreadyTaken = 0,
  NoGiftLeft = 1,
  InvalidEventId = 2,
  InvalidEventToken = 3,
  EventTimePassed = 4,
  GiftWon = 5,
  Unknown = 6
};
enum class GiftCurrencyType : std::int32_t { Chip = 0, Ticket = 1, Feature = 2, Unknown = 3 };
// Has no Unknown member, unlike the enumerations above. The answer carries this status as a
// number, not as a text, so these values must match what the server sends.
enum class GdprStatus : std::int32_t { Error = -1, Normal = 0, Deleted = 1, Suspend = 2, CoppaDelete = 3 };
// The maker's account network ids that the login answer names.
enum class Snid : std::int32_t { Facebook = 1, Varlo = 18, Email = 19, Anonymous = 24, SignInWithApple = 54 };
// These are the members' own names, not wire texts: the login answer says "siwa" where this table
// says "SignInWithApple".
inline constexpr auto kSnidNames = core::MakeEnumTable<Snid>({{Snid::Facebook, "Facebook"},
                                                              {Snid::Varlo, "Varlo"},
                                                              {Snid::Email, "Email"},
                                                              {Snid::Anonymous, "Anonymous"},
                                                              {Snid::SignInWithApple, "SignInWithApple"}});
// The argument only selects the overload by its type; its value is not used.
constexpr const auto& EnumNamesOf(Snid) { return kSnidNames; }

// Used for log texts. Parsing has its own tables with other spellings ("not_available" there,
// "NotAvailable" here), so a change here does not alter what is accepted from the server.
inline constexpr auto kSpinStatusNames =
    core::MakeEnumTable<SpinStatus>({{SpinStatus::Available, "Available"},
                                     {SpinStatus::NotAvailable, "NotAvailable"},
                                     {SpinStatus::Unknown, "Unknown"}});
constexpr const auto& EnumNamesOf(SpinStatus) { return kSpinStatusNames; }
inline constexpr auto kDailyBonusInfoStatusNames =
    core::MakeEnumTable<DailyBonusInfoStatus>({{DailyBonusInfoStatus::Available, "Available"},
                                               {DailyBonusInfoStatus::NotAvailable, "NotAvailable"},
                                               {DailyBonusInfoStatus::Unknown, "Unknown"}});
constexpr const auto& EnumNamesOf(DailyBonusInfoStatus) { return kDailyBonusInfoStatusNames; }
inline constexpr auto kGdprStatusNames =
    core::MakeEnumTable<GdprStatus>({{GdprStatus::Error, "Error"},
                                     {GdprStatus::Normal, "Normal"},
                                     {GdprStatus::Deleted, "Deleted"},
                                     {GdprStatus::Suspend, "Suspend"},
                                     {GdprStatus::CoppaDelete, "CoppaDelete"}});
constexpr const auto& EnumNamesOf(GdprStatus) { return kGdprStatusNames; }

// The member whose wire text equals `text`, else `unknown`.
template <typename E, std::size_t N>
E FromWireText(const std::optional<std::string>& text, const std::pair<std::string_view, E> (&table)[N],
               E unknown) {
  // An absent text and an unlisted one give the same result; a caller that must tell them apart
  // has to look at the text itself.
  if (!text.has_value()) return unknown;
  // The first match wins, so a text listed twice would take its earlier value. `unknown` is
  // whatever the caller passes, not necessarily a member called Unknown: UserInfo::Snid passes
  // Varlo.
  for (const auto& [wire, value] : table) {
    if (*text == wire) return value;
  }
  return unknown;
}

}  // namespace kavrik::net::rest
