// kavrik: the client executable. Starts the headless engine, runs frames in real time at the
// target frame rate until the application quits (Application::Quit, SIGINT or SIGTERM, or the
// --frames limit), then delivers the quit notice and saves the key-value store. The console log
// goes to standard output.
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

#include "app/audio/audio_catalog.h"
#include "app/audio/audio_manager.h"
#include "app/audio/audio_mixer_service.h"
#include "app/audio/audio_service.h"
#include "app/controllers/controller_services.h"
#include "app/controllers/popups/top_popup_controller.h"
#include "app/localization/localization.h"
#include "app/reporting/build_settings.h"
#include "app/reporting/crash_reporter.h"
#include "app/reporting/json_file_crash_sdk.h"
#include "app/startup/game_initializer.h"
#include "app/startup/package_provider.h"
#include "app/views/widgets/buttons/button_base.h"
#include "core/device/device_info_engine_linux.h"
#include "core/engine/plugin_callback_bridge.h"
#include "core/package_info.h"
#include "core/storage/storage_profiler.h"
#include "game/commands/command_executor_impl.h"
#include "game/model/constants.h"
#include "game/model/rule_checkers.h"
#include "net/foundation/net_package.h"
#include "net/foundation/net_registrations.h"
#include "net/foundation/reachability_net_status.h"
#include "net/protocol/byte_serializer.h"
#include "net/protocol/json_serializer.h"
#include "net/rest/environment.h"
#include "net/rest/rest_service.h"
#include "net/rest/web_service.h"
#include "net/socket/game_service.h"
#include "net/socket/socket_service.h"
#include "net/socket/transport_settings.h"
#include "platform/assets/prefab.h"
#include "platform/audio/audio_mixer.h"
#include "platform/engine/application.h"
#include "platform/engine/component.h"
#include "platform/engine/console.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_time.h"
#include "platform/engine/key_value_store.h"
#include "platform/engine/scene_object.h"
#include "platform/web/network_reachability.h"

namespace {

using kavrik::platform::Application;
using kavrik::platform::Console;
using kavrik::platform::Engine;
using kavrik::platform::KeyValueStore;

constexpr std::string_view kUsage =
    "Usage: kavrik [--frames N] [--data-dir DIR] [--help]\n"
    "  --frames N      quit after N frames (N >= 1); default: run until interrupted\n"
    "  --data-dir DIR  persistent data directory; default: $XDG_DATA_HOME/kavrik or\n"
    "                  ~/.local/share/kavrik (created when missing)\n"
    "  --help          show this text\n";

constexpr std::string_view kProductName = "KavrikPlus";
constexpr int kSfxPoolSize = 8;

// Written by the signal handler, read by the frame loop: a lock-free atomic is signal-safe.
std::atomic<bool> quitSignalled{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void OnQuitSignal(int) { quitSignalled.store(true); }

struct Options {
  std::uint64_t frames = 0;
  std::filesystem::path dataDirectory;
  bool help = false;
};

std::optional<std::uint64_t> ParseFrameCount(std::string_view text) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value == 0) return std::nullopt;
  return value;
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
    } else {
      return std::nullopt;
    }
  }
  return options;
}

// $XDG_DATA_HOME/kavrik (only an absolute one counts), else $HOME/.local/share/kavrik.
std::optional<std::filesystem::path> DefaultDataDirectory() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg != nullptr && std::filesystem::path(xdg).is_absolute())
    return std::filesystem::path(xdg) / "kavrik";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return std::filesystem::path(home) / ".local" / "share" / "kavrik";
  return std::nullopt;
}

// The REST client's and the controllers' failures go to the crash reporter as non-fatal reports.
class CrashReporterNotices final : public kavrik::net::rest::IRestErrorReporter,
                                   public kavrik::app::controllers::ICrashNotifier {
 public:
  explicit CrashReporterNotices(std::shared_ptr<kavrik::app::reporting::ICrashReporter> reporter)
      : reporter_(std::move(reporter)) {}
  void Notify(const std::string& name, const std::string& message) override {
    reporter_->Notify(name, message);
  }
  void LogParseException(const std::string& message) override {
    reporter_->LogException(kavrik::net::rest::HttpResponseParseException(message));
  }

 private:
  std::shared_ptr<kavrik::app::reporting::ICrashReporter> reporter_;
};

