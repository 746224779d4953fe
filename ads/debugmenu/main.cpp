// kavrik_ads_demo: the ads demo scene, a tester's tool kept apart from the client. It opens its
// own data folder (the debug menu's stored settings and custom slots live there), runs the demo
// scene with the ads debug menu shown, over the headless native ads SDK, for the given number of
// frames, disposes the demo when the quit notice comes, and saves the key-value store.
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include <fmt/format.h>

#include "ads/debugmenu/debug_menu_assets.h"
#include "ads/debugmenu/test_demo.h"
#include "ads/debugmenu/vade_ui_manager.h"
#include "platform/ads/headless_ads_sdk.h"
#include "platform/assets/resources.h"
#include "platform/engine/application.h"
#include "platform/engine/console.h"
#include "platform/engine/engine.h"
#include "platform/engine/key_value_store.h"
#include "platform/engine/scene_object.h"

namespace {

constexpr std::string_view kUsage =
    "Usage: kavrik_ads_demo --frames N --data-dir DIR\n"
    "  --frames N      run N frames (N >= 1), then quit\n"
    "  --data-dir DIR  the demo's own data directory (created when missing)\n";

struct Options {
  std::uint64_t frames = 0;
  std::filesystem::path dataDirectory;
};

std::optional<Options> ParseArguments(int argc, char** argv) {
  Options options;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view argument = argv[i];
    const std::string_view value = argv[i + 1];
    if (argument == "--frames") {
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), options.frames);
      if (error != std::errc() || end != value.data() + value.size() || options.frames == 0)
        return std::nullopt;
    } else if (argument == "--data-dir" && !value.empty()) {
      options.dataDirectory = value;
    } else {
      return std::nullopt;
    }
  }
  if (argc % 2 == 0 || options.frames == 0 || options.dataDirectory.empty()) return std::nullopt;
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace kavrik;
  const auto options = ParseArguments(argc, argv);
  if (!options) {
    std::cerr << kUsage;
    return 2;
  }
  std::error_code error;
  std::filesystem::create_directories(options->dataDirectory, error);
  if (error) {
    std::cerr << "kavrik_ads_demo: cannot create the data directory: " << error.message() << "\n";
    return 1;
  }
  platform::Application::Instance().SetPersistentDataPath(options->dataDirectory);
  platform::KeyValueStore::Open(options->dataDirectory);
  platform::JavaRuntime::Set(std::make_shared<platform::HeadlessAdsSdk>());
  ads::debugmenu::RegisterDebugMenuAssets();

  auto& engine = platform::Engine::Instance();
  const auto scene = platform::Resources::Instance().LoadPrefab(ads::debugmenu::kDemoScenePrefab);
  platform::SceneObject* root = scene ? scene->Instantiate() : nullptr;
  if (root == nullptr) {
    std::cerr << "kavrik_ads_demo: the demo scene could not be built\n";
    return 1;
  }
  if (auto* menu = root->GetComponentInChildren<ads::debugmenu::VADEUIManager>(true)) menu->ShowMenu();

  // The quit notice ends the scene: the demo lets go of the facade while both still exist.
  const platform::ObjectRef<ads::debugmenu::TestDemo> demo(
      root->GetComponentInChildren<ads::debugmenu::TestDemo>(true));
  platform::Application::Instance().Quitting().Subscribe([demo] {
    if (auto* script = demo.Get()) script->Dispose();
  });
  platform::Engine::RunOptions run;
  run.maxFrames = options->frames;
  const std::uint64_t frames = engine.Run(run);
  const bool saved = platform::KeyValueStore::Instance().Save();
  platform::Console::Instance().Log(fmt::format("kavrik_ads_demo quit after {0} frames", frames));
  return saved ? 0 : 1;
}
