// Start-up with the real shell services: every step in order (seam and provider calls interleaved
// with the step log), the display options and the singletons it installs, back only after
// start-up, a throwing step (uninitialised, Error, crash report, error popup), the first-install
// flag across two runs, the slow-connection notice, the tracked background disconnect, the
// environment picker, the first screen's opening, and the fixed transport settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/audio/audio_catalog.h"
#include "app/audio/audio_manager.h"
#include "app/audio/audio_mixer_service.h"
#include "app/audio/audio_service.h"
#include "app/controllers/controller_factory.h"
#include "app/controllers/controllers_handler.h"
#include "app/localization/localization.h"
#include "app/localization/translation_package.h"
#include "app/reporting/build_info.h"
#include "app/startup/game_initializer.h"
#include "app/startup/package_provider.h"
#include "app/util/timer.h"
#include "core/threading/manual_thread_dispatcher.h"
#include "platform/engine/application.h"
#include "platform/engine/console.h"
#include "platform/ui/input.h"
#include "tests/app/controller_probes.h"
#include "tests/app/event_tracker_stub.h"
#include "tests/app/popup_test_views.h"
#include "tests/app/prefs_test_support.h"
#include "tests/app/reporting_test_support.h"
#include "tests/core/temp_folder.h"

namespace kavrik::app {
namespace {

using LogLevel = core::logging::LogLevel;
using testing::Journal;

// A tab-separated table with a header row of key and language. Make registers it as the
// translation resource, and the popup tests compare with its texts.
constexpr const char* kTable =
    "Key\tEN\n"
    "top_popup_connection_low\tSlow connection\n"
    "login_unknown_error\tSomething failed\n"
    "login_error_popup_title\tError\n"
    "login_error_green_button_text\tOK\n";
// Sprite tags that are put directly before a translated text: the error popup's title is this tag
// followed by "Error".
constexpr const char* kErrorIcon = "<sprite=\"kavrik_sprite_assets\" name=\"error_icon\">";
constexpr const char* kWifiIcon = "<sprite=\"kavrik_sprite_assets\" name=\"wifi_icon\">";

// A provider writing its life calls into the journal; a hook may make a call throw.
class JournalProvider final : public PackageProvider {
 public:
  // The data path becomes the device's, so what start-up stores goes to the fixture's folder. The
  // crash reporter is shared with the fixture, which reads its reports.
  JournalProvider(Journal& journal, std::string dataPath, std::shared_ptr<reporting::ICrashReporter> crash)
      : journal_(journal), crash_(std::move(crash)) {
    device_->dataPath = std::move(dataPath);
  }
  std::string AppId() const override { return "1234567"; }
  std::shared_ptr<core::DeviceInfoBase> Device() const override { return device_; }
  std::shared_ptr<core::threading::ThreadDispatcherBase> ThreadDispatcher() const override {
    return dispatcher_;
  }
  std::shared_ptr<reporting::ICrashReporter> CrashReporter() const override { return crash_; }
  std::shared_ptr<core::threading::IApplicationLifecycleConsumer> ApplicationLifecycleConsumer()
      const override {
    return nullptr;
  }
  void OnAppStarted() override { Note("provider OnAppStarted"); }
  void Update(float) override { Note("provider Update"); }
  void Pause(bool paused) override { Note(paused ? "provider Pause" : "provider Resume"); }
  void OnAppShutdown() override { Note("provider OnAppShutdown"); }
  void InitAdService() override { Note("provider InitAdService"); }
  std::shared_ptr<notifications::ILocalNotificationService> LocalNotificationService() const override {
    return local;
  }
  std::shared_ptr<notifications::IRemoteNotificationService> RemoteNotificationService() const override {
    return push;
  }

  // The call that shall throw, written exactly as its journal entry, for example "provider
  // InitAdService". Left empty, no call throws.
  std::string throwAt;
  // Both notification services are null until a test sets them, and the checks that need them are
  // then logged as skipped.
  std::shared_ptr<notifications::ILocalNotificationService> local;
  std::shared_ptr<notifications::IRemoteNotificationService> push;

 private:
  // Journals the call before it may throw, so a failing call still appears in the order of steps.
  void Note(const std::string& call) {
    journal_.push_back(call);
    if (call == throwAt) throw std::runtime_error(call + " broke");
  }

