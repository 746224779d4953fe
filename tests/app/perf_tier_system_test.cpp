// Performance tiers driven by real engine frames of a chosen rate.
#include <gtest/gtest.h>

#include "app/reporting/logger.h"
#include "app/util/performance_system.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_time.h"
#include "platform/ui/screen.h"
#include "tests/app/reporting_test_support.h"
#include "tests/core/temp_folder.h"

namespace kavrik::app::util {
namespace {

// Steps the real engine at a chosen frame rate, hands each frame to the lifecycle's update, and
// reads the resulting tier back from the system's tier name, the application's target frame rate
// and the screen's render scale. Each test builds its PerformanceSystem after the simulated device
// is in place, since the resolution is scaled on construction. The engine and screen are
// process-wide, so they are reset both before and after a test.
class PerformanceSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Engine::Instance().ResetForTests();
    platform::Screen::Instance().ResetForTests();
    platform::Screen::Instance().SimulateDevice(720, 1280, 320.0f);
  }
  void TearDown() override {
    reporting::Logger::Terminate();
    reporting::Logger::SetDeviceInfo(nullptr);
    platform::Screen::Instance().ResetForTests();
    platform::Engine::Instance().ResetForTests();
  }

  // Frames at `fps`, each passed to the lifecycle's per-frame update, up to a quarter second past
  // the next 5 s mark: a calibration may fall a frame late (the frame times do not add up to 5 s
  // exactly), and the margin keeps each measured interval inside one call.
  void RunInterval(int fps) {
    // The end is an absolute mark, not a duration: the first call runs to 5.25 s, the second to
    // 10.25 s. The overshoot of one call therefore does not add up over many, but the count has to
    // start at zero together with the engine's clock.
    const double end = 5.0 * ++intervals_ + 0.25;
    while (platform::Time::Instance().UnscaledElapsedTime() < end) {
      // The clock advances before the update, so the update already sees the new frame's time.
      platform::Engine::Instance().Step(1.0 / fps);
      lifecycle_->Update(static_cast<float>(1.0 / fps));
    }
  }
  void ExpectTier(const PerformanceSystem& system, const char* name, int frameRate, float renderScale) {
    EXPECT_EQ(system.CurrentTierName(), name);
    EXPECT_EQ(platform::Application::Instance().TargetFrameRate(), frameRate);
    EXPECT_FLOAT_EQ(platform::Screen::Instance().RenderScale(), renderScale);
  }

  int intervals_ = 0;
  // A fixture member, so it outlives the system that each test holds as a local.
  std::shared_ptr<core::threading::ApplicationLifecycle> lifecycle_ =
      std::make_shared<core::threading::ApplicationLifecycle>();
};

