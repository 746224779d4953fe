// The software renderer and screen capture: a small scene of a world sprite, a camera canvas and
// an overlay canvas, drawn in order with alpha, fills, text and rotation; then captured, written as
// a JPEG file, read back and decoded. Without a font a text shows as the block of its measured box.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/engine/transform.h"
#include "platform/render/jpeg.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/screen_capture.h"
#include "platform/render/texture.h"
#include "platform/richtext/font.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/ui/text_label.h"
#include "ui_test_fixture.h"

namespace kavrik::platform {
namespace {

constexpr Color32 kBackground{0, 0, 128, 255};
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kYellow{255, 255, 0, 255};
constexpr Color32 kMagenta{255, 0, 255, 255};
constexpr Color32 kCyan{0, 255, 255, 255};
constexpr Color32 kOrange{255, 128, 0, 255};

class RenderScreenshotTest : public UiFixture {
 protected:
  // 320 x 180 pixels; the camera shows 10 world units of height: 18 pixels per unit, the world's
  // origin at the screen's centre (160, 90).
  void SetUp() override {
    UiFixture::SetUp();
    Screen::Instance().SimulateDevice(320, 180, 160.0f);
    SceneObject& cameraObject = engine().CreateSceneObject("Main Camera");
    cameraObject.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    Camera& camera = *cameraObject.AddComponent<Camera>();
    camera.SetBackgroundColor(kBackground.ToColor());

    // World: a red 2 x 2 unit card centred at (-4, 0): pixels 70..106 x 72..108.
    MakeSprite3D("card", {-4.0f, 0.0f, 0.0f}, {200, 200}, kRed, "Default", 0);
    // Camera canvas: a green panel at 200..300 x 20..80.
    Canvas& table = MakeCanvas("Table Canvas");
    table.SetRenderMode(RenderMode::ScreenSpaceCamera);
    table.SetWorldCamera(&camera);
    MakeElement(table, "panel", {200, 20, 100, 60}).SetColor(kGreen.ToColor());
    // Sprites against the camera canvas: one on a lower sorting order hides behind the panel, one
    // on a higher sorting layer shows above it.
    MakeSprite3D("hidden chip", ScreenToWorld({290, 70}), {50, 50}, kYellow, "Default", -1);
    MakeSprite3D("raised chip", ScreenToWorld({210, 60}), {50, 50}, kMagenta, "UI", 0);

    // Overlay canvas: a white square over the panel, half-transparent black over part of both.
    Canvas& popup = MakeCanvas("Popup Canvas", "Default", 10);
    MakeElement(popup, "white", {220, 30, 40, 40}).SetColor(kWhite.ToColor());
    MakeElement(popup, "shade", {240, 30, 40, 20}).SetColor({0.0f, 0.0f, 0.0f, 0.5f});
    // A text label: "ABCD" at size 20 at the rectangle's upper-left corner.
    TextLabel& label = MakeElement<TextLabel>(popup, "label", {10, 140, 200, 30});
    label.SetText("ABCD");
    label.SetFontSize(20.0f);
    label.SetColor(kYellow.ToColor());
    // A quarter of a radial fill from the top, clockwise: the upper-right quarter of 100..130 x 140..170.
    Image& timer = MakeElement(popup, "timer", {100, 140, 30, 30});
    timer.SetColor(kCyan.ToColor());
    timer.SetType(ImageType::Filled);
    timer.SetFillMethod(FillMethod::Radial360);
    timer.SetFillOrigin(2);
    timer.SetFillAmount(0.25f);
    // A square turned 45 degrees about its lower-left corner at (150, 100): a diamond.
    Image& diamond = MakeElement(popup, "diamond", {150, 100, 20, 20});
    diamond.SetColor(kOrange.ToColor());
    diamond.GetTransform().SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, 45.0f));
    // Inside a group at alpha 0: nothing shows.
    RectTransform& ghost = MakeStretched(popup, "ghost group");
    ghost.GetSceneObject().AddComponent<CanvasGroup>()->SetAlpha(0.0f);
    MakeElement(ghost, "ghost", {0, 0, 320, 180});
  }

  static Vector3 ScreenToWorld(Vector2 screen) {
    return Camera::Main()->ScreenToWorldPoint({screen.x, screen.y, 10.0f});
  }

  static void MakeSprite3D(const std::string& name, Vector3 position, Vector2 pixels, Color32 tint,
                           const std::string& layer, int order) {
    SceneObject& object = engine().CreateSceneObject(name);
    object.GetTransform().SetPosition(position);
    auto* renderer = object.AddComponent<SpriteRenderer>();
    renderer->SetSprite(MakeSprite(name, pixels, tint.ToColor()));
    renderer->SetSortingLayerId(SortingLayers::Instance().Add(layer));
    renderer->SetSortingOrder(order);
  }

  struct Probe {
    const char* what;
    int x;
    int y;
    Color32 expected;
  };

  // Points at least 8 pixels inside large areas, so that they survive JPEG's 16-pixel blocks.
  static std::vector<Probe> LargeAreas() {
    return {
        {"background", 20, 20, kBackground},
        {"card", 88, 90, kRed},
        {"panel", 210, 30, kGreen},
        {"white over the panel", 230, 62, kWhite},
        {"shaded white", 250, 38, {127, 127, 127, 255}},
    };
  }
};

