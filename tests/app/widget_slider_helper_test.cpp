// SliderHelper over a UI slider: the value in the owner's units, offset and scaled, within the
// slider's range.
#include <gtest/gtest.h>

#include <optional>

#include "app/views/widgets/sliders/slider_helper.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/slider.h"
#include "tests/core/log_capture.h"

namespace kavrik::app {
namespace {

// The engine is reset before and after each test, so no slider object carries over. The log
// capture comes from the base class and serves the unwired case.
class SliderHelperTest : public core::testing::LogCaptureTest {
 protected:
  void SetUp() override {
    LogCaptureTest::SetUp();
    platform::Engine::Instance().ResetForTests();
  }
  void TearDown() override {
    platform::Engine::Instance().ResetForTests();
    LogCaptureTest::TearDown();
  }
};

TEST_F(SliderHelperTest, SetsOffsetPlusMultiplierTimesTheValueAndRecordsTheRangeWhenItWakes) {
  struct Case {
    const char* name;
    std::optional<float> multiplier;
    float v;
    float expected;
  };
  // The slider gets 10 + multiplier x value, clamped to 0 to 100. The default multiplier acts as
  // 1, giving 10 + 5 = 15; the others give 10 + 40 = 50, 10 + 120 = 130 cut to 100, and 10 - 40 =
  // -30 raised to 0.
  const Case cases[] = {
      {"default multiplier", std::nullopt, 5, 15},
      {"scaled", 2, 20, 50},
      {"past the maximum", 2, 60, 100},
      {"below the minimum", 1, -40, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& object = platform::Engine::Instance().CreateSceneObject("slider");
    object.SetActive(false);  // wired before it wakes, as its prefab is
    auto* slider = object.AddComponent<platform::Slider>();
    slider->SetMaxValue(100);
    auto* helper = object.AddComponent<SliderHelper>();
    helper->slider = slider;
    helper->firstOffset = 10;
    object.SetActive(true);
    EXPECT_EQ(helper->MinValue(), 0);
    EXPECT_EQ(helper->MaxValue(), 100);
    if (c.multiplier) helper->SetMultiplier(*c.multiplier);
    helper->SetValue(c.v);
    EXPECT_EQ(slider->Value(), c.expected);
  }

  // Without a slider, SetValue logs one error and returns. The count of exactly one entry also
  // shows that the wired cases above logged nothing.
  auto* unwired = platform::Engine::Instance().CreateSceneObject("unwired").AddComponent<SliderHelper>();
  unwired->SetValue(1);
  ASSERT_EQ(capture_->Entries().size(), 1u);
  EXPECT_EQ(capture_->Entries()[0].level, core::logging::LogLevel::Error);
  EXPECT_EQ(capture_->Entries()[0].message, "[SliderHelper]::SetValue: No slider is set.");
}

}  // namespace
}  // namespace kavrik::app
