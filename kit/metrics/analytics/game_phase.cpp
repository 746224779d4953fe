/*
 * Builds the phase text that tracked figures carry. The phase's number picks a name from a fixed
 * table, and user data, when there is some, is joined on with a dash.
 */
#include "kit/metrics/analytics/game_phase.h"

#include <array>
#include <cstdint>

namespace kavrik::kit::analytics {
namespace {

// The position in the table is the phase's number, so the order must follow the enum's: 0 gives
// InGame and 15 gives InPvPLoop.
constexpr std::array<std::string_view, 16> kPhaseNames = {
    "InGame",        "InMainMenu",        "InLevelSelection",    "InLoading",           "InDialog",
    "InCoreLoop",    "InAppStartLoading", "InAppResumeLoading",  "InStoreDialog",       "InChatDialog",
    "InTradeDialog", "InLeagueDialog",    "InLeaderboardDialog", "InMatchmakingDialog", "InEndOfGameDialog",
    "InPvPLoop",
};

}  // namespace

std::string ToString(GamePhase phase) {
  const auto value = static_cast<std::int32_t>(phase);
  // The sign is tested before the cast, since a negative value would become a huge index; 16 falls
  // through and prints as "16".
  if (value >= 0 && static_cast<std::size_t>(value) < kPhaseNames.size()) {
    return std::string(kPhaseNames[static_cast<std::size_t>(value)]);
  }
  return std::to_string(value);
}

std::string GetCurrentGamePhase(GamePhase phase, std::string_view userData) {
  std::string text = ToString(phase);
  if (!userData.empty()) {
    text += '-';
    text += userData;
  }
  return text;
}

}  // namespace kavrik::kit::analytics
