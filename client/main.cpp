// kavrik: the client executable, the top of the composition root. Starts the headless engine,
// runs frames in real time at the target frame rate until the application quits
// (Application::Quit, SIGINT or SIGTERM, or the --frames limit), then delivers the quit notice and
// saves the key-value store. With --screenshot FILE the last frame before the quit is written to
// FILE as a JPEG through the screenshot service. With --resolution WxH the headless screen is a
// device of that size, so that the client can be seen as that phone or tablet shows it. The console
// log goes to standard output.
//
// Exit status: 0 after a clean quit; 1 when the data directory cannot be made or the settings
// cannot be saved; 2 on bad arguments (usage on standard error).
#include <signal.h>

#include <atomic>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include <fmt/format.h>

#include "app/startup/game_initializer.h"
#include "client/app_wiring.h"
#include "client/composition.h"
#include "client/quit_screenshot.h"
#include "core/util/environment.h"
#include "platform/engine/application.h"
#include "platform/engine/component.h"
#include "platform/engine/console.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_time.h"
#include "platform/engine/key_value_store.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/screen.h"

namespace {

using kavrik::platform::Application;
using kavrik::platform::Console;
using kavrik::platform::Engine;
using kavrik::platform::KeyValueStore;

constexpr std::string_view kUsage =
    "Usage: kavrik [--frames N] [--data-dir DIR] [--screenshot FILE] [--resolution WxH] [--help]\n"
    "  --frames N      quit after N frames (N >= 1); default: run until interrupted\n"
    "  --data-dir DIR  persistent data directory; default: $XDG_DATA_HOME/kavrik or\n"
    "                  ~/.local/share/kavrik (created when missing)\n"
    "  --screenshot FILE  at quit, write the last frame to FILE as a JPEG\n"
    "  --resolution WxH   the screen's size in pixels (each side 1 to 16384); default: 1280x720\n"
    "  --help          show this text\n";

// Written by the signal handler, read by the frame loop: a lock-free atomic is signal-safe.
std::atomic<bool> quitSignalled{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void OnQuitSignal(int) { quitSignalled.store(true); }

struct Options {
  std::uint64_t frames = 0;
  std::filesystem::path dataDirectory;
  std::filesystem::path screenshot;
  int width = kavrik::platform::Screen::kDefaultWidth;
  int height = kavrik::platform::Screen::kDefaultHeight;
  bool help = false;
};

std::optional<std::uint64_t> ParseFrameCount(std::string_view text) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value == 0) return std::nullopt;
  return value;
}

std::optional<int> ParseSide(std::string_view text) {
  constexpr int kLargest = 16384;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > kLargest)
    return std::nullopt;
  return value;
}

// "WxH", for instance "2340x1080".
bool ParseResolution(std::string_view text, Options& options) {
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  const auto width = ParseSide(text.substr(0, x));
  const auto height = ParseSide(text.substr(x + 1));
  if (!width || !height) return false;
  options.width = *width;
  options.height = *height;
  return true;
}

