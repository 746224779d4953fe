/*
 * Turns the two view-name enumerations into the text of their members. Each ToString overload
 * casts its value to int and hands it, with the table for that enumeration, to the shared Lookup,
 * which checks the range and reads the entry at that position. The tables are compile-time
 * constants and nothing here changes at run time, so calls may come in any order. What links a
 * table to its enumeration is position alone: entry i must hold the name of the member whose value
 * is i.
 */
#include "app/views/view_names.h"

#include <array>

namespace kavrik::app::views {

namespace {

// Indexed by the numeric value of ObjectName, 0 to 16, so the order here must follow the
// enumeration exactly. For example, ObjectName::Hand is 9 and reads the tenth entry, "Hand".
// Swapping two entries would still compile and would silently return the wrong names. The size is
// written out: more names than 17 fail to compile, but fewer leave empty views at the end, so a
// new member needs both its name and a larger size.
constexpr std::array<std::string_view, 17> kObjectNames = {"Table",
                                                           "RemoteDeck",
                                                           "PlayerDeck",
                                                           "Card",
                                                           "Jackpot",
                                                           "Chip",
                                                           "RewardItem",
                                                           "BasicTutorialPlayerDeck",
                                                           "BasicTutorialTable",
                                                           "Hand",
                                                           "BasicTutorialRemoteDeck",
                                                           "PlayerDeckSkinView",
                                                           "VariantPracticeGameTable",
                                                           "VariantPracticeGamePlayerDeck",
                                                           "VariantPracticeGameDarkView",
                                                           "Gift",
                                                           "ChatMessage"};

// Indexed by UiViewName, whose members have no written values and so count up from 0 in order of
// declaration. TopPopup is the 21st member, has value 20 and reads the 21st entry. A member
// inserted in the middle of the enumeration shifts those after it, so its name must go in at the
// same place here. The end marker has an entry too: UiViewName::Last is 58 and gives "Last", not
// an empty view, so a loop over real views has to stop before it.
constexpr std::array<std::string_view, 59> kUiViewNames = {"BasicPopup",
                                                           "Transition",
                                                           "TileTransition",
                                                           "Login",
                                                           "Lobby",
                                                           "InGameOptions",
                                                           "BasicGame",
                                                           "FeedBack",
                                                           "InGameProfile",
                                                           "CheckOrFold",
                                                           "DiscardCard",
                                                           "HandProfileEditor",
                                                           "Settings",
                                                           "Loading",
                                                           "Blocker",
                                                           "VerifyAccountPopup",
                                                           "SsoPrePromptPopup",
                                                           "JackpotInfo",
                                                           "InGameUserProfile",
                                                           "InAppPurchaser",
                                                           "TopPopup",
                                                           "BuyIn",
                                                           "SelectTable",
                                                           "TableFaq",
                                                           "JackpotFaq",
                                                           "LevelTopPopUp",
                                                           "LegalPopup",
                                                           "RewardCenter",
                                                           "AdsPopup",
                                                           "BasicTutorial",
                                                           "SmallWomanBubble",
                                                           "BasicTutorialInGameProfile",
                                                           "BigWomanBubble",
                                                           "FreeSpin",
                                                           "WelcomePopUp",
                                                           "InLineLoading",
                                                           "WelcomeBonusPopUp",
                                                           "DailyBonus",
                                                           "ImageTransition",
                                                           "VariantSmallWomanBubble",
                                                           "VariantTutorial",
                                                           "VariantBigWomanBubble",
                                                           "VariantInPracticeGameOptions",
                                                           "VariantPracticeGame",
                                                           "VariantPracticeGameInGameProfile",
                                                           "VariantDiscardCard",
                                                           "TipsTopPopup",
                                                           "VariantPracticeGameCheckOrFold",
                                                           "VariantInGameProfile",
                                                           "VariantTutorialInGameProfile",
                                                           "DebugLogger",
                                                           "VariantCheckOrFold",
                                                           "WelcomeChallengePopup",
                                                           "MiniGameHighLow",
                                                           "Gift",
                                                           "DecisionPopup",
                                                           "InvitePopup",
                                                           "Chat",
                                                           "Last"};

// Takes the table size N from the argument, so one body serves both tables and the bound cannot
// drift from the table it guards. The view returned points into a string literal, which lives as
// long as the program, so callers may keep it without copying.
template <std::size_t N>
std::string_view Lookup(const std::array<std::string_view, N>& names, int value) {
  // A scoped enumeration can hold any int through a cast, for instance a stored number with no
  // member, so both ends are checked before indexing. With N = 17, 16 passes while 17 and -1
  // return an empty view. That view has a null data pointer, so test it with empty() and don't
  // pass data() on as a C string.
  if (value < 0 || static_cast<std::size_t>(value) >= N) return {};
  return names[static_cast<std::size_t>(value)];
}

}  // namespace

// The argument's type picks the table. Both enumerations have a Gift member, 15 here and 54 in
// UiViewName, and both give "Gift", so the text alone doesn't tell which enumeration it came from.
std::string_view ToString(ObjectName name) { return Lookup(kObjectNames, static_cast<int>(name)); }
std::string_view ToString(UiViewName name) { return Lookup(kUiViewNames, static_cast<int>(name)); }

}  // namespace kavrik::app::views
