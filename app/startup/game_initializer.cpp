/*
 * Runs the client's start-up as an ordered table of named steps, then forwards the engine's frame,
 * pause, focus and quit callbacks to what those steps built. Initialize walks the table once; a
 * step reports success, gives a reason for being skipped, or throws, and a throw ends the walk and
 * leads to the failure report and the error popup. The later callbacks are gated by
 * isAppInitialized_, which a failed start-up leaves false. Several steps fill process-wide slots
 * with objects owned here, so teardown runs in two stages: Dispose for the provider and what
 * depends on it, then ReleaseServices for the rest.
 */
#include "app/startup/game_initializer.h"

#include <cstdint>
#include <exception>
#include <stdexcept>
#include <utility>

#include "app/audio/audio_manager.h"
#include "app/audio/audio_service.h"
#include "app/controllers/controller_factory.h"
#include "app/controllers/controller_services.h"
#include "app/controllers/controllers_handler.h"
#include "app/controllers/popups/top_popup_controller.h"
#include "app/controllers/ui_queue_manager.h"
#include "app/localization/localization.h"
#include "app/localization/localization_service.h"
#include "app/localization/translation_package.h"
#include "app/prefs/binary_prefs.h"
#include "app/reporting/empty_file_system_syncer.h"
#include "app/reporting/logger.h"
#include "app/startup/start_up_error_popup.h"
#include "app/tracking/event_tracker.h"
#include "app/util/packaged_resources.h"
#include "app/util/screenshot_service.h"
#include "app/util/screenshot_utils.h"
#include "app/util/timer.h"
#include "app/views/ui_view_factory.h"
#include "core/device/device_info_wrapper.h"
#include "core/logging/secret_masker.h"
#include "core/logging/vtr/logger_base.h"
#include "core/text/format.h"
#include "core/threading/coroutines.h"
#include "core/threading/engine_coroutines.h"
#include "core/util/time_util.h"
#include "platform/engine/application.h"
#include "platform/engine/console.h"
#include "platform/engine/engine.h"
#include "platform/ui/input.h"

