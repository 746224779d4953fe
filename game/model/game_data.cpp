/*
 * Copies a server table record's figures into members and joins five of them into one text key.
 */
#include "game/model/game_data.h"

#include "app/reporting/logger.h"

namespace kavrik::game::model {
namespace {

// Called from the initializer list, so a missing id is logged but the object is still built.
std::string TableIdOf(const net::protocol::TableInfo& tableInfo) {
  if (tableInfo.TableId) return *tableInfo.TableId;
  app::reporting::Logger::Error("[GameData]::GameData: TableId is null.");
  return {};
}

}  // namespace

GameData::GameData(const net::protocol::TableInfo& tableInfo)
    : tableId_(TableIdOf(tableInfo)),
      ante_(tableInfo.Ante),
      pot_(tableInfo.Pot),
      potLimit_(tableInfo.PotLimit),
      jackpotInitialAmount_(tableInfo.InitialJackpot),
      jackpotAmount_(tableInfo.JackpotAmount),
      jackpotLimit_(tableInfo.JackpotLimit),
      jackpotRemainingTime_(tableInfo.RemainingTimeToResetJackpot),
      buyInMin_(tableInfo.BuyInMin),
      buyInMax_(tableInfo.BuyInMax) {}

std::string GameData::GetFormattedPhylum() const {
  std::string phylum;
  // The order of this list is the key's format. Ante 10, pot limit 500, buy-in 100 to 1000 and
  // initial jackpot 5000 give "10:500:100:1000:5000".
  for (const std::int64_t value : {ante_, potLimit_, buyInMin_, buyInMax_, jackpotInitialAmount_}) {
    if (!phylum.empty()) phylum += ':';
    phylum += std::to_string(value);
  }
  return phylum;
}

}  // namespace kavrik::game::model
