// A recorded round of a four-player table, as a game server sends it: the join, the antes, the
// dealer, the deal (the local user's own five cards), the trump, check or fold, the exchange, five
// tricks, the round end and the next user update. Each response's Time is the server's stamp:
// kStamp plus the offset at which the round's server sends it, so a replay can pace it as a real
// server does. The local user (kMyUserId) sits at server seat 0; the dealer is seat 1.
// Shared by the headless round test and the round replay benchmark. Plain data.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/protocol/hand_messages.h"
#include "net/protocol/table_messages.h"

namespace kavrik::views::testing {

namespace round_detail {
using namespace net::protocol;

inline constexpr std::int64_t kMyUserId = 7;
inline constexpr std::int64_t kStamp = 1'700'000'000'000;
inline const std::vector<std::int64_t> kPlayers{kMyUserId, 11, 12, 13};
inline const std::vector<int> kMyHand{40, 41, 42, 43, 44};

template <typename T>
List<T> ListOf(std::vector<T> items) {
  return std::make_shared<std::vector<T>>(std::move(items));
}

inline List<Record<ServerCard>> ServerCards(const std::vector<int>& ids) {
  std::vector<Record<ServerCard>> cards;
  for (int id : ids) {
    cards.push_back(std::make_shared<ServerCard>());
    cards.back()->Id = id;
  }
  return ListOf(std::move(cards));
}

inline int SeatOf(std::int64_t uid) { return uid == kMyUserId ? 0 : static_cast<int>(uid - 10); }

inline Record<GameUser> Seated(std::int64_t uid, std::int64_t chips, bool check = true, int tricks = 0) {
  auto user = std::make_shared<GameUser>();
  user->Uid = uid;
  user->Position = SeatOf(uid);
  user->IsOnPosition = true;
  user->ChipsInTable = chips;
  user->Check = check;
  user->DidRespondToCheckOrFold = true;
  user->Tricks = tricks;
  user->Name = std::string("Player ") + std::to_string(uid);
  return user;
}

// The table with every player at `chips`; `tricks` are the tricks each has taken, in seat order.
inline Record<TableInfo> Info(std::int64_t pot, std::int64_t chips,
                              const std::vector<int>& tricks = {0, 0, 0, 0}) {
  auto info = std::make_shared<TableInfo>();
  std::vector<Record<GameUser>> users;
  for (std::size_t p = 0; p < kPlayers.size(); ++p)
    users.push_back(Seated(kPlayers[p], chips, true, tricks[p]));
  info->Users = ListOf(std::move(users));
  info->Ante = 100;
  info->Pot = pot;
  info->JackpotAmount = 40'000;
  info->JackpotLimit = 100'000;
  info->PotLimit = 50'000;
  info->DealerPosition = 1;
  info->EmptyPositions = ListOf(std::vector<std::int32_t>{4, 5, 6});
  info->TableId = std::string("table-1");
  info->RoundId = std::string("round-1");
  info->MiddleDeck = std::make_shared<std::vector<Record<MiddleCard>>>();
  info->UserHand = std::make_shared<std::vector<Record<ServerCard>>>();
  return info;
}

template <typename T>
inline std::shared_ptr<T> At(std::int64_t offsetMs) {
  auto response = std::make_shared<T>();
  response->Time = kStamp + offsetMs;
  return response;
}

inline Record<ServerCard> CardOf(int id) { return (*ServerCards({id}))[0]; }

// The recorded round, in the order the server sent it.
inline std::vector<std::shared_ptr<GameResponse>> RecordedRound() {
  std::vector<std::shared_ptr<GameResponse>> round;
  auto join = At<JoinTableResponse>(0);
  join->TableInfo = Info(0, 10'000);
  round.push_back(join);
  auto antes = At<UserInfoUpdateResponse>(500);
  antes->TableInfo = Info(300, 9'900);
  round.push_back(antes);
  auto dealer = At<DealerPositionResponse>(1000);
  dealer->DealerPosition = 1;
  round.push_back(dealer);
  auto hand = At<PlayerHandResponse>(1500);
  hand->Uid = kMyUserId;
  hand->ServerHand = std::make_shared<ServerHand>();
  hand->ServerHand->serverCards = ServerCards(kMyHand);
  round.push_back(hand);
  auto trump = At<TrumpInfoResponse>(5000);
  trump->Trump = CardOf(38);
  round.push_back(trump);
  auto start = At<GameStartResponse>(8000);
  start->CheckOrFoldTime = 10;
  round.push_back(start);
  auto mine = At<CheckOrFoldResponse>(10000);
  mine->Position = 0;
  mine->Choice = true;
  mine->Uid = kMyUserId;
  round.push_back(mine);
  auto decisions = At<CheckOrFoldDecisionsResponse>(12000);
  std::vector<Record<GameUser>> checked;
  checked.reserve(kPlayers.size());

  for (std::int64_t uid : kPlayers) checked.push_back(Seated(uid, 9'900));
  decisions->Users = ListOf(std::move(checked));
  round.push_back(decisions);
  auto discard = At<StartDiscardResponse>(12500);
  discard->DiscardTime = 10;
  round.push_back(discard);
  auto discarded = At<CardDiscardDecisionsResponse>(17000);
  std::vector<Record<GameUser>> exchanged;
  for (std::int64_t uid : kPlayers) {
    exchanged.push_back(Seated(uid, 9'900));
    exchanged.back()->NumberOfDiscardedCards = SeatOf(uid);
  }
  discarded->Users = ListOf(std::move(exchanged));
  round.push_back(discarded);
  // Five tricks: seat 1 leads and takes the first three, seat 2 the last two.
  std::int64_t at = 19000;
  std::vector<int> tricks{0, 0, 0, 0};
  for (int trick = 0; trick < 5; ++trick) {
    const int winnerSeat = trick < 3 ? 1 : 2;
    std::vector<int> middle;
    for (std::size_t p = 0; p < kPlayers.size(); ++p) {
      const std::int64_t uid = kPlayers[p];
      const int seat = SeatOf(uid);
      auto turn = At<TurnInfoResponse>(at);
      turn->CurrentPosition = seat;
      turn->Uid = uid;
      turn->TurnTime = 10;
      round.push_back(turn);
      const int card =
          uid == kMyUserId ? kMyHand[static_cast<std::size_t>(trick)] : 1 + trick * 3 + static_cast<int>(p);
      if (uid == kMyUserId) {
        auto throwable = At<ThrowableCardsResponse>(at);
        throwable->ThrowableCards = ServerCards(std::vector<int>(kMyHand.begin() + trick, kMyHand.end()));
        round.push_back(throwable);
      }
      middle.push_back(card);
      auto thrown = At<ThrownCardResponse>(at + 500);
      thrown->Position = seat;
      thrown->Uid = uid;
      thrown->ServerCard = CardOf(card);
      thrown->MiddleDeck = ServerCards(middle);
      thrown->WinningCard = CardOf(middle[std::min<std::size_t>(static_cast<std::size_t>(winnerSeat), p)]);
      round.push_back(thrown);
      at += 1000;
    }
    auto result = At<TurnResultResponse>(at);
    result->WinnerPosition = winnerSeat;
    result->Uid = kPlayers[static_cast<std::size_t>(winnerSeat)];
    ++tricks[static_cast<std::size_t>(winnerSeat)];
    result->TableInfo = Info(300, 9'900, tricks);
    round.push_back(result);
    at += 3000;
  }
  auto end = At<RoundEndResponse>(at);
  end->Winners = ListOf(std::vector<Record<GameUser>>{Seated(11, 10'200, true, 3)});
  end->Kavriks =
      ListOf(std::vector<Record<GameUser>>{Seated(kMyUserId, 9'600, true, 0), Seated(13, 9'600, true, 0)});
  end->UpdatedJackpotAmount = 40'000;
  end->CurrentTablePotAmount = 300;
  round.push_back(end);
  auto next = At<UserInfoUpdateResponse>(at + 12'000);
  next->TableInfo = Info(300, 10'100);
  round.push_back(next);
  return round;
}

}  // namespace round_detail

using round_detail::kMyHand;
using round_detail::kMyUserId;
using round_detail::kStamp;
using round_detail::RecordedRound;

}  // namespace kavrik::views::testing
