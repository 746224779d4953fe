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
#include "core/device/device_info_default.h"
#include "core/storage/in_memory_preferences.h"
#include "core/threading/heart_beat.h"
#include "core/threading/manual_thread_dispatcher.h"
#include "game/model/game_data.h"
#include "kit/common/service_client.h"
#include "kit/metrics/analytics/analytics_service.h"
#include "kit/track/batched_track_service.h"
#include "kit/track/taxonomy.h"
#include "kit/track/track_app_load_id_provider.h"
#include "kit/track/track_app_transparency_provider.h"
#include "kit/track/track_call_priority_resolver.h"
#include "kit/track/track_service_json.h"
#include "net/foundation/net_status.h"
#include "net/foundation/web_client_no_op.h"
#include "services/tracking/game_data_service.h"
#include "services/tracking/kavrik_event_tracker.h"
#include "services/tracking/user_data_service.h"
#include "tests/services/tracking_test_support.h"

namespace {

using namespace kavrik;
namespace tracking = services::tracking;

class BenchDevice final : public core::DeviceInfoDefault {
 public:
  int GetClientId() override { return 13; }
};

net::protocol::TableInfo Table() {
  net::protocol::TableInfo table;
  table.TableId = "t9";
  table.RoundId = "58:12";
  table.JackpotAmount = 300;
  table.JackpotLimit = 5000;
  table.InitialJackpot = 200;
  table.Pot = 120;
  table.TotalRound = 4;
  table.RemainingTimeToResetJackpot = 90;
  table.Ante = 10;
  table.PotLimit = 400;
  table.BuyInMin = 100;
  table.BuyInMax = 1000;
  auto me = std::make_shared<net::protocol::GameUser>();
  me->Uid = 7;
  me->ChipsForTotal = 25000;
  me->IsOnPosition = true;
  table.Users = std::make_shared<std::vector<net::protocol::Record<net::protocol::GameUser>>>(
      std::vector<net::protocol::Record<net::protocol::GameUser>>{me});
  return table;
}

// One signed-in service over memory queues for the whole run, never sending, and a tracker over it.
struct Harness {
  Harness() {
    main = std::make_shared<core::threading::ManualThreadDispatcher>(true);
    auto web = std::make_shared<net::WebClientNoOp>();
    auto servicesSettings =
        kit::ServicesSettings::Builder().SetVarloAppId("app-1").SetThreadDispatcher(main).Build();
    auto device = std::make_shared<BenchDevice>();
    auto client = std::make_shared<kit::ServiceClient>(web, servicesSettings, device);
    auto session = std::make_shared<kit::ServiceSession>(
        "pw", kit::Vid(std::int64_t{77}), kit::Snid::Facebook, kit::Snuid(std::string("fb-1")));
    session->SetToken("token", core::TimeUtil::CurrentDateTime() + std::chrono::hours(1));
    session->SetPlayerId(kit::Pid(std::int64_t{123}));
    client->SetSession(session);
    auto prefs = std::make_shared<core::InMemoryPreferences>();
    auto hooks = std::make_shared<kit::track::TrackHooks>();
    auto ids = std::make_shared<kit::track::TrackAppLoadIdProvider>(prefs, client, hooks, device, "1.0", false);
    auto transparency = std::make_shared<kit::track::TrackAppTransparencyProvider>(prefs, device, false);
    auto raw = std::make_shared<kit::track::TrackServiceJson>(client, ids, hooks, device, nullptr, transparency);
    auto settings = kit::track::BatchedTrackSettings::DefaultBuilder().Build();
    settings->SetMaxCallsQueuedBeforeFlood(std::numeric_limits<std::int32_t>::max());
    settings->SetFloodTime(std::chrono::seconds(1));
    auto netStatus = std::make_shared<net::NetStatus>(web, main, net::NetSettings::Builder().Build());
    const auto resolver = std::make_shared<kit::track::TrackCallPriorityResolver>();
    service = std::make_shared<kit::track::BatchedTrackService>(
        raw, client, netStatus, std::make_shared<core::threading::ManualHeartBeat>(), settings, nullptr, nullptr,
        [resolver](const kit::track::TrackCallBase& call) { return resolver->IsHighPriorityTrackCall(call); }, ids,
        hooks, transparency);
    main->ProcessQueue();
    tracking::UserData record;
    record.UserId = 7;
    record.ChipsForTotal = 25000;
    record.Level = 3;
    record.CountDay = 2;
    record.CountTotalGame = 41;
    user->SetUserData(record);
    const auto table = Table();
    game->SetGameData(std::make_shared<game::model::GameData>(table));
    game->Update(table);
    tracker = std::make_shared<tracking::KavrikEventTracker>(std::make_shared<tests::CountingTrackService>(service), user,
                                                             game, std::make_shared<tests::RecordingAnalyticsService>());
  }
  ~Harness() { service->Dispose(); }

  std::shared_ptr<core::threading::ManualThreadDispatcher> main;
  std::shared_ptr<kit::track::BatchedTrackService> service;
  std::shared_ptr<tracking::UserDataService> user = std::make_shared<tracking::UserDataService>();
  std::shared_ptr<tracking::GameDataService> game = std::make_shared<tracking::GameDataService>(user, user, user);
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
  const std::int64_t jackpot = 300, pot = 120, rounds = 4, players = 1, reset = 90;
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
