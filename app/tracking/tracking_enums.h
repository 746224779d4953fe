// The event tracker's vocabulary: the page, pop-up or button an event comes from, and the kinds
// of each tracked action. The name of a value is the text the tracker sends, exactly as declared
// (hence the lowercase members of some). Plain constants; any thread.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/util/enum_names.h"

namespace kavrik::app::tracking {

// Where an event happened; Unknown is the page of an ad placement that names none.
enum class DirectoryPage : std::int32_t {
  Ftue_Popup = 0,
  Lobby = 1,
  W2E = 2,
  W2EChip = 3,
  W2ETicket = 4,
  W2Exp = 5,
  DailyBonus = 6,
  Table = 7,
  SelectTable = 8,
  PlayNow = 9,
  BuyIn = 10,
  InGame = 11,
  BeforeGame = 12,
  InGameButton = 13,
  RewardCenter = 14,
  LobbySettings = 15,
  Profile = 16,
  LevelUpPopup = 17,
  OfferBuyNow = 18,
  BuyChipsButton = 19,
  NotEnoughPopup = 20,
  Background = 21,
  Foreground = 22,
  ChipsTabButton = 23,
  W2EButton = 24,
  StoreButton = 25,
  InGameOption = 26,
  LoginScreen = 27,
  Store = 28,
  FreeSpin = 29,
  Tutorial = 30,
  JackpotInfo = 31,
  Invite = 32,
  Buddies = 33,
  UserLevel = 34,
  GameStatistics = 35,
  Customizations = 36,
  WelcomeBonusAnimation = 37,
  SignInWithEmail = 38,
  LoginWithFacebook = 39,
  SignWithApple = 40,
  AccountInfo = 41,
  SSOLogin = 42,
  DeleteMyAccount = 43,
  DataRequest = 44,
  PP = 45,
  TOS = 46,
  CCPA = 47,
  FeedBack = 48,
  GuestLogin = 49,
  TopPopup = 50,
  Reconnect = 51,
  Unknown = 52,
};
inline constexpr auto kDirectoryPageNames = core::MakeEnumTable<DirectoryPage>({
    {DirectoryPage::Ftue_Popup, "Ftue_Popup"},
    {DirectoryPage::Lobby, "Lobby"},
    {DirectoryPage::W2E, "W2E"},
    {DirectoryPage::W2EChip, "W2EChip"},
    {DirectoryPage::W2ETicket, "W2ETicket"},
    {DirectoryPage::W2Exp, "W2Exp"},
    {DirectoryPage::DailyBonus, "DailyBonus"},
    {DirectoryPage::Table, "Table"},
    {DirectoryPage::SelectTable, "SelectTable"},
    {DirectoryPage::PlayNow, "PlayNow"},
    {DirectoryPage::BuyIn, "BuyIn"},
    {DirectoryPage::InGame, "InGame"},
    {DirectoryPage::BeforeGame, "BeforeGame"},
    {DirectoryPage::InGameButton, "InGameButton"},
    {DirectoryPage::RewardCenter, "RewardCenter"},
    {DirectoryPage::LobbySettings, "LobbySettings"},
    {DirectoryPage::Profile, "Profile"},
    {DirectoryPage::LevelUpPopup, "LevelUpPopup"},
    {DirectoryPage::OfferBuyNow, "OfferBuyNow"},
    {DirectoryPage::BuyChipsButton, "BuyChipsButton"},
    {DirectoryPage::NotEnoughPopup, "NotEnoughPopup"},
    {DirectoryPage::Background, "Background"},
    {DirectoryPage::Foreground, "Foreground"},
    {DirectoryPage::ChipsTabButton, "ChipsTabButton"},
    {DirectoryPage::W2EButton, "W2EButton"},
    {DirectoryPage::StoreButton, "StoreButton"},
    {DirectoryPage::InGameOption, "InGameOption"},
    {DirectoryPage::LoginScreen, "LoginScreen"},
    {DirectoryPage::Store, "Store"},
    {DirectoryPage::FreeSpin, "FreeSpin"},
    {DirectoryPage::Tutorial, "Tutorial"},
    {DirectoryPage::JackpotInfo, "JackpotInfo"},
    {DirectoryPage::Invite, "Invite"},
    {DirectoryPage::Buddies, "Buddies"},
    {DirectoryPage::UserLevel, "UserLevel"},
    {DirectoryPage::GameStatistics, "GameStatistics"},
    {DirectoryPage::Customizations, "Customizations"},
    {DirectoryPage::WelcomeBonusAnimation, "WelcomeBonusAnimation"},
    {DirectoryPage::SignInWithEmail, "SignInWithEmail"},
    {DirectoryPage::LoginWithFacebook, "LoginWithFacebook"},
    {DirectoryPage::SignWithApple, "SignWithApple"},
    {DirectoryPage::AccountInfo, "AccountInfo"},
    {DirectoryPage::SSOLogin, "SSOLogin"},
    {DirectoryPage::DeleteMyAccount, "DeleteMyAccount"},
    {DirectoryPage::DataRequest, "DataRequest"},
    {DirectoryPage::PP, "PP"},
    {DirectoryPage::TOS, "TOS"},
    {DirectoryPage::CCPA, "CCPA"},
    {DirectoryPage::FeedBack, "FeedBack"},
    {DirectoryPage::GuestLogin, "GuestLogin"},
    {DirectoryPage::TopPopup, "TopPopup"},
    {DirectoryPage::Reconnect, "Reconnect"},
    {DirectoryPage::Unknown, "Unknown"},
});
constexpr const auto& EnumNamesOf(DirectoryPage) { return kDirectoryPageNames; }
inline std::string_view ToString(DirectoryPage value) { return kDirectoryPageNames.Name(value); }

enum class ConsentStatus : std::int32_t {
  Seen = 0,
  Accept = 1,
  Reject = 2,
};
inline constexpr auto kConsentStatusNames = core::MakeEnumTable<ConsentStatus>({
    {ConsentStatus::Seen, "Seen"},
    {ConsentStatus::Accept, "Accept"},
    {ConsentStatus::Reject, "Reject"},
});
constexpr const auto& EnumNamesOf(ConsentStatus) { return kConsentStatusNames; }
inline std::string_view ToString(ConsentStatus value) { return kConsentStatusNames.Name(value); }

enum class TutorialEndFlag : std::int32_t {
  Yes = 0,
  No = 1,
};
inline constexpr auto kTutorialEndFlagNames = core::MakeEnumTable<TutorialEndFlag>({
    {TutorialEndFlag::Yes, "Yes"},
    {TutorialEndFlag::No, "No"},
});
constexpr const auto& EnumNamesOf(TutorialEndFlag) { return kTutorialEndFlagNames; }
inline std::string_view ToString(TutorialEndFlag value) { return kTutorialEndFlagNames.Name(value); }

enum class ActionType : std::int32_t {
  Close = 0,
  Collect = 1,
  Spin = 2,
};
inline constexpr auto kActionTypeNames = core::MakeEnumTable<ActionType>({
    {ActionType::Close, "Close"},
    {ActionType::Collect, "Collect"},
    {ActionType::Spin, "Spin"},
});
constexpr const auto& EnumNamesOf(ActionType) { return kActionTypeNames; }
inline std::string_view ToString(ActionType value) { return kActionTypeNames.Name(value); }

enum class AdsType : std::int32_t {
  Rewarded = 0,
  Interstitial = 1,
};
inline constexpr auto kAdsTypeNames = core::MakeEnumTable<AdsType>({
    {AdsType::Rewarded, "Rewarded"},
    {AdsType::Interstitial, "Interstitial"},
});
constexpr const auto& EnumNamesOf(AdsType) { return kAdsTypeNames; }
inline std::string_view ToString(AdsType value) { return kAdsTypeNames.Name(value); }

enum class AdsActionType : std::int32_t {
  See = 0,
  Click = 1,
  AdStart = 2,
};
inline constexpr auto kAdsActionTypeNames = core::MakeEnumTable<AdsActionType>({
    {AdsActionType::See, "See"},
    {AdsActionType::Click, "Click"},
    {AdsActionType::AdStart, "AdStart"},
});
constexpr const auto& EnumNamesOf(AdsActionType) { return kAdsActionTypeNames; }
inline std::string_view ToString(AdsActionType value) { return kAdsActionTypeNames.Name(value); }

enum class AdsMonetizationActionType : std::int32_t {
  ad_watch_details = 0,
  ad_request = 1,
  ad_request_success = 2,
  click_button = 3,
  ad_trigger = 4,
  ad_start = 5,
  ad_close_button = 6,
  ad_watch_complete = 7,
};
inline constexpr auto kAdsMonetizationActionTypeNames = core::MakeEnumTable<AdsMonetizationActionType>({
    {AdsMonetizationActionType::ad_watch_details, "ad_watch_details"},
    {AdsMonetizationActionType::ad_request, "ad_request"},
    {AdsMonetizationActionType::ad_request_success, "ad_request_success"},
    {AdsMonetizationActionType::click_button, "click_button"},
    {AdsMonetizationActionType::ad_trigger, "ad_trigger"},
    {AdsMonetizationActionType::ad_start, "ad_start"},
    {AdsMonetizationActionType::ad_close_button, "ad_close_button"},
    {AdsMonetizationActionType::ad_watch_complete, "ad_watch_complete"},
});
constexpr const auto& EnumNamesOf(AdsMonetizationActionType) { return kAdsMonetizationActionTypeNames; }
inline std::string_view ToString(AdsMonetizationActionType value) {
  return kAdsMonetizationActionTypeNames.Name(value);
}

enum class PurchaseRetargetActionType : std::int32_t {
  See = 0,
  Click = 1,
  Close = 2,
};
inline constexpr auto kPurchaseRetargetActionTypeNames = core::MakeEnumTable<PurchaseRetargetActionType>({
    {PurchaseRetargetActionType::See, "See"},
    {PurchaseRetargetActionType::Click, "Click"},
    {PurchaseRetargetActionType::Close, "Close"},
});
constexpr const auto& EnumNamesOf(PurchaseRetargetActionType) { return kPurchaseRetargetActionTypeNames; }
inline std::string_view ToString(PurchaseRetargetActionType value) {
  return kPurchaseRetargetActionTypeNames.Name(value);
}

enum class VaultActionType : std::int32_t {
  Seen = 0,
  Open = 1,
};
inline constexpr auto kVaultActionTypeNames = core::MakeEnumTable<VaultActionType>({
    {VaultActionType::Seen, "Seen"},
    {VaultActionType::Open, "Open"},
});
constexpr const auto& EnumNamesOf(VaultActionType) { return kVaultActionTypeNames; }
inline std::string_view ToString(VaultActionType value) { return kVaultActionTypeNames.Name(value); }

enum class DecisionType : std::int32_t {
  check = 0,
  fold = 1,
  stand = 2,
  discard = 3,
};
inline constexpr auto kDecisionTypeNames = core::MakeEnumTable<DecisionType>({
    {DecisionType::check, "check"},
    {DecisionType::fold, "fold"},
    {DecisionType::stand, "stand"},
    {DecisionType::discard, "discard"},
});
constexpr const auto& EnumNamesOf(DecisionType) { return kDecisionTypeNames; }
inline std::string_view ToString(DecisionType value) { return kDecisionTypeNames.Name(value); }

enum class WelcomeEventActionType : std::int32_t {
  Seen = 0,
  Open = 1,
  Close = 2,
  PlayNow = 3,
  AutoOpen = 4,
  AutoClose = 5,
};
inline constexpr auto kWelcomeEventActionTypeNames = core::MakeEnumTable<WelcomeEventActionType>({
    {WelcomeEventActionType::Seen, "Seen"},
    {WelcomeEventActionType::Open, "Open"},
    {WelcomeEventActionType::Close, "Close"},
    {WelcomeEventActionType::PlayNow, "PlayNow"},
    {WelcomeEventActionType::AutoOpen, "AutoOpen"},
    {WelcomeEventActionType::AutoClose, "AutoClose"},
});
constexpr const auto& EnumNamesOf(WelcomeEventActionType) { return kWelcomeEventActionTypeNames; }
inline std::string_view ToString(WelcomeEventActionType value) {
  return kWelcomeEventActionTypeNames.Name(value);
}

enum class WelcomeEventEndType : std::int32_t {
  complete = 0,
  time_over = 1,
};
inline constexpr auto kWelcomeEventEndTypeNames = core::MakeEnumTable<WelcomeEventEndType>({
    {WelcomeEventEndType::complete, "complete"},
    {WelcomeEventEndType::time_over, "time_over"},
});
constexpr const auto& EnumNamesOf(WelcomeEventEndType) { return kWelcomeEventEndTypeNames; }
inline std::string_view ToString(WelcomeEventEndType value) { return kWelcomeEventEndTypeNames.Name(value); }

enum class InviteFriendActionType : std::int32_t {
  Click = 0,
  Close = 1,
  AutoSeen = 2,
  Seen = 3,
};
inline constexpr auto kInviteFriendActionTypeNames = core::MakeEnumTable<InviteFriendActionType>({
    {InviteFriendActionType::Click, "Click"},
    {InviteFriendActionType::Close, "Close"},
    {InviteFriendActionType::AutoSeen, "AutoSeen"},
    {InviteFriendActionType::Seen, "Seen"},
});
constexpr const auto& EnumNamesOf(InviteFriendActionType) { return kInviteFriendActionTypeNames; }
inline std::string_view ToString(InviteFriendActionType value) {
  return kInviteFriendActionTypeNames.Name(value);
}

enum class JackpotWinType : std::int32_t {
  Ace = 0,
  FiveTrick = 1,
  None = 2,
};
inline constexpr auto kJackpotWinTypeNames = core::MakeEnumTable<JackpotWinType>({
    {JackpotWinType::Ace, "Ace"},
    {JackpotWinType::FiveTrick, "FiveTrick"},
    {JackpotWinType::None, "None"},
});
constexpr const auto& EnumNamesOf(JackpotWinType) { return kJackpotWinTypeNames; }
inline std::string_view ToString(JackpotWinType value) { return kJackpotWinTypeNames.Name(value); }

enum class ClaimType : std::int32_t {
  NoAdsClickClaim = 0,
  WithAdsClickClaim = 1,
  WithAdsClickWatch = 2,
};
inline constexpr auto kClaimTypeNames = core::MakeEnumTable<ClaimType>({
    {ClaimType::NoAdsClickClaim, "NoAdsClickClaim"},
    {ClaimType::WithAdsClickClaim, "WithAdsClickClaim"},
    {ClaimType::WithAdsClickWatch, "WithAdsClickWatch"},
});
constexpr const auto& EnumNamesOf(ClaimType) { return kClaimTypeNames; }
inline std::string_view ToString(ClaimType value) { return kClaimTypeNames.Name(value); }

enum class SpinInitType : std::int32_t {
  BreakChain = 0,
  IdleSpin = 1,
};
inline constexpr auto kSpinInitTypeNames = core::MakeEnumTable<SpinInitType>({
    {SpinInitType::BreakChain, "BreakChain"},
    {SpinInitType::IdleSpin, "IdleSpin"},
});
constexpr const auto& EnumNamesOf(SpinInitType) { return kSpinInitTypeNames; }
inline std::string_view ToString(SpinInitType value) { return kSpinInitTypeNames.Name(value); }

enum class VaultType : std::int32_t {
  Level = 0,
  Bronze = 1,
  Silver = 2,
  Gold = 3,
  None = 4,
};
inline constexpr auto kVaultTypeNames = core::MakeEnumTable<VaultType>({
    {VaultType::Level, "Level"},
    {VaultType::Bronze, "Bronze"},
    {VaultType::Silver, "Silver"},
    {VaultType::Gold, "Gold"},
    {VaultType::None, "None"},
});
constexpr const auto& EnumNamesOf(VaultType) { return kVaultTypeNames; }
inline std::string_view ToString(VaultType value) { return kVaultTypeNames.Name(value); }

}  // namespace kavrik::app::tracking