  Journal& journal_;
  std::shared_ptr<reporting::ICrashReporter> crash_;
  std::shared_ptr<testing::FixedDeviceInfo> device_ = std::make_shared<testing::FixedDeviceInfo>();
  std::shared_ptr<core::threading::ManualThreadDispatcher> dispatcher_ =
      std::make_shared<core::threading::ManualThreadDispatcher>(true);
};

// Takes the place of the network in the start-up options. It journals what it is told and returns
// answers the tests set in its public fields.
class JournalNetwork final : public IStartUpNetwork {
 public:
  explicit JournalNetwork(Journal& journal) : journal_(journal) {}
  void SetSerializers() override {
    journal_.push_back("network SetSerializers");
    if (throwOnSerializers) throw std::runtime_error("network SetSerializers broke");
  }
  void Start(const PackageProvider&) override { journal_.push_back("network Start"); }
  void OnApplicationPause(bool paused) override {
    journal_.push_back(paused ? "network Pause" : "network Resume");
  }
  float BgTimeoutDuration() const override { return timeout; }
  void Disconnect() override { journal_.push_back("network Disconnect"); }
  // Hands out its own event, so a test can raise it as the network would and count the handlers
  // left on it.
  core::Event<>* OnSlowConnection() override { return &slowConnection; }
  bool IsEnvironmentSaved() const override { return saved; }
  void SetEnvironment(ProviderEnvironment environment) override {
    // The environment is journaled as its number; choosing the test server gives "network
    // SetEnvironment 1".
    journal_.push_back("network SetEnvironment " + std::to_string(static_cast<int>(environment)));
  }

  float timeout = 180.0f;
  bool saved = false;
  bool throwOnSerializers = false;
  core::Event<> slowConnection;

 private:
  Journal& journal_;
};

// Runs the current initializer's frame inside the engine's frame, as the executable's component
// does; the slot outlives the component (both live for one test).
class FrameForwarder final : public platform::Component {
 public:
  // Keeps a reference to the fixture's pointer, not to the initializer. It can thus be added while
  // the pointer is still empty, and it follows each new initializer a test makes.
  explicit FrameForwarder(const std::unique_ptr<GameInitializer>& game) : game_(game) {}
  void Update() override {
    // The pointer is empty before Make and after a reset, and engine frames may run at either
    // time.
    if (game_) game_->Update(1.0f / 60);
  }

 private:
  const std::unique_ptr<GameInitializer>& game_;
};

// The start-up line without its "[GameInitializer]::" head and without a skip's reason.
std::string StepOf(const std::string& line) {
  // Expects a line that starts with the head, which OnLine has checked.
  // "[GameInitializer]::InitServices skipped: reason" becomes "InitServices skipped": the 8 kept
  // characters are the length of " skipped".
  std::string step = line.substr(std::string("[GameInitializer]::").size());
  const auto reason = step.find(" skipped: ");
  return reason == std::string::npos ? step : step.substr(0, reason + 8);
}

// Runs the real initializer with a journaling network and provider. Their calls and the
// initializer's log lines land in one journal, which is what lets the tests compare the order of
// steps.
class GameInitializerStartUpTest : public testing::PopupTest {
 protected:
  void SetUp() override {
    PopupTest::SetUp();
    // The manager is a singleton, so it is reset before and after each test to keep one test's
    // audio service out of the next.
    audio::AudioManager::ResetInstance();
    picker_ = &platform::Engine::Instance().CreateSceneObject("ServerPicker");
    background_ = &platform::Engine::Instance().CreateSceneObject("Background");
    // The initializer does not exist yet; the forwarder receives the still empty pointer by
    // reference.
    platform::Engine::Instance().CreateSceneObject("Forwarder").AddComponent<FrameForwarder>(game_);
  }
  void TearDown() override {
    // The initializer goes first, so its shutdown runs while the engine and the singletons it uses
    // are still there.
    game_.reset();
    audio::AudioManager::ResetInstance();
    localization::TranslationPackage::Instance().Load("");
    reporting::BuildInfo::ResetForTests();
    PopupTest::TearDown();
  }

  // `adjust` changes the options before the initializer is built (the executable's own hooks).
  // The test's own table is the start-up's translation resource unless packagedTable_ is set.
  GameInitializer& Make(const std::function<void(GameInitializerOptions&)>& adjust = {}) {
    if (!packagedTable_)
      platform::Resources::Instance().RegisterText(
          std::string(localization::TranslationPackage::kResourceName), kTable);
    GameInitializerOptions options;
    // Runs during start-up, not here: until then provider_ is null or still the earlier one, and
    // throwAt_ is read at that moment.
    options.makeProvider = [this] {
      journal_.push_back("make provider");
      provider_ = std::make_shared<JournalProvider>(journal_, folder_.Path().string(), crash_);
      provider_->throwAt = throwAt_;
      return provider_;
    };
    options.network = network_;
    // The clock reads the fixture's value on each call, so a test lets time pass by changing now_.
    options.realtimeSinceStartup = [this] { return now_; };
    options.logSink = [this](LogLevel level, const std::string& line) { OnLine(level, line); };
    options.audioServiceTemplate = AudioTemplate();
    options.backgroundCanvas = background_;
    options.toggleServerContainer = picker_;
    // Applied last, so a test can replace each of the options set above.
    if (adjust) adjust(options);
    game_ = std::make_unique<GameInitializer>(std::move(options));
    return *game_;
  }
  // Keeps the text of each line, without its "time | LEVEL | " head.
  void OnLine(LogLevel level, const std::string& stamped) {
    const auto levelEnd = stamped.find(" | ", stamped.find(" | ") + 3);
    const std::string line = levelEnd == std::string::npos ? stamped : stamped.substr(levelEnd + 3);
    if (level == LogLevel::Error) errors_.push_back(line);
    // A search from the end limited to position 0 tests whether the line starts with the head.
    // Just the initializer's own lines enter the journal; other lines go to lines_ alone.
    if (line.rfind("[GameInitializer]::", 0) == 0) journal_.push_back(StepOf(line));
    lines_.push_back(line);
  }
  // The function fills the scene object when the prefab is instantiated. The mixer is added first
  // because the service is built with a pointer to it. The catalog is empty, so there are no
  // clips.
  static platform::Prefab AudioTemplate() {
    return platform::Prefab("AudioService", [](platform::SceneObject& root) {
      auto* mixer = root.AddComponent<audio::AudioMixerService>(nullptr, 1);
      root.AddComponent<audio::AudioService>(
          mixer, std::make_shared<audio::AudioCatalog>(std::vector<audio::AudioCatalog::AudioClipItem>{}));
    });
  }
  // Looks for a shortened step, as StepOf leaves it. Said below looks for a full line, with the
  // reason for a skip.
  bool Journaled(const std::string& entry) const {
    return std::find(journal_.begin(), journal_.end(), entry) != journal_.end();
  }
  bool Said(const std::string& line) const {
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
  }

