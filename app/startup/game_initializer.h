// GameInitializer: starts the client and forwards the engine's life events to its services.
//
// OnCreated sets the display options (never sleep, 60 frames per second, multi-touch off), hides
// the environment picker and runs Initialize. Initialize builds, in this order: the serializers
// (through IStartUpNetwork), the package provider (through the given maker; it becomes
// PackageProvider::Instance), the game log facade with the kit log bridge and the crash-report
// breadcrumbs, the provider's start, the localization service over the translation table (the
// "Localization" resource, registered from the packaged "Localization.tsv" unless the build
// registered its own), the preferences in the device's data folder, the timer handler, the audio
// service (from its template), the network services (through IStartUpNetwork), the UI view
// factory, the screenshot service, the slow-connection notice, the controllers handler with its
// factory (it opens the login screen), the provider's ad service and the first-install flag. Each
// step logs one Info line in its place: "<Step> done", or "<Step> skipped: <why>" when its service
// is not in this build. Lines of the steps that run before the log facade is up (and the picker's
// choice) are written as soon as it is, in their order.
//
// A step that throws ends the sequence: it is logged at Error, reported to the crash reporter when
// there is one, and the basic error popup is shown, so the player never faces a silent dead app.
// A step that throws before the log facade is up (the first three, or the logger's own) writes the
// lines of the steps that ran and the failure to the engine console and the log sink instead.
// The client then stays uninitialised: frames, back, pauses and quit do nothing.
//
// Background time-out: a resume after at least the network's BgTimeoutDuration seconds in the
// background (180 s, 60 s at a table) disconnects the game service. The clock is the engine's real
// time since start-up, replaceable in tests.
//
// The environment picker (CheckServerEnvironment and the three buttons) stores the chosen server
// environment through IStartUpNetwork before it runs Initialize. Once the login screen is open,
// the start-up background is destroyed.
//
// Main thread only. Owns the provider it built until Dispose, and the services it made (timer
// handler, view factory, controllers handler and factory, screenshot package) for its lifetime;
// Dispose runs the provider's shutdown at most once, and empties the popup queue of the screens and
// popups it holds, so that none of them outlives the client's views into the process's exit.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/prefs/prefs.h"
#include "app/startup/package_provider.h"
#include "core/logging/log_level.h"
#include "core/text/date_time.h"
#include "core/util/event.h"
#include "platform/assets/prefab.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"

namespace kavrik::core::threading {
class ICoroutinesPackage;
}  // namespace kavrik::core::threading

namespace kavrik::app {

namespace audio {
class IAudioService;
}  // namespace audio
namespace controllers {
class Controller;
class ControllersHandler;
class DefaultControllerFactory;
}  // namespace controllers
namespace util {
class TimerHandlerImpl;
}  // namespace util
namespace views {
class UiViewFactory;
}  // namespace views

// The network side of start-up, given by the executable (the shell library cannot see net/). The
// operations with a body do nothing in a build without the matching network part.
class IStartUpNetwork {
 public:
  virtual ~IStartUpNetwork() = default;
  // Installs the process-wide serializers of the game-server protocol.
  virtual void SetSerializers() {}
  // Builds the REST and socket services over the provider's dispatcher, hands them to the game and
  // web service singletons, and starts the network-status check.
  virtual void Start(const PackageProvider& provider) = 0;
  virtual void OnApplicationPause(bool paused) = 0;
  // Seconds in the background after which the game-server connection is dropped.
  virtual float BgTimeoutDuration() const = 0;
  virtual void Disconnect() = 0;
  // The game service's slow-connection event (raised on the main thread); nullptr: none.
  virtual core::Event<>* OnSlowConnection() { return nullptr; }
  // The application environment: whether a choice is stored, and storing one.
  virtual bool IsEnvironmentSaved() const { return false; }
  virtual void SetEnvironment(ProviderEnvironment /*environment*/) {}
};

struct GameInitializerOptions {
  std::function<std::shared_ptr<PackageProvider>()> makeProvider;
  std::shared_ptr<IStartUpNetwork> network;  // none: the network steps are skipped with a log line
  std::function<double()> realtimeSinceStartup;
  // Receives every game log line once the log facade is up (the console, in the executable).
  std::function<void(core::logging::LogLevel, const std::string&)> logSink;
  // The scene's parts: the audio service template (unset: its step is skipped), the start-up
  // background destroyed once the first screen is open, and the environment picker panel.
  platform::Prefab audioServiceTemplate;
  platform::ObjectRef<platform::SceneObject> backgroundCanvas;
  platform::ObjectRef<platform::SceneObject> toggleServerContainer;
  // The layers above the shell, given by the executable: the table flow's process-wide command
  // executor (held until start-up goes; unset: its step is skipped), and the game's first-install
  // flag, told the value start-up reads.
  std::function<std::shared_ptr<void>()> makeCommandExecutor;
  // The table views' assets and pool handlers (held until start-up goes; unset: the pool step is
  // skipped with a log line).
  std::function<std::shared_ptr<void>()> makePoolHandlers;
  // The table's scene view factory, made right after the UI view factory and held until start-up
  // goes (unset: skipped with a log line).
  std::function<std::shared_ptr<void>()> makeViewFactory;
  // Makes the scene's main camera and screen handler, by which every canvas lays itself out; run
  // just before the view factories, so that the handler's first screen check ("Screen Layout
  // Changed") reaches the game log. Unset: the first canvas makes them.
  std::function<void()> makeScreen;
  std::function<void(bool)> setFirstInstall;
  // The login layer's, given by the executable: obtaining the legal service, so that it hears the
  // game server's legal answers from the start, and the login-funnel tracker's start report with
  // the start time and the first-install flag. Unset: the step is skipped with a log line.
  std::function<void()> initServices;
  std::function<void(core::DateTime startTime, bool isFirstInstall)> reportAppStarted;
  // Registers the stored model classes of the layers above (the hint rules' records), run just
  // before the preferences file is first loaded so that its records are read, not dropped.
  std::function<void()> registerStoredModels;
  // The deep linker's entry for a tapped local notification (its id and payload); unset: the
  // payload check is skipped with a log line.
  std::function<void(const std::string& notificationId, const std::string& payload)>
      onLocalNotificationPayload;
  // Empties the process-wide registrations the layers above made (controller builders, service
  // slots); run once by Dispose, after the provider's shutdown notice and before its disposal.
  std::function<void()> releaseRegistrations;
};

class GameInitializer {
 public:
  static constexpr std::string_view kTutorialShowedKey = "TutorialShowed";
  static constexpr float kMusicStopFadeSeconds = 2.0f;

