/*
 * Holds the current table's data and statistics and routes the table's responses to them.
 * SetGameData must come first: it installs the three objects that the updates feed, and Clear
 * drops them again. Some updates reach both the table's and the local player's statistics, others
 * the player's alone. The user service, chips asset and common statistics outlast Clear, so the
 * next table can start from them.
 */
#include "services/tracking/game_data_service.h"

namespace kavrik::services::tracking {

namespace protocol = net::protocol;

GameDataService::GameDataService(std::shared_ptr<const game::model::IUserDataService> user,
                                 std::shared_ptr<IChipsAsset> chipsAsset,
                                 std::shared_ptr<ICommonStatistics> commonStatistics)
    : user_(std::move(user)),
      chipsAsset_(std::move(chipsAsset)),
      commonStatistics_(std::move(commonStatistics)) {}

void GameDataService::SetGameData(std::shared_ptr<const game::model::GameData> gameData) {
  // The sources are copied, not moved, because the next table's player statistics need them too.
  SetGameData(std::move(gameData), std::make_shared<TableStats>(),
              std::make_shared<MyPlayerGameStats>(user_, chipsAsset_, commonStatistics_));
}

void GameDataService::SetGameData(std::shared_ptr<const game::model::GameData> gameData,
                                  std::shared_ptr<ITableStats> tableStats,
                                  std::shared_ptr<MyPlayerGameStats> myPlayerGameStats) {
  gameData_ = std::move(gameData);
  tableStats_ = std::move(tableStats);
  myStats_ = std::move(myPlayerGameStats);
}

void GameDataService::Update(const protocol::TableInfo& tableInfo) {
  if (tableStats_) tableStats_->Update(&tableInfo);
  if (myStats_) myStats_->Update(&tableInfo);
}

void GameDataService::Update(const protocol::GameUser& gameUser) {
  // Updates about other players stop here: with local user id 7, a GameUser with Uid 7 is passed
  // on and one with Uid 8 is ignored.
  if (myStats_ && user_ && gameUser.Uid == user_->UserId()) myStats_->Update(&gameUser);
}

void GameDataService::Update(const protocol::RoundEndResponse& response) {
  if (myStats_) myStats_->Update(response);
  if (tableStats_) tableStats_->Update(response);
}

void GameDataService::Update(const protocol::UserInfoUpdateResponse& response) {
  if (myStats_) myStats_->Update(response);
  // The player's statistics get failed responses as well, while the table's take only successful
  // ones. The table info goes on as a raw pointer, which may be null.
  if (tableStats_ && response.Success()) tableStats_->Update(response.TableInfo.get());
}

// From here to the high-low bet, updates concern the player's statistics alone.
void GameDataService::Update(const protocol::TurnResultResponse& response) {
  if (myStats_) myStats_->Update(response);
}

void GameDataService::Update(const protocol::JackpotWinnerResponse& response) {
  if (myStats_) myStats_->Update(response);
}

void GameDataService::Update(const protocol::JackpotWinnerAsADealerOutputResponse& response) {
  if (myStats_) myStats_->Update(response);
}

void GameDataService::Update(int dealerPositionOnTable) {
  if (myStats_) myStats_->Update(dealerPositionOnTable);
}

void GameDataService::Update(game::model::CardType trumpCardType) {
  if (myStats_) myStats_->Update(trumpCardType);
}

void GameDataService::Update(game::model::CheckOrFoldType type, bool didUserAnswer) {
  if (myStats_) myStats_->Update(type, didUserAnswer);
}

void GameDataService::Update(const protocol::HighLowBetPlayResponse& response) {
  if (myStats_) myStats_->Update(response);
}

// Resets the player's figures but keeps the table's data and statistics; Clear is the call that
// drops everything for the table.
void GameDataService::Reset() {
  if (myStats_) myStats_->Reset();
}

void GameDataService::Clear() {
  gameData_.reset();
  tableStats_.reset();
  myStats_.reset();
}

}  // namespace kavrik::services::tracking