  core::testing::TempFolder folder_;
  // The network and the provider keep references to this journal, so it is declared before them
  // and destroyed after them.
  Journal journal_;
  std::vector<std::string> lines_;
  std::vector<std::string> errors_;
  std::shared_ptr<testing::RecordingCrashReporter> crash_ =
      std::make_shared<testing::RecordingCrashReporter>();
  std::shared_ptr<JournalNetwork> network_ = std::make_shared<JournalNetwork>(journal_);
  std::shared_ptr<JournalProvider> provider_;
  // Copied into the provider when start-up makes it, so it has to be set before the initializer is
  // started.
  std::string throwAt_;
  bool packagedTable_ = false;
  double now_ = 10.0;
  platform::SceneObject* picker_ = nullptr;
  platform::SceneObject* background_ = nullptr;
  // Declared last and so destroyed first, should a test end without the reset in TearDown.
  std::unique_ptr<GameInitializer> game_;
};

TEST_F(GameInitializerStartUpTest, CreationSetsTheDisplayOptionsAndRunsEveryStepInOrder) {
  GameInitializer& game = Make();
  ASSERT_TRUE(game.OnCreated());
  // The lines of the first three steps stand after "make provider", although SetStartTime ran
  // earlier: they reach the sink once the log is being set up. Calls of the network and provider
  // are journaled at once.
  EXPECT_EQ(journal_, (Journal{"network SetSerializers",
                               "make provider",
                               "SetStartTime done",
                               "SetSerializers done",
                               "SetPackageProvider done",
                               "SetLogger done",
                               "provider OnAppStarted",
                               "StartGame done",
                               "SetLocalizationService done",
                               "SetPreferences done",
                               "SetTimeHandler done",
                               "SetAudioService done",
                               "network Start",
                               "StartNetwork done",
                               "InitializeViewFactories MonoViewFactory skipped",
                               "InitializeViewFactories done",
                               "InitScreenshotService done",
                               "InitializeSlowConnectionListener done",
                               "InitPoolHandler skipped",
                               "SetCommandExecutor skipped",
                               "InitializeControllerHandler skipped",
                               "InitServices skipped",
                               "provider InitAdService",
                               "InitAdService done",
                               "SetAppInitialized done",
                               "SetFirstInstall done",
                               "ReportAppStarted skipped",
                               "Initialize done, first install: True"}));
  // The journal holds this step without its reason, so the full text is looked up among the kept
  // lines.
  EXPECT_TRUE(
      Said("[GameInitializer]::InitializeControllerHandler skipped: no login controller exists yet, "
           "the client stays idle"));
  // OnCreated also sets the display: the screen does not go to sleep, the frame rate is 60,
  // multi-touch is off and the server picker is hidden.
  const platform::Application& application = platform::Application::Instance();
  EXPECT_EQ(application.SleepTimeout(), platform::Application::kNeverSleep);
  EXPECT_EQ(application.TargetFrameRate(), 60);
  EXPECT_FALSE(application.MultiTouchEnabled());
  EXPECT_FALSE(picker_->ActiveSelf());
  EXPECT_TRUE(game.IsAppInitialized());
  EXPECT_TRUE(game.IsFirstInstall());
  EXPECT_NE(localization::Localization::Service(), nullptr);
  EXPECT_NE(util::TimerHandler::Instance(), nullptr);
  EXPECT_NE(controllers::ControllerFactory::Instance(), nullptr);
  auto* audioService = dynamic_cast<audio::AudioService*>(audio::AudioManager::Instance().AudioService());
  ASSERT_NE(audioService, nullptr);
  // The service is made from the template during start-up and must not be lost when the scene
  // changes.
  EXPECT_TRUE(audioService->GetSceneObject().SurvivesSceneChange());
}

// The client's own provider is built before the game log starts: what it says about the packages
// missing from this build must still reach the log, after the log is up.
TEST_F(GameInitializerStartUpTest, TheClientsProviderNamesTheMissingPackagesInTheGameLog) {
  // This provider does not take the fixture's folder from the options, so the application's own
  // data path is pointed there. The path is shared by the process and is put back at the end.
  platform::Application::Instance().SetPersistentDataPath(folder_.Path());
  Make([this](GameInitializerOptions& options) {
    options.makeProvider = [this] {
      // Replaces the journaling provider, so provider_ stays null in this test.
      return std::make_shared<KavrikPackageProvider>(ProviderEnvironment::Dev, crash_);
    };
  });
  ASSERT_TRUE(game_->OnCreated());
  // Gives the position of the first line with this head, or the end if there is none. Positions in
  // the same vector can be compared, which is how the order is checked below.
  const auto lineOf = [this](const std::string& head) {
    return std::find_if(lines_.begin(), lines_.end(),
                        [&head](const std::string& line) { return line.rfind(head, 0) == 0; });
  };
  const auto absent =
      lineOf("[KavrikPackageProvider]:: packages not in this build, their steps are skipped: ");
  ASSERT_NE(absent, lines_.end());
  EXPECT_NE(absent->find("identity"), std::string::npos) << *absent;
  // A missing SetLogger line would give the end position and fail this comparison too. The package
  // line must fall between the end of SetLogger and the end of StartGame.
  EXPECT_LT(lineOf("[GameInitializer]::SetLogger done"), absent);
  EXPECT_LT(absent, lineOf("[GameInitializer]::StartGame done"));
  game_.reset();
  platform::Application::Instance().SetPersistentDataPath({});
}

// With nothing registered by the build, start-up serves the packaged translation table and build
// data: the texts the client asks for are there, and the version is known.
TEST_F(GameInitializerStartUpTest, StartUpLoadsThePackagedTranslationsAndBuildData) {
  // Keeps Make from registering the test's own table, so the texts must come from the packaged
  // one.
  packagedTable_ = true;
  reporting::BuildInfo::ResetForTests();
  ASSERT_TRUE(Make().Initialize());
  EXPECT_EQ(localization::Localization::Localized("top_popup_connection_low"), "Slow connection");
  EXPECT_EQ(localization::Localization::Localized("login_error_green_button_text"), "OK");
  EXPECT_EQ(localization::Localization::CurrentLanguageCode(), "EN");
  // Checks the shape and not the value: text such as "2.4.1-318" matches, so a new build does not
  // break the test.
  EXPECT_TRUE(
      std::regex_match(reporting::BuildInfo::FormattedVersionNumber(), std::regex(R"(\d+\.\d+\.\d+-\d+)")))
      << reporting::BuildInfo::FormattedVersionNumber();
  // The streamed text is evaluated when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(errors_.empty()) << errors_.front();
}

TEST_F(GameInitializerStartUpTest, FirstInstallHoldsUntilTheTutorialWasShown) {
  ASSERT_TRUE(Make().Initialize());
  EXPECT_TRUE(game_->IsFirstInstall());
  // The flag must reach the second run through the stored file, as both runs share the fixture's
  // folder.
  prefs::Prefs::Instance()->SetBool(std::string(GameInitializer::kTutorialShowedKey), true);
  game_->OnApplicationPause(true);  // the pause writes the file
  game_.reset();
  // A second initializer reads the preferences again; the tutorial flag it finds there ends the
  // first install.
  ASSERT_TRUE(Make().Initialize());
  EXPECT_FALSE(game_->IsFirstInstall());
}

TEST_F(GameInitializerStartUpTest, TheAudioServiceIsHandedOverAndTakenBackWithTheStartUp) {
  ASSERT_TRUE(Make().Initialize());
  EXPECT_NE(audio::AudioManager::Instance().AudioService(), nullptr);
  game_.reset();
  // Destroying the initializer must clear the manager's pointer, which would otherwise outlast the
  // service.
  EXPECT_EQ(audio::AudioManager::Instance().AudioService(), nullptr);
}

TEST_F(GameInitializerStartUpTest, TheLayersAboveGetTheirExecutorViewFactoryAndFirstInstallFlag) {
  auto executor = std::make_shared<int>(0);
  // Weak pointers watch whether the initializer keeps the objects alive, without keeping them
  // alive themselves.
  const std::weak_ptr<int> held = executor;
  auto viewFactory = std::make_shared<int>(0);
  const std::weak_ptr<int> heldFactory = viewFactory;
  std::vector<bool> told;
  Make([&](GameInitializerOptions& options) {
    // The object is moved out of the test's pointer, leaving the initializer as its owner.
    // Otherwise it could not expire when the initializer goes.
    options.makeCommandExecutor = [&executor] { return std::static_pointer_cast<void>(std::move(executor)); };
    options.makeViewFactory = [&viewFactory] {
      return std::static_pointer_cast<void>(std::move(viewFactory));
    };
    options.setFirstInstall = [&told](bool firstInstall) { told.push_back(firstInstall); };
    options.makeScreen = [this] { journal_.push_back("make screen"); };
  });
  ASSERT_TRUE(game_->Initialize());
  EXPECT_TRUE(Journaled("SetCommandExecutor done"));
  // The screen comes once the game log is up (its first check logs a line), before any canvas.
  const auto at = [&](const std::string& entry) {
    return std::find(journal_.begin(), journal_.end(), entry);
  };
  EXPECT_LT(at("SetLogger done"), at("make screen"));
  // Each of these compares neighbouring entries: the screen is made directly after StartNetwork
  // and directly before the view factories are reported done.
  EXPECT_EQ(std::next(at("StartNetwork done")), at("make screen"));
  EXPECT_EQ(std::next(at("make screen")), at("InitializeViewFactories done"));
  // The skip line belongs to start-up without a view factory; supplying one must remove it.
  EXPECT_FALSE(Journaled("InitializeViewFactories MonoViewFactory skipped"));
  EXPECT_FALSE(held.expired());
  EXPECT_FALSE(heldFactory.expired());
  // The flag is passed on exactly once, and with true, as no tutorial was shown in this folder.
  EXPECT_EQ(told, std::vector<bool>{true});
  game_.reset();
  EXPECT_TRUE(held.expired());
  EXPECT_TRUE(heldFactory.expired());
}

TEST_F(GameInitializerStartUpTest, BackReachesTheControllersOnlyAfterStartUp) {
  Make();
  platform::Input::Instance().InjectKeyTap(platform::KeyCode::Escape);
  Step(2);  // before start-up: nothing is there to take it, and nothing breaks
  // An empty journal also shows that building the initializer runs no step and makes no provider.
  EXPECT_TRUE(journal_.empty());
  ASSERT_TRUE(game_->Initialize());
  // The probe is made with the running client's controllers handler as its listener, which is the
  // way a back key can reach it.
  auto probe =
      controllers::Controller::Make<testing::PlainProbe>(game_->ControllersHandler(), journal_, "Probe");
  platform::Input::Instance().InjectKeyTap(platform::KeyCode::Escape);
  Step(2);
  // One call for two taps: the tap from before start-up is lost, not kept and delivered later.
  EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "Probe:OnBack"), 1);
}

