// The names under which the view loaders find view assets: ObjectName for scene views, UiViewName
// for UI views. Values are stable (they are stored in the loaders' editor-set lists). `Last` is an
// end marker that names no asset.
#pragma once

#include <string_view>

namespace kavrik::app::views {

enum class ObjectName {
  Table = 0,
  RemoteDeck = 1,
  PlayerDeck = 2,
  Card = 3,
  Jackpot = 4,
  Chip = 5,
  RewardItem = 6,
  BasicTutorialPlayerDeck = 7,
  BasicTutorialTable = 8,
  Hand = 9,
  BasicTutorialRemoteDeck = 10,
  PlayerDeckSkinView = 11,
  VariantPracticeGameTable = 12,
  VariantPracticeGamePlayerDeck = 13,
  VariantPracticeGameDarkView = 14,
  Gift = 15,
  ChatMessage = 16,
};

enum class UiViewName {
  BasicPopup,
  Transition,
  TileTransition,
  Login,
  Lobby,
  InGameOptions,
  BasicGame,
  FeedBack,
  InGameProfile,
  CheckOrFold,
  DiscardCard,
  HandProfileEditor,
  Settings,
  Loading,
  Blocker,
  VerifyAccountPopup,
  SsoPrePromptPopup,
  JackpotInfo,
  InGameUserProfile,
  InAppPurchaser,
  TopPopup,
  BuyIn,
  SelectTable,
  TableFaq,
  JackpotFaq,
  LevelTopPopUp,
  LegalPopup,
  RewardCenter,
  AdsPopup,
  BasicTutorial,
  SmallWomanBubble,
  BasicTutorialInGameProfile,
  BigWomanBubble,
  FreeSpin,
  WelcomePopUp,
  InLineLoading,
  WelcomeBonusPopUp,
  DailyBonus,
  ImageTransition,
  VariantSmallWomanBubble,
  VariantTutorial,
  VariantBigWomanBubble,
  VariantInPracticeGameOptions,
  VariantPracticeGame,
  VariantPracticeGameInGameProfile,
  VariantDiscardCard,
  TipsTopPopup,
  VariantPracticeGameCheckOrFold,
  VariantInGameProfile,
  VariantTutorialInGameProfile,
  DebugLogger,
  VariantCheckOrFold,
  WelcomeChallengePopup,
  MiniGameHighLow,
  Gift,
  DecisionPopup,
  InvitePopup,
  Chat,
  Last,
};

// The member's name ("TopPopup"); "" for a value outside the enumeration.
std::string_view ToString(ObjectName name);
std::string_view ToString(UiViewName name);

}  // namespace kavrik::app::views
