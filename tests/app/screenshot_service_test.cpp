// The screenshot service on the real engine, software renderer, coroutine runner and libjpeg: the
// capture waits for the end of the frame, writes a quality-10 JPEG of the whole screen (UI
// included) that decodes to the scene's colours, and leaves nothing behind.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/util/screenshot_service.h"
#include "app/util/screenshot_utils.h"
#include "app_test_fixture.h"
#include "core/threading/coroutines.h"
#include "core/threading/engine_coroutines.h"
#include "core/threading/engine_thread_dispatcher.h"
#include "game_log_probe.h"
#include "platform/render/jpeg.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "tests/core/temp_folder.h"

namespace kavrik::app::testing {
namespace {

using platform::Color32;
using util::ScreenshotService;

// The two colours differ by at least 128 in each channel, so a probe that lands on the wrong half
// misses by far more than the tolerance of 40 used below.
constexpr Color32 kBackground{0, 0, 128, 255};
constexpr Color32 kPanel{255, 160, 0, 255};

class ScreenshotTest : public AppTest {
 protected:
  // A 320 x 180 screen: a dark blue camera background and an orange UI panel over its right half.
  void SetUp() override {
    AppTest::SetUp();
    package_ = std::make_shared<core::threading::CoroutinesPackage>(
        std::make_shared<core::threading::EngineThreadDispatcher>(),
        std::vector<std::shared_ptr<core::threading::ICoroutineAdapter>>{
            core::threading::EngineCoroutines::CreateAdapter()});
    platform::Screen::Instance().SimulateDevice(320, 180, 160.0f);
    auto& engine = platform::Engine::Instance();
    auto& cameraObject = engine.CreateSceneObject("Main Camera");
    cameraObject.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    cameraObject.AddComponent<platform::Camera>()->SetBackgroundColor(kBackground.ToColor());
    auto& canvasObject = engine.CreateSceneObject("Popup Canvas");
    canvasObject.AddComponent<platform::Canvas>();
    auto& panel = engine.CreateSceneObject("panel");
    platform::RectTransform& rect = platform::RectTransform::Of(panel);
    rect.SetParent(&canvasObject.GetTransform(), false);
    // With anchors and pivot at (0, 0), position and size are plain canvas units: x runs from 160
    // to 160 + 160 = 320 and y from 0 to 180.
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({0.0f, 0.0f});
    rect.SetPivot({0.0f, 0.0f});
    rect.SetSizeDelta({160.0f, 180.0f});
    rect.SetAnchoredPosition({160.0f, 0.0f});
    panel.AddComponent<platform::Image>()->SetColor(kPanel.ToColor());
  }
  void TearDown() override {
    // The installed service is static state that outlives the test. Clearing it keeps
    // WithoutAnInstalledServiceARequestDoesNothing true whatever the order in which the tests run.
    util::ScreenshotUtils::SetScreenshotService(nullptr);
    // The package was made after the base set-up, so it is disposed before the base tear-down.
    package_->Dispose();
    AppTest::TearDown();
  }

