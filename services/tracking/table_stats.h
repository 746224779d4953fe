// TableStats: the joined table's figures that the game events describe - jackpot, pot, round and
// player count - taken from table snapshots and round ends.
//
// - GetFormattedClass: "JackpotAmount:PotAmount:TotalRound:TotalPlayerCount:RemainingTimeToResetJackpot".
// - GetFormattedAttribute: "TableId:RoundId", an absent id written "null".
// - GetRoundId: the number that ends the round id ("58:12" -> 12), -1 when it does not end in one.
//
// A response with a non-zero error code changes nothing. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "net/protocol/hand_messages.h"
#include "net/protocol/table_records.h"

namespace kavrik::services::tracking {

class ITableStats {
 public:
  virtual ~ITableStats() = default;
  virtual const std::optional<std::string>& TableId() const = 0;
  virtual const std::optional<std::string>& RoundId() const = 0;
  virtual std::int64_t JackpotLimit() const = 0;
  virtual std::int64_t JackpotInitialAmount() const = 0;
  virtual std::int64_t JackpotAmount() const = 0;
  virtual std::int64_t PotAmount() const = 0;
  virtual std::int32_t TotalRound() const = 0;
  virtual std::int32_t TotalPlayerCount() const = 0;
  virtual std::int32_t RemainingTimeToResetJackpot() const = 0;
  virtual void Update(const net::protocol::TableInfo* tableInfo) = 0;
  virtual void Update(const net::protocol::RoundEndResponse& response) = 0;
  virtual std::string GetFormattedClass() const = 0;
  virtual std::string GetFormattedAttribute() const = 0;
  virtual int GetRoundId() const = 0;
};

class TableStats final : public ITableStats {
 public:
  const std::optional<std::string>& TableId() const override { return tableId_; }
  const std::optional<std::string>& RoundId() const override { return roundId_; }
  std::int64_t JackpotLimit() const override { return jackpotLimit_; }
  std::int64_t JackpotInitialAmount() const override { return jackpotInitialAmount_; }
  std::int64_t JackpotAmount() const override { return jackpotAmount_; }
  std::int64_t PotAmount() const override { return potAmount_; }
  std::int32_t TotalRound() const override { return totalRound_; }
  std::int32_t TotalPlayerCount() const override { return totalPlayerCount_; }
  std::int32_t RemainingTimeToResetJackpot() const override { return remainingTimeToResetJackpot_; }

  void Update(const net::protocol::TableInfo* tableInfo) override;
  void Update(const net::protocol::RoundEndResponse& response) override;
  std::string GetFormattedClass() const override;
  std::string GetFormattedAttribute() const override;
  int GetRoundId() const override;

 private:
  std::optional<std::string> tableId_;
  std::optional<std::string> roundId_;
  std::int64_t jackpotLimit_ = 0;
  std::int64_t jackpotInitialAmount_ = 0;
  std::int64_t jackpotAmount_ = 0;
  std::int64_t potAmount_ = 0;
  std::int32_t totalRound_ = 0;
  std::int32_t totalPlayerCount_ = 0;
  std::int32_t remainingTimeToResetJackpot_ = 0;
};

}  // namespace kavrik::services::tracking
