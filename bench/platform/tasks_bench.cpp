// Cost of posting and running continuations: a million on one task, and a chain a million long.
// Each item is one ContinueWith (its node and its result task) plus running it synchronously.
#include <benchmark/benchmark.h>

#include "platform/tasks/task.h"
#include "platform/tasks/task_completion_source.h"

namespace kavrik::platform {
namespace {

constexpr int kContinuations = 1'000'000;

void BM_ContinuationsOnOneTask(benchmark::State& state) {
  for (auto _ : state) {
    TaskCompletionSource<int> source;
    const Task<int> task = source.Task();
    long sum = 0;
    for (int i = 0; i < kContinuations; ++i) task.ContinueWith([&sum](Task<int> t) { sum += t.Result(); });
    source.SetResult(1);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kContinuations);
}
BENCHMARK(BM_ContinuationsOnOneTask)->Unit(benchmark::kMillisecond);

void BM_ContinuationChain(benchmark::State& state) {
  for (auto _ : state) {
    TaskCompletionSource<int> source;
    Task<int> tail = source.Task();
    for (int i = 0; i < kContinuations; ++i)
      tail = tail.ContinueWith([](Task<int> t) { return t.Result() + 1; });
    source.SetResult(0);
    benchmark::DoNotOptimize(tail.Result());
  }
  state.SetItemsProcessed(state.iterations() * kContinuations);
}
BENCHMARK(BM_ContinuationChain)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kavrik::platform
