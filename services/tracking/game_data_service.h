// GameDataService: the current table's statistics for the game events - the table's GameData, its
// TableStats and the local player's MyPlayerGameStats - fed by the table's responses.
//
// SetGameData with a table's GameData starts new table and player statistics over the user data
// service (the local player), pushing the player's totals to the chips asset and common statistics
// given at construction (each may be absent). Every update is skipped while its statistics are
// absent (before the first table and after Clear). Main thread only.
#pragma once

#include <memory>

#include "game/model/game_services.h"
#include "services/tracking/my_player_game_stats.h"
#include "services/tracking/table_stats.h"

namespace kavrik::services::tracking {

class GameDataService final : public game::model::IGameDataService {
 public:
  GameDataService(std::shared_ptr<const game::model::IUserDataService> user,
                  std::shared_ptr<IChipsAsset> chipsAsset,
                  std::shared_ptr<ICommonStatistics> commonStatistics);

  const std::shared_ptr<const game::model::GameData>& GameData() const { return gameData_; }
  const std::shared_ptr<ITableStats>& CurrentTableStats() const { return tableStats_; }
  std::shared_ptr<game::model::IMyPlayerGameStats> CurrentMyPlayerGameStats() const override {
    return myStats_;
  }
  // The local player's statistics with every figure the events read.
  const std::shared_ptr<MyPlayerGameStats>& CurrentMyPlayerStats() const { return myStats_; }

  void SetGameData(std::shared_ptr<const game::model::GameData> gameData) override;
  void SetGameData(std::shared_ptr<const game::model::GameData> gameData,
                   std::shared_ptr<ITableStats> tableStats,
                   std::shared_ptr<MyPlayerGameStats> myPlayerGameStats);

  void Update(const net::protocol::TableInfo& tableInfo) override;
  void Update(const net::protocol::GameUser& gameUser) override;
  void Update(const net::protocol::RoundEndResponse& response) override;
  void Update(const net::protocol::UserInfoUpdateResponse& response) override;
  void Update(const net::protocol::TurnResultResponse& response) override;
  void Update(const net::protocol::JackpotWinnerResponse& response) override;
  void Update(const net::protocol::JackpotWinnerAsADealerOutputResponse& response) override;
  void Update(int dealerPositionOnTable) override;
  void Update(game::model::CardType trumpCardType) override;
  void Update(game::model::CheckOrFoldType type, bool didUserAnswer) override;
  void Update(const net::protocol::HighLowBetPlayResponse& response) override;
  void Reset() override;
  void Clear() override;

 private:
  std::shared_ptr<const game::model::IUserDataService> user_;
  std::shared_ptr<IChipsAsset> chipsAsset_;
  std::shared_ptr<ICommonStatistics> commonStatistics_;
  std::shared_ptr<const game::model::GameData> gameData_;
  std::shared_ptr<ITableStats> tableStats_;
  std::shared_ptr<MyPlayerGameStats> myStats_;
};

}  // namespace kavrik::services::tracking
