// The enqueue path of the batched track service: LogCount from 1 and 4 threads into the service
// with its file storages (the queue files written by their input-output thread), against
// RapidJSON writing the same record members into a string pushed onto a mutex-guarded queue of
// the same bound. Nothing is sent: the heartbeat never ticks, so the queue stays full and each
// call also pushes its oldest entry out, as a client that cannot reach the backend does. Global
// operator new is counted ("allocs_per_call", every thread and the writer thread included); the
// answer of an accepted call is one shared completed task and allocates nothing.
#include <benchmark/benchmark.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <limits>
#include <mutex>
#include <new>
#include <string>

#include "bench/support/allocation_count.h"
#include "bench/support/track_bench_parts.h"
#include "core/device/device_info_default.h"
#include "core/storage/in_memory_preferences.h"
#include "core/threading/heart_beat.h"
#include "core/threading/manual_thread_dispatcher.h"
#include "core/threading/single_thread_dispatcher.h"
#include "kit/common/service_client.h"
#include "kit/track/batched_track_service.h"
#include "kit/track/track_app_load_id_provider.h"
#include "kit/track/track_app_transparency_provider.h"
#include "kit/track/track_call_priority_resolver.h"
#include "kit/track/track_service_json.h"
#include "net/foundation/net_status.h"
#include "net/foundation/web_client_no_op.h"

namespace {

using namespace kavrik;
using kit::track::BatchedTrackService;

constexpr std::int32_t kQueueBound = 10000;

// One file-backed service for the whole run, signed in, never sending.
struct Harness {
  Harness() {
    char pattern[] = "/tmp/kavrik_track_bench_XXXXXX";
    folder = ::mkdtemp(pattern);
    main = parts.main;
    io = std::make_shared<core::threading::SingleThreadDispatcher>(1'000'000);
    client = parts.client;
    auto raw = parts.raw;
    settings = parts.settings;
    // The calls-queued window stays on, short enough to hold about one second of calls.
    settings->SetMaxCallsQueuedBeforeFlood(std::numeric_limits<std::int32_t>::max());
    settings->SetFloodTime(std::chrono::seconds(1));
    auto normal = std::make_shared<kit::track::NormalPriorityFileTrackStorage>(
        main, raw->GetTrackCallFactory(), folder, *settings, io);
    auto high = std::make_shared<kit::track::HighPriorityFileTrackStorage>(main, raw->GetTrackCallFactory(),
                                                                           folder, *settings, io);
    const auto resolver = std::make_shared<kit::track::TrackCallPriorityResolver>();
    service = std::make_shared<BatchedTrackService>(
        raw, client, parts.netStatus, std::make_shared<core::threading::ManualHeartBeat>(), settings, normal,
        high,
        [resolver](const kit::track::TrackCallBase& call) { return resolver->IsHighPriorityTrackCall(call); },
        parts.ids, parts.hooks, parts.transparency);
    io->WaitToFinish();
    main->ProcessQueue();
  }
  ~Harness() {
    service->Dispose();
    io->WaitToFinish();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  bench::TrackBenchParts parts;
  std::string folder;
  std::shared_ptr<core::threading::ManualThreadDispatcher> main;
  std::shared_ptr<core::threading::SingleThreadDispatcher> io;
  std::shared_ptr<kit::ServiceClient> client;
  std::shared_ptr<kit::track::BatchedTrackSettings> settings;
  std::shared_ptr<BatchedTrackService> service;
};

Harness& Service() {
  static Harness harness;
  return harness;
}

void ReportAllocations(benchmark::State& state, std::uint64_t before) {
  if (state.thread_index() != 0) return;
  const double calls = static_cast<double>(state.iterations()) * state.threads();
  state.counters["allocs_per_call"] = static_cast<double>(bench::AllocationCount() - before) / calls;
}

void BM_BatchedTrackLogCount(benchmark::State& state) {
  Harness& harness = Service();
  const kit::track::OptString counter = std::string("chips_won");
  const auto before = bench::AllocationCount();
  for (auto _ : state) {
    auto result = harness.service->LogCount(counter, 250, nullptr, std::nullopt, std::nullopt, std::nullopt,
                                            std::nullopt, std::nullopt);
    benchmark::DoNotOptimize(result);
  }
  state.SetItemsProcessed(state.iterations());
  ReportAllocations(state, before);
  // The writer thread's backlog belongs to this run, not to the next one.
  if (state.thread_index() == 0) harness.io->WaitToFinish();
}
BENCHMARK(BM_BatchedTrackLogCount)->Threads(1)->Threads(4)->UseRealTime();

// The same record members, written by RapidJSON and queued under one lock with the same bound.
struct PlainQueue {
  std::mutex lock;
  std::deque<std::string> entries;
  std::atomic<std::int32_t> index{0};
};

void BM_RapidJsonRecordOntoLockedQueue(benchmark::State& state) {
  static PlainQueue queue;
  const auto before = bench::AllocationCount();
  for (auto _ : state) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("counter");
    writer.String("chips_won");
    writer.Key("clientDeviceTs");
    writer.Int64(core::TimeUtil::CurrentTimestamp());
    writer.Key("value");
    writer.Int64(250);
    writer.Key("appLoadId");
    writer.String("-7467874297944109899");
    writer.Key("playerId");
    writer.String("123");
    writer.Key("vtrackEvent");
    writer.String("count");
    writer.Key("index");
    writer.Int(queue.index.fetch_add(1) % 100);
    writer.EndObject();
    std::string record(buffer.GetString(), buffer.GetSize());
    std::lock_guard lock(queue.lock);
    if (queue.entries.size() >= static_cast<std::size_t>(kQueueBound)) queue.entries.pop_front();
    queue.entries.push_back(std::move(record));
  }
  state.SetItemsProcessed(state.iterations());
  ReportAllocations(state, before);
}
BENCHMARK(BM_RapidJsonRecordOntoLockedQueue)->Threads(1)->Threads(4)->UseRealTime();

}  // namespace