TEST_F(PerformanceSystemTest, HighDensityScreensAreScaledTo320Dpi) {
  struct Case {
    const char* name;
    int width, height;
    float dpi;
    int expectedWidth, expectedHeight;
    float expectedDpi;
  };
  // In the first case the factor is 320 / 440 = 0.727: 1080 gives 785.45 and 2340 gives 1701.8,
  // both cut to whole pixels. The second case has the same density but is only 720 high, and keeps
  // its size.
  const Case cases[] = {{"440 dpi phone", 1080, 2340, 440.0f, 785, 1701, 320.0f},
                        {"720 high", 1280, 720, 440.0f, 1280, 720, 440.0f},
                        {"320 dpi", 1080, 2340, 320.0f, 1080, 2340, 320.0f},
                        {"low density", 800, 1280, 240.0f, 800, 1280, 240.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::Screen::Instance().SimulateDevice(c.width, c.height, c.dpi);
    PerformanceSystem system(lifecycle_);
    EXPECT_EQ(platform::Screen::Instance().Width(), c.expectedWidth);
    EXPECT_EQ(platform::Screen::Instance().Height(), c.expectedHeight);
    EXPECT_FLOAT_EQ(system.CurrentDpi(), c.expectedDpi);
    // The initial density stays the device's own, as text, even where the current one has become
    // 320.
    EXPECT_EQ(system.InitialDpi(), core::Format("{0}", c.dpi));
    ExpectTier(system, "Highest", 60, 1.0f);
    EXPECT_TRUE(system.IsCalibrationOn());
  }
}

TEST_F(PerformanceSystemTest, FourPoorIntervalsLowerTheTierAndAMiddleOneClearsTheTrend) {
  PerformanceSystem system(lifecycle_);
  for (int i = 0; i < 3; ++i) RunInterval(50);
  // 55 fps counts neither as poor nor as good, yet it ends the run of three poor intervals, so no
  // fourth one completes it.
  RunInterval(55);
  ExpectTier(system, "Highest", 60, 1.0f);
  RunInterval(50);  // the trend starts again at one
  ExpectTier(system, "Highest", 60, 1.0f);
  // One poor interval is already counted, so these three make four and the tier drops by one.
  for (int i = 0; i < 3; ++i) RunInterval(50);
  ExpectTier(system, "High", 60, 0.9f);
  for (int i = 0; i < 4; ++i) RunInterval(60);
  ExpectTier(system, "Highest", 60, 1.0f);
}

TEST_F(PerformanceSystemTest, TiersAreClampedAtBothEnds) {
  PerformanceSystem system(lifecycle_);
  for (int i = 0; i < 4; ++i) RunInterval(60);
  ExpectTier(system, "Highest", 60, 1.0f);
  // Direct calls move one tier each without any frames: six steps lead from Highest to Lowest.
  for (int i = 0; i < 6; ++i) system.DecreaseQuality();
  ExpectTier(system, "Lowest", 30, 0.72f);
  for (int i = 0; i < 4; ++i) RunInterval(20);
  ExpectTier(system, "Lowest", 30, 0.72f);
  // One step up leaves Lowest at once, so the poor intervals spent at the bottom were not stored
  // as further steps down.
  system.IncreaseQuality();
  ExpectTier(system, "Low", 30, 0.75f);
}

TEST_F(PerformanceSystemTest, DisableRestoresHighestAndStopsCalibrating) {
  PerformanceSystem system(lifecycle_);
  for (int i = 0; i < 5; ++i) system.DecreaseQuality();
  ExpectTier(system, "Low", 30, 0.75f);
  system.Disable();
  EXPECT_FALSE(system.IsCalibrationOn());
  ExpectTier(system, "Highest", 60, 1.0f);
  for (int i = 0; i < 4; ++i) RunInterval(20);
  ExpectTier(system, "Highest", 60, 1.0f);
  system.Enable();
  for (int i = 0; i < 4; ++i) RunInterval(20);
  ExpectTier(system, "High", 60, 0.9f);
}

TEST_F(PerformanceSystemTest, DisposeUnsubscribesAndSaysWhetherItHeldASource) {
  core::testing::TempFolder folder;
  auto device = std::make_shared<testing::FixedDeviceInfo>();
  device->dataPath = folder.Path().string();
  reporting::Logger::SetDeviceInfo(device);
  reporting::Logger::Init();
  std::vector<std::string> lines;
  // Subscribed before the system is built, because its constructor writes the first of the three
  // expected lines.
  reporting::Logger::Subscribe([&](core::LogLevel, const std::string& line) { lines.push_back(line); });

  PerformanceSystem system(lifecycle_);
  system.Dispose();
  system.Dispose();
  // These poor frames must neither change the tier nor log anything, which the count of three
  // lines also checks.
  for (int i = 0; i < 4; ++i) RunInterval(20);
  ExpectTier(system, "Highest", 60, 1.0f);
  reporting::Logger::Terminate();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(
      lines[0].find("| INFO | [PerformanceSystem]::InitDesiredResolution Setting DPI from 320 to 320 with "
                    "scaler 1\nResolution: 720/1280"),
      std::string::npos)
      << lines[0];
  EXPECT_NE(lines[1].find("| INFO | [PerformanceSystem]::Dispose:RemoveUpdateHandler=True"),
            std::string::npos);
  EXPECT_NE(lines[2].find("[PerformanceSystem]::Dispose:RemoveUpdateHandler=False"), std::string::npos);
}

TEST(TierDataTest, PrintsItsFields) {
  // The tier is the last initializer but is printed second.
  EXPECT_EQ((TierData{5, 30, 0.75f, false, EPerformanceTier::Low}).ToString(),
            "Idx: 5, Tier: Low, FPS: 30, RenderScale: 0.75, Shadows: False");
}

}  // namespace
}  // namespace kavrik::app::util
