// Where the local player's figures at a table flow back to the logged-in user's record: the chip
// totals and the number of games played. The player statistics push to them; the user record takes
// them. Main thread only.
#pragma once

#include <cstdint>

namespace kavrik::services::tracking {

class IChipsAsset {
 public:
  virtual ~IChipsAsset() = default;
  virtual std::int64_t ChipsForTotal() const = 0;
  virtual std::int64_t ChipsForWallet() const = 0;
  // Takes both totals of `chipAsset`; nothing when it is null.
  virtual void UpdateChipsAsset(const IChipsAsset* chipAsset) = 0;
};

class ICommonStatistics {
 public:
  virtual ~ICommonStatistics() = default;
  virtual std::int64_t CountTotalGame() const = 0;
  // Takes the game count of `commonStatistics`; nothing when it is null.
  virtual void UpdateCommonStatistics(const ICommonStatistics* commonStatistics) = 0;
};

}  // namespace kavrik::services::tracking
