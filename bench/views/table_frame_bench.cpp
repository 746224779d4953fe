// One frame of a busy table, as the headless engine steps it: a 35-card deal (five to each of the
// seven seats, queued from the dealer's view), three chip batches of five flying to the pot, seven
// seat HUDs running their turn rings, and the jackpot's count-down and amount routines. Each
// benchmark iteration is one Engine::Step of 1/60 s; when the queue has played everything out the
// table is made busy again outside the timing. The goal is well under 1 ms per step.
#include <benchmark/benchmark.h>

#include "table_scene.h"

namespace kavrik::views::bench {
namespace {

// Everything a busy moment of a round puts in motion at once.
void MakeBusy(TableScene& scene, std::int64_t chips) {
  for (int seat = 0; seat < kSeats; ++seat) {
    std::vector<game::model::Card> cards;
    for (int i = 0; i < 5; ++i) cards.emplace_back(seat * 5 + i + 1);
    scene.Decks()[0]->OnCardsDealtTo(cards, seat, true, nullptr, seat == 0);
  }
  for (int batch = 0; batch < 3; ++batch)
    scene.Table().PlayChipAnimationDeckToPotHole(batch + 1, chips, 5, nullptr);
  for (int seat = 0; seat < kSeats; ++seat)
    scene.Huds()[static_cast<std::size_t>(seat)]->StartTimer(app::util::Timer::Create(10.0f, nullptr));
  scene.Jackpot().SetRemainingTime(3600);
  scene.Jackpot().SetAmountAndRatio(400000 + chips, 0.4f, false);
}

void BM_BusyTableFrame(benchmark::State& state) {
  TableScene scene;
  if (!scene.Ok()) {
    state.SkipWithError("the table's views did not load");
    return;
  }
  std::int64_t chips = 50000;
  MakeBusy(scene, chips);
  std::int64_t refills = 0;
  for (auto _ : state) {
    if (scene.Idle()) {
      state.PauseTiming();
      MakeBusy(scene, chips += 100);
      ++refills;
      state.ResumeTiming();
    }
    platform::Engine::Instance().Step(kFrame);
  }
  state.counters["busy_moments"] = static_cast<double>(refills + 1);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BusyTableFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
}  // namespace kavrik::views::bench