TEST_F(GameInitializerStartUpTest, AThrowingStepLeavesTheClientUninitialisedAndShowsTheErrorPopup) {
  struct Case {
    const char* step;
    const char* call;
  };
  // One step fails early, before the localization step, and one late, after most services are up.
  // The popup must show its translated texts in both cases.
  for (const Case& c :
       {Case{"StartGame", "provider OnAppStarted"}, Case{"InitAdService", "provider InitAdService"}}) {
    SCOPED_TRACE(c.step);
    const std::string step = c.call;
    throwAt_ = step;
    // Static, and so still pointing at the previous round's popup unless cleared.
    testing::TestDecisionView::last = nullptr;
    EXPECT_FALSE(Make().OnCreated());
    EXPECT_FALSE(game_->IsAppInitialized());
    ASSERT_FALSE(errors_.empty());
    // The line names the step and then the exception's text, for example "Initialize failed at
    // StartGame: provider OnAppStarted broke".
    EXPECT_EQ(errors_.back(),
              "[GameInitializer]::Initialize failed at " + std::string(c.step) + ": " + c.call + " broke");
    ASSERT_FALSE(crash_->reports.empty());
    EXPECT_EQ(crash_->reports.back().second, step + " broke");
    // The popup is opened over the following frames, so some are run before it is looked for.
    Step(5);
    ASSERT_NE(testing::TestDecisionView::last, nullptr);
    EXPECT_EQ(testing::TestDecisionView::last->message, "Something failed");
    EXPECT_EQ(testing::TestDecisionView::last->title, std::string(kErrorIcon) + "Error");
    EXPECT_EQ(testing::TestDecisionView::last->buttonText, "OK");
    // The journal keeps growing over both rounds, so only entries added from here on are searched
    // for the pause.
    const std::size_t before = journal_.size();
    game_->OnApplicationPause(true);
    game_->OnApplicationQuit();
    // Frames were run after the failure, and the forwarder passed them on; an uninitialised client
    // must not hand them to the provider.
    EXPECT_FALSE(Journaled("provider Update"));
    EXPECT_EQ(std::count(journal_.begin() + static_cast<long>(before), journal_.end(), "provider Pause"), 0);
    game_.reset();
    errors_.clear();
  }
}

