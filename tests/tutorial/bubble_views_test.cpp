// The tutor's bubbles as the tutorial loads them: the small bubble's open and close clips end on
// their cues as frames pass, its left-button timer runs on the app's timers; the big bubble opens
// and closes inside the call.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "tests/tutorial/tutorial_views_fixture.h"
#include "tutorial/views/bubble_ui_views.h"

namespace kavrik::tutorial::views::testing {
namespace {

using app::testing::LogLevel;
using app::views::UiViewOperation;

// Loads both bubbles afresh for each test and records presses on the small one by name in
// `pressed`. Time moves only through Run and Frames, so the clip cues and the left-button timer
// fall at known moments. A test opens a bubble, steps past the 0.3 s clip, then reads state, label
// or callback counts. The small bubble needs those steps to get from Opening to Opened, while the
// big one is read straight after the call. Both are cleared before the base fixture is torn down.
class BubbleTest : public TutorialViewsTest {
 public:
  void SetUp() override {
    TutorialViewsTest::SetUp();
    small = LoadUi<ISmallWomanUiView, SmallWomanBubbleUiView>(UiViewOperation::CreateSmallWomanBubble);
    big = LoadUi<IBigWomanBubbleUiView, BigWomanBubbleUiView>(UiViewOperation::CreateBigWomanBubble);
    // A failed assertion here skips the test body but not TearDown, which is why TearDown checks
    // both pointers for null.
    ASSERT_NE(small, nullptr);
    ASSERT_NE(big, nullptr);
    // The left button has two actions, Back and Replay, and its current label decides which one
    // runs, so the recorded name shows the state it was in.
    small->SetButtonsAction([this] { pressed.push_back("Back"); }, [this] { pressed.push_back("Replay"); },
                            [this] { pressed.push_back("Continue"); });
  }
  void TearDown() override {
    if (small != nullptr) small->Clear();
    if (big != nullptr) big->Clear();
    Frames(1);
    TutorialViewsTest::TearDown();
  }
  // The open and close clips take 0.3 s.
  void OpenSmall() {
    small->Open("<b>Hello</b>", nullptr);
    // Goes one 0.05 s step beyond the clip, so the cue has fired and the state is Opened on
    // return.
    Run(0.35, 0.05);
  }
  void ClickBoth(BubbleUiViewBase& bubble) {
    bubble.btnLeft->onClick.Invoke();
    bubble.btnRight->onClick.Invoke();
  }
  std::string LeftLabel() const { return small->txtBtnLeft->Text(); }
  // Turned `degrees` about the vertical axis (either sign of the quaternion).
  static bool TurnedAboutVertical(platform::Quaternion rotation, float degrees) {
    const platform::Quaternion want = platform::Quaternion::Euler(0.0f, degrees, 0.0f);
    // The dot product of two unit quaternions is the cosine of half the angle between them, and q
    // and -q are the same turn, hence the absolute value. Equal turns give 1, while 0 against 180
    // degrees gives 0. The tolerance of 1e-4 lets through about 1.6 degrees.
    const float dot = rotation.x * want.x + rotation.y * want.y + rotation.z * want.z + rotation.w * want.w;
    return std::abs(std::abs(dot) - 1.0f) < 1e-4f;
  }

