// The jackpot's status and the record of a jackpot win that its animations read.
//
// JackpotStatus follows the amount: WillFull marks the change that fills the jackpot, Full every
// change after it. Plain values.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/util/enum_names.h"

namespace kavrik::game::model {

enum class JackpotStatus : std::int32_t { Default = 0, WillFull = 1, Full = 2 };

inline constexpr auto kJackpotStatusNames =
    core::MakeEnumTable<JackpotStatus>({{JackpotStatus::Default, "Default"},
                                        {JackpotStatus::WillFull, "WillFull"},
                                        {JackpotStatus::Full, "Full"}});
constexpr const auto& EnumNamesOf(JackpotStatus) { return kJackpotStatusNames; }
inline std::string_view ToString(JackpotStatus value) { return kJackpotStatusNames.Name(value); }

// Which seat won: whether it is another player's seat, and its table position.
struct JackpotAnimationData {
  JackpotAnimationData(bool winnerPlayerOpponent, std::int32_t winnerPlayerPosition)
      : WinnerPlayerOpponent(winnerPlayerOpponent), WinnerPlayerPosition(winnerPlayerPosition) {}

  bool WinnerPlayerOpponent;
  std::int32_t WinnerPlayerPosition;
};

}  // namespace kavrik::game::model