std::optional<Options> ParseArguments(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    const bool hasValue = i + 1 < argc;
    if (argument == "--help") {
      options.help = true;
    } else if (argument == "--frames" && hasValue) {
      const auto frames = ParseFrameCount(argv[++i]);
      if (!frames) return std::nullopt;
      options.frames = *frames;
    } else if (argument == "--data-dir" && hasValue && argv[i + 1][0] != '\0') {
      options.dataDirectory = argv[++i];
    } else if (argument == "--screenshot" && hasValue && argv[i + 1][0] != '\0') {
      options.screenshot = argv[++i];
    } else if (argument == "--resolution" && hasValue) {
      if (!ParseResolution(argv[++i], options)) return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  return options;
}

// $XDG_DATA_HOME/kavrik (only an absolute one counts), else $HOME/.local/share/kavrik.
std::optional<std::filesystem::path> DefaultDataDirectory() {
  const auto xdg = kavrik::core::EnvironmentVariable("XDG_DATA_HOME");
  if (xdg && std::filesystem::path(*xdg).is_absolute()) return std::filesystem::path(*xdg) / "kavrik";
  const auto home = kavrik::core::EnvironmentVariable("HOME");
  if (home && !home->empty()) return std::filesystem::path(*home) / ".local" / "share" / "kavrik";
  return std::nullopt;
}

// The first scene's component: sets the display options and runs the start-up when added, and
// forwards the engine's frames, pauses, focus, quit and destruction to it.
class GameInitializerComponent final : public kavrik::platform::Component {
 public:
  explicit GameInitializerComponent(kavrik::app::GameInitializerOptions options) : game_(std::move(options)) {
    if (!game_.OnCreated())
      Console::Instance().Log("kavrik: start-up failed, the client idles (see the log)");
  }
  void Start() override { game_.Start(); }
  void Update() override { game_.Update(static_cast<float>(kavrik::platform::Time::Instance().DeltaTime())); }
  void OnApplicationPause(bool paused) override { game_.OnApplicationPause(paused); }
  void OnApplicationFocus(bool focused) override { game_.OnApplicationFocus(focused); }
  void OnApplicationQuit() override { game_.OnApplicationQuit(); }
  void OnDestroy() override { game_.Dispose(); }

 private:
  kavrik::app::GameInitializer game_;
};

void InstallQuitSignals() {
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  // A second signal, if the clean quit hangs, ends the process the default way.
  action.sa_flags = SA_RESETHAND;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

int RunClient(const std::filesystem::path& dataDirectory, const Options& options) {
  const std::uint64_t frameLimit = options.frames;
  const std::filesystem::path& screenshot = options.screenshot;
  kavrik::platform::Screen::Instance().SimulateDevice(options.width, options.height,
                                                      kavrik::platform::Screen::kDefaultDpi);
  Application::Instance().SetPersistentDataPath(dataDirectory);
  KeyValueStore::Open(dataDirectory);
  InstallQuitSignals();
  Console& console = Console::Instance();
  console.Log(fmt::format("kavrik {0} started on {1} at {2}x{3}, data directory \"{4}\"", KAVRIK_VERSION,
                          Application::Instance().Platform(), options.width, options.height,
                          dataDirectory.string()));
  const auto reporter = kavrik::client::MakeCrashReporter(dataDirectory);
  kavrik::client::RegisterStartUpTypes(reporter);
  kavrik::client::CompositionOptions composition;
  composition.crashReporter = reporter;
  composition.logSink = [](kavrik::core::logging::LogLevel, const std::string& line) {
    Console::Instance().Log(line);
  };
  Engine::Instance()
      .CreateSceneObject("GameInitializer")
      .AddComponent<GameInitializerComponent>(
          std::make_shared<kavrik::client::Composition>(std::move(composition))->StartUpOptions());
  Engine::RunOptions run;
  run.maxFrames = frameLimit;
  run.stopRequested = [] { return quitSignalled.load(); };
  std::uint64_t checks = 0;  // one before each frame: the N-th comes before frame N
  kavrik::client::QuitScreenshot capture(
      screenshot, [&] { return quitSignalled.load() || (frameLimit != 0 && ++checks >= frameLimit); });
  if (!screenshot.empty()) {
    run.maxFrames = 0;  // the capture decides, and ends the loop after the last frame
    run.stopRequested = [&capture] { return capture.Poll(); };
  }
  const std::uint64_t frames = Engine::Instance().Run(run);
  const bool saved = KeyValueStore::Instance().Save();
  console.Log(fmt::format("kavrik quit after {0} frames", frames));
  return saved ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = ParseArguments(argc, argv);
  if (!options) {
    std::cerr << kUsage;
    return 2;
  }
  if (options->help) {
    std::cout << kUsage;
    return 0;
  }
  std::optional<std::filesystem::path> dataDirectory =
      options->dataDirectory.empty() ? DefaultDataDirectory() : options->dataDirectory;
  if (!dataDirectory) {
    std::cerr << "kavrik: no data directory: set HOME or XDG_DATA_HOME, or pass --data-dir\n";
    return 1;
  }
  std::error_code error;
  std::filesystem::create_directories(*dataDirectory, error);
  if (error) {
    std::cerr << "kavrik: cannot create the data directory " << *dataDirectory << ": " << error.message()
              << '\n';
    return 1;
  }
  return RunClient(*dataDirectory, *options);
}