  SmallWomanBubbleUiView* small = nullptr;
  BigWomanBubbleUiView* big = nullptr;
  std::vector<std::string> pressed;
};

TEST_F(BubbleTest, TheButtonsActOnlyWhileTheBubbleIsOpened) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas capture nothing and take the fixture as an
    // argument. They reach `small` through a BubbleTest reference, which protected members would
    // not allow from a test body; the fixture's members are public for that.
    void (*reach)(BubbleTest&);
    BubbleState state;
    std::vector<std::string> pressed;
  };
  const Case cases[] = {
      {"opening", [](BubbleTest& t) { t.small->Open("text", nullptr); }, BubbleState::Opening, {}},
      {"opened", [](BubbleTest& t) { t.OpenSmall(); }, BubbleState::Opened, {"Back", "Continue"}},
      {"closing",
       [](BubbleTest& t) {
         t.OpenSmall();
         t.small->Close(nullptr);
       },
       BubbleState::Closing,
       {}},
      {"closed",
       [](BubbleTest& t) {
         t.OpenSmall();
         t.small->Close(nullptr);
         Run(0.35, 0.05);
       },
       BubbleState::Closed,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one bubble and one list, so what an earlier case recorded has to go first.
    pressed.clear();
    c.reach(*this);
    EXPECT_EQ(small->GetBubbleState(), c.state);
    ClickBoth(*small);
    EXPECT_EQ(pressed, c.pressed);
    // Brings the bubble to Closed from whichever state the case left it in, so that the next one
    // starts alike.
    small->Close(nullptr);
    Run(0.35, 0.05);
  }
}

TEST_F(BubbleTest, BackTurnsToReplayOneAndAHalfSecondsAfterTheOpening) {
  small->Open("text", nullptr);
  EXPECT_EQ(LeftLabel(), "Back");
  Run(0.3, 0.05);
  ASSERT_EQ(small->GetBubbleState(), BubbleState::Opened);
  // The timer counts from the end of the open clip, not from the call to Open: 0.3 + 1.4 = 1.7 s
  // after the call the label is still Back, and at 1.85 s, past 0.3 + 1.5, it has turned.
  Run(1.4, 0.05);
  EXPECT_EQ(LeftLabel(), "Back");
  // Pressing Back neither stops nor restarts the timer; the label still turns on time.
  small->btnLeft->onClick.Invoke();
  Run(0.15, 0.05);
  EXPECT_EQ(LeftLabel(), "Replay");
  small->btnLeft->onClick.Invoke();
  EXPECT_EQ(pressed, (std::vector<std::string>{"Back", "Replay"}));

  // The next opening offers Back again.
  small->Close(nullptr);
  Run(0.35, 0.05);
  small->Open("again", nullptr);
  EXPECT_EQ(LeftLabel(), "Back");
}

TEST_F(BubbleTest, WithBackIgnoredTheLeftButtonReadsReplayFromTheOpening) {
  small->IgnoreBackButton();
  small->Open("text", nullptr);
  EXPECT_EQ(small->GetBubbleState(), BubbleState::Opening);
  EXPECT_EQ(LeftLabel(), "Replay");
  Run(0.35, 0.05);
  small->btnLeft->onClick.Invoke();
  EXPECT_EQ(pressed, (std::vector<std::string>{"Replay"}));

  // Called while the bubble is open, and checked only after a full close and a new Open.
  small->NoticeBackButton();
  small->Close(nullptr);
  Run(0.35, 0.05);
  small->Open("text", nullptr);
  EXPECT_EQ(LeftLabel(), "Back") << "noticed again at the next opening";
}

TEST_F(BubbleTest, ShowingTheButtonsRestartsTheTimerAndHidingThemKeepsTheLabel) {
  OpenSmall();
  Run(1.0, 0.05);
  // About 1.05 s of the 1.5 s have gone by here. Without the restart the label would turn within
  // the next second; with it, 1.0 s is too early and 1.55 s is enough.
  small->ShowButtons(ButtonType::All);
  Run(1.0, 0.05);
  EXPECT_EQ(LeftLabel(), "Back") << "restarted half a second before it would have turned";
  Run(0.55, 0.05);
  EXPECT_EQ(LeftLabel(), "Replay");

  small->HideButtons(ButtonType::Left);
  // One hidden button is enough to make this false, though the right one is still active.
  EXPECT_FALSE(small->ButtonsAreShowing());
  EXPECT_FALSE(small->btnLeft->GetSceneObject().ActiveSelf());
  EXPECT_TRUE(small->btnRight->GetSceneObject().ActiveSelf());
  EXPECT_EQ(LeftLabel(), "Replay");
  small->Close(nullptr);
  Run(0.35, 0.05);
  small->Open("again", nullptr);
  // Long enough for the 0.3 s clip and the 1.5 s timer together, so a timer started by this
  // opening would have shown. The hiding outlasts Close and Open.
  Run(2.0, 0.05);
  EXPECT_EQ(LeftLabel(), "Back") << "with the buttons hidden the opening starts no timer";
}

TEST_F(BubbleTest, TheRightLabelFallsBackToContinue) {
  EXPECT_EQ(small->txtBtnRight->Text(), "Continue");
  small->SetRightButtonText(std::string("Let's go"));
  EXPECT_EQ(small->txtBtnRight->Text(), "Let's go");
  // Passing no value puts the default label back instead of leaving the last text.
  small->SetRightButtonText(std::nullopt);
  EXPECT_EQ(small->txtBtnRight->Text(), "Continue");
}

TEST_F(BubbleTest, AClosingDuringTheOpeningDropsTheLateOpenedCallback) {
  int opened = 0;
  int closed = 0;
  small->Open("text", [&opened] { ++opened; });
  Run(0.1, 0.05);
  // Comes 0.1 s into the 0.3 s open clip. The text goes within the call itself, and the 1.0 s that
  // follow leave room for the old cue and the whole close clip.
  small->Close([&closed] { ++closed; });
  EXPECT_EQ(small->txtBubble->Text(), "");
  Run(1.0, 0.05);
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(small->GetBubbleState(), BubbleState::Closed);
  // A late cue of the open clip changes nothing either.
  small->OnOpened();
  EXPECT_EQ(small->GetBubbleState(), BubbleState::Closed);
  EXPECT_EQ(opened, 0);
}

TEST_F(BubbleTest, AMissingAnimatorIsAWarningAndTheStateStillMoves) {
  // With an empty reference no clip can play and no cue will come, so Opening is as far as the
  // test follows the state.
  small->animator = platform::ObjectRef<platform::Animator>();
  small->Open("text", nullptr);
  EXPECT_EQ(small->GetBubbleState(), BubbleState::Opening);
  EXPECT_TRUE(
      log_->Has(LogLevel::Warn, "[SmallWomanBubbleUiView]::Open: MissingReferenceException (Animator)"));
}

TEST_F(BubbleTest, TheColoursOfTheButtons) {
  small->SetButtonColor(ButtonType::Left, ButtonColor::Gray);
  small->SetButtonColor(ButtonType::Right, ButtonColor::Red);
  const auto sprite = [](app::ScaleButton* button) {
    return button->GetSceneObject().GetComponent<platform::Image>()->GetSprite();
  };
  EXPECT_EQ(sprite(small->btnLeft), small->spriteBtnGray);
  EXPECT_EQ(sprite(small->btnRight), small->spriteBtnRed);
  // Neither button was green before, so both have to change for the checks to pass.
  small->SetButtonColor(ButtonType::All, ButtonColor::Green);
  EXPECT_EQ(sprite(small->btnLeft), small->spriteBtnGreen);
  EXPECT_EQ(sprite(small->btnRight), small->spriteBtnGreen);
}

TEST_F(BubbleTest, TheBigBubbleCallsBackInsideOpenAndClose) {
  std::vector<std::string> order;
  big->SetButtonsAction(nullptr, [&order] { order.push_back("right"); });
  big->Open("Are you sure you want to exit?", [&order, this] {
    // The state is read inside the callback to show that it has already moved to Opened by the
    // time the caller is told.
    order.push_back("opened");
    order.push_back(big->GetBubbleState() == BubbleState::Opened ? "in Opened" : "not Opened");
  });
  order.push_back("Open returned");
  EXPECT_TRUE(big->GetSceneObject().ActiveSelf());
  big->btnRight->onClick.Invoke();
  big->btnLeft->onClick.Invoke();  // no left action: nothing
  big->Close([&order] { order.push_back("closed"); });
  order.push_back("Close returned");
  EXPECT_FALSE(big->GetSceneObject().ActiveSelf());
  EXPECT_EQ(big->GetBubbleState(), BubbleState::Closed);
  // No frame is stepped in this test. "opened" ahead of "Open returned", and "closed" ahead of
  // "Close returned", show that both callbacks run inside their calls.
  EXPECT_EQ(order, (std::vector<std::string>{"opened", "in Opened", "Open returned", "right", "closed",
                                             "Close returned"}));
}

TEST_F(BubbleTest, TheBigBubblesFiguresPlacesAndTurns) {
  big->SetWomanType(WomanType::Glow);
  EXPECT_TRUE(big->goGlowWoman->ActiveSelf());
  EXPECT_FALSE(big->goDefaultWoman->ActiveSelf());
  // Entry 1 of the data belongs to Glow; the bubble and the buttons take their places from it.
  EXPECT_EQ(big->tfBubble->Position(), big->womanTypeDatas[1].tfBubble->Position());
  EXPECT_EQ(big->tfButtons->Position(), big->womanTypeDatas[1].tfButtons->Position());

  // A value with no entry in the data: the lookup fails with a logged error, and the figure chosen
  // before stays on.
  big->SetWomanType(static_cast<WomanType>(7));
  EXPECT_TRUE(log_->Has(LogLevel::Error,
                        "[BigWomanBubbleUiView]::SetWomanType: WomanData not found! ArgumentNullException"));
  EXPECT_TRUE(big->goGlowWoman->ActiveSelf()) << "nothing else changes";

  big->SetPosition(Position::Right, Emotion::Sad);
  EXPECT_TRUE(big->goFaceSad->ActiveSelf());
  // These are local rotations. The text takes the opposite turn to the other two: 0 when they are
  // at 180, and 180 when they are at 0, so all three have to change together.
  EXPECT_TRUE(TurnedAboutVertical(big->tfMain->LocalRotation(), 180.0f));
  EXPECT_TRUE(TurnedAboutVertical(big->tfButtons->LocalRotation(), 180.0f));
  EXPECT_TRUE(TurnedAboutVertical(big->tfBubbleText->LocalRotation(), 0.0f));
  big->SetPosition(Position::Left, Emotion::Happy);
  EXPECT_FALSE(big->goFaceSad->ActiveSelf());
  EXPECT_TRUE(TurnedAboutVertical(big->tfMain->LocalRotation(), 0.0f));
  EXPECT_TRUE(TurnedAboutVertical(big->tfButtons->LocalRotation(), 0.0f));
  EXPECT_TRUE(TurnedAboutVertical(big->tfBubbleText->LocalRotation(), 180.0f));
}

TEST_F(BubbleTest, TheExitButtonRunsItsOneAction) {
  int exits = 0;
  big->SetExitButton([&exits] { ++exits; }, true);
  // The two listeners add different amounts so that the total names the one that ran: 10 for the
  // second alone, 11 if both had stayed.
  big->SetExitButton([&exits] { exits += 10; }, true);
  EXPECT_TRUE(big->goExitButton->ActiveSelf());
  big->btnExitButton->onClick.Invoke();
  EXPECT_EQ(exits, 10) << "the earlier listener is gone";
  big->SetExitButton(nullptr, false);
  EXPECT_FALSE(big->goExitButton->ActiveSelf());
}

}  // namespace
}  // namespace kavrik::tutorial::views::testing
