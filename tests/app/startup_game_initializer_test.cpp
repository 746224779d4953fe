// Start-up and shutdown: the order of the start steps with the skipped ones logged, the frame and
// pause forwarding, preferences written on pause, the background time-out boundaries with a test
// clock, and a shutdown that runs once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/prefs/binary_prefs.h"
#include "app/startup/game_initializer.h"
#include "tests/app/reporting_test_support.h"
#include "tests/core/temp_folder.h"

namespace kavrik::app {
namespace {

using LogLevel = core::logging::LogLevel;

// A provider that records each life call; its device reports a temporary data folder.
class RecordingProvider final : public PackageProvider {
 public:
  // Keeps a reference to the fixture's list, which therefore has to outlive the provider. The
  // device is built by its member initializer before this body runs, so its path can be set here.
  RecordingProvider(std::vector<std::string>& calls, std::string dataPath) : calls_(calls) {
    device_->dataPath = std::move(dataPath);
  }
  std::string AppId() const override { return "1234567"; }
  std::shared_ptr<core::DeviceInfoBase> Device() const override { return device_; }
  // The dispatcher, crash reporter and lifecycle consumer are null here, and Start still expects
  // Initialize to succeed without them.
  std::shared_ptr<core::threading::ThreadDispatcherBase> ThreadDispatcher() const override { return nullptr; }
  std::shared_ptr<reporting::ICrashReporter> CrashReporter() const override { return nullptr; }
  std::shared_ptr<core::threading::IApplicationLifecycleConsumer> ApplicationLifecycleConsumer()
      const override {
    return nullptr;
  }
  void OnAppStarted() override { calls_.push_back("provider OnAppStarted"); }
  void Update(float delta) override { calls_.push_back("provider Update " + std::to_string(delta)); }
  void Pause(bool paused) override { calls_.push_back(paused ? "provider Pause" : "provider Resume"); }
  void OnAppShutdown() override { calls_.push_back("provider OnAppShutdown"); }
  void InitAdService() override { calls_.push_back("provider InitAdService"); }

 protected:
  void Dispose(bool) override { calls_.push_back("provider Dispose"); }

 private:
  std::vector<std::string>& calls_;
  std::shared_ptr<testing::FixedDeviceInfo> device_ = std::make_shared<testing::FixedDeviceInfo>();
};

// Records into the same list as the provider, so one comparison checks the order across both of
// them.
class RecordingNetwork final : public IStartUpNetwork {
 public:
  explicit RecordingNetwork(std::vector<std::string>& calls) : calls_(calls) {}
  void Start(const PackageProvider&) override { calls_.push_back("network Start"); }
  void OnApplicationPause(bool paused) override {
    calls_.push_back(paused ? "network Pause" : "network Resume");
  }
  // Reads the field at the time of the call, so a test can change the limit on a running game.
  float BgTimeoutDuration() const override { return timeout; }
  void Disconnect() override { calls_.push_back("network Disconnect"); }

  float timeout = 180.0f;

