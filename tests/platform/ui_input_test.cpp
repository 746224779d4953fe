// Input as frames see it: keys valid for one frame, injection timing, touches and the multi-touch
// flag.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/application.h"
#include "platform/engine/component.h"
#include "ui_test_fixture.h"

namespace kavrik::platform {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Records, in each of its Updates, whether Escape went down in that frame; injects a key from
// inside a frame when asked.
class EscapeWatcher : public Component {
 public:
  // One entry per Update, so the index is the number of frames since the watcher was added.
  std::vector<bool> seen;
  bool injectDuringUpdate = false;

 protected:
  void Update() override {
    seen.push_back(Input::Instance().GetKeyDown(KeyCode::Escape));
    if (injectDuringUpdate) {
      // Cleared before the injection, so the key is injected in one frame only.
      injectDuringUpdate = false;
      Input::Instance().InjectKeyDown(KeyCode::Escape);
    }
  }
};

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class InputTest : public UiFixture {};

TEST_F(InputTest, EscapeIsDownForExactlyOneFrame) {
  auto& watcher = *engine().CreateSceneObject("watcher").AddComponent<EscapeWatcher>();
  Frame();
  // Down and up are both queued before the same frame, yet they are reported in two: the first
  // frame shows the key down and held, the next shows it up. A tap is therefore never lost between
  // frames.
  input().InjectKeyTap(KeyCode::Escape);
  EXPECT_FALSE(input().GetKeyDown(KeyCode::Escape));  // not before the next frame

  Frame();
  EXPECT_TRUE(input().GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(input().GetKey(KeyCode::Escape));
  EXPECT_FALSE(input().GetKeyUp(KeyCode::Escape));
  Frame();
  EXPECT_FALSE(input().GetKeyDown(KeyCode::Escape));
  EXPECT_FALSE(input().GetKey(KeyCode::Escape));
  EXPECT_TRUE(input().GetKeyUp(KeyCode::Escape));
  Frame();
  EXPECT_FALSE(input().GetKeyUp(KeyCode::Escape));
  // Four frames ran and only the second, the first after the injection, saw the press.
  EXPECT_THAT(watcher.seen, ElementsAre(false, true, false, false));
  EXPECT_FALSE(input().GetKeyDown(KeyCode::Return));
}

// The first Update injects, the second sees the key go down, and the third sees nothing new
// although the key is still held.
TEST_F(InputTest, AKeyInjectedDuringAFrameCountsInTheNextFrame) {
  auto& watcher = *engine().CreateSceneObject("watcher").AddComponent<EscapeWatcher>();
  watcher.injectDuringUpdate = true;
  Frame();
  Frame();
  Frame();
  EXPECT_THAT(watcher.seen, ElementsAre(false, true, false));
  EXPECT_TRUE(input().GetKey(KeyCode::Escape));  // held until it goes up
}

TEST_F(InputTest, APressNobodyReadInItsFrameIsNotDownLater) {
  input().InjectKeyDown(KeyCode::Escape);
  Frame();
  // GetKeyDown is not called between the two frames. The press must lapse with its own frame and
  // not wait for somebody to read it.
  Frame();
  EXPECT_FALSE(input().GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(input().GetKey(KeyCode::Escape));
}

TEST_F(InputTest, TouchesReportTheirPhasePerFrame) {
  input().InjectTouchDown(0, {10.0f, 20.0f});
  Frame();
  ASSERT_EQ(input().TouchCount(), 1);
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Began);
  // Nothing is injected for this frame, so the finger that is still down turns Stationary.
  Frame();
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Stationary);
  input().InjectTouchMove(0, {15.0f, 20.0f});
  input().InjectTouchMove(0, {18.0f, 24.0f});
  Frame();
  const Touch moved = input().GetTouch(0);
  EXPECT_EQ(moved.phase, TouchPhase::Moved);
  EXPECT_EQ(moved.position, (Vector2{18.0f, 24.0f}));
  // Measured from the position of the previous frame, not from the last move: (18, 24) less (10,
  // 20) is (8, 4), whereas the last move alone would give (3, 4).
  EXPECT_EQ(moved.deltaPosition, (Vector2{8.0f, 4.0f}));
  input().InjectTouchUp(0, {18.0f, 24.0f});
  Frame();
  // A lifted finger is still listed in the frame of its release and disappears with the following
  // one.
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Ended);
  Frame();
  EXPECT_EQ(input().TouchCount(), 0);
  // An index out of range yields a touch with finger id 0 and a console message instead of a
  // failure.
  EXPECT_EQ(input().GetTouch(0).fingerId, 0);
  EXPECT_THAT(ConsoleText(), HasSubstr("Input::GetTouch: index 0 is out of range (0 touches)"));
}