// These steps fail before the log is set up, the time in which their lines could most easily be
// lost. The console and the sink must both get the lines of the steps that ran and then the
// failure.
TEST_F(GameInitializerStartUpTest, AStepFailingBeforeTheLogFacadeReachesTheConsoleAndTheSink) {
  struct Case {
    const char* name;
    std::function<void(GameInitializerOptions&)> adjust;
    std::vector<std::string> ran;  // the lines of the steps before the failing one
    std::string failure;
  };
  const Case cases[] = {
      {"the serializers throw",
       [this](GameInitializerOptions&) { network_->throwOnSerializers = true; },
       {"[GameInitializer]::SetStartTime done"},
       "[GameInitializer]::Initialize failed at SetSerializers: network SetSerializers broke"},
      {"no provider is built",
       [](GameInitializerOptions& options) { options.makeProvider = [] { return nullptr; }; },
       {"[GameInitializer]::SetStartTime done", "[GameInitializer]::SetSerializers done"},
       "[GameInitializer]::Initialize failed at SetPackageProvider: the package provider could not be built"},
      {"the provider throws",
       [](GameInitializerOptions& options) {
         options.makeProvider = []() -> std::shared_ptr<PackageProvider> {
           // The exception's text holds a password, which must be masked as "password=***" even
           // though the game log is not up.
           throw std::runtime_error("password=hunter2 rejected");
         };
       },
       {"[GameInitializer]::SetStartTime done", "[GameInitializer]::SetSerializers done"},
       "[GameInitializer]::Initialize failed at SetPackageProvider: password=*** rejected"},
  };
  std::string console;
  auto& engineConsole = platform::Console::Instance();
  // The handler writes into a local string by reference, so it has to be taken off again before
  // the test returns.
  const auto token = engineConsole.LogMessageReceived().Subscribe(
      [&](const std::string& message, const std::string&, platform::LogType) { console += message + "\n"; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    console.clear();
    lines_.clear();
    errors_.clear();
    // The first case sets this flag on the network shared by all rounds. Make runs the case's own
    // change after this line, so the flag is set just where it is wanted.
    network_->throwOnSerializers = false;
    EXPECT_FALSE(Make(c.adjust).OnCreated());
    EXPECT_FALSE(game_->IsAppInitialized());
    std::vector<std::string> expected = c.ran;
    expected.push_back(c.failure);
    // The exact list allows neither a repeated line nor one out of order.
    EXPECT_EQ(lines_, expected) << "the sink has the steps that ran, then the failure";
    EXPECT_EQ(errors_, std::vector<std::string>{c.failure});
    for (const std::string& line : expected) EXPECT_NE(console.find(line), std::string::npos) << line;
    EXPECT_EQ(console.find("hunter2"), std::string::npos);
    game_.reset();
  }
  engineConsole.LogMessageReceived().Unsubscribe(token);
}

TEST_F(GameInitializerStartUpTest, ASecondInitializeIsRefusedWithALine) {
  ASSERT_TRUE(Make().Initialize());
  // The refused call still returns true, since the client is initialised; the provider count of 1
  // shows that no step ran again.
  EXPECT_TRUE(game_->Initialize());
  EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "make provider"), 1);
  EXPECT_TRUE(Said("[GameInitializer]::Initialize refused: start-up already ran"));
}

