// MyPlayerGameStats: the local player's figures for the current round - chips, tricks, discards,
// dealer, trump, check-or-fold answer, jackpot win and the round's outcome - taken from the
// table's responses. Every record of the local player also pushes its chip totals and game count to
// the user record (the chips asset and the common statistics given at construction; either may be
// absent).
//
// The local player is the game user whose Uid is the user data service's UserId; without a user
// data service nobody is.
//
// - GetFormattedFamily: "Trump:Discards:IsDealer:Tricks", e.g. "Hearts:2:False:3".
// - The round's outcome: Winner as the only winner, Tie among several, Kavrik among the players who
//   went Kavrik, else Fold or AutoFold kept from the answer, else Normal; Normal without a seat.
//   Absent lists or entries of a round end count as empty.
//
// A response with a non-zero error code changes nothing. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/util/enum_names.h"
#include "game/model/card_type.h"
#include "game/model/game_services.h"
#include "net/protocol/hand_messages.h"
#include "net/protocol/jackpot_messages.h"
#include "net/protocol/social_messages.h"
#include "net/protocol/table_messages.h"
#include "services/tracking/data_services.h"

namespace kavrik::services::tracking {

using game::model::CardType;
using game::model::CheckOrFoldType;
using game::model::JackpotWinType;

enum class PlayerGameStateForEvents : std::int32_t {
  Normal = 0,
  Tie = 1,
  Kavrik = 2,
  Winner = 3,
  Fold = 4,
  AutoFold = 5
};

inline constexpr auto kPlayerGameStateNames =
    core::MakeEnumTable<PlayerGameStateForEvents>({{PlayerGameStateForEvents::Normal, "Normal"},
                                                   {PlayerGameStateForEvents::Tie, "Tie"},
                                                   {PlayerGameStateForEvents::Kavrik, "Kavrik"},
                                                   {PlayerGameStateForEvents::Winner, "Winner"},
                                                   {PlayerGameStateForEvents::Fold, "Fold"},
                                                   {PlayerGameStateForEvents::AutoFold, "AutoFold"}});
constexpr const auto& EnumNamesOf(PlayerGameStateForEvents) { return kPlayerGameStateNames; }
inline std::string_view ToString(PlayerGameStateForEvents value) { return kPlayerGameStateNames.Name(value); }

class MyPlayerGameStats final : public game::model::IMyPlayerGameStats,
                                public IChipsAsset,
                                public ICommonStatistics {
 public:
  MyPlayerGameStats(std::shared_ptr<const game::model::IUserDataService> user,
                    std::shared_ptr<IChipsAsset> userChipsAsset,
                    std::shared_ptr<ICommonStatistics> commonUserStatistics);

  std::int64_t ChipsInTable() const { return chipsInTable_; }
  std::int64_t ChipsForTotal() const override { return chipsForTotal_; }
  std::int64_t ChipsForWallet() const override { return chipsForWallet_; }
  std::int64_t CountTotalGame() const override { return countTotalGame_; }
  PlayerGameStateForEvents PlayerGameState() const { return playerGameState_; }
  CheckOrFoldType CheckOrFold() const override { return checkOrFold_; }
  CardType TrumpCardType() const { return trumpCardType_; }
  bool IsDealer() const { return isDealer_; }
  std::int32_t NumberOfDiscard() const { return numberOfDiscard_; }
  std::int32_t NumberOfTrick() const { return numberOfTrick_; }
  bool IsOnPosition() const override { return isOnPosition_; }
  bool IsWaitingForNextRoundToJoinGame() const override { return isWaitingForNextRoundToJoinGame_; }
  bool JackpotWin() const { return jackpotWin_; }
  JackpotWinType GetJackpotWinType() const { return jackpotWinType_; }

  void Update(const net::protocol::GameUser* gameUser);
  void Update(const net::protocol::TableInfo* tableInfo);
  void Update(const net::protocol::RoundEndResponse& response);
  void Update(const net::protocol::UserInfoUpdateResponse& response);
  void Update(const net::protocol::TurnResultResponse& response);
  void Update(int dealerPositionOnTable);
  void Update(const net::protocol::JackpotWinnerResponse& response);
  void Update(const net::protocol::JackpotWinnerAsADealerOutputResponse& response);
  void Update(CardType trumpCardType);
  void Update(CheckOrFoldType type, bool didUserAnswer);
  void Update(const net::protocol::SitToPositionResponse& response) override;
  void Update(const net::protocol::StandFromPositionResponse& response) override;
  void Update(const net::protocol::HighLowBetPlayResponse& response);
  void Reset();

  void UpdateChipsAsset(const IChipsAsset* chipAsset) override;
  void UpdateCommonStatistics(const ICommonStatistics* commonStatistics) override;

  std::string GetFormattedFamily() const;

 private:
  bool IsMyUser(const net::protocol::GameUser* user) const;
  const net::protocol::GameUser* FindMyUser(
      const net::protocol::List<net::protocol::Record<net::protocol::GameUser>>& users) const;
  PlayerGameStateForEvents GetMyPlayerGameStateAndChipUpdate(const net::protocol::RoundEndResponse& response);

  std::int64_t chipsInTable_ = 0;
  std::int64_t chipsForTotal_ = 0;
  std::int64_t chipsForWallet_ = 0;
  PlayerGameStateForEvents playerGameState_ = PlayerGameStateForEvents::Normal;
  CheckOrFoldType checkOrFold_ = CheckOrFoldType::None;
  CardType trumpCardType_ = CardType::Diamonds;
  bool isDealer_ = false;
  std::int32_t numberOfDiscard_ = 0;
  std::int32_t numberOfTrick_ = 0;
  bool isOnPosition_ = false;
  bool isWaitingForNextRoundToJoinGame_ = false;
  bool jackpotWin_ = false;
  JackpotWinType jackpotWinType_ = JackpotWinType::Ace;
  std::int64_t countTotalGame_ = 0;
  std::shared_ptr<const game::model::IUserDataService> user_;
  std::shared_ptr<IChipsAsset> userChipsAsset_;
  std::shared_ptr<ICommonStatistics> commonUserStatistics_;
};

}  // namespace kavrik::services::tracking