TEST_F(InputTest, MultiTouchFlagDecidesWhetherASecondFingerCounts) {
  struct Case {
    const char* name;
    bool multiTouch;
    int touchesWhileBothDown;
    // With one finger allowed, only the down of finger 0 counts; with several, both downs do.
    std::size_t eventsOfTheFirstFrame;
    // Multi-touch gives three events: the move and the up of finger 1 and the up of finger 0.
    // Single touch keeps only the last of these.
    std::size_t eventsOfTheSecondFrame;
  };
  for (const Case c : {Case{"single touch", false, 1, 1, 1}, Case{"multi-touch", true, 2, 2, 3}}) {
    SCOPED_TRACE(c.name);
    Application::Instance().SetMultiTouchEnabled(c.multiTouch);
    input().InjectTouchDown(0, {10.0f, 10.0f});
    input().InjectTouchDown(1, {50.0f, 50.0f});
    Frame();
    EXPECT_EQ(input().TouchCount(), c.touchesWhileBothDown);
    EXPECT_EQ(input().PointerEventsThisFrame().size(), c.eventsOfTheFirstFrame);
    input().InjectTouchMove(1, {60.0f, 60.0f});
    input().InjectTouchUp(1, {60.0f, 60.0f});
    input().InjectTouchUp(0, {10.0f, 10.0f});
    Frame();
    EXPECT_EQ(input().PointerEventsThisFrame().size(), c.eventsOfTheSecondFrame);
    Frame();
    EXPECT_EQ(input().TouchCount(), 0);
    // After the first finger is up, a new one counts again.
    input().InjectTouchDown(1, {70.0f, 70.0f});
    Frame();
    EXPECT_EQ(input().TouchCount(), 1);
    // Lifts the finger so that the next case starts with none down.
    input().InjectTouchUp(1, {70.0f, 70.0f});
    Frame();
  }
  // The second finger is ignored silently; the warnings are for sequences that cannot happen.
  EXPECT_THAT(ConsoleText(), ::testing::Not(HasSubstr("dropped")));
}

TEST_F(InputTest, ImpossibleSequencesAreDroppedWithAWarning) {
  input().InjectTouchUp(3, {1.0f, 1.0f});
  input().InjectTouchDown(2, {1.0f, 1.0f});
  // Finger 2 is already down, so this repeat is dropped while the first down stays valid and is
  // the one event that remains.
  input().InjectTouchDown(2, {2.0f, 2.0f});
  input().InjectMouseUp({1.0f, 1.0f});
  input().InjectTouchDown(-4, {1.0f, 1.0f});
  Frame();
  // An assertion that stops the test, because the next line indexes the first event.
  ASSERT_EQ(input().PointerEventsThisFrame().size(), 1u);
  EXPECT_EQ(input().PointerEventsThisFrame()[0].pointerId, 2);
  EXPECT_THAT(ConsoleText(), HasSubstr("Input: pointer 3 event dropped: the finger is not down"));
  EXPECT_THAT(ConsoleText(), HasSubstr("Input: pointer 2 event dropped: the finger is already down"));
  EXPECT_THAT(ConsoleText(), HasSubstr("Input: pointer -1 event dropped: the mouse button is not down"));
  EXPECT_THAT(ConsoleText(), HasSubstr("Input: finger id -4 is refused"));
}

TEST_F(InputTest, AResetOfTheEngineClockClearsInput) {
  // Neither the key nor the finger is released, so both would remain held if the reset did not
  // clear them.
  input().InjectKeyDown(KeyCode::Space);
  input().InjectTouchDown(0, {1.0f, 1.0f});
  Frame();
  Frame();
  EXPECT_TRUE(input().GetKey(KeyCode::Space));
  engine().ResetForTests();  // a new scene, time back to frame 0
  EXPECT_FALSE(input().GetKey(KeyCode::Space));
  EXPECT_EQ(input().TouchCount(), 0);
  EXPECT_THAT(input().PointerEventsThisFrame(), IsEmpty());
}

}  // namespace
}  // namespace kavrik::platform
