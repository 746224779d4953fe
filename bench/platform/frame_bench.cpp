// One whole engine frame of a busy table: 500 scene objects with a sprite each (30 of them card
// animators playing a looping clip with a cue), 300 running tweens on them (moves, scales, turns
// and fades, a third inside sequences), stepped by frames of 1/60 s. The counter frame_share is
// the frame's time as a share of the 16.6 ms budget of a 60 Hz frame, in percent.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tweens.h"
#include "platform/ui/sprite_renderer.h"

namespace kavrik::platform {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kObjects = 500;
constexpr int kTweens = 300;
constexpr int kAnimators = 30;

std::shared_ptr<const AnimatorController> CueController() {
  auto controller = std::make_shared<AnimatorController>();
  controller->layers.push_back({"Base", "Glow", {{"Glow", {0.5, true, {{0.25, "OnGlow"}}}, {}}}, {}});
  return controller;
}

void BM_BusyTableFrame(benchmark::State& state) {
  Engine& engine = Engine::Instance();
  engine.ResetForTests();
  TweenManager::Instance().ResetForTests();
  Sprite::Settings settings;
  settings.size = {70.0f, 100.0f};
  const auto sprite = Sprite::Create(settings);
  const auto controller = CueController();
  std::vector<SceneObject*> objects;
  int cues = 0;
  for (int i = 0; i < kObjects; ++i) {
    SceneObject& object = engine.CreateSceneObject("card" + std::to_string(i));
    auto* renderer = object.AddComponent<SpriteRenderer>();
    renderer->SetSprite(sprite);
    if (i < kAnimators) {
      object.AddComponent<Animator>()->SetController(controller);
      renderer->RegisterMethod("OnGlow", [&cues] { ++cues; });
    }
    objects.push_back(&object);
  }
  for (int i = 0; i < kTweens;) {
    Transform& transform = objects[static_cast<std::size_t>(i)]->GetTransform();
    if (i % 3 == 0 && i + 3 <= kTweens) {
      auto sequence = Tweens::NewSequence();
      sequence->Join(Tweens::Move(transform, {1, 2, 0}, 0.3)->SetDelay(0.05))
          .Join(Tweens::Scale(transform, 1.1f, 0.3)->SetDelay(0.05))
          .Join(Tweens::Rotate(transform, Vector3{0, 0, 30}, 0.3)->SetDelay(0.05));
      sequence->SetLoops(Tween::kInfiniteLoops, LoopType::Yoyo);
      i += 3;
    } else {
      auto* renderer = objects[static_cast<std::size_t>(i)]->GetComponent<SpriteRenderer>();
      Tweens::Fade(
          *renderer, [renderer] { return renderer->GetColor(); },
          [renderer](Color c) { renderer->SetColor(c); }, 0.2f, 0.7)
          ->SetLoops(Tween::kInfiniteLoops, LoopType::Yoyo);
      ++i;
    }
  }
  engine.Step(kFrame);
  double seconds = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    engine.Step(kFrame);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["frame_share"] = 100.0 * (seconds / static_cast<double>(state.iterations())) / 0.0166;
  state.counters["cues"] = cues;
  TweenManager::Instance().ResetForTests();
  engine.ResetForTests();
}
BENCHMARK(BM_BusyTableFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kavrik::platform
