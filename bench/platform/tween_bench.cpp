// Cost of the tween layer per frame: 300 running tweens (floats, vectors and colours, a third of
// them inside sequences) on 100 scene objects, stepped by whole engine frames of 1/60 s. The
// reported time per iteration is the time per frame.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tweens.h"

namespace kavrik::platform {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kObjects = 100;

struct Values {
  std::array<float, kObjects> floats{};
  std::array<Color, kObjects> colors{};
};

// 100 float tweens, 50 colour tweens, 50 vector moves and 25 sequences of 4 (fade, move, scale,
// rotation): 300 tweens, 225 of them stepped by the manager itself.
void MakeTweens(Values& values, std::vector<SceneObject*>& objects) {
  for (int i = 0; i < kObjects; ++i) {
    Transform& transform = objects[static_cast<std::size_t>(i)]->GetTransform();
    float& f = values.floats[static_cast<std::size_t>(i)];
    Color& c = values.colors[static_cast<std::size_t>(i)];
    Tweens::To<float>([&f] { return f; }, [&f](float v) { f = v; }, 1.0f, 1.0 + i * 0.01)
        ->SetLoops(Tween::kInfiniteLoops, LoopType::Yoyo);
    if (i % 4 == 0) {
      auto sequence = Tweens::NewSequence();
      sequence
          ->Append(Tweens::Fade(
              transform, [&c] { return c; }, [&c](Color v) { c = v; }, 0.0f, 0.5))
          .Join(Tweens::Move(transform, {1, 2, 0}, 0.5))
          .Append(Tweens::Scale(transform, 1.5f, 0.5))
          .Join(Tweens::Rotate(transform, Vector3{0, 0, 90}, 0.5));
      sequence->SetLoops(Tween::kInfiniteLoops, LoopType::Yoyo);
    } else if (i % 4 != 3) {
      Tweens::To<Color>([&c] { return c; }, [&c](Color v) { c = v; }, Color::White(), 0.8)
          ->SetTarget(transform)
          .SetLoops(Tween::kInfiniteLoops, LoopType::Restart);
      if (i % 4 == 1) {
        Tweens::LocalMove(transform, {3, 1, 0}, 1.2)->SetLoops(Tween::kInfiniteLoops, LoopType::Yoyo);
      } else {
        Tweens::LocalMove(transform, Axis::X, 0.1f, 0.9)
            ->SetLoops(Tween::kInfiniteLoops, LoopType::Incremental);
      }
    }
  }
}

void BM_StepTweens(benchmark::State& state) {
  Engine& engine = Engine::Instance();
  engine.ResetForTests();
  TweenManager::Instance().ResetForTests();
  std::vector<SceneObject*> objects;
  for (int i = 0; i < kObjects; ++i) objects.push_back(&engine.CreateSceneObject("tweened"));
  auto values = std::make_unique<Values>();
  MakeTweens(*values, objects);
  engine.Step(kFrame);  // the driver's Start; the tweens' first step
  const auto running = TweenManager::Instance().ActiveCount();
  for (auto _ : state) engine.Step(kFrame);
  state.counters["stepped"] = static_cast<double>(running);
  TweenManager::Instance().ResetForTests();
  engine.ResetForTests();
}

BENCHMARK(BM_StepTweens)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kavrik::platform