namespace kavrik::app {

namespace {
using reporting::Logger;

// Inline sprite markup placed in front of the localized text in the same string, so icon and
// message travel as one.
constexpr const char* kWifiIcon = "<sprite=\"kavrik_sprite_assets\" name=\"wifi_icon\">";
constexpr const char* kConnectionLowTerm = "top_popup_connection_low";
// The packaged translation table, and a bound far above any real table.
constexpr std::string_view kTranslationFile = "Localization.tsv";
// Comes to 8,388,608 bytes. The first factor is already a uintmax_t, so the product is computed in
// that type and not in int.
constexpr std::uintmax_t kMaxTranslationBytes = std::uintmax_t{8} * 1024 * 1024;

// The provider's device, except that a device reporting no data folder (the desktop build) reports
// the engine's, so that the log files and the preferences never land in the working directory.
class DataPathDeviceInfo final : public core::DeviceInfoWrapper {
 public:
  using DeviceInfoWrapper::DeviceInfoWrapper;
  core::DeviceText PersistentDataPath() override {
    // An unset path and an empty one are treated alike; anything else is passed on unchanged. Both
    // the logger and the preferences get their folder from this object, so the two agree on it.
    auto path = wrapped_->PersistentDataPath();
    if (path && !path->empty()) return path;
    return platform::Application::Instance().PersistentDataPath().string();
  }
};

const char* EnvironmentName(ProviderEnvironment environment) {
  switch (environment) {
    case ProviderEnvironment::Dev: return "Dev";
    case ProviderEnvironment::Test: return "Test";
    case ProviderEnvironment::Production: return "Production";
  }
  // Reached only by a value outside the listed enumerators. The switch has no default, so a
  // compiler can warn when a new environment is added without a name.
  return "Unknown";
}

// Shared by every subscription: it holds nothing, so it may outlive the start-up that made it.
void ShowSlowConnection() {
  // The term is looked up on each event, so the text comes from the localization service in place
  // at that moment.
  controllers::TopPopupController::Instance()->TriggerMessage(
      std::string(kWifiIcon) + localization::Localization::Localized(kConnectionLowTerm), false);
}
}  // namespace

GameInitializer::GameInitializer(GameInitializerOptions options) : options_(std::move(options)) {}

GameInitializer::~GameInitializer() {
  // Dispose comes first because it lets go of registrations while the services they use still
  // stand. The logger ends last, since both earlier calls may still write lines.
  Dispose();
  ReleaseServices();
  Logger::Terminate();
}

bool GameInitializer::OnCreated() {
  platform::Application& application = platform::Application::Instance();
  application.SetSleepTimeout(platform::Application::kNeverSleep);
  application.SetTargetFrameRate(60);
  application.SetMultiTouchEnabled(false);
  SetPickerActive(false);
  // The result is true only if the whole step table passed; a skipped step does not make it false.
  return Initialize();
}

bool GameInitializer::Initialize() {
  // A second run would build a second provider over the first one's process-wide slots.
  if (initializeRan_) {
    Logger::Warn("[GameInitializer]::Initialize refused: start-up already ran");
    return isAppInitialized_;
  }
  // Set before the steps run, so a start-up that failed also counts as having run: a second call
  // then returns false without trying again.
  initializeRan_ = true;
  try {
    RunSteps();
  } catch (const std::exception& error) {
    OnStartUpFailed(&error);
  } catch (...) {
    // Nothing can be read from an exception of unknown type, so null is passed; the report then
    // says "unknown error" and the crash reporter is not called.
    OnStartUpFailed(nullptr);
  }
  return isAppInitialized_;
}

const std::vector<GameInitializer::Step>& GameInitializer::Steps() {
  using G = GameInitializer;
  // The order is a chain of dependencies: SetLogger asks the provider for its device,
  // SetPreferences takes its folder from that device, and SetFirstInstall reads the preferences. A
  // new step must come after those whose members it uses. The names appear in the log and in the
  // failure message.
  static const std::vector<Step> steps = {
      {"SetStartTime", &G::SetStartTime},
      {"SetSerializers", &G::SetSerializers},
      {"SetPackageProvider", &G::SetPackageProvider},
      {"SetLogger", &G::SetLogger},
      {"StartGame", &G::StartGame},
      {"SetLocalizationService", &G::SetLocalizationService},
      {"SetPreferences", &G::SetPreferences},
      {"SetTimeHandler", &G::SetTimeHandler},
      {"SetAudioService", &G::SetAudioService},
      {"StartNetwork", &G::StartNetwork},
      {"InitializeViewFactories", &G::InitializeViewFactories},
      {"InitScreenshotService", &G::InitScreenshotService},
      {"InitializeSlowConnectionListener", &G::InitializeSlowConnectionListener},
      {"InitPoolHandler", &G::InitPoolHandler},
      {"SetCommandExecutor", &G::SetCommandExecutor},
      {"InitializeControllerHandler", &G::InitializeControllerHandler},
      {"InitServices", &G::InitServices},
      {"InitAdService", &G::InitAdService},
      {"SetAppInitialized", &G::SetAppInitialized},
      {"SetFirstInstall", &G::SetFirstInstall},
      {"ReportAppStarted", &G::ReportAppStarted},
  };
  return steps;
}

void GameInitializer::RunSteps() {
  for (const Step& step : Steps()) {
    // Recorded before the call, so that when the step throws, the failure report can still name
    // it.
    currentStep_ = step.name;
    // An empty result means done and a text is the reason for skipping. Either way the loop goes
    // on; only an exception stops it.
    const StepResult skipped = (this->*step.run)();
    if (skipped) {
      LogSkipped(step.name, *skipped);
    } else {
      LogInfo(core::Format("[GameInitializer]::{0} done", step.name));
    }
  }
  currentStep_ = {};
  Logger::Info("[GameInitializer]::Initialize done, first install: {0}", isFirstInstall_ ? "True" : "False");
}

void GameInitializer::LogInfo(std::string line) {
  // Lines written before SetLogger has finished are queued, for example those of SetStartTime,
  // SetSerializers and SetPackageProvider. They are written out by SetLogger, or by LogError if
  // start-up breaks before that.
  if (!loggerReady_) {
    pendingLines_.push_back(std::move(line));
    return;
  }
  Logger::Info(line);
}

void GameInitializer::LogSkipped(std::string_view step, std::string_view reason) {
  LogInfo(core::Format("[GameInitializer]::{0} skipped: {1}", step, reason));
}

GameInitializer::StepResult GameInitializer::SetStartTime() {
  // Taken in the first step so that ReportAppStarted, the last one, reports when start-up began
  // and not when it ended.
  startTime_ = core::TimeUtil::CurrentDateTime();
  return std::nullopt;
}

GameInitializer::StepResult GameInitializer::SetSerializers() {
  if (!options_.network) return "no network services in this build";
  options_.network->SetSerializers();
  return std::nullopt;
}

GameInitializer::StepResult GameInitializer::SetPackageProvider() {
  packageProvider_ = options_.makeProvider();
  // Later steps use the provider without checking it, so a null one has to end start-up here.
  if (!packageProvider_) throw std::runtime_error("the package provider could not be built");
  PackageProvider::SetInstance(packageProvider_);
  return std::nullopt;
}

GameInitializer::StepResult GameInitializer::SetLogger() {
  // Kept as a member because SetPreferences asks the same wrapper for its folder.
  device_ = std::make_shared<DataPathDeviceInfo>(packageProvider_->Device());
  Logger::SetDeviceInfo(device_);
  Logger::Init();
  Logger::ConnectKitLog();
  if (options_.logSink) Logger::Subscribe(options_.logSink);
  // Held weakly so that the log subscription does not keep the crash reporter alive; once it is
  // gone, lines simply no longer reach it.
  std::weak_ptr<reporting::ICrashReporter> reporter = packageProvider_->CrashReporter();
  Logger::Subscribe([reporter](core::logging::LogLevel level, const std::string& line) {
    if (auto live = reporter.lock()) live->Trace(level, line);
  });
  loggerReady_ = true;
  // Runs after both subscriptions, so the sink and the crash reporter also receive the queued
  // lines. The exchange empties the member, so no line is written a second time.
  for (std::string& line : std::exchange(pendingLines_, {})) Logger::Info(line);
  return std::nullopt;
}

GameInitializer::StepResult GameInitializer::StartGame() {
  packageProvider_->OnAppStarted();
  return std::nullopt;
}

GameInitializer::StepResult GameInitializer::SetLocalizationService() {
  // ReportStartUpFailure also calls this step directly when no localization service is set, so it
  // must not rely on anything an earlier step built. The text is registered first because the
  // package then loads it by resource name.
  auto& package = localization::TranslationPackage::Instance();
  // A missing table is logged by the package; the texts then read empty, and nothing else stops.
  util::PackagedResources::RegisterText(localization::TranslationPackage::kResourceName, kTranslationFile,
                                        kMaxTranslationBytes);
  package.LoadFromResource();
  localization::Localization::SetService(std::make_shared<localization::LocalizationService>());
  return std::nullopt;
}

GameInitializer::StepResult GameInitializer::SetPreferences() {
  // Comes before the preferences object is made, so the stored types are already registered when
  // it is built.
  if (options_.registerStoredModels) options_.registerStoredModels();
  prefs_ = std::make_unique<prefs::BinaryPrefs>(device_->PersistentDataPath().value_or(std::string()),
                                                std::make_shared<reporting::EmptyFileSystemSyncer>(),
                                                packageProvider_->CrashReporter());
  // The slot holds a plain pointer and prefs_ keeps the ownership, which is why Dispose has to
  // empty the slot before this object goes.
  prefs::Prefs::SetInstance(prefs_.get());
  return std::nullopt;
}

GameInitializer::StepResult GameInitializer::SetTimeHandler() {
  timerHandler_ = std::make_unique<util::TimerHandlerImpl>();
  return std::nullopt;
}

GameInitializer::StepResult GameInitializer::SetAudioService() {
  // An unset template is a scene without audio and only skips the step; a template that is set but
  // cannot be used throws and ends start-up.
  if (!options_.audioServiceTemplate.IsSet()) return "no audio service template in this scene";
  platform::SceneObject* copy = options_.audioServiceTemplate.Instantiate();
  if (copy == nullptr) throw std::runtime_error("the audio service template could not be instantiated");
  auto* service = copy->GetComponent<audio::AudioService>();
  if (service == nullptr) throw std::runtime_error("the audio service template has no AudioService");
  if (platform::Application::Instance().IsPlaying()) copy->SetSurvivesSceneChange(true);
  audio::AudioManager::Instance().SetAudioService(service);
  // Remembered only after every check has passed, so ReleaseServices can tell whether the manager
  // still holds this very service.
  audioService_ = service;
  return std::nullopt;
}

GameInitializer::StepResult GameInitializer::StartNetwork() {
  if (!options_.network) return "no network services in this build";
  options_.network->Start(*packageProvider_);
  return std::nullopt;
}

GameInitializer::StepResult GameInitializer::InitializeViewFactories() {
  if (options_.makeScreen) options_.makeScreen();
  uiViewFactory_ = std::make_unique<views::MonoUiViewFactory>();
  if (!options_.makeViewFactory) {
    // Logged here and not returned as a skip, because the UI view factory above was made: the step
    // as a whole still counts as done.
    LogSkipped("InitializeViewFactories MonoViewFactory",
               "no game assembly in this build to create the seat views");
    return std::nullopt;
  }
  viewFactory_ = options_.makeViewFactory();
  if (!viewFactory_) throw std::runtime_error("the scene view factory could not be built");
  return std::nullopt;
}

GameInitializer::StepResult GameInitializer::InitScreenshotService() {
  auto dispatcher = packageProvider_->ThreadDispatcher();
  // Leaves coroutinesPackage_ null, which ReleaseServices takes as the sign that no screenshot
  // service was set.
  if (!dispatcher) return "the provider has no thread dispatcher";
  coroutinesPackage_ = std::make_shared<core::threading::CoroutinesPackage>(
      std::move(dispatcher), std::vector<std::shared_ptr<core::threading::ICoroutineAdapter>>{
                                 core::threading::EngineCoroutines::CreateAdapter()});
  util::ScreenshotUtils::SetScreenshotService(std::make_shared<util::ScreenshotService>(coroutinesPackage_));
  return std::nullopt;
}

GameInitializer::StepResult GameInitializer::InitializeSlowConnectionListener() {
  // A build without network and a network without this event end in the same skip, and the token
  // keeps its default value.
  core::Event<>* slowConnection = options_.network ? options_.network->OnSlowConnection() : nullptr;
  if (slowConnection == nullptr) return "no game service in this build";
  slowConnectionToken_ = slowConnection->Subscribe(ShowSlowConnection);
  return std::nullopt;
}

GameInitializer::StepResult GameInitializer::InitPoolHandler() {
  if (!options_.makePoolHandlers)
    return "the card, chip, collect-item, gift and chat views are not in this build";
  poolHandlers_ = options_.makePoolHandlers();
  // A missing factory function is a skip, but one that returns nothing is a failure.
  // InitializeViewFactories and SetCommandExecutor draw the same line.
  if (!poolHandlers_) throw std::runtime_error("the view pool handlers could not be built");
  return std::nullopt;
}

GameInitializer::StepResult GameInitializer::SetCommandExecutor() {
  if (!options_.makeCommandExecutor) return "the command executor is not in this build";
  commandExecutor_ = options_.makeCommandExecutor();
  if (!commandExecutor_) throw std::runtime_error("the command executor could not be built");
  return std::nullopt;
}

GameInitializer::StepResult GameInitializer::InitializeControllerHandler() {
  // Handler and factory are built before the login check, because a skipped step does not stop
  // start-up: back key, pause and quit handling use the handler later, and the error popup uses
  // the factory.
  controllersHandler_ = std::make_unique<controllers::ControllersHandler>();
  controllerFactory_ = std::make_unique<controllers::DefaultControllerFactory>(controllersHandler_.get());
  // Without a login screen Init would only log that it cannot open one: say why once instead.
  if (!controllers::DefaultControllerFactory::HasLoginController())
    return "no login controller exists yet, the client stays idle";
  controllersHandler_->Init([this] { OnFirstScreenOpened(); });
  return std::nullopt;
}

GameInitializer::StepResult GameInitializer::InitServices() {
  if (!options_.initServices) return "the legal service (LegalServiceProviderOnServer) is not in this build";
  options_.initServices();
  return std::nullopt;
}

GameInitializer::StepResult GameInitializer::InitAdService() {
  packageProvider_->InitAdService();
  return std::nullopt;
}

GameInitializer::StepResult GameInitializer::SetAppInitialized() {
  // Opens the gate for the frame, pause and quit callbacks. Two steps still follow; if one of them
  // throws, ReportStartUpFailure closes the gate again.
  isAppInitialized_ = true;
  return std::nullopt;
}

GameInitializer::StepResult GameInitializer::SetFirstInstall() {
  // A key that was never stored reads as false, so the run counts as a first install; once true is
  // stored under it, the result is false.
  isFirstInstall_ = !prefs_->GetBool(std::string(kTutorialShowedKey), false);
  if (options_.setFirstInstall) options_.setFirstInstall(isFirstInstall_);
  return std::nullopt;
}

GameInitializer::StepResult GameInitializer::ReportAppStarted() {
  if (!options_.reportAppStarted) return "the login-funnel tracker (SumoLogicTracker) is not in this build";
  options_.reportAppStarted(startTime_, isFirstInstall_);
  return std::nullopt;
}

void GameInitializer::OnFirstScreenOpened() {
  // The canvas may already be gone, in which case only the reference below is dropped.
  if (platform::SceneObject* canvas = options_.backgroundCanvas.Get())
    platform::Engine::Instance().Destroy(*canvas);
  // The engine releases an asset when its last holder lets go, so dropping the reference is
  // what frees the background's assets.
  options_.backgroundCanvas = {};
}

// Nothing escapes from here: a failing report, translation table or popup is logged and the
// client idles.
void GameInitializer::OnStartUpFailed(const std::exception* error) noexcept {
  // The function is noexcept, so an exception leaving it would terminate the process. The second
  // handler covers throws that do not derive from std::exception.
  try {
    ReportStartUpFailure(error);
  } catch (const std::exception& reportError) {
    LogError(
        core::Format("[GameInitializer]::Initialize: reporting the failure failed: {0}", reportError.what()));
  } catch (...) {
    LogError("[GameInitializer]::Initialize: reporting the failure failed");
  }
}

void GameInitializer::ReportStartUpFailure(const std::exception* error) {
  // The failure may have come after SetAppInitialized, so the flag is taken back and the callbacks
  // stay idle.
  isAppInitialized_ = false;
  const std::string line = core::Format("[GameInitializer]::Initialize failed at {0}: {1}", currentStep_,
                                        error ? error->what() : "unknown error");
  // Written before anything else is tried, so the cause is on record even if the crash reporter,
  // the localization or the popup throws next.
  LogError(line);
  currentStep_ = {};
  // There is no provider when start-up broke in or before SetPackageProvider, and no exception
  // object when its type was unknown; both cases skip the crash report.
  if (auto reporter = packageProvider_ ? packageProvider_->CrashReporter() : nullptr; reporter && error)
    reporter->LogException(*error);
  // The popup speaks the player's language even when start-up broke before the localization step.
  if (!localization::Localization::Service()) SetLocalizationService();
  // Has its own handler so that a popup failure is logged as such and not as a failure of the
  // report.
  try {
    // A step that broke before the controllers handler leaves no factory: one without a listener
    // still makes the popup.
    if (!controllerFactory_)
      controllerFactory_ = std::make_unique<controllers::DefaultControllerFactory>(controllersHandler_.get());
    errorPopup_ = ShowStartUpErrorPopup(*controllerFactory_);
  } catch (const std::exception& popupError) {
    LogError(core::Format("[GameInitializer]::Initialize: the error popup failed: {0}", popupError.what()));
  }
}

// Before the log facade is up there is no file and no subscriber yet: the lines of the steps that
// ran and the error go straight to the engine console and the executable's sink, masked as the
// facade would mask them, so that no failed start-up ends without a word.
void GameInitializer::LogError(const std::string& line) {
  // The line is already formatted: braces in an exception text are not placeholders.
  if (loggerReady_) return Logger::Error("{0}", line);
  // The queued lines go out first, so the console shows the finished steps in order and then the
  // error. Emptying the queue keeps a second error from repeating them.
  for (std::string& pending : std::exchange(pendingLines_, {}))
    WriteWithoutLogger(core::logging::LogLevel::Info, std::move(pending));
  WriteWithoutLogger(core::logging::LogLevel::Error, line);
}

void GameInitializer::WriteWithoutLogger(core::logging::LogLevel level, std::string line) const {
  // Masks the local copy before either output sees it; the caller's text stays as it was.
  core::logging::SecretMasker::MaskInPlace(line);
  if (level == core::logging::LogLevel::Error) {
    platform::Console::Instance().LogError(line);
  } else {
    platform::Console::Instance().Log(line);
  }
  // The sink gets the line formatted with level and time, while the console above gets the bare
  // text.
  if (options_.logSink)
    options_.logSink(
        level, core::logging::vtr::LoggerBase::FormatLine(line, level, core::TimeUtil::CurrentDateTime()));
}

// The engine raises no resume at launch, so a notification whose tap started the app is read here.
void GameInitializer::Start() {
  // Needs only a provider, so it also runs after a start-up that failed later on. The payload
  // check below waits for a complete start-up.
  InitRemoteNotificationService();
  if (isAppInitialized_) CheckLocalNotificationPayload();
}

void GameInitializer::InitRemoteNotificationService() {
  // Quiet return when no provider was built, for instance while the environment picker is still
  // waiting; OnEnvironmentSelected calls this again after start-up.
  if (!packageProvider_) return;
  Logger::Info("[GameInitializer]::Start");
  const auto push = packageProvider_->RemoteNotificationService();
  if (!push) {
    LogSkipped("InitRemoteNotificationService", "the push notification service is not in this build");
    return;
  }
  push->Initialize();
  const auto status = push->GetPermissionStatus();
  Logger::Info("[GameInitializer]::InitRemoteNotificationService done, permission: {0}",
               notifications::ToString(status));
  // Only a player who has not decided yet is asked, so any other status sends neither the Seen
  // event nor the prompt.
  if (status != notifications::NotificationPermissionStatus::NotDetermined) return;
  // Captures nothing and looks the tracker up on each call, so it still works if the player's
  // answer arrives after this object is gone.
  auto consent = [](tracking::ConsentStatus status) {
    if (const auto tracker = controllers::ControllerServices::Instance().eventTracker)
      tracker->TriggerNotificationConsentEvent(status);
  };
  // Sent before the prompt opens, so that Seen precedes Accept or Reject.
  consent(tracking::ConsentStatus::Seen);
  push->PromptForPermission([consent](bool granted) {
    consent(granted ? tracking::ConsentStatus::Accept : tracking::ConsentStatus::Reject);
  });
}

void GameInitializer::Update(float deltaTimeSeconds) {
  // Frames before start-up has completed, or after it failed, do nothing.
  if (!isAppInitialized_) return;
  packageProvider_->Update(deltaTimeSeconds);
  if (platform::Input::Instance().GetKeyDown(platform::KeyCode::Escape)) controllersHandler_->OnBack();
}

void GameInitializer::OnApplicationPause(bool paused) {
  Logger::Info("[GameInitializer]::OnApplicationPause: {0}", paused ? "True" : "False");
  if (!isAppInitialized_) return;
  // A paused mobile app can be ended without a quit callback, so the preferences are written at
  // this point, ahead of the other pause work.
  if (paused) prefs_->Save();
  if (options_.network) options_.network->OnApplicationPause(paused);
  if (const auto local = packageProvider_->LocalNotificationService()) local->OnApplicationPause(paused);
  OnPaused(paused);
}

void GameInitializer::OnPaused(bool paused) {
  if (paused) {
    // Only the stop happens here; the resume branch does not start the music again.
    audio::AudioManager::Instance().StopMusic(false, kMusicStopFadeSeconds);
  } else {
    CheckLocalNotificationPayload();
  }
  // Comes before the controllers are told, so after too long a break the connection is already
  // closed when they handle the resume.
  CheckBackgroundTimeout(paused);
  controllersHandler_->OnPaused(paused);
  packageProvider_->Pause(paused);
}

void GameInitializer::CheckLocalNotificationPayload() {
  const auto local = packageProvider_ ? packageProvider_->LocalNotificationService() : nullptr;
  // Both ends are needed, a service to read the tap from and a handler to pass it to; a missing
  // provider counts as a missing service.
  if (!local || !options_.onLocalNotificationPayload) {
    LogSkipped("CheckLocalNotificationPayload",
               "the local notification service and the deep linker are not in this build");
    return;
  }
  // Having no payload is the usual case, when the app was opened without tapping a notification.
  const auto payload = local->GetLastRespondedNotificationPayload();
  Logger::Info("[GameInitializer]::CheckLocalNotificationPayload done: {0}",
               payload ? "a tapped notification goes to the deep linker" : "no tapped notification");
  if (payload) options_.onLocalNotificationPayload(payload->Identifier, payload->PayloadBody);
}

void GameInitializer::CheckBackgroundTimeout(bool paused) {
  const double now = options_.realtimeSinceStartup();
  if (paused) {
    // The field has two meanings: from pause to resume it holds the moment of the pause, and after
    // the resume the length of the break. A pause at 100.0 and a resume at 130.0 leave 30.0.
    timeInBackground_ = now;
    return;
  }
  timeInBackground_ = now - timeInBackground_;
  Logger::Info("[GameInitializer]::CheckBackgroundTimeout Time in background: {0}", timeInBackground_);
  // A break exactly as long as the limit counts as timed out: 30.0 against a limit of 30
  // disconnects, 29.9 does not.
  if (!options_.network || timeInBackground_ < options_.network->BgTimeoutDuration()) return;
  Logger::Info("[GameInitializer]::CheckBackgroundTimeout - Disconnecting");
  options_.network->Disconnect();
  if (const auto& tracker = controllers::ControllerServices::Instance().eventTracker) {
    tracker->TriggerDisconnectEvent(controllers::DirectoryPage::Background);
  } else {
    LogSkipped("CheckBackgroundTimeout disconnect event", "the event tracker is not in this build");
  }
}

void GameInitializer::OnApplicationFocus(bool focused) {
  // Focus changes are only logged; saving, music and the background timeout all depend on
  // OnApplicationPause.
  Logger::Info("[GameInitializer]::OnApplicationFocus: {0}", focused ? "True" : "False");
}

void GameInitializer::OnApplicationQuit() {
  Logger::Info("[GameInitializer]::OnApplicationQuit");
  if (!isAppInitialized_) return;
  // The notification service and the controllers hear of the quit before Dispose, which drops the
  // provider. After an incomplete start-up the whole cleanup is left to the destructor.
  if (const auto local = packageProvider_->LocalNotificationService()) local->OnApplicationQuit();
  controllersHandler_->OnQuit();
  Dispose();
}

void GameInitializer::Dispose() {
  // Dispose runs at quit and again from the destructor. The null checks, and the exchange that
  // takes the release callback out of the options, keep the second pass from repeating the
  // shutdown.
  if (packageProvider_) packageProvider_->OnAppShutdown();
  // The layers' process-wide registrations hold services the provider and the game service serve:
  // they let go while both still stand, so nothing outlives what it calls at exit.
  if (auto release = std::exchange(options_.releaseRegistrations, nullptr)) release();
  ReleasePopupQueue();
  if (packageProvider_) packageProvider_->Dispose();
  // The slot is emptied only if it still points at this object's preferences, so an instance set
  // by someone else stays in place.
  if (prefs::Prefs::Instance() == prefs_.get()) prefs::Prefs::SetInstance(nullptr);
  PackageProvider::SetInstance(nullptr);
  packageProvider_.reset();
  Logger::SetDeviceInfo(nullptr);
  device_.reset();
}

// The popup queue is process-wide and keeps the screen it opens popups over (the lobby, and through
// it a table's models, which reach the table's views) with the popups waiting in it: it lets go of
// them while their views and services still stand, not when the process's statics go.
void GameInitializer::ReleasePopupQueue() {
  // A start-up that stopped before InitializeControllerHandler leaves the queue alone. The handler
  // lives until ReleaseServices, so after a quit this runs once more from the destructor, on a
  // queue already emptied.
  if (!controllersHandler_) return;
  controllers::UiQueueManager& queue = controllers::UiQueueManager::Instance();
  queue.Clear();
  queue.SetParentController(nullptr);
  queue.AddQueueCompletedAction(nullptr);
}

// The process-wide slots this start-up filled are emptied before what they point at goes.
void GameInitializer::ReleaseServices() {
  // The popup goes before the factory that made it, and the factory before the handler whose plain
  // pointer it was given.
  errorPopup_.reset();
  controllerFactory_.reset();
  // The queue is process-wide and outlives the handler, so its listener is cleared before the
  // handler is destroyed.
  if (controllersHandler_) controllers::UiQueueManager::Instance().SetControllerListener(nullptr);
  controllersHandler_.reset();
  UnsubscribeSlowConnection();
  if (coroutinesPackage_) {
    // The screenshot service shares the coroutines package, so it leaves its slot before the
    // package is disposed.
    util::ScreenshotUtils::SetScreenshotService(nullptr);
    coroutinesPackage_->Dispose();
    coroutinesPackage_.reset();
  }
  // From here to the timer handler, objects are released in the reverse of the order in which the
  // steps built them.
  commandExecutor_.reset();
  poolHandlers_.reset();
  viewFactory_.reset();
  uiViewFactory_.reset();
  timerHandler_.reset();
  // The manager keeps a plain pointer: it must not outlive the start-up that handed it over.
  if (audioService_ != nullptr && audio::AudioManager::Instance().AudioService() == audioService_)
    audio::AudioManager::Instance().SetAudioService(nullptr);
  audioService_ = nullptr;
  localization::Localization::SetService(nullptr);
}

void GameInitializer::UnsubscribeSlowConnection() {
  // A default token means nothing was subscribed. Any other token came from
  // InitializeSlowConnectionListener, which needs a network, so options_.network can be used below
  // without a check.
  if (slowConnectionToken_ == core::SubscriptionToken{}) return;
  if (core::Event<>* slowConnection = options_.network->OnSlowConnection())
    slowConnection->Unsubscribe(slowConnectionToken_);
  // Back to the default, so another call returns at once and does not unsubscribe twice.
  slowConnectionToken_ = {};
}

void GameInitializer::CheckServerEnvironment() {
  // With a saved environment start-up runs at once; otherwise, also in a build without network,
  // the picker is shown and start-up waits for OnEnvironmentSelected.
  if (options_.network && options_.network->IsEnvironmentSaved()) {
    Initialize();
    return;
  }
  SetPickerActive(true);
}

void GameInitializer::OnEnvironmentSelected(ProviderEnvironment environment) {
  SetPickerActive(false);
  // Must come before Initialize, whose steps start the network, so that they run against the
  // chosen environment.
  if (options_.network) options_.network->SetEnvironment(environment);
  // Normally written before the logger exists, so it goes through LogInfo, which queues it until
  // SetLogger.
  LogInfo(core::Format("[GameInitializer]::OnEnvironmentSelected: {0}", EnvironmentName(environment)));
  Initialize();
  // The engine's Start may have passed while the picker was open and found no provider, so its two
  // checks are made here.
  InitRemoteNotificationService();
  CheckLocalNotificationPayload();
}

void GameInitializer::SetPickerActive(bool active) {
  // A scene without a picker is accepted, and the call then has no effect.
  if (platform::SceneObject* picker = options_.toggleServerContainer.Get()) picker->SetActive(active);
}

}  // namespace kavrik::app
