// Typical table traffic for the net benchmarks: a table snapshot, then seat, jackpot and ping
// messages, as a round of play sends them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "net/protocol/jackpot_messages.h"
#include "net/protocol/session_messages.h"
#include "net/protocol/table_messages.h"

namespace kavrik::net::protocol {

// All values follow from the seat, so every run sends the same bytes. Seat 3 gives Uid 100003,
// 28,000 chips at the table and Check false.
inline Record<GameUser> MakeUser(int seat) {
  auto user = std::make_shared<GameUser>();
  user->Uid = 100000 + seat;
  user->Name = "Player " + std::to_string(seat);
  user->ChipsInTable = 25000 + seat * 1000;
  user->Position = seat;
  user->Check = seat % 2 == 0;
  user->IsOnPosition = true;
  // Seats 0, 3 and 6 would get an id too wide for 32 bits, the others -1, so both long and short
  // integer encodings turn up in the traffic.
  user->FacebookId = seat % 3 == 0 ? 10203040506070 : -1;
  user->AvatarName = "avatar_" + std::to_string(seat);
  user->ChipsForTotal = 1500000 + seat;
  user->ChipsForWallet = 1400000 + seat;
  user->NumberOfGamesPlayed = 321 + seat;
  user->Vid = 9000000000 + seat;
  return user;
}

inline std::shared_ptr<GameResponse> MakeSnapshot() {
  auto join = std::make_shared<JoinTableResponse>();
  join->Time = 1700000000000;
  join->TableInfo = std::make_shared<TableInfo>();
  // A reference into the record just created, so the lines below fill the message in place.
  TableInfo& table = *join->TableInfo;
  table.Users = MakeList<Record<GameUser>>();
  // Seats 0 to 4 are taken, which must agree with the empty positions 5 and 6 listed below.
  for (int seat = 0; seat < 5; ++seat) table.Users->push_back(MakeUser(seat));
  table.Ante = 500;
  table.Pot = 12500;
  table.Trump = std::make_shared<ServerCard>();
  table.Trump->Id = 38;
  table.JackpotAmount = 480000;
  table.EmptyPositions = MakeList<std::int32_t>({5, 6});
  table.RemainingTimeToResetJackpot = 3600;
  table.JackpotLimit = 1000000;
  table.PotLimit = 50000;
  table.DealerPosition = 2;
  table.BuyInMin = 10000;
  table.BuyInMax = 100000;
  table.InitialJackpot = 250000;
  table.TableId = "table-3f2a9c41";
  table.RoundId = "round-3f2a9c41-118";
  table.TotalRound = 118;
  // The deck and the hand are set to empty lists and not left unset, so they are sent as lists
  // without elements.
  table.MiddleDeck = MakeList<Record<MiddleCard>>();
  table.UserHand = MakeList<Record<ServerCard>>();
  return join;
}

// One round of table traffic: a snapshot, then seat and jackpot messages and pings.
inline std::vector<std::shared_ptr<GameResponse>> TypicalResponses() {
  // The round comes to 32 messages: the snapshot, six passes of five messages, and the jackpot
  // winner. The benchmarks take their counts from the built lists, so a change here carries
  // through to them.
  std::vector<std::shared_ptr<GameResponse>> responses{MakeSnapshot()};
  for (int i = 0; i < 6; ++i) {
    auto sit = std::make_shared<SitToPositionResponse>();
    // Each kind has its own offset, so times do not collide: in pass 2 the last three digits are
    // 002 for the seat, 102 for the reset, 202 for the leave and 302 for the ping.
    sit->Time = 1700000000000 + i;
    sit->GameUser = MakeUser(i);
    responses.push_back(sit);
    auto reset = std::make_shared<JackpotResetResponse>();
    reset->Time = 1700000000100 + i;
    reset->UpdatedJackpotAmount = 250000;
    reset->JackpotRemainingTime = 86400;
    responses.push_back(reset);
    auto leave = std::make_shared<LeaveTableResponse>();
    leave->Time = 1700000000200 + i;
    leave->Position = i;
    // The same id that MakeUser(i) gives the player who sat down earlier in this pass.
    leave->UserId = 100000 + i;
    responses.push_back(leave);
    auto ping = std::make_shared<PingResponse>();
    ping->Time = 1700000000300 + i;
    responses.push_back(ping);
    auto state = std::make_shared<FetchGameStateResponse>();
    state->CanLeave = true;
    state->NewTableAnteAmount = 1000;
    responses.push_back(state);
  }
  auto winner = std::make_shared<JackpotWinnerResponse>();
  winner->GameUser = MakeUser(3);
  winner->UpdatedJackpotAmount = 250000;
  winner->EarnedGameChips = 240000;
  winner->EarnedJackpotChips = 230000;
  responses.push_back(winner);
  return responses;
}

}  // namespace kavrik::net::protocol
