// Cost of the hand layout: CardsUtils::CalculateCardTransform for a full hand of five (what the
// hand view pays on every re-lay), and the layout job over the job runner against a plain loop over
// the same indices, for one batch (a hand) and for many (where the workers share the work).
#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "game/commands/cards_utils.h"
#include "game/commands/hand_layout_jobs.h"
#include "platform/tasks/job_runner.h"

namespace kavrik::game::commands {
namespace {

void BM_CalculateCardTransformFive(benchmark::State& state) {
  const model::HandProfile profile;
  for (auto _ : state) benchmark::DoNotOptimize(CardsUtils::CalculateCardTransform(5, profile));
}
BENCHMARK(BM_CalculateCardTransformFive);

CalculateFannedTransformJob MakeJob(int cards, std::vector<CardTransform>& result) {
  result.assign(static_cast<std::size_t>(cards), {});
  return {cards, 0.0f, 0.7f, 1.1f, true, -0.06f, 0.15f, 0.54f, 2.0f, result.data()};
}

void BM_FannedJobSerial(benchmark::State& state) {
  std::vector<CardTransform> result;
  const CalculateFannedTransformJob job = MakeJob(static_cast<int>(state.range(0)), result);
  for (auto _ : state) {
    for (std::size_t i = 0; i < result.size(); ++i) job.Execute(i);
    benchmark::DoNotOptimize(result.data());
  }
}
BENCHMARK(BM_FannedJobSerial)->Arg(5)->Arg(1 << 16);

void BM_FannedJobRunner(benchmark::State& state) {
  std::vector<CardTransform> result;
  const CalculateFannedTransformJob job = MakeJob(static_cast<int>(state.range(0)), result);
  for (auto _ : state) {
    platform::JobRunner::Run(result.size(), [&job](std::size_t i) { job.Execute(i); });
    benchmark::DoNotOptimize(result.data());
  }
}
BENCHMARK(BM_FannedJobRunner)->Arg(5)->Arg(1 << 16);

}  // namespace
}  // namespace kavrik::game::commands
