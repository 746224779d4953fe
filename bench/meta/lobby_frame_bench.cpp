// One frame of the busiest lobby, as the headless engine steps it: two 20-chip flights from the
// lobby to its chip counter (the whole 40-item collect pool in the air), 20 chip count-ups and
// the promotion carousel auto-scrolling between its two cards. Each iteration is one Engine::Step
// of 1/60 s; when the flights and count-ups have played out the lobby is made busy again outside
// the timing. "p99_us" is the 99th percentile of the timed frames, "allocs_per_call" the
// allocations per frame. The tween layer's own frame (bench/platform/tween_bench.cpp) runs in the
// same binary as the anchor.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <sstream>
#include <vector>

#include "bench/support/allocation_count.h"
#include "meta/views/lobby_ui_view.h"
#include "meta/views/meta_view_assets.h"
#include "platform/engine/console.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "tests/views/views_scene.h"
#include "views/view_assets.h"

namespace kavrik::meta::bench {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kCountUps = 20;
constexpr int kCountUpFrames = 62;

class LobbyScene {
 public:
  LobbyScene() {
    previousOutput_ = platform::Console::Instance().SetOutput(&console_);
    views::testing::ResetViewsScene();
    views::testing::PrepareViewsScene();
    registration_ = views::RegisterViews();
    auto fill = game::model::CollectItemViewPoolHandler::Instance()->InitializePool();
    for (int i = 0; i < 10 && !fill.IsCompleted(); ++i) platform::Engine::Instance().Step(kFrame);
    ok_ = fill.IsCompletedSuccessfully();
    platform::SceneObject& root = platform::Engine::Instance().CreateSceneObject("Lobby");
    BuildLobbyView(root);
    lobby_ = root.GetComponent<LobbyUiView>();
    lobby_->Initialize();
    lobby_->Add(PromoItemType::WelcomeChallenge, 0, [] {});
    lobby_->Add(PromoItemType::Invite, 1, [] {});
    lobby_->Active();
    lobby_->EnableAutoScroll();
  }
  ~LobbyScene() {
    registration_.reset();
    views::testing::ResetViewsScene();
    platform::Console::Instance().SetOutput(previousOutput_);
  }
  LobbyScene(const LobbyScene&) = delete;
  LobbyScene& operator=(const LobbyScene&) = delete;

  bool Ok() const { return ok_ && lobby_ != nullptr; }
  // The flights have landed and the count-ups started with them (1 s) are over.
  bool Idle() const { return flying_ == 0 && framesSinceBusy_ > kCountUpFrames; }
  void Frame() {
    platform::Engine::Instance().Step(kFrame);
    ++framesSinceBusy_;
  }

  void MakeBusy() {
    flying_ = 2;
    framesSinceBusy_ = 0;
    lobby_->SetChips(1'000'000);
    for (int flight = 0; flight < 2; ++flight)
      lobby_->PlayProfileNewChipAnimation(5'000, [this] { --flying_; });
    for (int i = 0; i < kCountUps; ++i) lobby_->PlayUserChipUpdateAnimation(2'000'000 + i);
  }

 private:
  std::ostringstream console_;
  std::ostream* previousOutput_ = nullptr;
  std::shared_ptr<views::ViewRegistration> registration_;
  LobbyUiView* lobby_ = nullptr;
  bool ok_ = false;
  int flying_ = 0;
  int framesSinceBusy_ = 0;
};

void BM_BusyLobbyFrame(benchmark::State& state) {
  LobbyScene scene;
  if (!scene.Ok()) {
    state.SkipWithError("the lobby's views did not load");
    return;
  }
  scene.MakeBusy();
  std::vector<double> frames;
  frames.reserve(1 << 20);
  std::int64_t refills = 0;
  const std::uint64_t before = kavrik::bench::AllocationCount();
  std::uint64_t untimedAllocations = 0;
  for (auto _ : state) {
    if (scene.Idle()) {
      state.PauseTiming();
      const std::uint64_t start = kavrik::bench::AllocationCount();
      scene.MakeBusy();
      untimedAllocations += kavrik::bench::AllocationCount() - start;
      ++refills;
      state.ResumeTiming();
    }
    const auto start = std::chrono::steady_clock::now();
    scene.Frame();
    frames.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["allocs_per_call"] =
      static_cast<double>(kavrik::bench::AllocationCount() - before - untimedAllocations) /
      static_cast<double>(state.iterations());
  if (!frames.empty()) {
    std::sort(frames.begin(), frames.end());
    state.counters["p99_us"] = frames[frames.size() * 99 / 100];
  }
  state.counters["busy_moments"] = static_cast<double>(refills + 1);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BusyLobbyFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
}  // namespace kavrik::meta::bench
