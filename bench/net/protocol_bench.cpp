// Cutting and decoding a stream of typical table responses, against plain msgpack-cxx unpacking
// of the same frame bodies in the same run. Both report bytes/s and messages/s.
#include <benchmark/benchmark.h>

#include <msgpack.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "net/protocol/byte_serializer.h"
#include "net/protocol/jackpot_messages.h"
#include "net/protocol/message_formatter.h"
#include "net/protocol/msg_pack_parser.h"
#include "net/protocol/session_messages.h"
#include "net/protocol/table_messages.h"

namespace kavrik::net::protocol {
namespace {

constexpr std::size_t kChunkSize = 65536;  // the transport's read buffer

Record<GameUser> MakeUser(int seat) {
  auto user = std::make_shared<GameUser>();
  user->Uid = 100000 + seat;
  user->Name = "Player " + std::to_string(seat);
  user->ChipsInTable = 25000 + seat * 1000;
  user->Position = seat;
  user->Check = seat % 2 == 0;
  user->IsOnPosition = true;
  user->FacebookId = seat % 3 == 0 ? 10203040506070 : -1;
  user->AvatarName = "avatar_" + std::to_string(seat);
  user->ChipsForTotal = 1500000 + seat;
  user->ChipsForWallet = 1400000 + seat;
  user->NumberOfGamesPlayed = 321 + seat;
  user->Vid = 9000000000 + seat;
  return user;
}

std::shared_ptr<GameResponse> MakeSnapshot() {
  auto join = std::make_shared<JoinTableResponse>();
  join->Time = 1700000000000;
  join->TableInfo = std::make_shared<TableInfo>();
  TableInfo& table = *join->TableInfo;
  table.Users = MakeList<Record<GameUser>>();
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
  table.MiddleDeck = MakeList<Record<MiddleCard>>();
  table.UserHand = MakeList<Record<ServerCard>>();
  return join;
}

// One round of table traffic: a snapshot, then seat and jackpot messages and pings.
std::vector<std::shared_ptr<GameResponse>> TypicalResponses() {
  std::vector<std::shared_ptr<GameResponse>> responses{MakeSnapshot()};
  for (int i = 0; i < 6; ++i) {
    auto sit = std::make_shared<SitToPositionResponse>();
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

struct Stream {
  std::vector<std::uint8_t> bytes;
  std::vector<std::span<const std::uint8_t>> chunks;
  std::vector<std::span<const std::uint8_t>> bodies;
};

const Stream& TypicalStream() {
  static const Stream stream = [] {
    Stream s;
    MessageFormatter formatter;
    const auto responses = TypicalResponses();
    for (int round = 0; round < 200; ++round) {
      for (const auto& response : responses) {
        const auto body = ByteSerializer::Instance().Serialize(response.get());
        formatter.SetSizeBytes(body);
        const auto n = static_cast<std::uint32_t>(body.size());
        for (int shift = 24; shift >= 0; shift -= 8) s.bytes.push_back(static_cast<std::uint8_t>(n >> shift));
        s.bytes.insert(s.bytes.end(), body.begin(), body.end());
      }
    }
    const std::span<const std::uint8_t> all(s.bytes);
    for (std::size_t at = 0; at < all.size(); at += kChunkSize) {
      s.chunks.push_back(all.subspan(at, std::min(kChunkSize, all.size() - at)));
    }
    for (std::size_t at = 0; at < all.size();) {
      const std::size_t n = (std::size_t{all[at]} << 24) | (std::size_t{all[at + 1]} << 16) |
                            (std::size_t{all[at + 2]} << 8) | all[at + 3];
      s.bodies.push_back(all.subspan(at + 4, n));
      at += 4 + n;
    }
    return s;
  }();
  return stream;
}

void Report(benchmark::State& state, const Stream& stream) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.bytes.size()));
  state.counters["messages/s"] = benchmark::Counter(
      static_cast<double>(state.iterations() * stream.bodies.size()), benchmark::Counter::kIsRate);
}

void BM_CutAndDecodeTableResponses(benchmark::State& state) {
  const Stream& stream = TypicalStream();
  MsgPackParser parser;
  const MessageFormatter formatter;
  std::size_t decoded = 0;
  for (auto _ : state) {
    for (const auto& chunk : stream.chunks) {
      for (const auto& message : parser.ParseMessage(chunk)) {
        auto response = formatter.FormatResponse(message.Bytes);
        decoded += response != nullptr;
        benchmark::DoNotOptimize(response);
      }
    }
  }
  if (decoded != state.iterations() * stream.bodies.size()) state.SkipWithError("a frame did not decode");
  Report(state, stream);
}
BENCHMARK(BM_CutAndDecodeTableResponses);

void BM_PlainMsgpackUnpackOfTheSameBodies(benchmark::State& state) {
  const Stream& stream = TypicalStream();
  for (auto _ : state) {
    for (const auto& body : stream.bodies) {
      msgpack::object_handle handle =
          msgpack::unpack(reinterpret_cast<const char*>(body.data()), body.size());
      benchmark::DoNotOptimize(handle.get());
    }
  }
  Report(state, stream);
}
BENCHMARK(BM_PlainMsgpackUnpackOfTheSameBodies);

}  // namespace
}  // namespace kavrik::net::protocol
