// The trick counter's pop: 10 % larger and 16 higher at 0.1 s, back at 0.2 s, the count written
// only then and TrickReceive once; a forced pop stops where it is and writes nothing.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "app/audio/audio_manager.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "views/seats/trick_animation_command.h"
#include "views_test_fixture.h"

namespace kavrik::views::testing {
namespace {

using app::audio::SoundType;

// Each test starts from a counter at (5, 40) with a fully transparent flash child. The command's
// callback stands in for writing the count: it counts its calls and keeps the scale seen at that
// moment.
class TrickPopTest : public ViewsTest {
 protected:
  void SetUp() override {
    ViewsTest::SetUp();
    audioScope_.emplace(sounds);
    platform::SceneObject& counter = platform::Engine::Instance().CreateSceneObject("TrickCounter");
    rect = &platform::RectTransform::Of(counter);
    rect->SetAnchoredPosition({5.0f, 40.0f});
    platform::SceneObject& flashObject = platform::CreateChild(counter, "Flash");
    flash = flashObject.AddComponent<platform::Image>();
    flash->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
  }
  void TearDown() override {
    // Reset before the base teardown, so the audio manager is reset while the recorder it points
    // to still exists.
    audioScope_.reset();
    ViewsTest::TearDown();
  }
  std::shared_ptr<TrickAnimationCommand> Pop() {
    return std::make_shared<TrickAnimationCommand>(TrickAnimationData(rect, flash, [this] {
      ++written;
      writtenAtScale = rect->GetTransform().LocalScale().x;
    }));
  }
  RecordingAudio sounds;
  std::optional<AudioScope> audioScope_;
  platform::RectTransform* rect = nullptr;
  platform::Image* flash = nullptr;
  int written = 0;
  float writtenAtScale = 0.0f;
};

TEST_F(TrickPopTest, TheCounterPopsThenItsCountIsWritten) {
  auto pop = Pop();
  pop->Execute();
  // Ten steps of 0.01 s reach the peak at 0.1 s: y is 40 + 16 = 56 and x stays at 5.
  Frames(10, 0.01);
  EXPECT_NEAR(rect->GetTransform().LocalScale().x, 1.1f, 1e-4f);
  EXPECT_NEAR(rect->AnchoredPosition().y, 56.0f, 1e-3f);
  EXPECT_NEAR(rect->AnchoredPosition().x, 5.0f, 1e-6f);
  // The flash peaks at 200/255, about 0.78431.
  EXPECT_NEAR(flash->GetColor().a, 0.78431f, 1e-4f);
  EXPECT_EQ(written, 0);
  // At 0.19 s the pop must still be running. Two more steps reach 0.21 s, past the end at 0.2 s,
  // so rounding in the summed steps cannot matter.
  Frames(9, 0.01);
  EXPECT_FALSE(pop->IsCompleted());
  Frames(2, 0.01);
  EXPECT_TRUE(pop->IsCompleted());
  EXPECT_EQ(written, 1);
  EXPECT_NEAR(writtenAtScale, 1.0f, 1e-4f) << "the count changes once the counter is back";
  EXPECT_NEAR(rect->AnchoredPosition().y, 40.0f, 1e-3f);
  EXPECT_NEAR(flash->GetColor().a, 0.0f, 1e-4f);
  // Comparing the whole list also fails on a second or a different sound.
  EXPECT_EQ(sounds.played, (std::vector<SoundType>{SoundType::TrickReceive}));
}

TEST_F(TrickPopTest, AForcedPopStopsWhereItIsAndWritesNothing) {
  auto pop = Pop();
  pop->Execute();
  // 0.05 s is halfway up, so the scale is caught in motion.
  Frames(5, 0.01);
  const float scale = rect->GetTransform().LocalScale().x;
  pop->ForceToFinish();
  EXPECT_TRUE(pop->IsCompleted());
  // 0.3 s is longer than a whole pop, so a tween left running would show as a changed scale or a
  // written count.
  Frames(30, 0.01);
  EXPECT_EQ(written, 0);
  EXPECT_FLOAT_EQ(rect->GetTransform().LocalScale().x, scale);
}

}  // namespace
}  // namespace kavrik::views::testing
