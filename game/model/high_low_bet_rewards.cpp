/*
 * Copies the server's stake rows into the table's own list in one pass, at construction; a missing
 * or empty source leaves the list empty.
 */
#include "game/model/high_low_bet_rewards.h"

#include "app/reporting/logger.h"

namespace kavrik::game::model {

HighLowBetReward MakeHighLowBetReward(const net::protocol::HighLowBetRewardOnServer& row) {
  return HighLowBetReward{row.Id, row.Bet, row.Reward};
}

HighLowBetRewards::HighLowBetRewards(
    const net::protocol::Record<net::protocol::HighLowBetRewardsOnServer>& onServer,
    std::int64_t /*totalChips*/) {
  using app::reporting::Logger;
  // The record is tested before its list, because the list can only be reached through a record
  // that exists.
  if (onServer == nullptr || onServer->HighLowBetRewardListOnServer == nullptr) {
    Logger::Error(
        "[HighLowBetRewards]::HighLowBetRewards: HighLowBetRewardsOnServer is null so not set slider and "
        "bet&reward "
        "values.");
    return;
  }
  // The loop would also leave the table empty here; this branch adds the log.
  if (onServer->HighLowBetRewardListOnServer->empty()) {
    Logger::Error(
        "[HighLowBetRewards]::HighLowBetRewards: HighLowBetRewardsOnServer count is 0 so not set slider and "
        "bet&reward values.");
    return;
  }
  // Skipping a null row moves later rows up: rows A, null, C give indexes 0 and 1.
  for (const auto& row : *onServer->HighLowBetRewardListOnServer) {
    // A missing row carries nothing to stake; it is left out rather than read.
    if (row == nullptr) {
      Logger::Error("[HighLowBetRewards]::HighLowBetRewards: a bet&reward row is null and left out.");
      continue;
    }
    highLowBetRewardList_.push_back(MakeHighLowBetReward(*row));
  }
}

}  // namespace kavrik::game::model
