// Shared by the table views' tests: a fresh engine, asset catalogue, resources, tweens, sorting
// layers and pools per test; the views registered as the running client registers them; a main
// camera over the table (72 pixels per world unit on the 1280 x 720 screen), the canvas template
// and a UI view factory; the game log captured.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <sstream>
#include <vector>

#include "app/audio/audio_manager.h"
#include "app/views/canvas_factory.h"
#include "app/views/ui_view_factory.h"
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
#include "tests/app/game_log_probe.h"
#include "views/cards/card_view_pool.h"
#include "views/gifts/gift_view.h"
#include "views/items/collect_item_view.h"
#include "views/view_assets.h"
#include "views_scene.h"

namespace kavrik::views::testing {

// Records the sounds the views ask for and the ones they stop.
class RecordingAudio final : public app::audio::IAudioService {
 public:
  std::uint64_t PlaySfx(app::audio::SoundType type, bool) override {
    played.push_back(type);
    return played.size();
  }
  void PlayMusic(app::audio::SoundType) override {}
  void StopMusic(bool, float) override {}
  void StopSfx(std::uint64_t id) override { stopped.push_back(id); }
  std::size_t Count(app::audio::SoundType type) const {
    return static_cast<std::size_t>(std::count(played.begin(), played.end(), type));
  }
  std::vector<app::audio::SoundType> played;
  std::vector<std::uint64_t> stopped;  // by the ids PlaySfx gave
};

// Makes `audio` the audio manager's service with sounds on, for one test.
class AudioScope {
 public:
  explicit AudioScope(RecordingAudio& audio) {
    app::audio::AudioManager::ResetInstance();
    app::audio::AudioManager::Instance().SetSettings(true, false, false);
    app::audio::AudioManager::Instance().SetAudioService(&audio);
  }
  ~AudioScope() { app::audio::AudioManager::ResetInstance(); }
  AudioScope(const AudioScope&) = delete;
  AudioScope& operator=(const AudioScope&) = delete;
};

class ViewsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousOutput_ = platform::Console::Instance().SetOutput(&console_);
    ResetViewsScene();
    PrepareViewsScene();
    log_ = std::make_unique<app::testing::GameLogProbe>();
    registration_ = RegisterViews();
    factory_ = std::make_unique<app::views::MonoUiViewFactory>();
  }

  void TearDown() override {
    factory_.reset();
    registration_.reset();
    log_.reset();
    ResetViewsScene();
    platform::Console::Instance().SetOutput(previousOutput_);
  }

  static void Frames(int count, double seconds = 1.0 / 60.0) {
    for (int i = 0; i < count; ++i) platform::Engine::Instance().Step(seconds);
  }

  // Fills the card pool through the game's handler, as a table's loading does.
  static void FillCardPool() {
    auto task = game::model::CardViewPoolHandler::Instance()->InitializePool();
    for (int i = 0; i < 5 && !task.IsCompleted(); ++i) Frames(1);
    ASSERT_TRUE(task.IsCompleted());
    task.Wait();
  }

  std::unique_ptr<app::testing::GameLogProbe> log_;
  std::shared_ptr<ViewRegistration> registration_;
  std::unique_ptr<app::views::MonoUiViewFactory> factory_;

 private:
  std::ostringstream console_;
  std::ostream* previousOutput_ = nullptr;
};

}  // namespace kavrik::views::testing