TEST_F(GameInitializerStartUpTest, AFailingStepWhoseReportAlsoFailsThrowsNothing) {
  throwAt_ = "provider OnAppStarted";
  // Makes the crash reporter itself throw while the first failure is being reported.
  crash_->throwOnReport = true;
  // Starts as true, so the false checked below must have come from OnCreated.
  bool initialized = true;
  EXPECT_NO_THROW(initialized = Make().OnCreated());
  EXPECT_FALSE(initialized);
  EXPECT_FALSE(game_->IsAppInitialized());
  ASSERT_FALSE(errors_.empty());
  // The last error is about the failed report, and it too is caught and logged instead of leaving
  // OnCreated.
  EXPECT_EQ(errors_.back(),
            "[GameInitializer]::Initialize: reporting the failure failed: the crash reporter broke");
  EXPECT_NO_THROW(game_->OnApplicationQuit());
}

TEST_F(GameInitializerStartUpTest, SlowConnectionShowsTheTopMessageWithoutCloseButton) {
  ASSERT_TRUE(Make().Initialize());
  // Raised by hand, in place of a network that notices a slow connection.
  network_->slowConnection.Raise();
  Step(5);
  ASSERT_NE(testing::TestTopView::last, nullptr);
  EXPECT_EQ(testing::TestTopView::last->shown,
            (std::vector<std::string>{std::string(kWifiIcon) + "Slow connection"}));
  EXPECT_FALSE(testing::TestTopView::last->closeButton);
  game_.reset();
  // The network outlives the initializer here; a handler left on its event would be called for an
  // object that is gone.
  EXPECT_EQ(network_->slowConnection.HandlerCount(), 0u);  // the shutdown takes its handler back
}

// The push and local notification services as the start-up sees them, writing into the journal.
class JournalPush final : public notifications::IRemoteNotificationService {
 public:
  explicit JournalPush(Journal& journal) : journal_(journal) {}
  void Initialize() override { journal_.push_back("push Initialize"); }
  // Keeps the callback instead of answering, so the test decides when the player responds.
  void PromptForPermission(std::function<void(bool)> onUserResponse) override {
    journal_.push_back("push Prompt");
    answer = std::move(onUserResponse);
  }
  notifications::NotificationPermissionStatus GetPermissionStatus() const override { return status; }
  std::string GetUserId() const override { return {}; }
  std::string GetDeviceToken() const override { return {}; }
  void SendUserTags(std::int32_t, std::int64_t, std::int64_t, bool) override {}
  void OnUserBanned(std::int32_t) override {}
  notifications::NotificationPermissionStatus status =
      notifications::NotificationPermissionStatus::NotDetermined;
  std::function<void(bool)> answer;