// The network steps of start-up: the byte and JSON serializers; the REST and socket services over
// the provider's web client and dispatcher, handed to the web and game service singletons, then the
// network-status check; the game service's events and the application environment.
class NetworkStartUp final : public kavrik::app::IStartUpNetwork {
 public:
  void SetProvider(std::shared_ptr<kavrik::app::KavrikPackageProvider> provider) {
    provider_ = std::move(provider);
  }

  void SetSerializers() override {
    kavrik::net::protocol::ByteSerializer::SetInstance(
        std::make_shared<kavrik::net::protocol::MessagePackSerializer>());
    kavrik::net::protocol::JsonSerializer::SetInstance(
        std::make_shared<kavrik::net::protocol::JsonUtilitySerializer>());
  }
  void Start(const kavrik::app::PackageProvider& provider) override {
    auto net = provider_->Get<kavrik::net::NetPackageBase>();
    auto rest = std::make_shared<kavrik::net::rest::RestService>(
        net->WebClient(), std::make_shared<CrashReporterNotices>(provider.CrashReporter()));
    auto socket = std::make_shared<kavrik::net::socket::SocketService>(
        provider.ThreadDispatcher(), std::make_shared<const kavrik::net::socket::TransportSettings>(
                                         kavrik::net::socket::TransportSettings::StartUp()));
    kavrik::net::socket::GameService::Instance().SetSocketService(socket, provider.ThreadDispatcher());
    kavrik::net::rest::WebService::Instance().SetWebService(rest);
    // The app's status is the platform's reachability, not the active check: start-up must not
    // probe a remote host before the player has asked for anything.
    netStatus_ = std::make_shared<kavrik::net::ReachabilityNetStatus>(
        [] { return kavrik::platform::NetworkReachability::Current(); }, net->Settings(),
        provider.ThreadDispatcher());
    netStatus_->StartPeriodicCheck();
  }
  void OnApplicationPause(bool paused) override {
    kavrik::net::socket::GameService::Instance().OnApplicationPause(paused);
  }
  float BgTimeoutDuration() const override {
    return kavrik::net::socket::GameService::Instance().BgTimeoutDuration();
  }
  void Disconnect() override { kavrik::net::socket::GameService::Instance().Disconnect(); }
  kavrik::core::Event<>* OnSlowConnection() override {
    return &kavrik::net::socket::GameService::Instance().OnSlowConnection();
  }
  bool IsEnvironmentSaved() const override { return kavrik::net::rest::AppEnvironment::Instance().IsSaved(); }
  void SetEnvironment(kavrik::app::ProviderEnvironment environment) override {
    kavrik::net::rest::AppEnvironment::Instance().SetEnvironment(
        static_cast<kavrik::net::rest::Environment>(environment));
  }

 private:
  std::shared_ptr<kavrik::app::KavrikPackageProvider> provider_;
  std::shared_ptr<kavrik::net::ReachabilityNetStatus> netStatus_;
};

// The controllers handler's view of the game service: its disconnected event, logout and clear.
class GameConnection final : public kavrik::app::controllers::IGameConnection {
 public:
  kavrik::core::Event<>& OnDisconnected() override {
    return kavrik::net::socket::GameService::Instance().OnDisconnected();
  }
  void Logout() override { kavrik::net::socket::GameService::Instance().Logout(); }
  void Clear() override { kavrik::net::socket::GameService::Instance().Clear(); }
};

class Localizer final : public kavrik::app::controllers::ILocalizer {
 public:
  std::string Localized(const std::string& term) override {
    return kavrik::app::localization::Localization::Localized(term);
  }
};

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

// The audio service template of the scene: the mixer with the music and effect groups and the
// audio service over it. This build ships no sound clips, so its catalogue is empty.
kavrik::platform::Prefab AudioServiceTemplate() {
  using namespace kavrik::app::audio;
  return kavrik::platform::Prefab("AudioService", [](kavrik::platform::SceneObject& root) {
    auto mixer = std::make_shared<kavrik::platform::AudioMixer>("Master");
    mixer->AddGroup(std::string(AudioMixerService::BackgroundMusicGroup));
    mixer->AddGroup(std::string(AudioMixerService::SfxGroup));
    mixer->ExposeParameter(std::string(AudioMixerService::MusicVolumeParam),
                           AudioMixerService::MaxVolumeValue);
    mixer->ExposeParameter(std::string(AudioMixerService::SfxVolumeParam), AudioMixerService::MaxVolumeValue);
    auto* mixerService = root.AddComponent<AudioMixerService>(mixer, kSfxPoolSize);
    root.AddComponent<AudioService>(
        mixerService, std::make_shared<AudioCatalog>(std::vector<AudioCatalog::AudioClipItem>{}));
  });
}

