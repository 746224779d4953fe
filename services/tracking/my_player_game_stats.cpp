/*
 * Server responses are narrowed to the local player's record, and the Update for a single game
 * user copies it into the fields and pushes the totals on to the user record. Most other overloads
 * check success, pick the record out and end in that one. The check-or-fold answer, trump and
 * dealer position arrive separately and are kept beside it. The round end then combines the stored
 * seat and answer with the winner lists to settle the outcome.
 */
#include "services/tracking/my_player_game_stats.h"

#include <fmt/format.h>

#include "core/logging/log.h"

namespace kavrik::services::tracking {

namespace protocol = net::protocol;

MyPlayerGameStats::MyPlayerGameStats(std::shared_ptr<const game::model::IUserDataService> user,
                                     std::shared_ptr<IChipsAsset> userChipsAsset,
                                     std::shared_ptr<ICommonStatistics> commonUserStatistics)
    : user_(std::move(user)),
      userChipsAsset_(std::move(userChipsAsset)),
      commonUserStatistics_(std::move(commonUserStatistics)) {}

bool MyPlayerGameStats::IsMyUser(const protocol::GameUser* user) const {
  return user != nullptr && user_ != nullptr && user->Uid == user_->UserId();
}

// Null entries are skipped through IsMyUser. The pointer returned refers into the caller's list,
// so it must not outlive the response.
const protocol::GameUser* MyPlayerGameStats::FindMyUser(
    const protocol::List<protocol::Record<protocol::GameUser>>& users) const {
  if (users == nullptr) return nullptr;
  for (const auto& user : *users) {
    if (IsMyUser(user.get())) return user.get();
  }
  return nullptr;
}

// Records of other players are dropped here, so callers may pass any user, or null. The fields are
// assigned before the two pushes because the receivers are handed this object and read the new
// figures through its accessors.
void MyPlayerGameStats::Update(const protocol::GameUser* gameUser) {
  if (!IsMyUser(gameUser)) return;
  chipsInTable_ = gameUser->ChipsInTable;
  chipsForTotal_ = gameUser->ChipsForTotal;
  chipsForWallet_ = gameUser->ChipsForWallet;
  countTotalGame_ = gameUser->NumberOfGamesPlayed;
  numberOfDiscard_ = gameUser->NumberOfDiscardedCards;
  numberOfTrick_ = gameUser->Tricks;
  isOnPosition_ = gameUser->IsOnPosition;
  isWaitingForNextRoundToJoinGame_ = gameUser->IsWaitingForNextRoundToJoinGame;
  if (userChipsAsset_ != nullptr) userChipsAsset_->UpdateChipsAsset(this);
  if (commonUserStatistics_ != nullptr) commonUserStatistics_->UpdateCommonStatistics(this);
}

void MyPlayerGameStats::Update(const protocol::TableInfo* tableInfo) {
  if (tableInfo == nullptr) return;
  if (const auto* mine = FindMyUser(tableInfo->Users)) Update(mine);
}

void MyPlayerGameStats::Update(const protocol::UserInfoUpdateResponse& response) {
  if (!response.Success()) return;
  Update(response.TableInfo.get());
}

void MyPlayerGameStats::Update(const protocol::TurnResultResponse& response) {
  if (!response.Success()) return;
  const auto* mine = response.TableInfo ? FindMyUser(response.TableInfo->Users) : nullptr;
  // A successful turn result without the local player marks discards and tricks as unknown with
  // -1, while chips and seat keep their last values. GetFormattedFamily then gives, for example,
  // "Hearts:-1:False:-1".
  if (mine == nullptr) {
    core::Log<MyPlayerGameStats>::Warn("[MyPlayerGameStats]::SetDiscardAndTricks: myPlayer is null!");
    numberOfDiscard_ = -1;
    numberOfTrick_ = -1;
    return;
  }
  Update(mine);
}

// Relies on the seat flag from the latest player record, so that record has to be applied first.
// Position 0 gives true when seated and false when not; position 2 gives false either way.
void MyPlayerGameStats::Update(int dealerPositionOnTable) {
  // Seat 0 is the local player's place on the table.
  isDealer_ = isOnPosition_ && dealerPositionOnTable == 0;
}

// The win flag and its type stay set until Reset; another player's jackpot leaves them untouched.
void MyPlayerGameStats::Update(const protocol::JackpotWinnerResponse& response) {
  if (!response.Success() || !IsMyUser(response.GameUser.get())) return;
  jackpotWin_ = true;
  jackpotWinType_ = JackpotWinType::FiveTrick;
  Update(response.GameUser.get());
}

void MyPlayerGameStats::Update(const protocol::JackpotWinnerAsADealerOutputResponse& response) {
  if (!response.Success() || !IsMyUser(response.GameUser.get())) return;
  jackpotWin_ = true;
  jackpotWinType_ = JackpotWinType::Ace;
  Update(response.GameUser.get());
}

void MyPlayerGameStats::Update(CardType trumpCardType) { trumpCardType_ = trumpCardType; }

// The state stored here is what a later round end falls back on. A Check sets Normal and so clears
// an earlier fold.
void MyPlayerGameStats::Update(CheckOrFoldType type, bool didUserAnswer) {
  // An unanswered or None choice is a fold; only the time-out makes it an automatic one.
  if (type == CheckOrFoldType::Check) {
    playerGameState_ = PlayerGameStateForEvents::Normal;
  } else {
    playerGameState_ = didUserAnswer ? PlayerGameStateForEvents::Fold : PlayerGameStateForEvents::AutoFold;
  }
  checkOrFold_ = type;
}

void MyPlayerGameStats::Update(const protocol::SitToPositionResponse& response) {
  if (response.Success()) Update(response.GameUser.get());
}

void MyPlayerGameStats::Update(const protocol::StandFromPositionResponse& response) {
  if (response.Success()) Update(response.GameUser.get());
}

void MyPlayerGameStats::Update(const protocol::HighLowBetPlayResponse& response) {
  if (response.Success()) Update(response.User.get());
}

void MyPlayerGameStats::Update(const protocol::RoundEndResponse& response) {
  if (!response.Success()) return;
  playerGameState_ = GetMyPlayerGameStateAndChipUpdate(response);
}

// The order of the checks sets the precedence: a place among the winners beats one among the
// Kavriks, and both beat a stored fold. With two winners including the local player the result is
// Tie. Updating from the matched record also refreshes the chip totals.
PlayerGameStateForEvents MyPlayerGameStats::GetMyPlayerGameStateAndChipUpdate(
    const protocol::RoundEndResponse& response) {
  // Tested before any record is applied, so the seat held going into the round end decides.
  if (!isOnPosition_) return PlayerGameStateForEvents::Normal;
  if (const auto* winner = FindMyUser(response.Winners)) {
    const bool sole = response.Winners->size() == 1;
    Update(winner);
    return sole ? PlayerGameStateForEvents::Winner : PlayerGameStateForEvents::Tie;
  }
  if (const auto* kavrik = FindMyUser(response.Kavriks)) {
    Update(kavrik);
    return PlayerGameStateForEvents::Kavrik;
  }
  if (playerGameState_ == PlayerGameStateForEvents::Fold ||
      playerGameState_ == PlayerGameStateForEvents::AutoFold)
    return playerGameState_;
  return PlayerGameStateForEvents::Normal;
}

// Chip totals and the game count are not per-round figures and survive the reset.
void MyPlayerGameStats::Reset() {
  isDealer_ = false;
  numberOfDiscard_ = 0;
  numberOfTrick_ = 0;
  isOnPosition_ = false;
  isWaitingForNextRoundToJoinGame_ = false;
  jackpotWin_ = false;
  checkOrFold_ = CheckOrFoldType::None;
  trumpCardType_ = CardType::None;
  jackpotWinType_ = JackpotWinType::None;
}

// Passes the given asset straight on to the user record; the chip fields held here do not change.
void MyPlayerGameStats::UpdateChipsAsset(const IChipsAsset* chipAsset) {
  if (userChipsAsset_ != nullptr) userChipsAsset_->UpdateChipsAsset(chipAsset);
}

void MyPlayerGameStats::UpdateCommonStatistics(const ICommonStatistics* commonStatistics) {
  if (commonUserStatistics_ != nullptr) commonUserStatistics_->UpdateCommonStatistics(commonStatistics);
}

std::string MyPlayerGameStats::GetFormattedFamily() const {
  return fmt::format("{}:{}:{}:{}", game::model::ToString(trumpCardType_), numberOfDiscard_,
                     isDealer_ ? "True" : "False", numberOfTrick_);
}

}  // namespace kavrik::services::tracking