 private:
  Journal& journal_;
};

class JournalLocal final : public notifications::ILocalNotificationService {
 public:
  explicit JournalLocal(Journal& journal) : journal_(journal) {}
  void ScheduleNotification(std::int32_t, const std::string&, const std::string&, const std::string&,
                            std::int32_t, const std::string&,
                            std::function<void(const std::string&)>) override {}
  void CancelScheduledNotification(std::int32_t) override {}
  std::optional<notifications::NotificationPayload> GetLastRespondedNotificationPayload() override {
    // Returns the same payload on each call and does not use it up, so a test has to reset it to
    // have no tapped notification.
    return tapped;
  }
  void OnApplicationPause(bool paused) override {
    journal_.push_back(paused ? "local Pause" : "local Resume");
  }
  void OnApplicationQuit() override { journal_.push_back("local Quit"); }
  bool CheckNotificationIsScheduled(std::int32_t) const override { return false; }
  bool CheckNotificationIsDelivered(std::int32_t) const override { return false; }
  void ClearDeliveredNotification(std::int32_t) override {}
  void ClearAllDeliveredNotifications() override {}
  core::Event<bool>& OnApplicationPauseHandler() override { return pause_; }
  core::Event<>& OnApplicationQuitHandler() override { return quit_; }
  std::optional<notifications::NotificationPayload> tapped;

 private:
  Journal& journal_;
  core::Event<bool> pause_;
  core::Event<> quit_;
};

// Records the consent status as its number. The other tracker operations do nothing, as the stub
// defines them.
class ConsentTracker final : public tests::EventTrackerStub {
 public:
  explicit ConsentTracker(Journal& journal) : journal_(journal) {}
  void TriggerNotificationConsentEvent(tracking::ConsentStatus status) override {
    journal_.push_back("consent " + std::to_string(static_cast<int>(status)));
  }

 private:
  Journal& journal_;
};

TEST_F(GameInitializerStartUpTest, StartAsksAnUndecidedPlayerForPushAndHandsTappedRemindersToTheDeepLinker) {
  auto push = std::make_shared<JournalPush>(journal_);
  auto local = std::make_shared<JournalLocal>(journal_);
  local->tapped = notifications::NotificationPayload{"900002", R"({"link_type":"Navigation"})"};
  // Set before the initializer is made. The services are shared by the process and the tracker
  // refers to this test's journal, so it is removed again at the end.
  controllers::ControllerServices::Instance().eventTracker = std::make_shared<ConsentTracker>(journal_);
  ASSERT_TRUE(Make([this](GameInitializerOptions& options) {
                options.onLocalNotificationPayload = [this](const std::string& id,
                                                            const std::string& payload) {
                  journal_.push_back("deep link " + id + " " + payload);
                };
              }).Initialize());
  // The provider exists only after start-up has made it, so the services are handed to it now,
  // before Start asks for them.
  provider_->push = push;
  provider_->local = local;
  journal_.clear();
  game_->Start();
  // Start must have passed a callback to the prompt; calling an empty function would throw.
  ASSERT_TRUE(push->answer);
  push->answer(true);
  // "consent 0" is sent before the player is asked, "consent 1" after the answer. The latter is
  // last because the test answers once Start has returned.
  EXPECT_EQ(
      journal_,
      (Journal{"Start", "push Initialize", "InitRemoteNotificationService done, permission: NotDetermined",
               "consent 0", "push Prompt",
               "CheckLocalNotificationPayload done: a tapped notification goes to the deep linker",
               "deep link 900002 {\"link_type\":\"Navigation\"}", "consent 1"}));

  journal_.clear();
  push->status = notifications::NotificationPermissionStatus::Denied;
  // Coming back from the background looks for a tapped notification again, and this time must find
  // none.
  local->tapped.reset();
  game_->OnApplicationPause(true);
  game_->OnApplicationPause(false);
  EXPECT_TRUE(Journaled("local Pause"));
  EXPECT_TRUE(Journaled("local Resume"));
  EXPECT_TRUE(Journaled("CheckLocalNotificationPayload done: no tapped notification"));
  game_->OnApplicationQuit();
  EXPECT_TRUE(Journaled("local Quit"));
  controllers::ControllerServices::Instance().eventTracker.reset();
}