// The one-time registrations start-up owns, made before the provider builds the kit.
void RegisterStartUpTypes(const std::shared_ptr<kavrik::app::reporting::ICrashReporter>& reporter) {
  kavrik::core::RegisterPackageModules();
  kavrik::core::RegisterStorageProfilerType();
  kavrik::core::DeviceInfoEngineLinux::RegisterType({std::string(kProductName), KAVRIK_VERSION});
  kavrik::core::PluginCallbackBridge::Instance();
  kavrik::app::ButtonSounds::SetClickSound([] {
    kavrik::app::audio::AudioManager::Instance().PlaySfx(kavrik::app::audio::SoundType::ButtonClick, false);
  });
  auto& services = kavrik::app::controllers::ControllerServices::Instance();
  services.gameConnection = std::make_shared<GameConnection>();
  services.topMessages = kavrik::app::controllers::TopPopupController::Instance();
  services.localizer = std::make_shared<Localizer>();
  services.crashNotifier = std::make_shared<CrashReporterNotices>(reporter);
}

std::shared_ptr<kavrik::app::reporting::ICrashReporter> MakeCrashReporter(
    const std::filesystem::path& dataDirectory) {
  kavrik::app::reporting::CrashReporterSettings settings;
  settings.ApiKey = kavrik::app::reporting::BuildSettings::Current().CrashReporterApiKey();
  return std::make_shared<kavrik::app::reporting::BugSnagCrashReporter>(
      std::make_shared<kavrik::app::reporting::JsonFileCrashSdk>(dataDirectory), settings);
}

kavrik::app::GameInitializerOptions StartUpOptions(
    std::shared_ptr<kavrik::app::reporting::ICrashReporter> reporter) {
  auto network = std::make_shared<NetworkStartUp>();
  kavrik::app::GameInitializerOptions options;
  options.network = network;
  // Built when start-up asks, after the picker (if any) stored the environment.
  options.makeProvider = [network, reporter] {
    kavrik::app::KavrikPackageProviderOptions providerOptions;
    // Read on every use, so the app id follows the environment the picker stores.
    providerOptions.environment = [] {
      return static_cast<kavrik::app::ProviderEnvironment>(
          kavrik::net::rest::AppEnvironment::Instance().Environment());
    };
    providerOptions.crashReporter = reporter;
    providerOptions.packages = {kavrik::core::DependencyType::Of<kavrik::net::VdkDependencyCoreNet>(),
                                kavrik::core::DependencyType::Of<kavrik::net::VdkDependencyCoreNetEngine>()};
    auto provider = std::make_shared<kavrik::app::KavrikPackageProvider>(std::move(providerOptions));
    network->SetProvider(provider);
    return provider;
  };
  options.realtimeSinceStartup = [] { return kavrik::platform::Time::Instance().RealtimeSinceStartup(); };
  options.logSink = [](kavrik::core::logging::LogLevel, const std::string& line) {
    Console::Instance().Log(line);
  };
  options.audioServiceTemplate = AudioServiceTemplate();
  options.makeCommandExecutor = []() -> std::shared_ptr<void> {
    return std::make_shared<kavrik::game::commands::CommandExecutorImpl>();
  };
  options.registerStoredModels = &kavrik::game::model::RegisterStoredModels;
  options.setFirstInstall = [](bool firstInstall) {
    kavrik::game::model::Constants::SetIsFirstInstall(firstInstall);
  };
  return options;
}

void InstallQuitSignals() {
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  // A second signal, if the clean quit hangs, ends the process the default way.
  action.sa_flags = SA_RESETHAND;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

int RunClient(const std::filesystem::path& dataDirectory, std::uint64_t frameLimit) {
  Application::Instance().SetPersistentDataPath(dataDirectory);
  KeyValueStore::Open(dataDirectory);
  InstallQuitSignals();
  Console& console = Console::Instance();
  console.Log(fmt::format("kavrik {0} started on {1}, data directory \"{2}\"", KAVRIK_VERSION,
                          Application::Instance().Platform(), dataDirectory.string()));
  const auto reporter = MakeCrashReporter(dataDirectory);
  RegisterStartUpTypes(reporter);
  Engine::Instance()
      .CreateSceneObject("GameInitializer")
      .AddComponent<GameInitializerComponent>(StartUpOptions(reporter));
  Engine::RunOptions run;
  run.maxFrames = frameLimit;
  run.stopRequested = [] { return quitSignalled.load(); };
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
  return RunClient(*dataDirectory, options->frames);
}