 private:
  std::vector<std::string>& calls_;
};

class GameInitializerTest : public ::testing::Test {
 protected:
  // Builds the game from the fixture's clock, log sink and recorders and runs its start-up. The
  // returned reference points into initializer_ and is valid until that is reset or Start is
  // called again.
  GameInitializer& Start(bool withNetwork = true) {
    GameInitializerOptions options;
    options.makeProvider = [this] {
      return std::make_shared<RecordingProvider>(calls_, folder_.Path().string());
    };
    if (withNetwork) options.network = network_;
    // The clock returns now_, so tests move time by assignment and do not wait.
    options.realtimeSinceStartup = [this] { return now_; };
    options.logSink = [this](LogLevel, const std::string& line) { lines_.push_back(line); };
    initializer_ = std::make_unique<GameInitializer>(std::move(options));
    EXPECT_TRUE(initializer_->Initialize());
    return *initializer_;
  }
  // Matches part of a line, while Count below compares whole entries.
  bool Logged(const std::string& text) const {
    for (const auto& line : lines_)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  std::size_t Count(const std::string& call) const { return std::count(calls_.begin(), calls_.end(), call); }

  core::testing::TempFolder folder_;
  std::vector<std::string> calls_;
  std::vector<std::string> lines_;
  std::shared_ptr<RecordingNetwork> network_ = std::make_shared<RecordingNetwork>(calls_);
  double now_ = 10.0;
  // Declared last and so destroyed first: whatever its destructor triggers can still use the lists
  // and the clock that the callbacks above refer to.
  std::unique_ptr<GameInitializer> initializer_;
};

TEST_F(GameInitializerTest, StepsRunInOrderAndSkippedOnesAreLogged) {
  GameInitializer& game = Start();
  EXPECT_TRUE(game.IsAppInitialized());
  EXPECT_EQ(calls_,
            (std::vector<std::string>{"provider OnAppStarted", "network Start", "provider InitAdService"}));
  EXPECT_EQ(PackageProvider::Instance() != nullptr, true);
  EXPECT_TRUE(
      Logged("[GameInitializer]::InitializeControllerHandler skipped: no login controller exists yet"));
  // The data folder is new for each test, so no earlier start has left anything in it.
  EXPECT_TRUE(game.IsFirstInstall());
  game.Update(0.25f);
  EXPECT_EQ(calls_.back(), "provider Update " + std::to_string(0.25f));
}

TEST_F(GameInitializerTest, NoNetworkSkipsItsStepWithALogLine) {
  Start(false);
  EXPECT_EQ(calls_, (std::vector<std::string>{"provider OnAppStarted", "provider InitAdService"}));
  EXPECT_TRUE(Logged("[GameInitializer]::StartNetwork skipped"));
}

TEST_F(GameInitializerTest, PauseWritesPreferencesAndForwardsInOrder) {
  GameInitializer& game = Start();
  // The preferences file lies in the data folder that the recording device reports.
  const auto file = folder_.Path() / std::string(prefs::BinaryPrefs::kFileName);
  prefs::Prefs::Instance()->SetBool(std::string(GameInitializer::kTutorialShowedKey), true);
  game.OnApplicationPause(true);
  EXPECT_TRUE(std::filesystem::exists(file));
  // With the file gone, its absence after the resume proves that the resume did not write it
  // again.
  std::filesystem::remove(file);
  game.OnApplicationPause(false);
  EXPECT_FALSE(std::filesystem::exists(file));  // a resume writes nothing
  // Compares the last four entries and leaves out the three from start-up. The network comes
  // before the provider in both directions.
  EXPECT_EQ(
      std::vector<std::string>(calls_.end() - 4, calls_.end()),
      (std::vector<std::string>{"network Pause", "provider Pause", "network Resume", "provider Resume"}));
}

// The limit itself counts as reached: with 180 s, a stay of 179.9 s keeps the connection and one
// of exactly 180 s drops it. The same holds for 60 s.
TEST_F(GameInitializerTest, BackgroundTimeoutBoundaries) {
  struct Case {
    const char* name;
    float limit;
    double seconds;
    bool disconnects;
  };
  const Case cases[] = {{"lobby below", 180.0f, 179.9, false},
                        {"lobby at limit", 180.0f, 180.0, true},
                        {"table below", 60.0f, 59.9, false},
                        {"table at limit", 60.0f, 60.0, true}};
  GameInitializer& game = Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    network_->timeout = c.limit;
    now_ = 1000.0;
    // One game runs through all four cases and calls_ keeps growing, so the disconnects are
    // counted as a difference.
    const std::size_t before = Count("network Disconnect");
    game.OnApplicationPause(true);
    now_ += c.seconds;
    game.OnApplicationPause(false);
    // In floating point 1000 + 179.9 - 1000 is not exactly 179.9, hence the small tolerance.
    EXPECT_NEAR(game.TimeInBackground(), c.seconds, 1e-9);
    EXPECT_EQ(Count("network Disconnect") - before, c.disconnects ? 1u : 0u);
  }
  EXPECT_TRUE(Logged("[GameInitializer]::CheckBackgroundTimeout - Disconnecting"));
}

TEST_F(GameInitializerTest, QuitThenDestructionShutsDownOnce) {
  GameInitializer& game = Start();
  game.OnApplicationQuit();
  // Quit has already shut the game down, so the destructor run here must add no second
  // OnAppShutdown or Dispose.
  initializer_.reset();
  EXPECT_EQ(Count("provider OnAppShutdown"), 1u);
  EXPECT_EQ(Count("provider Dispose"), 1u);
  EXPECT_EQ(PackageProvider::Instance(), nullptr);
}

TEST_F(GameInitializerTest, NothingIsForwardedWhenStartUpFails) {
  GameInitializerOptions options;
  // The throw stands for a provider that cannot be made. Initialize has to turn it into false, and
  // the calls that follow meet a game without a provider.
  options.makeProvider = []() -> std::shared_ptr<PackageProvider> { throw std::runtime_error("no kit"); };
  options.realtimeSinceStartup = [] { return 0.0; };
  GameInitializer game(std::move(options));
  EXPECT_FALSE(game.Initialize());
  game.Update(1.0f);
  game.OnApplicationPause(true);
  game.OnApplicationQuit();
  EXPECT_FALSE(game.IsAppInitialized());
  EXPECT_TRUE(calls_.empty());
}

}  // namespace
}  // namespace kavrik::app