TEST_F(GameInitializerStartUpTest, PauseReachesNetworkControllersAndProviderInOrder) {
  ASSERT_TRUE(Make().Initialize());
  auto probe =
      controllers::Controller::Make<testing::PlainProbe>(game_->ControllersHandler(), journal_, "Probe");
  journal_.clear();
  game_->OnApplicationPause(true);
  game_->OnApplicationPause(false);
  // Pausing goes to the network, then the controllers, then the provider. On return, the
  // notification and time-out checks run after the network and before the controllers and
  // provider. The time in background is 0 because the test's clock did not move.
  EXPECT_EQ(journal_,
            (Journal{"OnApplicationPause: True", "network Pause", "Probe:Paused", "provider Pause",
                     "OnApplicationPause: False", "network Resume", "CheckLocalNotificationPayload skipped",
                     "CheckBackgroundTimeout Time in background: 0", "Probe:Resumed", "provider Resume"}));
}

TEST_F(GameInitializerStartUpTest, BackgroundDisconnectIsTrackedWhenThereIsATracker) {
  struct Case {
    const char* name;
    float limit;
    double seconds;
    bool tracker;
    Journal expected;
  };
  // The limit is inclusive: 180.0 seconds with a limit of 180 disconnects, while 59.9 with a limit
  // of 60 does not. Without a tracker the disconnect still happens and just the event is skipped.
  const Case cases[] = {
      {"lobby at the limit", 180.0f, 180.0, true, {"network Disconnect", "Track:Disconnect 21"}},
      {"table just below", 60.0f, 59.9, true, {}},
      {"no tracker",
       60.0f,
       60.0,
       false,
       {"network Disconnect", "CheckBackgroundTimeout disconnect event skipped"}},
  };
  ASSERT_TRUE(Make().Initialize());
  Journal tracked;
  auto services = std::make_shared<testing::FakeServices>(tracked);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    controllers::ControllerServices::Instance().eventTracker = c.tracker ? services : nullptr;
    network_->timeout = c.limit;
    // Pausing notes the time as 1000 and returning compares with it, so the first case comes back
    // at 1180 after exactly 180 seconds.
    now_ = 1000.0;
    game_->OnApplicationPause(true);
    now_ += c.seconds;
    // Cleared between pause and return, so the entries of the pause are left out.
    journal_.clear();
    tracked.clear();
    game_->OnApplicationPause(false);
    Journal seen;
    // Other entries of the return are dropped. Tracked events come from a second journal and are
    // appended afterwards, so the list does not show their order against the disconnect.
    for (const auto& entry : journal_)
      if (entry == "network Disconnect" || entry.find("disconnect event") != std::string::npos)
        seen.push_back(entry);
    seen.insert(seen.end(), tracked.begin(), tracked.end());
    EXPECT_EQ(seen, c.expected);
  }
}

TEST_F(GameInitializerStartUpTest, PickerStoresTheChoiceBeforeStartUp) {
  GameInitializer& game = Make();
  // With no stored environment this shows the picker and waits: no step has run and the journal is
  // empty.
  game.CheckServerEnvironment();
  EXPECT_TRUE(picker_->ActiveSelf());
  EXPECT_FALSE(game.IsAppInitialized());
  EXPECT_TRUE(journal_.empty());
  // The choice hides the picker, stores the environment and then runs the whole start-up within
  // this call.
  game.OnTestServerSelected();
  EXPECT_FALSE(picker_->ActiveSelf());
  EXPECT_TRUE(game.IsAppInitialized());
  // Stops the test before the list is indexed if start-up did not run.
  ASSERT_GE(journal_.size(), 2u);
  EXPECT_EQ(journal_[0], "network SetEnvironment 1");
  EXPECT_EQ(journal_[1], "network SetSerializers");
  EXPECT_TRUE(Said("[GameInitializer]::OnEnvironmentSelected: Test"));
  EXPECT_TRUE(Said("[GameInitializer]::Start"));
}

TEST_F(GameInitializerStartUpTest, SavedEnvironmentStartsWithoutThePicker) {
  // A stored environment goes straight into start-up, and nothing is stored again.
  network_->saved = true;
  Make().CheckServerEnvironment();
  EXPECT_TRUE(game_->IsAppInitialized());
  EXPECT_TRUE(picker_->ActiveSelf());  // left as the scene has it: only the creation hides it
  EXPECT_FALSE(Journaled("network SetEnvironment 1"));
}

TEST_F(GameInitializerStartUpTest, TheOpenedLoginScreenRemovesTheStartUpBackground) {
  Journal screens;
  // With a login controller registered, the step that other tests see skipped is carried out. The
  // screen writes into a journal of its own, so its entries do not mix with the start-up's.
  controllers::DefaultControllerFactory::RegisterLoginController(
      [&screens](controllers::IControllerListener* listener,
                 std::shared_ptr<controllers::ITransitionController> t) {
        return controllers::Controller::Make<testing::FakeLogin>(listener, std::move(t), screens);
      });
  ASSERT_TRUE(Make().Initialize());
  EXPECT_FALSE(Journaled("InitializeControllerHandler skipped"));
  EXPECT_TRUE(Journaled("InitializeControllerHandler done"));
  Step(5);
  // Looked up by name, because the fixture's pointer may no longer be used once the object has
  // been destroyed.
  EXPECT_TRUE(platform::Engine::Instance().Find("Background") == nullptr);
}

}  // namespace
}  // namespace kavrik::app
