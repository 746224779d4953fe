// SoundType: what the game asks to hear, by value 0 to 47. LobbyBackground is the lobby's music;
// the others are effects. ToString gives the member's name. Plain values; any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kavrik::app::audio {

enum class SoundType : std::int32_t {
  LobbyBackground,
  ButtonClick,
  PlayersWin,
  PlayersKavrik,
  PlayersTie,
  PlayersAnte,
  JackpotPlayer,
  JackpotOpponent,
  JackpotFull,
  ChipsToJackpot,
  ChipsCollect,
  ChipsTransition,
  DealerDeals,
  DiscardCard,
  Fold,
  TrumpAnim,
  TurnNextPlayer,
  TurnMyPlayer,
  NewRound,
  TimerAlmostOver,
  TrickReceive,
  SelectTable,
  LevelUp,
  PotReachesLimit,
  FreeSpinStops,
  FreeSpinUnlocked,
  FreeScreenBooster,
  VaultsOpen,
  ChipsTransitionIn,
  ChipsTransitionOut,
  FreeSpinWheel,
  DiscardNewCardCome,
  DiscardNewCardTurn,
  DailyBonusOpener,
  DailyBonusDayCompleted,
  DailyBonusNewDayUnlocked,
  DailyBonusDaySevenUnlocked,
  DailyBonusPopupOpener,
  DailyBonusPopupFirstCoinOpener,
  DailyBonusPopupPlusShapeOpener,
  DailyBonusPopupSecondCoinOpener,
  DailyBonusPopupWatchButtonShine,
  DailyBonusPopupWatchButtonClapper,
  DailyBonusPopupWinSwoosh,
  DailyBonusPopupCoinsExplode,
  DailyBonusPopupDoubleWinCrowd,
  DailyBonusPopupWinSwooshShort,
  PlayersKavrikChips,
};

inline constexpr int kSoundTypeCount = 48;

// The member's name; the number as text for a value outside the enumeration.
std::string ToString(SoundType type);

}  // namespace kavrik::app::audio
