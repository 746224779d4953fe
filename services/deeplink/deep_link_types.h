// The kinds of deep links, the actions consuming one yields, the screens a navigation link opens
// and the parameter keys; shared by the deep linker and the local notifications that carry links.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/util/enum_names.h"

namespace kavrik::services::deeplink {

// The numbers are written out so that inserting a kind does not shift the others. A new kind also
// needs a row in kDeepLinkTypeNames.
enum class DeepLinkType : std::int32_t { None = 0, Navigation = 1, Promo = 2, Referral = 3, TableInvite = 4 };
// What is to be done with a link once consumed; None is 0, so a value-initialized action asks for
// nothing.
enum class DeepLinkActionType : std::int32_t { None = 0, ShowPopup = 1, Navigate = 2 };
// Targets of a Navigation link. Store and StoreFree are separate targets, each with its own name.
enum class DeepLinkNavigation : std::int32_t {
  None = 0,
  Store = 1,
  StoreFree = 2,
  RewardCenter = 3,
  FreeSpin = 4,
  DailyBonus = 5,
  WelcomeChallenge = 6,
};

// Pairs each value with its text at compile time. The text matches the enumerator's spelling, so
// renaming an enumerator means deciding whether the text may change too.
inline constexpr auto kDeepLinkTypeNames =
    core::MakeEnumTable<DeepLinkType>({{DeepLinkType::None, "None"},
                                       {DeepLinkType::Navigation, "Navigation"},
                                       {DeepLinkType::Promo, "Promo"},
                                       {DeepLinkType::Referral, "Referral"},
                                       {DeepLinkType::TableInvite, "TableInvite"}});
// The argument's value is ignored; its type alone picks the overload. Code that knows only the
// enum type can thus reach the table through argument-dependent lookup, which requires this
// function to stay in the enum's namespace.
constexpr const auto& EnumNamesOf(DeepLinkType) { return kDeepLinkTypeNames; }
inline std::string_view ToString(DeepLinkType value) { return kDeepLinkTypeNames.Name(value); }

inline constexpr auto kDeepLinkActionTypeNames =
    core::MakeEnumTable<DeepLinkActionType>({{DeepLinkActionType::None, "None"},
                                             {DeepLinkActionType::ShowPopup, "ShowPopup"},
                                             {DeepLinkActionType::Navigate, "Navigate"}});
constexpr const auto& EnumNamesOf(DeepLinkActionType) { return kDeepLinkActionTypeNames; }
inline std::string_view ToString(DeepLinkActionType value) { return kDeepLinkActionTypeNames.Name(value); }

// Has to be extended together with DeepLinkNavigation, as the enum does not fill it.
inline constexpr auto kDeepLinkNavigationNames =
    core::MakeEnumTable<DeepLinkNavigation>({{DeepLinkNavigation::None, "None"},
                                             {DeepLinkNavigation::Store, "Store"},
                                             {DeepLinkNavigation::StoreFree, "StoreFree"},
                                             {DeepLinkNavigation::RewardCenter, "RewardCenter"},
                                             {DeepLinkNavigation::FreeSpin, "FreeSpin"},
                                             {DeepLinkNavigation::DailyBonus, "DailyBonus"},
                                             {DeepLinkNavigation::WelcomeChallenge, "WelcomeChallenge"}});
constexpr const auto& EnumNamesOf(DeepLinkNavigation) { return kDeepLinkNavigationNames; }
inline std::string_view ToString(DeepLinkNavigation value) { return kDeepLinkNavigationNames.Name(value); }

// Links carry these exact strings, so a constant can be renamed freely but its text cannot be
// changed on one side only.
struct DeepLinkKey {
  static constexpr std::string_view LinkType = "link_type";
  static constexpr std::string_view NavigateTo = "navigate_to";
  static constexpr std::string_view Token = "token";
  static constexpr std::string_view EventId = "event_id";
  // The text differs from the constant's name, so search for both when tracing this parameter.
  static constexpr std::string_view AfAdditionalParams = "click_event";
};

}  // namespace kavrik::services::deeplink
