// The whole basic tutorial, 26 pages, played by the scripted player of the whole-run test on the
// tutorial's real factory, views, controller and pages over a fresh headless engine, at a
// simulated 60 frames a second (each frame one Engine::Step of 1/60 s). One iteration is one run
// from the factory's build to the closing bubble, then the tutorial is closed outside the timing.
// Reported per run: "frames" stepped, "simulated_s" (frames / 60), "peak_objects" (live scene
// objects) and "peak_tweens" (live tweens); the wall time per run is the benchmark's own.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <sstream>

#include "app/controllers/controller_factory.h"
#include "app/screens/camera_controller.h"
#include "app/screens/screen_handler.h"
#include "app/util/timer.h"
#include "app/views/canvas_factory.h"
#include "app/views/ui_view_factory.h"
#include "game/commands/command_executor_impl.h"
#include "game/model/game_events_handler.h"
#include "platform/assets/asset_loader.h"
#include "platform/assets/resources.h"
#include "platform/engine/console.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/screen.h"
#include "platform/ui/sorting_layers.h"
#include "tests/tutorial/scripted_tutorial_player.h"
#include "tests/views/views_scene.h"
#include "tutorial/factories/tutorial_factory.h"
#include "tutorial/views/tutorial_view_assets.h"
#include "views/cards/card_view_pool.h"
#include "views/chat/chat_view_pool.h"
#include "views/chips/chip_view.h"
#include "views/gifts/gift_view.h"
#include "views/items/collect_item_view.h"
#include "views/mono_view_factory.h"
#include "views/view_assets.h"

namespace kavrik::tutorial::bench {
namespace {

constexpr double kFrame = 1.0 / 60.0;
// A run that has not ended after ten simulated minutes is stuck.
constexpr long kFrameLimit = 60L * 600;

class NoGameResult final : public game::model::IGameResultListener {
 public:
  void ExitGame(std::function<void()>, game::model::LeaveTableReason) override {}
};

// The headless engine with every view the tutorial loads, the timers, the command queue and the
// controller factory, as the running client has them.
class TutorialScene {
 public:
  TutorialScene() {
    previousOutput_ = platform::Console::Instance().SetOutput(&console_);
    kavrik::views::testing::ResetViewsScene();
    platform::SceneObject& camera = kavrik::views::testing::PrepareViewsScene();
    for (const char* layer : {"Tutorial", "Transition"}) platform::SortingLayers::Instance().Add(layer);
    platform::Resources::Instance().RegisterPrefab("ScreenHandler", [](platform::SceneObject& root) {
      root.AddComponent<app::screens::ScreenHandler>();
    });
    camera.AddComponent<app::screens::CameraController>();
    game::model::GameEventsHandler::ResetInstance();
    registration_ = kavrik::views::RegisterViews();
    tutorialRegistration_ = views::RegisterTutorialViews();
    uiFactory_ = std::make_unique<app::views::MonoUiViewFactory>();
    timers_ = std::make_unique<app::util::TimerHandlerImpl>();
    executor_ = std::make_unique<game::commands::CommandExecutorImpl>();
  }
  ~TutorialScene() {
    executor_.reset();
    timers_.reset();
    controllers_.reset();
    uiFactory_.reset();
    tutorialRegistration_.reset();
    registration_.reset();
    kavrik::views::testing::ResetViewsScene();
    platform::Console::Instance().SetOutput(previousOutput_);
  }
  TutorialScene(const TutorialScene&) = delete;
  TutorialScene& operator=(const TutorialScene&) = delete;

  struct Run {
    long frames = 0;
    std::size_t peakObjects = 0;
    std::size_t peakTweens = 0;
    bool completed = false;
  };

  // Builds a tutorial, plays it to its closing bubble, then closes it.
  Run PlayOnce() {
    Run run;
    auto factory = std::make_shared<factories::BasicTutorialFactory>();
    std::shared_ptr<game::model::IGameController> created;
    factory->CreateGameController(result_,
                                  [&created](std::shared_ptr<game::model::IGameController> controller) {
                                    created = std::move(controller);
                                  });
    const auto step = [&run] {
      platform::Engine::Instance().Step(kFrame);
      ++run.frames;
      run.peakObjects = std::max(run.peakObjects, platform::Engine::Instance().SceneObjectCount());
      run.peakTweens = std::max(run.peakTweens, platform::TweenManager::Instance().ActiveCount());
    };
    while (!created && run.frames < kFrameLimit) step();
    const auto controller = std::dynamic_pointer_cast<controllers::TutorialController>(created);
    if (!controller) return run;
    testing::ScriptedTutorialPlayer player(controller, Overlay(), false);
    while (!controller->CommandExecutor().IsCompleted() && run.frames < kFrameLimit) {
      step();
      player.Step(kFrame);
    }
    run.completed = controller->CommandExecutor().IsCompleted();
    controller->ForceToClose();
    platform::Engine::Instance().Step(kFrame);
    return run;
  }

 private:
  static views::TutorialUiView* Overlay() {
    for (auto* root : platform::Engine::Instance().RootObjects())
      if (auto* view = root->GetComponentInChildren<views::TutorialUiView>(true)) return view;
    return nullptr;
  }

  std::ostringstream console_;
  std::ostream* previousOutput_ = nullptr;
  std::shared_ptr<kavrik::views::ViewRegistration> registration_;
  std::shared_ptr<kavrik::views::ViewRegistration> tutorialRegistration_;
  std::unique_ptr<app::views::MonoUiViewFactory> uiFactory_;
  kavrik::views::MonoViewFactory viewFactory_;
  std::unique_ptr<app::util::TimerHandlerImpl> timers_;
  std::unique_ptr<game::commands::CommandExecutorImpl> executor_;
  std::unique_ptr<app::controllers::DefaultControllerFactory> controllers_ =
      std::make_unique<app::controllers::DefaultControllerFactory>(nullptr);
  std::shared_ptr<NoGameResult> result_ = std::make_shared<NoGameResult>();
};

void BM_WholeTutorialAt60Fps(benchmark::State& state) {
  TutorialScene scene;
  TutorialScene::Run last;
  for (auto _ : state) {
    last = scene.PlayOnce();
    if (!last.completed) {
      state.SkipWithError("the tutorial did not reach its closing bubble");
      return;
    }
  }
  state.counters["frames"] = static_cast<double>(last.frames);
  state.counters["simulated_s"] = static_cast<double>(last.frames) * kFrame;
  state.counters["peak_objects"] = static_cast<double>(last.peakObjects);
  state.counters["peak_tweens"] = static_cast<double>(last.peakTweens);
}
BENCHMARK(BM_WholeTutorialAt60Fps)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace kavrik::tutorial::bench