TEST_F(RenderScreenshotTest, TheRendererPaintsEachItemInDrawingOrder) {
  Texture2D target(320, 180);
  SceneRenderer::Render(target);
  std::vector<Probe> probes = LargeAreas();
  const std::vector<Probe> details = {
      {"card's last column", 105, 90, kRed},
      {"past the card", 106, 90, kBackground},
      {"shaded panel", 270, 40, {0, 127, 0, 255}},
      {"chip behind the panel", 290, 70, kGreen},
      {"chip above the panel", 210, 60, kMagenta},
      {"right of the text", 80, 160, kBackground},
      {"below the text", 30, 140, kBackground},
      {"filled quarter", 122, 162, kCyan},
      {"unfilled upper left", 108, 162, kBackground},
      {"unfilled lower right", 122, 148, kBackground},
      {"diamond's middle", 150, 114, kOrange},
      {"corner of the diamond's bounds", 163, 102, kBackground},
  };
  probes.insert(probes.end(), details.begin(), details.end());
  for (const Probe& p : probes) {
    SCOPED_TRACE(p.what);
    EXPECT_EQ(target.GetPixel32(p.x, p.y), p.expected);
  }
}

TEST_F(RenderScreenshotTest, TheLabelsGlyphsAreInkInsideItsMeasuredBox) {
  Texture2D target(320, 180);
  SceneRenderer::Render(target);
  int yellow = 0;
  for (int y = 146; y < 170; ++y) {
    for (int x = 10; x < 80; ++x) yellow += target.GetPixel32(x, y) == kYellow ? 1 : 0;
  }
  EXPECT_GT(yellow, 100) << "the glyphs' solid strokes";
  EXPECT_LT(yellow, 70 * 24 / 2) << "glyphs, not a block";
}

// The fallback when the font file cannot be opened: a logged error and the measured box (the
// monospace estimate: 0.6 x 20 per glyph, 1.2 x 20 high) painted as a block.
TEST_F(RenderScreenshotTest, WithoutAFontTheLabelPaintsItsMeasuredBoxAsABlock) {
  Fonts::Instance().SetFiles("/nonexistent/kavrik-font.ttf", "/nonexistent/kavrik-font-bold.ttf");
  Texture2D target(320, 180);
  SceneRenderer::Render(target);
  Fonts::Instance().SetFiles(Fonts::kRegularFile, Fonts::kBoldFile);
  EXPECT_NE(ConsoleText().find("cannot open the font file \"/nonexistent/kavrik-font.ttf\""),
            std::string::npos)
      << ConsoleText();
  const std::vector<Probe> probes = {
      {"text block", 30, 160, kYellow},
      {"its last column", 57, 160, kYellow},
      {"right of the text block", 60, 160, kBackground},
      {"below the text block", 30, 145, kBackground},
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(p.what);
    EXPECT_EQ(target.GetPixel32(p.x, p.y), p.expected);
  }
}

// A sprite that holds a picture shows it over its area: a 2 x 2 picture, white on the left and
// green on the right, on a 2 x 2 unit sprite at (0, 3): pixels 142..178 x 126..162.
TEST_F(RenderScreenshotTest, ASpriteWithAPictureShowsItStretchedOverItsArea) {
  auto picture = std::make_shared<Texture2D>(2, 2);
  for (int y = 0; y < 2; ++y) {
    picture->SetPixel32(0, y, kWhite);
    picture->SetPixel32(1, y, kGreen);
  }
  Sprite::Settings settings;
  settings.name = "picture";
  settings.size = {200, 200};
  settings.texture = picture;
  SceneObject& object = engine().CreateSceneObject("pictured");
  object.GetTransform().SetPosition({0.0f, 3.0f, 0.0f});
  object.AddComponent<SpriteRenderer>()->SetSprite(Sprite::Create(settings));
  Texture2D target(320, 180);
  SceneRenderer::Render(target);
  EXPECT_EQ(target.GetPixel32(150, 150), kWhite);
  EXPECT_EQ(target.GetPixel32(170, 150), kGreen);
  EXPECT_EQ(target.GetPixel32(180, 150), kBackground);
}

TEST_F(RenderScreenshotTest, AScreenshotWrittenAsJpegDecodesToTheScene) {
  Texture2D capture(2, 2);
  ScreenCapture::CaptureScreenshotIntoTexture(capture);
  ASSERT_EQ(capture.Width(), 320);
  ASSERT_EQ(capture.Height(), 180);

  const std::filesystem::path file =
      std::filesystem::temp_directory_path() /
      ("kavrik_screenshot_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".jpg");
  const std::vector<std::uint8_t> bytes = EncodeToJpg(capture, 10);
  {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::ifstream in(file, std::ios::binary);
  const std::vector<std::uint8_t> read{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::filesystem::remove(file);
  ASSERT_EQ(read, bytes);

  std::string error;
  const std::optional<Texture2D> decoded = DecodeJpg(read, &error);
  ASSERT_TRUE(decoded.has_value()) << error;
  ASSERT_EQ(decoded->Width(), 320);
  ASSERT_EQ(decoded->Height(), 180);
  for (const Probe& p : LargeAreas()) {
    SCOPED_TRACE(p.what);
    const Color32 actual = decoded->GetPixel32(p.x, p.y);
    EXPECT_NEAR(actual.r, p.expected.r, 40);
    EXPECT_NEAR(actual.g, p.expected.g, 40);
    EXPECT_NEAR(actual.b, p.expected.b, 40);
  }
}

TEST_F(RenderScreenshotTest, ATargetOfAnotherSizeShowsTheWholeScreenScaled) {
  Texture2D half(160, 90);
  SceneRenderer::Render(half);
  EXPECT_EQ(half.GetPixel32(44, 45), kRed);
  EXPECT_EQ(half.GetPixel32(105, 15), kGreen);
  EXPECT_EQ(half.GetPixel32(10, 10), kBackground);
}

}  // namespace
}  // namespace kavrik::platform