  explicit GameInitializer(GameInitializerOptions options);
  ~GameInitializer();
  GameInitializer(const GameInitializer&) = delete;
  GameInitializer& operator=(const GameInitializer&) = delete;

  // The scene object's creation: display options, the picker hidden, then Initialize.
  bool OnCreated();
  // Runs the start-up sequence once; true when every step ran. A later call is refused with a Warn
  // line and answers the first run's outcome. Never throws.
  bool Initialize();
  // Just before the first frame: the push notification start, then the tapped notification that
  // launched the app, if any.
  void Start();
  void Update(float deltaTimeSeconds);
  void OnApplicationPause(bool paused);
  void OnApplicationFocus(bool focused);
  void OnApplicationQuit();
  void Dispose();

  // The environment picker.
  void CheckServerEnvironment();
  void OnDevServerSelected() { OnEnvironmentSelected(ProviderEnvironment::Dev); }
  void OnTestServerSelected() { OnEnvironmentSelected(ProviderEnvironment::Test); }
  void OnProdServerSelected() { OnEnvironmentSelected(ProviderEnvironment::Production); }
  void OnEnvironmentSelected(ProviderEnvironment environment);

  bool IsAppInitialized() const { return isAppInitialized_; }
  bool IsFirstInstall() const { return isFirstInstall_; }
  double TimeInBackground() const { return timeInBackground_; }
  controllers::ControllersHandler* ControllersHandler() const { return controllersHandler_.get(); }

 private:
  // A step's outcome: nothing when it ran, else why it was skipped.
  using StepResult = std::optional<std::string_view>;
  struct Step {
    std::string_view name;
    StepResult (GameInitializer::*run)();
  };
  static const std::vector<Step>& Steps();

  void RunSteps();
  // Info lines written before the log facade is up wait for it, so every step shows in order.
  void LogInfo(std::string line);
  void LogSkipped(std::string_view step, std::string_view reason);
  StepResult SetStartTime();
  StepResult SetSerializers();
  StepResult SetPackageProvider();
  StepResult SetLogger();
  StepResult StartGame();
  StepResult SetLocalizationService();
  StepResult SetPreferences();
  StepResult SetTimeHandler();
  StepResult SetAudioService();
  StepResult StartNetwork();
  StepResult InitializeViewFactories();
  StepResult InitScreenshotService();
  StepResult InitializeSlowConnectionListener();
  StepResult InitPoolHandler();
  StepResult SetCommandExecutor();
  StepResult InitializeControllerHandler();
  StepResult InitServices();
  StepResult InitAdService();
  StepResult SetAppInitialized();
  StepResult SetFirstInstall();
  StepResult ReportAppStarted();
  void OnFirstScreenOpened();
  void OnStartUpFailed(const std::exception* error) noexcept;
  void ReportStartUpFailure(const std::exception* error);
  // An Error line, also when the log facade is not up yet.
  void LogError(const std::string& line);
  void WriteWithoutLogger(core::logging::LogLevel level, std::string line) const;
  void OnPaused(bool paused);
  void InitRemoteNotificationService();
  void CheckLocalNotificationPayload();
  void CheckBackgroundTimeout(bool paused);
  void ReleasePopupQueue();
  void ReleaseServices();
  void UnsubscribeSlowConnection();
  void SetPickerActive(bool active);

  GameInitializerOptions options_;
  std::shared_ptr<PackageProvider> packageProvider_;
  std::shared_ptr<core::DeviceInfoBase> device_;
  std::unique_ptr<prefs::Prefs> prefs_;
  std::unique_ptr<util::TimerHandlerImpl> timerHandler_;
  std::shared_ptr<void> commandExecutor_;
  std::shared_ptr<void> poolHandlers_;
  std::unique_ptr<views::UiViewFactory> uiViewFactory_;
  std::shared_ptr<void> viewFactory_;
  std::shared_ptr<core::threading::ICoroutinesPackage> coroutinesPackage_;
  std::unique_ptr<controllers::ControllersHandler> controllersHandler_;
  audio::IAudioService* audioService_ = nullptr;  // owned by its scene object
  std::unique_ptr<controllers::DefaultControllerFactory> controllerFactory_;
  std::shared_ptr<controllers::Controller> errorPopup_;
  core::SubscriptionToken slowConnectionToken_{};
  core::DateTime startTime_{};
  std::vector<std::string> pendingLines_;
  std::string_view currentStep_;
  bool loggerReady_ = false;
  bool initializeRan_ = false;
  bool isAppInitialized_ = false;
  bool isFirstInstall_ = false;
  double timeInBackground_ = 0.0;
};

}  // namespace kavrik::app
