// Dispatcher throughput and latency.
//
// BM_EngineThreadDispatcherWorkerPosts: 4 worker threads post while the main thread steps frames
// until every action has run. Each action records how many frames passed between its post and its
// run; "p99_frames" is the 99th percentile of that, "frames" the frames the run took.
// BM_SingleThreadDispatcherThroughput: actions posted from one thread (or four), run one at a time
// on the worker pool.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "core/threading/engine_thread_dispatcher.h"
#include "core/threading/single_thread_dispatcher.h"
#include "platform/engine/engine.h"

namespace kavrik::core::threading {
namespace {

constexpr int kWorkers = 4;
constexpr int kPostsPerWorker = 50'000;

void BM_EngineThreadDispatcherWorkerPosts(benchmark::State& state) {
  platform::Engine& engine = platform::Engine::Instance();
  engine.ResetForTests();
  auto dispatcher = std::make_shared<EngineThreadDispatcher>();
  constexpr int kTotal = kWorkers * kPostsPerWorker;
  std::vector<std::uint32_t> latencies;
  // Room for all 200,000 samples up front keeps reallocation out of the timed loop.
  latencies.reserve(kTotal);
  std::uint64_t frames = 0;
  for (auto _ : state) {
    // Cleared per iteration, so the percentile and maximum describe the last iteration, while
    // `frames` adds up over all of them and is averaged.
    latencies.clear();
    std::atomic<std::uint32_t> frame{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) {
      workers.emplace_back([&] {
        for (int i = 0; i < kPostsPerWorker; ++i) {
          // Relaxed order is enough because the counter publishes no other data. An action posted
          // at frame 7 and run at frame 9 records 2.
          const std::uint32_t posted = frame.load(std::memory_order_relaxed);
          // The vector needs no lock: actions append to it on the main thread during Step, the
          // same thread that reads its size below.
          dispatcher->Invoke([&latencies, &frame, posted] {
            latencies.push_back(frame.load(std::memory_order_relaxed) - posted);
          });
        }
      });
    }
    // Waiting for every sample also keeps `frame` and `latencies` valid for the actions, which
    // hold references to them.
    while (latencies.size() < static_cast<std::size_t>(kTotal)) {
      frame.fetch_add(1, std::memory_order_relaxed);
      engine.Step(1.0 / 60.0);
      ++frames;
    }
    // All posts have been made by now, so the joins are short; destroying a joinable std::thread
    // would terminate the process.
    for (auto& worker : workers) worker.join();
  }
  std::sort(latencies.begin(), latencies.end());
  // Needs the sorted order; with 200,000 samples this reads index 198,000.
  state.counters["p99_frames"] = latencies[latencies.size() * 99 / 100];
  state.counters["max_frames"] = latencies.back();
  state.counters["frames"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations() * kTotal);
  dispatcher->Dispose();
  engine.ResetForTests();
}
// Rates use wall-clock time, since the main thread's CPU time would leave out the work of the
// posting threads.
BENCHMARK(BM_EngineThreadDispatcherWorkerPosts)->Unit(benchmark::kMillisecond)->UseRealTime();

// Steps no frame: the loop measures just Invoke called from the main thread.
void BM_EngineThreadDispatcherMainThreadInline(benchmark::State& state) {
  platform::Engine::Instance().ResetForTests();
  auto dispatcher = std::make_shared<EngineThreadDispatcher>();
  std::uint64_t runs = 0;
  for (auto _ : state) dispatcher->Invoke([&runs] { ++runs; });
  benchmark::DoNotOptimize(runs);
  state.SetItemsProcessed(state.iterations());
  dispatcher->Dispose();
  platform::Engine::Instance().ResetForTests();
}
BENCHMARK(BM_EngineThreadDispatcherMainThreadInline);

void BM_SingleThreadDispatcherThroughput(benchmark::State& state) {
  const int posters = static_cast<int>(state.range(0));
  constexpr int kActions = 200'000;
  auto dispatcher = std::make_shared<SingleThreadDispatcher>(kActions);
  std::uint64_t runs = 0;
  for (auto _ : state) {
    std::vector<std::thread> threads;
    for (int p = 0; p < posters; ++p) {
      threads.emplace_back([&] {
        // With four posters each sends 50,000 actions, with one all 200,000. The plain `runs`
        // counter relies on the dispatcher never running two actions at once.
        for (int i = 0; i < kActions / posters; ++i) dispatcher->Invoke([&runs] { ++runs; });
      });
    }
    // Joining first means every action has been posted before WaitToFinish is called.
    for (auto& thread : threads) thread.join();
    dispatcher->WaitToFinish();
  }
  benchmark::DoNotOptimize(runs);
  state.SetItemsProcessed(state.iterations() * kActions);
}
BENCHMARK(BM_SingleThreadDispatcherThroughput)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace kavrik::core::threading
