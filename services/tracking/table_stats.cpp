/*
 * Keeps the latest table figures and renders them as colon-separated texts for events. A table
 * snapshot replaces every field, while a round end refreshes only the jackpot and pot.
 */
#include "services/tracking/table_stats.h"

#include <fmt/format.h>

#include "app/util/string_extensions.h"

namespace kavrik::services::tracking {

void TableStats::Update(const net::protocol::TableInfo* tableInfo) {
  if (tableInfo == nullptr) return;
  tableId_ = tableInfo->TableId;
  roundId_ = tableInfo->RoundId;
  jackpotLimit_ = tableInfo->JackpotLimit;
  jackpotInitialAmount_ = tableInfo->InitialJackpot;
  jackpotAmount_ = tableInfo->JackpotAmount;
  potAmount_ = tableInfo->Pot;
  totalRound_ = tableInfo->TotalRound;
  // A snapshot without a user list counts as zero players.
  totalPlayerCount_ = tableInfo->Users ? static_cast<std::int32_t>(tableInfo->Users->size()) : 0;
  remainingTimeToResetJackpot_ = tableInfo->RemainingTimeToResetJackpot;
}

void TableStats::Update(const net::protocol::RoundEndResponse& response) {
  if (!response.Success()) return;
  jackpotAmount_ = response.UpdatedJackpotAmount;
  potAmount_ = response.CurrentTablePotAmount;
}

// A jackpot of 5000, pot of 300, 12 rounds, 4 players and 60 remaining give "5000:300:12:4:60".
std::string TableStats::GetFormattedClass() const {
  return fmt::format("{}:{}:{}:{}:{}", jackpotAmount_, potAmount_, totalRound_, totalPlayerCount_,
                     remainingTimeToResetJackpot_);
}

// Before the first snapshot both ids are absent, giving "null:null".
std::string TableStats::GetFormattedAttribute() const {
  return app::StringExtensions::NullCheck(tableId_) + ":" + app::StringExtensions::NullCheck(roundId_);
}

// An absent id yields -1 without being parsed.
int TableStats::GetRoundId() const { return roundId_ ? app::StringExtensions::GetRoundId(*roundId_) : -1; }

}  // namespace kavrik::services::tracking