  // Made after the engine reset of the fixture: the dispatcher lives on a scene object.
  std::shared_ptr<core::threading::CoroutinesPackage> package_;
};

std::vector<std::uint8_t> WriteAndReadBack(const std::vector<std::uint8_t>& bytes) {
  core::testing::TempFolder folder;
  const std::filesystem::path file = folder / "feedback.jpg";
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the file is opened again for reading. Binary mode on both sides keeps line-end translation
  // from changing bytes.
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(ScreenshotTest, CapturesTheWholeScreenAsASmallJpegAtTheEndOfTheFrame) {
  util::ScreenshotUtils::SetScreenshotService(std::make_shared<ScreenshotService>(package_));
  std::optional<std::vector<std::uint8_t>> delivered;
  util::ScreenshotUtils::TakeScreenshot(
      [&](std::vector<std::uint8_t> bytes) { delivered = std::move(bytes); });
  EXPECT_FALSE(delivered.has_value()) << "never inside the request";
  // The capture may need some frames; five is the upper limit, and the loop ends with the first
  // delivery.
  for (int i = 0; i < 5 && !delivered; ++i) Step();
  ASSERT_TRUE(delivered.has_value());

  const std::vector<std::uint8_t> file = WriteAndReadBack(*delivered);
  ASSERT_GE(file.size(), 4u);
  // FF D8 is the marker that opens a JPEG stream; the size check above makes both indexes valid.
  EXPECT_EQ(file[0], 0xFF);
  EXPECT_EQ(file[1], 0xD8);
  std::string error;
  const auto picture = platform::DecodeJpg(file, &error);
  ASSERT_TRUE(picture.has_value()) << error;
  ASSERT_EQ(picture->Width(), 320);
  ASSERT_EQ(picture->Height(), 180);
  struct Probe {
    const char* what;
    int x, y;
    Color32 expected;
  };
  // Both points lie at mid height, 120 and 100 pixels away from the panel edge at x = 160, so
  // colours bleeding across that edge in the compressed picture do not reach them.
  for (const Probe& p : {Probe{"background", 40, 90, kBackground}, Probe{"ui panel", 260, 90, kPanel}}) {
    SCOPED_TRACE(p.what);
    const Color32 actual = picture->GetPixel32(p.x, p.y);
    EXPECT_NEAR(actual.r, p.expected.r, 40);
    EXPECT_NEAR(actual.g, p.expected.g, 40);
    EXPECT_NEAR(actual.b, p.expected.b, 40);
  }
  // The decoded picture is encoded again at 90 and the sizes are compared, which shows the low
  // quality without reading it from the file.
  const auto finerBytes = platform::EncodeToJpg(*picture, 90);
  EXPECT_LT(delivered->size(), finerBytes.size()) << "quality 10 is the small form";

  // One more frame is granted before the lookup, since the helper object need not be gone at the
  // moment of delivery.
  Step();
  EXPECT_EQ(platform::Engine::Instance().Find(ScreenshotService::kTakerObjectName), nullptr);
}

// Three requests are made before a frame runs, the middle one without a callback. The null one
// must neither crash nor take the place of a picture meant for the others.
TEST_F(ScreenshotTest, EveryRequestGetsItsOwnPictureAndNoCallbackIsAllowed) {
  ScreenshotService service(package_);
  int delivered = 0;
  service.TakeScreenshot([&](const std::vector<std::uint8_t>& bytes) { delivered += bytes.empty() ? 0 : 1; });
  service.TakeScreenshot(nullptr);
  service.TakeScreenshot([&](const std::vector<std::uint8_t>& bytes) { delivered += bytes.empty() ? 0 : 1; });
  for (int i = 0; i < 5 && delivered < 2; ++i) Step();
  EXPECT_EQ(delivered, 2);
  Step();
  EXPECT_EQ(platform::Engine::Instance().Find(ScreenshotService::kTakerObjectName), nullptr);
}

TEST_F(ScreenshotTest, WithoutAnInstalledServiceARequestDoesNothing) {
  bool called = false;
  util::ScreenshotUtils::TakeScreenshot([&](const std::vector<std::uint8_t>&) { called = true; });
  Step(3);
  EXPECT_FALSE(called);
  EXPECT_EQ(platform::Engine::Instance().Find(ScreenshotService::kTakerObjectName), nullptr);
}

// The package is disposed before the service gets it, and the tear-down disposes it a second time,
// so Dispose has to accept a repeated call. The refusal shows in the log as an error, not through
// the callback.
TEST_F(ScreenshotTest, ADisposedPackageRefusesTheJobWithoutCallingBack) {
  GameLogProbe log;
  package_->Dispose();
  ScreenshotService service(package_);
  bool called = false;
  service.TakeScreenshot([&](const std::vector<std::uint8_t>&) { called = true; });
  Step(3);
  EXPECT_FALSE(called);
  EXPECT_TRUE(
      log.Has(LogLevel::Error, "[ScreenshotService]::TakeScreenshot the capture could not be started"));
}

}  // namespace
}  // namespace kavrik::app::testing
