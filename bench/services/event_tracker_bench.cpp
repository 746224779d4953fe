// One game event from the tracker's call to the record queued in the kit's batched track service:
// TriggerJoinTableEvent reads the user record, the table and the game's figures, builds the five
// texts of the event (kingdom, phylum, class, genus and attribute), hands the record to the track
// adapter, which queues it with LogCount (memory queues only, nothing sent: the heartbeat never
// ticks). Against fmt::format building the same five texts from the same figures. Global operator
// new is counted ("allocs_per_call").
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <limits>
#include <memory>
#include <string>

#include "bench/support/allocation_count.h"
#include "bench/support/track_bench_parts.h"
#include "core/threading/heart_beat.h"
#include "game/model/game_data.h"
#include "kit/track/batched_track_service.h"
#include "kit/track/track_call_priority_resolver.h"
#include "services/tracking/game_data_service.h"
#include "services/tracking/kavrik_event_tracker.h"
#include "services/tracking/user_data_service.h"
#include "tests/services/tracking_test_support.h"

namespace {

using namespace kavrik;
namespace tracking = services::tracking;

// One signed-in service over memory queues for the whole run, never sending, and a tracker over it.
struct Harness {
  Harness() {
    parts.settings->SetMaxCallsQueuedBeforeFlood(std::numeric_limits<std::int32_t>::max());
    parts.settings->SetFloodTime(std::chrono::seconds(1));
    const auto resolver = std::make_shared<kit::track::TrackCallPriorityResolver>();
    service = std::make_shared<kit::track::BatchedTrackService>(
        parts.raw, parts.client, parts.netStatus, std::make_shared<core::threading::ManualHeartBeat>(),
        parts.settings, nullptr, nullptr,
        [resolver](const kit::track::TrackCallBase& call) { return resolver->IsHighPriorityTrackCall(call); },
        parts.ids, parts.hooks, parts.transparency);
    parts.main->ProcessQueue();
    tracking::UserData record;
    record.UserId = 7;
    record.ChipsForTotal = 25000;
    record.Level = 3;
    record.CountDay = 2;
    record.CountTotalGame = 41;
    user->SetUserData(record);
    const auto table = tests::FixedTable(7, 25000);
    game->SetGameData(std::make_shared<game::model::GameData>(table));
    game->Update(table);
    tracker = std::make_shared<tracking::KavrikEventTracker>(
        std::make_shared<tests::CountingTrackService>(service), user, game,
        std::make_shared<tests::RecordingAnalyticsService>());
  }
  ~Harness() { service->Dispose(); }

  bench::TrackBenchParts parts;
  std::shared_ptr<kit::track::BatchedTrackService> service;
  std::shared_ptr<tracking::UserDataService> user = std::make_shared<tracking::UserDataService>();
  std::shared_ptr<tracking::GameDataService> game =
      std::make_shared<tracking::GameDataService>(user, user, user);
  std::shared_ptr<tracking::KavrikEventTracker> tracker;
};

Harness& Tracker() {
  static Harness harness;
  return harness;
}

void BM_TriggerJoinTableToQueuedLogCount(benchmark::State& state) {
  Harness& harness = Tracker();
  const std::string family = "lobby";
  const auto before = bench::AllocationCount();
  for (auto _ : state) harness.tracker->TriggerJoinTableEvent(family);
  state.SetItemsProcessed(state.iterations());
  bench::ReportAllocationsPerCall(state, before);
}
BENCHMARK(BM_TriggerJoinTableToQueuedLogCount);

// The same five texts from the same figures, nothing else.
void BM_FmtFormatTheFiveTexts(benchmark::State& state) {
  const std::int64_t ante = 10, potLimit = 400, buyInMin = 100, buyInMax = 1000, initialJackpot = 200;
  const std::int64_t jackpot = 300, pot = 120, rounds = 4, players = 2, reset = 90;
  const std::int64_t chips = 25000, coins = 0, level = 3, days = 2, games = 41;
  const std::string tableId = "t9", roundId = "58:12";
  const auto before = bench::AllocationCount();
  for (auto _ : state) {
    auto kingdom = fmt::format("{}", "table_join");
    auto phylum = fmt::format("{}:{}:{}:{}:{}", ante, potLimit, buyInMin, buyInMax, initialJackpot);
    auto clazz = fmt::format("{}:{}:{}:{}:{}", jackpot, pot, rounds, players, reset);
    auto genus = fmt::format("{}:{}:{}:{}:{}", chips, coins, level, days, games);
    auto attribute = fmt::format("{}:{}", tableId, roundId);
    benchmark::DoNotOptimize(kingdom);
    benchmark::DoNotOptimize(phylum);
    benchmark::DoNotOptimize(clazz);
    benchmark::DoNotOptimize(genus);
    benchmark::DoNotOptimize(attribute);
  }
  state.SetItemsProcessed(state.iterations());
  bench::ReportAllocationsPerCall(state, before);
}
BENCHMARK(BM_FmtFormatTheFiveTexts);

}  // namespace
