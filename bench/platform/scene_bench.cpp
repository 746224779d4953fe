// Cost of one frame per scene object: a scene of N objects, each with one updating component (and,
// in the second case, one routine that resumes every frame).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "platform/engine/console.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"

namespace kavrik::platform {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class Spinner : public Component {
 public:
  std::uint64_t updates = 0;

  Enumerator Tick() {
    for (;;) {
      ++ticks_;
      co_yield nullptr;
    }
  }

 protected:
  void Update() override { benchmark::DoNotOptimize(++updates); }

 private:
  std::uint64_t ticks_ = 0;
};

void StepScene(benchmark::State& state, bool withRoutines) {
  Engine& engine = Engine::Instance();
  engine.ResetForTests();
  const auto objects = state.range(0);
  for (std::int64_t i = 0; i < objects; ++i) {
    Spinner* spinner = engine.CreateSceneObject("Spinner").AddComponent<Spinner>();
    if (withRoutines) spinner->StartCoroutine(spinner->Tick());
  }
  engine.Step(kFrame);  // the Start phase is not what is measured
  for (auto _ : state) engine.Step(kFrame);
  state.SetItemsProcessed(state.iterations() * objects);
  engine.ResetForTests();
}

void BM_StepScene(benchmark::State& state) { StepScene(state, false); }
void BM_StepSceneWithRoutines(benchmark::State& state) { StepScene(state, true); }

BENCHMARK(BM_StepScene)->Arg(1000);
BENCHMARK(BM_StepSceneWithRoutines)->Arg(1000);

}  // namespace
}  // namespace kavrik::platform
