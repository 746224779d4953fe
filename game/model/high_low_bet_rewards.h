// HighLowBetReward and HighLowBetRewards: the stake table of the high-low side game, one row per
// step of the panel's stake slider, in the server's order. A row is the tracker's record (the
// event tracker reads the same three values); it is made from a server row or from the three
// values. A table made from a missing or empty server list logs an Error and keeps no list (the
// panel then shows an empty table). Plain data; main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "app/tracking/event_tracker.h"
#include "net/protocol/social_messages.h"

namespace kavrik::game::model {

using HighLowBetReward = app::tracking::HighLowBetReward;

HighLowBetReward MakeHighLowBetReward(const net::protocol::HighLowBetRewardOnServer& row);

class HighLowBetRewards {
 public:
  HighLowBetRewards() = default;
  // `totalChips` is the caller's chip count; the table does not depend on it.
  explicit HighLowBetRewards(const net::protocol::Record<net::protocol::HighLowBetRewardsOnServer>& onServer,
                             std::int64_t totalChips = 0);

  const std::vector<HighLowBetReward>& GetHighLowBetRewards() const { return highLowBetRewardList_; }

 private:
  std::vector<HighLowBetReward> highLowBetRewardList_;
};

}  // namespace kavrik::game::model
