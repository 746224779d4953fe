// The lobby's effect components on the headless engine: the number counter's steps and timing,
// and the jackpot overflow with the chips a scene has.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "meta/effects/jackpot_effects.h"
#include "meta/effects/number_counter.h"
#include "platform/engine/engine.h"
#include "platform/engine/random_source.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/ui/text_label.h"
#include "tests/app/app_test_fixture.h"

namespace kavrik::meta::testing {
namespace {

// The label is already on the object when the counter is added, and the first test checks that the
// counter took it as its Text. Both pointers are borrowed from the engine's object.
class CounterTest : public app::testing::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    platform::SceneObject& object = platform::Engine::Instance().CreateSceneObject("Counter");
    text_ = object.AddComponent<platform::TextLabel>();
    counter_ = object.AddComponent<NumberCounter>();
  }
  // The number shown after each step of 1/30 s (two frames) until the count ends.
  std::vector<std::string> Steps() {
    // Begins with the text already on screen and then records changes only, so equal neighbours do
    // not appear. The limit of 200 rounds keeps a count that never ends from hanging the test.
    std::vector<std::string> shown{text_->Text()};
    for (int i = 0; i < 200 && counter_->IsCounting(); ++i) {
      Step(2);
      if (shown.back() != text_->Text()) shown.push_back(text_->Text());
    }
    return shown;
  }
  static std::vector<std::string> Range(int from, int to, int by) {
    std::vector<std::string> values;
    // Both ends are included and the sign of the step gives the direction: 96, 0, -4 yields 96, 92
    // and so on down to 0. The step must not be zero, or the loop would not end.
    for (int v = from; by > 0 ? v <= to : v >= to; v += by) values.push_back(std::to_string(v));
    return values;
  }
  platform::TextLabel* text_ = nullptr;
  NumberCounter* counter_ = nullptr;
};

TEST_F(CounterTest, CountsInWholeStepsOnePerFrameOfItsRate) {
  EXPECT_EQ(counter_->Text, text_) << "the text on its own object";
  counter_->SetValue(100);
  EXPECT_EQ(counter_->Value(), 100) << "the value is the target at once";
  // 3.33 rounded up: 4 at once, then one step each 1/30 s (two frames), ending on 100 exactly.
  std::vector<std::string> shown{text_->Text()};
  // The first sample, 4, was taken before any frame; 24 further steps make the 25 values from 4 to
  // 100.
  for (int k = 1; k < 25; ++k) {
    Step(2);
    shown.push_back(text_->Text());
  }
  EXPECT_EQ(shown, Range(4, 100, 4));
  // Frames beyond the target show that the count stops there and does not run past it.
  Step(4);
  EXPECT_FALSE(counter_->IsCounting());
  EXPECT_EQ(text_->Text(), "100");

  // The step to 96 is made inside this call, so it is the first text that Steps records.
  counter_->SetValue(0);
  EXPECT_EQ(Steps(), Range(96, 0, -4));
}

TEST_F(CounterTest, ANewCountStartsFromTheValueNotTheScreen) {
  counter_->SetValue(100);
  // Ten frames are five steps after the immediate one: 4 + 5 x 4 = 24, while the value is already
  // 100.
  Step(10);
  EXPECT_EQ(text_->Text(), "24");
  counter_->SetValue(400);
  EXPECT_EQ(text_->Text(), "110") << "from 100 by (400 - 100) / 30";
  const auto steps = Steps();
  EXPECT_EQ(steps.back(), "400");
}

TEST_F(CounterTest, LargeNumbersAreGroupedAndAnEqualValueShowsNothing) {
  text_->SetText("before");
  // A new counter already has the value 0, so no count starts and the label keeps its text.
  counter_->SetValue(0);
  EXPECT_EQ(text_->Text(), "before");
  // A step is 2,000,000,000 / 30 rounded up, 66,666,667. Thirty of them would make 2,000,000,010,
  // so the last has to be cut to the target; 80 frames allow 40 steps.
  counter_->SetValue(2000000000);
  Step(80);
  EXPECT_EQ(text_->Text(), "2,000,000,000");
}

TEST_F(CounterTest, UpdaterAddsItsAmountToTheCounter) {
  platform::SceneObject& object = platform::Engine::Instance().CreateSceneObject("Updater");
  auto* updater = object.AddComponent<NumberCounterUpdater>();
  updater->NumberCounter = counter_;
  updater->InputCounterVal = 30;
  // Called by name, and twice with no frame in between: the second call adds to the value, already
  // 30, and not to the number on screen, so the result is 60.
  ASSERT_TRUE(updater->CallMethod("SetValue", ""));
  ASSERT_TRUE(updater->CallMethod("SetValue", ""));
  EXPECT_EQ(counter_->Value(), 60);
  Step(120);
  EXPECT_EQ(text_->Text(), "60");
}

class FixedRandom final : public platform::IRandomSource {
 public:
  // Returning the upper end and ignoring the lower makes every random draw predictable, which lets
  // the test state exact landing points.
  float Range(float, float max) override { return max; }
};

class JackpotOverflowTest : public app::testing::AppTest {};

TEST_F(JackpotOverflowTest, AJackpotWithFewerThanEightChipsSpillsThoseItHas) {
  // Covers fewer chips than can spill, exactly as many, and two more. With three chips only the
  // last one is left to spill after the first two vanish.
  for (const int count : {3, 8, 10}) {
    SCOPED_TRACE(count);
    platform::SceneObject& root = platform::Engine::Instance().CreateSceneObject("Jackpot");
    auto* effect = root.AddComponent<JackpotFull02>();
    effect->SetRandomSource(std::make_shared<FixedRandom>());
    platform::SceneObject& pot = platform::CreateChild(root, "Pot");
    pot.GetTransform().SetPosition({5.0f, 2.0f, 0.0f});
    effect->jackpotPos = &pot.GetTransform();
    effect->duration_ = 0.5f;
    for (int i = 0; i < count; ++i) {
      auto* chip =
          platform::CreateChild(root, "Chip" + std::to_string(i)).AddComponent<platform::SpriteRenderer>();
      chip->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
      effect->jackpotChipsItems_.push_back(chip);
    }
    ASSERT_TRUE(effect->CallMethod("JackpotGo", ""));
    // 150 frames are 2.5 s, well beyond the effect's duration of 0.5 s, so the chips are at rest
    // when they are checked.
    Step(150);
    const auto& chips = effect->jackpotChipsItems_;
    EXPECT_FLOAT_EQ(chips[0]->GetColor().a, 0.0f) << "the first two vanish";
    EXPECT_FLOAT_EQ(chips[1]->GetColor().a, 0.0f);
    for (int i = 2; i < count; ++i) {
      const platform::Vector3 at = chips[i]->GetTransform().Position();
      if (i < JackpotFull02::kSpillingChips) {
        // With every draw at its maximum a spilled chip ends 1.0 to the right of the pot at (5, 2)
        // and 1.1 above it.
        EXPECT_FLOAT_EQ(at.x, 6.0f) << i;
        EXPECT_FLOAT_EQ(at.y, 3.1f) << i;
      } else {
        EXPECT_FLOAT_EQ(at.x, 5.0f) << i << " rests in the jackpot";
        EXPECT_FLOAT_EQ(at.y, 2.0f) << i;
      }
    }
    // Takes the effect and its chips away before the next count builds its own jackpot.
    platform::Engine::Instance().Destroy(root);
  }
}

}  // namespace
}  // namespace kavrik::meta::testing
