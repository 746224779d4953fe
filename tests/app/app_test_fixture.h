// Shared by the shell's tests: a fresh engine, asset catalogue, resources, tweens, sorting layers
// and shell singletons per test; every log line captured; one test asset per UI view name
// ("view:<Name>") listed by the UiViewLoader resource; the canvas template; and a UI view factory.
//
// TestView is the plain UI view of the test assets; with TestView::animate set, Show and Hide wait
// for FinishShow / FinishHide before reporting, as an animated view would.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/controllers/controller_factory.h"
#include "app/controllers/controller_services.h"
#include "app/controllers/i_controller.h"
#include "app/controllers/ui_queue_manager.h"
#include "app/views/canvas_factory.h"
#include "app/views/mono_ui_view.h"
#include "app/views/ui_view_factory.h"
#include "app/views/ui_view_loader.h"
#include "app/views/view_loader.h"
#include "app/views/view_names.h"
#include "platform/assets/asset_loader.h"
#include "platform/assets/resources.h"
#include "platform/engine/console.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/input.h"
#include "platform/ui/sorting_layers.h"
#include "tests/core/log_capture.h"

namespace kavrik::app::testing {

using Journal = std::vector<std::string>;

class TestView : public views::MonoUiView {
 public:
  // Shared by all instances, so one test's setting would carry over to the next; ResetAll turns it
  // off again.
  inline static bool animate = false;

  // When animated, the view becomes visible at once but its controller hears nothing until
  // FinishShow. The call is counted either way.
  void Show() override {
    ++shows;
    if (!animate) return MonoUiView::Show();
    SetVisible(true);
  }
  // When animated, this only counts the call: the view stays visible and the controller keeps
  // waiting until the test calls FinishHide.
  void Hide() override {
    ++hides;
    if (!animate) return MonoUiView::Hide();
  }
  void FinishShow() {
    // A view may have no controller at this point, in which case there is nobody to tell.
    if (auto controller = ViewController()) controller->OnOpenAnimationEnded();
  }
  void FinishHide() {
    // Hidden before the controller is told, so whatever the controller does in response already
    // finds the view invisible.
    SetVisible(false);
    if (auto controller = ViewController()) controller->OnCloseAnimationEnded();
  }
  platform::SceneObject* Object() const { return ViewObject(); }

  int shows = 0;
  int hides = 0;
};

// The single source of the asset key. RegisterViews uses it both to register the prefab and to
// reference it from the loader, and the two must match for a view to load.
inline std::string ViewKey(views::UiViewName name) { return "view:" + std::string(views::ToString(name)); }

class AppTest : public core::testing::LogCaptureTest {
 protected:
  static constexpr const char* kLayers[] = {"Transition", "UI",         "Game",   "Tutorial",
                                            "FreeSpin",   "DailyBonus", "Jackpot"};

  // Order matters: ResetAll empties the singletons, so layers and prefabs have to be registered
  // after it, and the view factory is created last, over the finished setup.
  void SetUp() override {
    LogCaptureTest::SetUp();
    previousOutput_ = platform::Console::Instance().SetOutput(&console_);
    ResetAll();
    for (const char* layer : kLayers) platform::SortingLayers::Instance().Add(layer);
    RegisterCanvasFactory();
    RegisterViews();
    factory_ = std::make_unique<views::MonoUiViewFactory>();
  }

  void TearDown() override {
    // The factory goes first, while the engine and asset singletons it works with still hold this
    // test's state.
    factory_.reset();
    ResetAll();
    // console_ is a member of this fixture, so the console must stop writing to it before the
    // fixture is destroyed.
    platform::Console::Instance().SetOutput(previousOutput_);
    LogCaptureTest::TearDown();
  }

  // Advances the engine by whole frames of 1/60 second, so Step(30) is half a second of engine
  // time.
  static void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) platform::Engine::Instance().Step(1.0 / 60);
  }

  bool Logged(const std::string& message) const {
    const auto messages = capture_->Messages();
    // Compares the whole message, not a part of it; CountLogged and LoggedAmong match the same
    // way.
    return std::find(messages.begin(), messages.end(), message) != messages.end();
  }
  long CountLogged(const std::string& message) const {
    const auto messages = capture_->Messages();
    return std::count(messages.begin(), messages.end(), message);
  }
  // The captured messages that equal one of `wanted`, in the order logged.
  std::vector<std::string> LoggedAmong(const std::vector<std::string>& wanted) const {
    std::vector<std::string> found;
    for (const auto& message : capture_->Messages()) {
      if (std::find(wanted.begin(), wanted.end(), message) != wanted.end()) found.push_back(message);
    }
    return found;
  }

  std::unique_ptr<views::MonoUiViewFactory> factory_;

 private:
  // Runs before and after each test, so a test neither inherits state nor leaves any behind. A new
  // singleton used by the shell needs its reset added here.
  static void ResetAll() {
    platform::Engine::Instance().ResetForTests();
    platform::AssetLoader::Instance().ResetForTests();
    platform::Resources::Instance().ResetForTests();
    platform::TweenManager::Instance().ResetForTests();
    platform::SortingLayers::Instance().ResetForTests();
    platform::Input::Instance().ResetForTests();
    controllers::UiQueueManager::ResetForTests();
    controllers::ControllerServices::Instance() = {};
    controllers::DefaultControllerFactory::ResetForTests();
    TestView::animate = false;
  }

  static void RegisterCanvasFactory() {
    // The callback runs when the prefab is instantiated, not here. The factory component it adds
    // carries a second, nested prefab as the template for canvases.
    platform::Resources::Instance().RegisterPrefab("CanvasFactory", [](platform::SceneObject& root) {
      auto* factory = root.AddComponent<views::CanvasFactory>();
      factory->SetCanvasReference(platform::Prefab(
          "Canvas", [](platform::SceneObject& canvas) { canvas.AddComponent<platform::Canvas>(); }));
    });
  }

  static void RegisterViews() {
    auto& loader = platform::AssetLoader::Instance();
    // Walks the enum by value from 0 up to Last, which is excluded as the end marker. This relies
    // on the names being numbered without gaps.
    for (int value = 0; value < static_cast<int>(views::UiViewName::Last); ++value) {
      const auto name = static_cast<views::UiViewName>(value);
      // The name is captured by value because the callback outlives this loop iteration.
      loader.RegisterPrefab(ViewKey(name), [name](platform::SceneObject& root) {
        // Loading and Blocker get their real view classes; the other names get TestView, so a test
        // can count and pace their calls.
        if (name == views::UiViewName::Loading) {
          root.AddComponent<views::LoadingView>();
        } else if (name == views::UiViewName::Blocker) {
          root.AddComponent<views::GameBlockerView>();
        } else {
          root.AddComponent<TestView>();
        }
      });
    }
    platform::Resources::Instance().RegisterPrefab("UiViewLoader", [](platform::SceneObject& root) {
      auto* uiLoader = root.AddComponent<views::UiViewLoader>();
      for (int value = 0; value < static_cast<int>(views::UiViewName::Last); ++value) {
        const auto name = static_cast<views::UiViewName>(value);
        // Lists the same names as the loop above, so each reference the loader hands out has a
        // registered prefab behind it.
        uiLoader->PanelRefPairs().push_back({name, platform::AssetReference(ViewKey(name))});
      }
    });
  }

  std::ostringstream console_;
  std::ostream* previousOutput_ = nullptr;
};

}  // namespace kavrik::app::testing
