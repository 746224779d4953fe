/*
 * Gives each sound type a readable name by using its numeric value as an index into a fixed table.
 * The table is built at compile time and never changes, so ToString shares no mutable state
 * between callers. AudioService puts the result in its warnings about clips that are missing. A
 * value outside the table still yields text, its number, so a log line can show which value was
 * asked for.
 */
#include "app/audio/sound_type.h"

#include <array>
#include <string>

namespace kavrik::app::audio {
namespace {

// Entries must stand in the order of the SoundType members, since position is the only link
// between the two: Fold has value 14 and is entry 14, counting from 0. A member inserted in the
// middle needs its name at the same place here, or every later sound is reported under a wrong
// name. The array size comes from kSoundTypeCount: a surplus name does not compile, but a missing
// one does, and leaves an empty name at the end.
constexpr std::array<std::string_view, kSoundTypeCount> kNames = {"LobbyBackground",
                                                                  "ButtonClick",
                                                                  "PlayersWin",
                                                                  "PlayersKavrik",
                                                                  "PlayersTie",
                                                                  "PlayersAnte",
                                                                  "JackpotPlayer",
                                                                  "JackpotOpponent",
                                                                  "JackpotFull",
                                                                  "ChipsToJackpot",
                                                                  "ChipsCollect",
                                                                  "ChipsTransition",
                                                                  "DealerDeals",
                                                                  "DiscardCard",
                                                                  "Fold",
                                                                  "TrumpAnim",
                                                                  "TurnNextPlayer",
                                                                  "TurnMyPlayer",
                                                                  "NewRound",
                                                                  "TimerAlmostOver",
                                                                  "TrickReceive",
                                                                  "SelectTable",
                                                                  "LevelUp",
                                                                  "PotReachesLimit",
                                                                  "FreeSpinStops",
                                                                  "FreeSpinUnlocked",
                                                                  "FreeScreenBooster",
                                                                  "VaultsOpen",
                                                                  "ChipsTransitionIn",
                                                                  "ChipsTransitionOut",
                                                                  "FreeSpinWheel",
                                                                  "DiscardNewCardCome",
                                                                  "DiscardNewCardTurn",
                                                                  "DailyBonusOpener",
                                                                  "DailyBonusDayCompleted",
                                                                  "DailyBonusNewDayUnlocked",
                                                                  "DailyBonusDaySevenUnlocked",
                                                                  "DailyBonusPopupOpener",
                                                                  "DailyBonusPopupFirstCoinOpener",
                                                                  "DailyBonusPopupPlusShapeOpener",
                                                                  "DailyBonusPopupSecondCoinOpener",
                                                                  "DailyBonusPopupWatchButtonShine",
                                                                  "DailyBonusPopupWatchButtonClapper",
                                                                  "DailyBonusPopupWinSwoosh",
                                                                  "DailyBonusPopupCoinsExplode",
                                                                  "DailyBonusPopupDoubleWinCrowd",
                                                                  "DailyBonusPopupWinSwooshShort",
                                                                  "PlayersKavrikChips"};

}  // namespace

// Returns a new string that the caller owns, although the table itself holds only views of string
// literals. Building it may allocate, so callers pay for the name even if they use it just once.
std::string ToString(SoundType type) {
  // The cast goes to the enum's own underlying type, so no value is changed by it, negative ones
  // included.
  const auto index = static_cast<std::int32_t>(type);
  // An enum with a fixed underlying type can hold any 32-bit number, for example through a cast,
  // so both ends are tested before indexing. 47 gives "PlayersKavrikChips", the last entry, while
  // 48 and -1 fall through and come out as "48" and "-1".
  if (index >= 0 && index < kSoundTypeCount) return std::string(kNames[static_cast<std::size_t>(index)]);
  // Out-of-range values print as their number, as the platform prints an undefined enum value.
  return std::to_string(index);
}

}  // namespace kavrik::app::audio
