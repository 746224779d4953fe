// The frame-rate sampler on real engine frames, reporting through the game's log facade.
#include <gtest/gtest.h>

#include "app/reporting/fps_logger.h"
#include "app/reporting/logger.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "tests/app/reporting_test_support.h"
#include "tests/core/temp_folder.h"

namespace kavrik::app::reporting {
namespace {

TEST(FpsLoggerTest, SnapshotsShowTheRateAndTheAverageIsLogged) {
  auto& engine = platform::Engine::Instance();
  engine.ResetForTests();
  core::testing::TempFolder folder;
  auto device = std::make_shared<testing::FixedDeviceInfo>();
  device->dataPath = folder.Path().string();
  Logger::SetDeviceInfo(device);
  Logger::Init();
  std::vector<std::string> lines;
  // Subscribed after Init, so the launch line is not collected. The callback holds a reference to
  // lines, which therefore must outlive the logger's Terminate below.
  Logger::Subscribe([&](core::LogLevel, const std::string& line) { lines.push_back(line); });

  FpsLogger::Instance().StartFpsSnapsWithInterval(5.0f);  // no logger yet: nothing happens
  FpsLogger::Instance().LogFpsAverage("nobody");
  auto& root = engine.CreateSceneObject("hud");
  auto& label = engine.CreateSceneObject("fps");
  label.GetTransform().SetParent(&root.GetTransform());
  engine.CreateSceneObject("other").GetTransform().SetParent(&root.GetTransform());
  auto* text = label.AddComponent<platform::TextLabel>();
  auto* sampler = root.AddComponent<FpsLoggerBehaviour>();
  sampler->fpsText = text;
  FpsLogger::Instance().SetLogger(sampler);

  // One frame runs first to give the first snapshot a rate to show. Steps of 1/32 and 1/64 are
  // exact in binary, so the rates come out whole.
  engine.Step(1.0 / 32);
  FpsLogger::Instance().StartFpsSnapsWithInterval(5.0f);
  // The label was child 0; starting the snapshots has moved it behind its sibling.
  EXPECT_EQ(root.GetTransform().GetChild(1), &label.GetTransform());
  EXPECT_EQ(text->Text(), "32 FPS");
  for (int i = 0; i < 6 * 32; ++i) engine.Step(1.0 / 32);
  for (int i = 0; i < 64; ++i) engine.Step(1.0 / 64);
  // Six seconds at 32 FPS bring one more snapshot at 5 seconds; the faster last second ends at 7,
  // before the next is due at 10. The average counts the two snapshots, giving 32, while the
  // highest follows single frames, giving 64.
  EXPECT_EQ(text->Text(), "32 FPS");
  FpsLogger::Instance().LogFpsAverage("Lobby");
  sampler->LogFpsAverage("again");  // no snapshot since the reset: a zero average, not a division by zero

  // Taken out before the engine reset destroys the sampler it points to.
  FpsLogger::Instance().SetLogger(nullptr);
  Logger::Terminate();
  Logger::SetDeviceInfo(nullptr);
  engine.ResetForTests();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("| INFO | Fps info for Lobby:\nAverage: 32\nHighest:64\nLowest:32"),
            std::string::npos)
      << lines[0];
  EXPECT_NE(lines[1].find("Fps info for again:\nAverage: 0\nHighest:0\nLowest:0"), std::string::npos)
      << lines[1];
}

}  // namespace
}  // namespace kavrik::app::reporting
