// GameData: the snapshot of one joined table's fixed economy (stakes, pot limit, jackpot figures,
// buy-in range), copied once from the server's table record at table set-up (join or reconnect).
// Nothing else of the record is kept; a reconnect builds a new GameData.
//
// A table record without a table id (bad server data) gives an empty TableId and a logged error.
// Immutable value; any thread.
#pragma once

#include <cstdint>
#include <string>

#include "net/protocol/table_records.h"

namespace kavrik::game::model {

class GameData {
 public:
  explicit GameData(const net::protocol::TableInfo& tableInfo);

  const std::string& TableId() const { return tableId_; }
  std::int64_t Ante() const { return ante_; }
  std::int64_t Pot() const { return pot_; }
  std::int64_t PotLimit() const { return potLimit_; }
  std::int64_t JackpotInitialAmount() const { return jackpotInitialAmount_; }
  std::int64_t JackpotAmount() const { return jackpotAmount_; }
  std::int64_t JackpotLimit() const { return jackpotLimit_; }
  // As the server sends it.
  std::int32_t JackpotRemainingTime() const { return jackpotRemainingTime_; }
  std::int64_t BuyInMin() const { return buyInMin_; }
  std::int64_t BuyInMax() const { return buyInMax_; }

  // "Ante:PotLimit:BuyInMin:BuyInMax:JackpotInitialAmount", plain decimal (a minus sign for a
  // negative value, no digit grouping): the phylum of every tracked table event.
  std::string GetFormattedPhylum() const;

 private:
  std::string tableId_;
  std::int64_t ante_;
  std::int64_t pot_;
  std::int64_t potLimit_;
  std::int64_t jackpotInitialAmount_;
  std::int64_t jackpotAmount_;
  std::int64_t jackpotLimit_;
  std::int32_t jackpotRemainingTime_;
  std::int64_t buyInMin_;
  std::int64_t buyInMax_;
};

}  // namespace kavrik::game::model
