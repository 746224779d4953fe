/*
 * Drives the colour slider and its knob handler on the engine and checks labels, verdicts, fill
 * and knob position. The fixture wires both components, four labels and four marks, and its
 * listeners collect verdicts, amounts and steps for the tests to compare. In step mode the table
 * levels go in first and the range with the start index second, which places the points and the
 * knob; in free mode the range carries its own wallet figure. A fill rate then normally leads to
 * one of three verdicts: buy in, buy chips or disable play.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/views/widgets/sliders/step_color_slider.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/rect_transform.h"
#include "tests/core/log_capture.h"

namespace kavrik::app {
namespace {

// Stores the last position given to it. It starts at -1, -1, -1, so a mark that was not placed is
// easy to tell.
class RecordingStepMark : public IStepUiView {
 public:
  void SetPosition(platform::Vector3 localPosition) override { position = localPosition; }
  platform::Vector3 position{-1, -1, -1};
};

class StepSliderTest : public core::testing::LogCaptureTest {
 protected:
  void SetUp() override {
    LogCaptureTest::SetUp();
    platform::Engine::Instance().ResetForTests();
    platform::TweenManager::Instance().ResetForTests();
    auto& object = platform::Engine::Instance().CreateSceneObject("slider");
    platform::RectTransform::Of(object);
    object.SetActive(false);  // wired before it wakes, as its prefab is
    handler_ = object.AddComponent<StepColorSliderHandler>();
    slider_ = object.AddComponent<StepColorSlider>();
    slider_->stepColorSliderHandler = handler_;
    slider_->fillImage = object.AddComponent<platform::Image>();
    slider_->minSliderValue = -300;
    slider_->maxSliderValue = 300;
    for (int i = 0; i < 4; ++i) {
      auto& label = platform::Engine::Instance().CreateSceneObject("label");
      SliderText text;
      text.SliderTextField = label.AddComponent<platform::TextLabel>();
      static const char* const kPrefixes[] = {"Ante ", "Pot ", "Buy-in ", "Jackpot "};
      text.Prefix = kPrefixes[i];
      text.ActiveColor = platform::Color::White();
      text.InactiveColor = platform::Color::Black();
      slider_->sliderTexts.push_back(text);
    }
    slider_->onBuyIn.AddListener([this] { verdicts_.push_back("buy in"); });
    slider_->onBuyChips.AddListener([this] { verdicts_.push_back("buy chips"); });
    slider_->onDisablePlay.AddListener([this] { verdicts_.push_back("disable play"); });
    slider_->AddListenerToUpdateFillAmount([this](std::int64_t v) { amounts_.push_back(v); });
    slider_->AddListenerToUpdateStep([this](int step) { steps_.push_back(step); });
    object.SetActive(true);
  }
  void TearDown() override {
    // The slider holds pointers to marks_ and its listeners use this fixture, so the scene is
    // cleared while both still exist.
    platform::Engine::Instance().ResetForTests();
    LogCaptureTest::TearDown();
  }

  // Four levels; knob starts on level `start`.
  void SetUpSteps(std::int64_t wallet, std::vector<bool> enabled, int start) {
    slider_->stepEnabled = true;
    slider_->stepCount = 4;
    slider_->stepUiViews = {&marks_[0], &marks_[1], &marks_[2], &marks_[3]};
    std::vector<SliderTableLevel> levels;
    for (std::size_t i = 0; i < enabled.size(); ++i) {
      // Level i + 1 is derived from base = 1,000 * (i + 1). For the third, base 3,000 gives the
      // buy-in range 3,000 to 30,000, ante 300, pot limit 15,000 and jackpot limit 300,000.
      const std::int64_t base = 1'000 * static_cast<std::int64_t>(i + 1);
      levels.push_back({{base, base * 10}, base / 10, base * 5, base * 100, enabled[i]});
    }
    // The levels go in before the range, because setting the range already draws the current level
    // and logs an error when there is none. The range counts step indexes from 0 to 3, so start 2
    // is a rate of 2/3.
    slider_->SetTablePropertiesPrint(levels, wallet);
    slider_->SetMinMaxBuyInForText({{0, 3, start, 0}});
  }
  // Clears the list first, so verdicts sent during set-up do not count, and returns a name only
  // when the rate caused exactly one.
  std::string Verdict(float rate) {
    verdicts_.clear();
    slider_->SetFillImage(rate);
    return verdicts_.size() == 1 ? verdicts_[0] : "none or many";
  }
  std::string Label(std::size_t i) const { return slider_->sliderTexts[i].SliderTextField->Text(); }
  std::vector<std::string> Errors() const {
    std::vector<std::string> errors;
    for (const auto& entry : capture_->Entries())
      if (entry.level == core::logging::LogLevel::Error) errors.push_back(entry.message);
    return errors;
  }
  std::vector<SliderTableLevel> Levels(std::size_t count) const {
    std::vector<SliderTableLevel> levels;
    for (std::size_t i = 0; i < count; ++i) levels.push_back({{1'000, 10'000}, 100, 5'000, 100'000, true});
    return levels;
  }

  StepColorSliderHandler* handler_ = nullptr;
  StepColorSlider* slider_ = nullptr;
  RecordingStepMark marks_[4];
  std::vector<std::string> verdicts_;
  std::vector<std::int64_t> amounts_;
  std::vector<int> steps_;
};

TEST_F(StepSliderTest, StepSetUpPlacesPointsAndShowsTheLevel) {
  SetUpSteps(50'000, {true, true, true, true}, 2);
  // Four steps over 600 units give 150 each, stretched by 1.15 to 172.5, so the points are -300,
  // -127.5, 45 and 217.5. The mark is drawn at 0.93 of its point: -127.5 becomes -118.575.
  EXPECT_FLOAT_EQ(marks_[1].position.x, (-300 + 150 * 1.15f) * 0.93f);
  EXPECT_EQ(handler_->GetStepIndex(), 2);  // the start rate 2/3 snapped to the third point
  // The knob stands on the point itself, 45, without the factor 0.93. The rate 2/3 alone would be
  // x = 100, and 45 is the nearest point to that.
  EXPECT_FLOAT_EQ(handler_->LocalPosition().x, -300 + 150 * 2 * 1.15f);
  // ante, pot limit, buy-in range, jackpot limit of level 3
  EXPECT_EQ(Label(0), "Ante 300");
  EXPECT_EQ(Label(1), "Pot 15,000");
  EXPECT_EQ(Label(2), "Buy-in 3,000/30,000");
  EXPECT_EQ(Label(3), "Jackpot 300,000");
  // Drawn twice: once as the knob is placed, once at the end of the set-up.
  EXPECT_EQ(amounts_, (std::vector<std::int64_t>{300, 15'000, 0, 300'000, 300, 15'000, 0, 300'000}));
  EXPECT_EQ(steps_, (std::vector<int>{2, 2}));

  SetUpSteps(50'000, {true, true, true, true}, 1);  // opened again: same points, not twice as many
  EXPECT_EQ(handler_->GetStepIndex(), 1);
  EXPECT_EQ(Label(0), "Ante 200");
}

TEST_F(StepSliderTest, StepVerdicts) {
  SetUpSteps(500, {true, true, true, true}, 1);  // level 2 needs 2,000
  for (float rate : {0.0f, 0.5f, 1.0f}) {
    SCOPED_TRACE(rate);
    EXPECT_EQ(Verdict(rate), "buy chips");
  }

  // With the first two of four levels disabled, play starts at 2 / 4: 0.49 is still refused and
  // 0.5 is accepted.
  SetUpSteps(50'000, {false, false, true, true}, 3);
  struct Case {
    float rate;
    const char* verdict;
  };
  for (const Case& c : {Case{0.1f, "disable play"}, Case{0.49f, "disable play"}, Case{0.5f, "buy in"},
                        Case{1.0f, "buy in"}}) {
    SCOPED_TRACE(c.rate);
    EXPECT_EQ(Verdict(c.rate), c.verdict);
  }

  SetUpSteps(50'000, {true, true, false, false}, 0);  // levels 3 and 4 locked: a = 2 / 4
  EXPECT_EQ(Verdict(0.5f), "buy in");
  EXPECT_EQ(Verdict(0.6f), "buy chips");
}

TEST_F(StepSliderTest, StepRateFromNinetyPercentFillsTheBar) {
  SetUpSteps(50'000, {true, true, true, true}, 0);
  // The bar jumps to full between 0.894 and 0.895, half a percent below 0.9; the lower rate is
  // shown unchanged.
  slider_->SetFillImage(0.895f);
  EXPECT_EQ(slider_->fillImage->FillAmount(), 1.0f);
  slider_->SetFillImage(0.894f);
  EXPECT_FLOAT_EQ(slider_->fillImage->FillAmount(), 0.894f);
}

TEST_F(StepSliderTest, FreeModeRatesAgainstTheWallet) {
  slider_->colorEnabled = true;
  slider_->sliderTexts.resize(1);
  slider_->SetMinMaxBuyInForText({{1'000, 10'000, 1'000, 5'000}});  // a = 4 / 9
  EXPECT_EQ(Label(0), "Ante 1,000");
  struct Case {
    float rate;
    const char* verdict;
  };
  // The limit is (5,000 - 1,000) / (10,000 - 1,000), about 0.4444. A rate of 0.4455 still passes
  // and 0.446 does not, so there is a slack of a little over 0.001.
  for (const Case& c : {Case{0.0f, "buy in"}, Case{0.4444f, "buy in"}, Case{0.4455f, "buy in"},
                        Case{0.446f, "buy chips"}, Case{1.0f, "buy chips"}}) {
    SCOPED_TRACE(c.rate);
    EXPECT_EQ(Verdict(c.rate), c.verdict);
  }
  // Halfway through the range is 1,000 + 0.5 * 9,000 = 5,500.
  slider_->UpdateValueText(0.5f);
  EXPECT_EQ(Label(0), "Ante 5,500");
  EXPECT_EQ(amounts_.back(), 5'500);
  // The last verdict was "buy chips": the fill tweens to the inactive colour.
  for (int i = 0; i < 30; ++i) platform::Engine::Instance().Step(1.0 / 60);
  EXPECT_EQ(slider_->fillImage->GetColor(), slider_->inactiveColor);
  EXPECT_EQ(slider_->sliderTexts[0].SliderTextField->GetColor(), platform::Color::Black());
}

TEST_F(StepSliderTest, KnobMovesByDragsAndButtons) {
  SetUpSteps(50'000, {true, true, true, true}, 2);
  platform::PointerEventData data;
  data.position = {0, 0};
  handler_->OnBeginDrag(data);
  data.position = {0.6f, 0.6f};  // 0.85 world units: too short to step
  handler_->OnDrag(data);
  EXPECT_EQ(handler_->GetStepIndex(), 2);
  EXPECT_FLOAT_EQ(handler_->LocalPosition().x, 45);
  // From 45 the knob goes to -155, which is 27.5 from the point -127.5 and 145 from -300, so it
  // snaps to index 1.
  data.position = {2, 0};  // the knob moves against the pointer: 200 units left
  handler_->OnDrag(data);
  EXPECT_EQ(handler_->GetStepIndex(), 1);
  EXPECT_FLOAT_EQ(handler_->LocalPosition().x, -127.5f);

  // The sum -127.5 + 60 = -67.5 is still closer to the old point than to 45, so the knob falls
  // back.
  handler_->SetButtonStep(true);  // 60 units cannot reach the next point, 172.5 away
  EXPECT_EQ(handler_->GetStepIndex(), 1);
}

TEST_F(StepSliderTest, PlusButtonNearTheRightEndStaysOnTheLastPoint) {
  // The limits are changed before the set-up because the points are worked out from them there:
  // 200 / 4 * 1.15 = 57.5 apart.
  slider_->minSliderValue = -100;  // points -100, -42.5, 15, 72.5
  slider_->maxSliderValue = 100;
  SetUpSteps(50'000, {true, true, true, true}, 2);
  EXPECT_FLOAT_EQ(handler_->LocalPosition().x, 15);
  // A button moves the knob by 60: 15 + 60 = 75 snaps to 72.5.
  handler_->SetButtonStep(true);
  EXPECT_EQ(handler_->GetStepIndex(), 3);
  // Now 72.5 + 60 = 132.5 lies past the end of the track at 100, and the nearest point is still
  // the last one.
  handler_->SetButtonStep(true);
  EXPECT_EQ(handler_->GetStepIndex(), 3);
  EXPECT_FLOAT_EQ(handler_->LocalPosition().x, 72.5f);
  EXPECT_EQ(steps_.back(), 3);
  handler_->SetButtonStep(false);
  EXPECT_EQ(handler_->GetStepIndex(), 2);
}

TEST_F(StepSliderTest, FillRateAcrossTheTrack) {
  // Without steps the rate is linear, (x + 300) / 600, so -150 gives 150 / 600 = 0.25.
  handler_->SetStepColorSliderHandler(-300, 300, {}, false);
  struct Case {
    float x;
    float rate;
  };
  for (const Case& c : {Case{-300, 0}, Case{-150, 0.25f}, Case{0, 0.5f}, Case{150, 0.75f}, Case{300, 1}}) {
    SCOPED_TRACE(c.x);
    EXPECT_FLOAT_EQ(handler_->FillRate(c.x), c.rate);
  }
  // Positions outside the track are clamped to the nearer end.
  EXPECT_EQ(handler_->SetHandleLimits(400), 300);
  EXPECT_EQ(handler_->SetHandleLimits(-400), -300);
}

// Set-ups the slider cannot divide by: each is logged once where it is a fault, and the slider
// keeps a defined look and verdict instead of dividing by zero.
TEST_F(StepSliderTest, BadSetUpsAreLoggedAndLeaveADefinedLook) {
  struct Case {
    const char* name;
    bool stepEnabled;
    int stepCount;
    std::size_t levels;
    std::vector<SliderRange> ranges;
    std::vector<std::string> setUpErrors;
    std::vector<std::string> verdicts;  // of a fill rate of 0.5
    std::vector<std::string> fillErrors;
  };
  const std::string noRange = "[StepColorSlider]::SetMinMaxBuyInForText: no range, label or handler";
  const std::string noStepCount = "[StepColorSlider]::SetMinMaxBuyInForText: stepCount must be positive";
  const std::string noLevels = "[StepColorSlider]::SetFillImage: no table levels";
  // With minimum equal to maximum the rate limit would divide by 1,000 - 1,000 = 0, so the wallet
  // alone decides: 500 is short and 2,000 is enough. Without table levels no verdict is sent, and
  // the error appears at set-up and again at the fill.
  const Case cases[] = {
      {"no ranges", false, 4, 0, {}, {noRange}, {"buy in"}, {}},
      {"no step count", true, 0, 4, {{0, 3, 1, 0}}, {noStepCount}, {"buy in"}, {}},
      {"empty buy-in range, wallet short", false, 4, 0, {{1'000, 1'000, 1'000, 500}}, {}, {"buy chips"}, {}},
      {"empty buy-in range, wallet enough", false, 4, 0, {{1'000, 1'000, 1'000, 2'000}}, {}, {"buy in"}, {}},
      {"no table levels", true, 4, 0, {{0, 3, 1, 0}}, {noLevels}, {}, {noLevels}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    slider_->stepEnabled = c.stepEnabled;
    slider_->stepCount = c.stepCount;
    slider_->stepUiViews = {&marks_[0], &marks_[1], &marks_[2], &marks_[3]};
    slider_->SetTablePropertiesPrint(Levels(c.levels), 50'000);
    // Clearing here and again after the range is set splits the log, so set-up errors and fill
    // errors are compared apart.
    capture_->Clear();
    slider_->SetMinMaxBuyInForText(c.ranges);
    EXPECT_EQ(Errors(), c.setUpErrors);
    capture_->Clear();
    verdicts_.clear();
    slider_->SetFillImage(0.5f);
    EXPECT_EQ(verdicts_, c.verdicts);
    EXPECT_EQ(Errors(), c.fillErrors);
    EXPECT_FLOAT_EQ(slider_->fillImage->FillAmount(), 0.5f);
  }
}

}  // namespace
}  // namespace kavrik::app
