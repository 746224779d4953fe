// Throughput of the command queue: 100,000 commands that complete inside their Execute, enqueued
// and then played out by one frame's pump (the executor's updater), as a plain queue and as one
// chain holding them all.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "game/commands/chain_command.h"
#include "game/commands/command_executor_impl.h"
#include "game/commands/queueable_action_command.h"
#include "platform/engine/engine.h"

namespace kavrik::game::commands {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kCommands = 100'000;

// The commands keep a reference to `counter`, so it must outlive them. Each iteration needs a
// fresh set because the benchmarks move the pointers out.
std::vector<std::shared_ptr<QueueableCommand>> MakeCommands(std::uint64_t& counter) {
  std::vector<std::shared_ptr<QueueableCommand>> commands;
  commands.reserve(kCommands);
  for (int i = 0; i < kCommands; ++i) {
    commands.push_back(std::make_shared<QueueableActionCommand>([&counter] { ++counter; }));
  }
  return commands;
}

void BM_QueueOfInstantCommandsInOneFrame(benchmark::State& state) {
  platform::Engine& engine = platform::Engine::Instance();
  engine.ResetForTests();
  CommandExecutorImpl executor;
  std::uint64_t ran = 0;
  for (auto _ : state) {
    // Creating the 100,000 commands is left out of the timing; enqueueing and running them are
    // both counted.
    state.PauseTiming();
    auto commands = MakeCommands(ran);
    state.ResumeTiming();
    // Moving hands over the reference without touching the shared count and leaves null pointers
    // behind in the vector.
    for (auto& command : commands) executor.Enqueue(std::move(command));
    // The item count below relies on this single step playing out the whole queue.
    engine.Step(kFrame);
  }
  benchmark::DoNotOptimize(ran);
  state.SetItemsProcessed(state.iterations() * kCommands);
}
BENCHMARK(BM_QueueOfInstantCommandsInOneFrame)->Unit(benchmark::kMillisecond);

void BM_ChainOfInstantCommandsInOneFrame(benchmark::State& state) {
  platform::Engine& engine = platform::Engine::Instance();
  engine.ResetForTests();
  CommandExecutorImpl executor;
  std::uint64_t ran = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto commands = MakeCommands(ran);
    // The empty chain is made untimed, but filling it is timed, to match the enqueues of the plain
    // queue.
    auto chain = std::make_shared<ChainCommand>();
    state.ResumeTiming();
    for (auto& command : commands) chain->Enqueue(std::move(command));
    // The executor's queue receives one command here; the 100,000 inner ones are the chain's to
    // run within the same step.
    executor.Enqueue(std::move(chain));
    engine.Step(kFrame);
  }
  benchmark::DoNotOptimize(ran);
  state.SetItemsProcessed(state.iterations() * kCommands);
}
BENCHMARK(BM_ChainOfInstantCommandsInOneFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kavrik::game::commands
