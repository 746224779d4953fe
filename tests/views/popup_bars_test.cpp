// The bars and the banner that show themselves over any screen, loaded by their controllers from
// their prefabs and stepped on a test clock of 0.1 s frames: when the bar moves, when it reports the
// message as gone, and how often.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/controllers/controller.h"
#include "app/controllers/controller_factory.h"
#include "app/controllers/popups/tips_top_popup_controller.h"
#include "app/controllers/popups/top_popup_controller.h"
#include "app/controllers/popups/welcome_popup_controller.h"
#include "jpeg_capture.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/screen_checks.h"
#include "views/popups/message_bar_ui_views.h"
#include "views_test_fixture.h"

namespace kavrik::views::testing {
namespace {

using app::controllers::Controller;
using app::controllers::Tips;
using app::controllers::TipsTopPopupController;
using app::controllers::TopPopupController;

// Long enough to count in: the 0.3 s slide of a bar takes three frames, and a test can look at the
// bar after each of them.
constexpr double kFrame = 0.1;

// A bar controller that counts the view's reports before handling them as usual.
template <typename Base>
class Counting : public Base {
 public:
  using Base::Base;
  // Counts first and then hands on to the real controller, which still has to do its own work,
  // such as letting go of the message. Without that call the bar would not behave as it does in
  // the game.
  void OnMessageShowed() override {
    ++showed;
    Base::OnMessageShowed();
  }
  // Not reset between messages, so a controller that shows several keeps adding up: the tip test
  // expects 1 and later 2.
  int showed = 0;
};

class PopupBarsTest : public ViewsTest {
 protected:
  void TearDown() override {
    // Controllers are closed before their pointers are dropped, and one more frame runs before the
    // base fixture is torn down. Closing one that a test has already closed is part of the normal
    // course here.
    for (const auto& controller : opened_) controller->ForceToClose();
    opened_.clear();
    Frames(1);
    ViewsTest::TearDown();
  }

  template <typename T>
  std::shared_ptr<T> Make() {
    auto controller = Controller::Make<T>(nullptr);
    // The list shares ownership, so a controller lives on until TearDown even when a test leaves
    // early through a failed ASSERT.
    opened_.push_back(controller);
    return controller;
  }

  // Steps frames until `arrived` holds for the controller's view; returns that view, with `frame`
  // the number of frames stepped (the frame in which the view got what it waited for).
  template <typename View>
  View* StepUntil(const Controller& controller, const std::function<bool(View&)>& arrived, int& frame) {
    // Gives the view ten frames, 1 s, to load and to fit the condition. On success `frame` holds
    // the number stepped; on failure the test is marked as failed and nullptr returned, so callers
    // assert on the result.
    for (frame = 1; frame <= 10; ++frame) {
      Frames(1, kFrame);
      // Gives nullptr while there is no view yet or when it is of another type; both mean stepping
      // another frame.
      auto* view = dynamic_cast<View*>(controller.UiView());
      if (view != nullptr && arrived(*view)) return view;
    }
    ADD_FAILURE() << "the view never arrived";
    return nullptr;
  }

  // The y axis points up: a bar that is out of sight above the screen has the larger value, and
  // sliding in lowers it.
  static float BarY(const MessageBarUiView& view) {
    return platform::RectTransform::Of(view.GetSceneObject()).AnchoredPosition().y;
  }

  std::vector<std::shared_ptr<Controller>> opened_;
};

TEST_F(PopupBarsTest, ATopMessageSlidesInFromTheNextFrameStaysAndSlidesOutThenReportsOnce) {
  auto bar = Make<Counting<TopPopupController>>();
  bar->TriggerMessage("Connection lost", false);
  int given = 0;
  auto* view = StepUntil<TopPopupUiView>(
      *bar, [](TopPopupUiView& v) { return v.messageText->Text() == "Connection lost"; }, given);
  ASSERT_NE(view, nullptr);
  // InitialPosition is the place where the bar is shown and WaitPosition the one above the screen
  // where it waits, 118 units higher.
  const float shown = view->InitialPosition().y;
  const float resting = view->WaitPosition().y;
  EXPECT_FLOAT_EQ(resting - shown, 118.0f);
  EXPECT_FLOAT_EQ(BarY(*view), resting) << "the frame it was given, the bar still rests above";

  Frames(1, kFrame);
  EXPECT_LT(BarY(*view), resting) << "the slide begins in the next frame";
  EXPECT_GT(BarY(*view), shown);
  // With the frame above these make three, 0.3 s, the whole slide in.
  Frames(2, kFrame);
  EXPECT_FLOAT_EQ(BarY(*view), shown) << "in 0.3 s";

  // 3 + 20 frames make 2.3 s, the last moment at rest. Frame 24 finds the bar moving and frame 26
  // brings the report, 0.3 s after the slide out began.
  Frames(20, kFrame);  // 2.3 s after the slide-in began
  EXPECT_FLOAT_EQ(BarY(*view), shown);
  Frames(1, kFrame);
  EXPECT_GT(BarY(*view), shown) << "the slide out has begun";
  Frames(1, kFrame);
  EXPECT_EQ(bar->showed, 0) << "still on its way out";
  // The message is held until the report, not just until the bar starts to leave.
  EXPECT_TRUE(bar->LatestMessage().has_value());
  Frames(1, kFrame);
  EXPECT_EQ(bar->showed, 1) << "gone 0.3 s later";
  EXPECT_FALSE(bar->LatestMessage().has_value());

  Frames(40, kFrame);
  EXPECT_EQ(bar->showed, 1);
  EXPECT_EQ(bar->UiView(), nullptr) << "the drained bar closed";
}

TEST_F(PopupBarsTest, HidingAPersistentMessageWhileItSlidesInReportsAtOnceAndLeavesTheBar) {
  auto bar = Make<Counting<TopPopupController>>();
  bar->TriggerPersistentMessage("Reconnecting", false);
  int given = 0;
  auto* view = StepUntil<TopPopupUiView>(
      *bar, [](TopPopupUiView& v) { return v.messageText->Text() == "Reconnecting"; }, given);
  ASSERT_NE(view, nullptr);
  // One of the three frames of the slide in, so the bar is caught between its two places.
  Frames(1, kFrame);
  const float midway = BarY(*view);
  ASSERT_LT(midway, view->WaitPosition().y);
  ASSERT_GT(midway, view->InitialPosition().y);

  // The report comes inside this call, before another frame is stepped. A bar that has come to
  // rest slides out first, as the next test shows.
  bar->HidePersistentMessage();
  EXPECT_EQ(bar->showed, 1) << "reported at once";
  Frames(10, kFrame);
  EXPECT_EQ(bar->showed, 1) << "and never again";
}

TEST_F(PopupBarsTest, APersistentMessageStaysUntilHiddenThenSlidesOut) {
  auto bar = Make<Counting<TopPopupController>>();
  bar->TriggerPersistentMessage("Reconnecting", true);
  int given = 0;
  auto* view = StepUntil<TopPopupUiView>(
      *bar, [](TopPopupUiView& v) { return v.messageText->Text() == "Reconnecting"; }, given);
  ASSERT_NE(view, nullptr);
  // 5 s, more than twice the 2.3 s after which an ordinary message starts to leave.
  Frames(50, kFrame);
  EXPECT_FLOAT_EQ(BarY(*view), view->InitialPosition().y);
  EXPECT_TRUE(view->closeButton->ActiveSelf()) << "asked for by the trigger";
  EXPECT_EQ(bar->showed, 0);

  bar->HidePersistentMessage();
  EXPECT_EQ(bar->showed, 0);
  Frames(3, kFrame);
  EXPECT_EQ(bar->showed, 1);
}

TEST_F(PopupBarsTest, ATipStaysItsOwnTimeAndANewTipCutsItShort) {
  auto tips = Make<Counting<TipsTopPopupController>>();
  tips->TriggerMessage(Tips("Keep your high cards", 6.0f, "Tip"));
  int given = 0;
  auto* view = StepUntil<TipsPopupUiView>(
      *tips, [](TipsPopupUiView& v) { return v.messageText->Text() == "Keep your high cards"; }, given);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->txtHeader->Text(), "Tip");
  const float shown = view->InitialPosition().y;

  // The tip's 6 s include the slide in. Frame 61 finds it moving and frame 63 reports it.
  Frames(60, kFrame);  // 6 s after the slide-in began
  EXPECT_FLOAT_EQ(BarY(*view), shown);
  Frames(1, kFrame);
  EXPECT_GT(BarY(*view), shown) << "slides out at 6 s";
  Frames(2, kFrame);
  EXPECT_EQ(tips->showed, 1);

  // A second tip on a fresh bar, cut short after 2 s by a third.
  tips->TriggerMessage(Tips("Second", 6.0f, "Tip"));
  view = StepUntil<TipsPopupUiView>(
      *tips, [](TipsPopupUiView& v) { return v.messageText->Text() == "Second"; }, given);
  ASSERT_NE(view, nullptr);
  // 2 s into a tip of 6 s, so a bar that leaves now does so because of the third tip and not by
  // its own time.
  Frames(20, kFrame);
  ASSERT_FLOAT_EQ(BarY(*view), view->InitialPosition().y);
  tips->TriggerMessage(Tips("Third", 6.0f, "Tip"));
  Frames(1, kFrame);
  EXPECT_GT(BarY(*view), view->InitialPosition().y) << "slides out at once";
  Frames(2, kFrame);
  // The count covers the first tip and "Second". "Third" is on the bar by now but has not been
  // reported.
  EXPECT_EQ(tips->showed, 2) << "the cut tip is reported once";
  EXPECT_EQ(view->messageText->Text(), "Third") << "and the next one follows on the same bar";
}

TEST_F(PopupBarsTest, TheLevelUpBannerReportsItsClose3SecondsAfterItsLevel) {
  app::controllers::DefaultControllerFactory factory(nullptr);
  auto banner = factory.CreateLevelTopPopUpController();
  // This controller comes from the factory and not from Make, so it has to be added by hand for
  // TearDown to close it.
  opened_.push_back(banner);
  banner->SetMessage("Level up!");
  banner->SetLevel(12);
  banner->Open();
  int given = 0;
  auto* view = StepUntil<LevelTopPopUpUiView>(
      *banner, [](LevelTopPopUpUiView& v) { return v.levelText->Text() == "12"; }, given);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->messageText->Text(), "Level up!");

  // Counted from the frame in which the level text appeared: 29 frames leave the banner open and
  // the 30th closes it. `view` must not be used after that, as the view has been released.
  Frames(29, kFrame);
  EXPECT_TRUE(banner->ViewLoaded()) << "2.9 s";
  Frames(1, kFrame);
  EXPECT_FALSE(banner->ViewLoaded()) << "closed and released at 3 s";
  EXPECT_EQ(banner->UiView(), nullptr);
}

// --- Where the bars rest ----------------------------------------------------------------------

class BarPlacesTest : public PopupBarsTest {
 protected:
  void SetUp() override {
    PopupBarsTest::SetUp();
    screen_checks::UseClientScreens();
  }

  static platform::Rect Place(const app::views::MonoUiView& view) {
    // The cast is there because ScreenRectOf takes a non-const object, while callers hold the view
    // as const.
    return screen_checks::ScreenRectOf(const_cast<platform::SceneObject&>(view.GetSceneObject()));
  }
  static float ScreenHeight() { return screen_checks::ScreenArea().height; }

  // At rest: the top edge on the screen's top edge, centred; every text whole; its buttons where a
  // finger reaches them.
  static void ExpectAtRest(app::views::MonoUiView& view) {
    // Screen y grows upwards, so the top edge of the bar is YMax and must equal the screen's
    // height.
    const platform::Rect place = Place(view);
    EXPECT_NEAR(place.YMax(), ScreenHeight(), screen_checks::kTolerance) << screen_checks::Describe(place);
    EXPECT_NEAR(place.Center().x, screen_checks::ScreenArea().Center().x, screen_checks::kTolerance);
    for (const std::string& problem : screen_checks::TextProblemsOf(view.GetSceneObject()))
      ADD_FAILURE() << problem;
    // Looks at the buttons shown at the moment, so a bar whose close button is hidden is not
    // faulted for it.
    for (platform::SceneObject* button : screen_checks::ShownButtons(view.GetSceneObject())) {
      EXPECT_EQ(screen_checks::OutsideSafeArea(*button), "");
      EXPECT_EQ(screen_checks::TapProblem(*button), "");
    }
  }

  // Steps small frames until `done`, keeping the lowest bottom edge the view showed on its way out.
  template <typename Done>
  static float HighestBottomWhileLeaving(const Controller& controller, Done done) {
    // The start value lies below the screen, so a view that was never seen fails the caller's
    // comparison. It is overwritten each frame and ends as the bottom edge measured before the
    // last step, because the view may be gone once `done` holds. The loop gives up after 120
    // frames, 2 s.
    float bottom = -1.0f;
    for (int frame = 0; frame < 120 && !done(); ++frame) {
      if (auto* view = dynamic_cast<app::views::MonoUiView*>(controller.UiView()))
        bottom = Place(*view).YMin();
      Frames(1, 1.0 / 60.0);
    }
    return bottom;
  }
};

// As long a message and tip as the game raises, each prefixed with its icon where it has one.
constexpr const char* kLongTopMessage =
    "<sprite=\"kavrik_sprite_assets\" name=\"wifi_icon\">You do not have enough chips to keep playing at "
    "this table.";
constexpr const char* kLongTip =
    "If you are not able to beat the card played, you still must follow\n the suit (if possible) but you "
    "can discard your lowest card.";

TEST_F(BarPlacesTest, EachBarRestsWithItsTopEdgeOnTheScreensTopCentredAndComesAndGoesOutOfSight) {
  for (const screen_checks::Resolution& resolution : screen_checks::kResolutions) {
    SCOPED_TRACE(resolution.name);
    // Set before the controllers are made, so that the bars are loaded and laid out at this size.
    screen_checks::UseScreen(resolution);
    {
      SCOPED_TRACE("the top bar, its message ended by its close button");
      auto bar = Make<Counting<TopPopupController>>();
      bar->TriggerMessage(kLongTopMessage, true);
      int given = 0;
      auto* view = StepUntil<TopPopupUiView>(
          *bar, [](TopPopupUiView& v) { return v.messageText->Text() == kLongTopMessage; }, given);
      ASSERT_NE(view, nullptr);
      EXPECT_GE(Place(*view).YMin(), ScreenHeight() - screen_checks::kTolerance)
          << "it comes from out of sight";
      // 0.4 s, enough for the 0.3 s slide in and well before the 2.3 s at which the message would
      // leave by itself. The tap below is therefore what ends it.
      Frames(4, kFrame);
      ExpectAtRest(*view);
      ASSERT_TRUE(view->closeButton->ActiveSelf());
      ASSERT_EQ(screen_checks::Tap(*view->closeButton, 1), "");
      EXPECT_GE(HighestBottomWhileLeaving(*bar, [&bar] { return bar->showed > 0; }),
                ScreenHeight() - screen_checks::kTolerance)
          << "it leaves out of sight";
      EXPECT_EQ(bar->showed, 1);
    }
    {
      SCOPED_TRACE("the tips bar");
      auto tips = Make<Counting<TipsTopPopupController>>();
      // A time of 1 s lets the tip rest for the checks at 0.4 s and still leave by itself within
      // the 2 s that HighestBottomWhileLeaving waits.
      tips->TriggerMessage(Tips(kLongTip, 1.0f, "High-Low"));
      int given = 0;
      auto* view = StepUntil<TipsPopupUiView>(
          *tips, [](TipsPopupUiView& v) { return v.messageText->Text() == kLongTip; }, given);
      ASSERT_NE(view, nullptr);
      EXPECT_GE(Place(*view).YMin(), ScreenHeight() - screen_checks::kTolerance)
          << "it comes from out of sight";
      Frames(4, kFrame);
      ExpectAtRest(*view);
      EXPECT_GE(HighestBottomWhileLeaving(*tips, [&tips] { return tips->showed > 0; }),
                ScreenHeight() - screen_checks::kTolerance)
          << "it leaves out of sight";
      EXPECT_EQ(tips->showed, 1);
    }
    {
      SCOPED_TRACE("the level-up banner");
      app::controllers::DefaultControllerFactory factory(nullptr);
      auto banner = factory.CreateLevelTopPopUpController();
      opened_.push_back(banner);
      banner->SetMessage("Level up!");
      banner->SetLevel(120);
      banner->Open();
      int given = 0;
      auto* view = StepUntil<LevelTopPopUpUiView>(
          *banner, [](LevelTopPopUpUiView& v) { return v.levelText->Text() == "120"; }, given);
      ASSERT_NE(view, nullptr);
      ExpectAtRest(*view);
    }
    // Does what TearDown does, but between two screen sizes, so that no bar laid out for one of
    // them is still shown at the next. It also closes the banner, which is not followed on its way
    // out.
    for (const auto& controller : opened_) controller->ForceToClose();
    opened_.clear();
    Frames(1);
  }
}

TEST_F(BarPlacesTest, TheTopBarIsCapturedAtRestOnARegularAndAWidePhone) {
  for (const screen_checks::Resolution& resolution :
       {screen_checks::kResolutions[0], screen_checks::kResolutions[3]}) {
    SCOPED_TRACE(resolution.name);
    screen_checks::UseScreen(resolution);
    auto bar = Make<Counting<TopPopupController>>();
    // Persistent, so the bar cannot slide away before the picture is taken. The six frames cover
    // loading and the 0.3 s slide in.
    bar->TriggerPersistentMessage(kLongTopMessage, true);
    Frames(6, kFrame);
    ASSERT_NE(bar->UiView(), nullptr);
    // The resolution's name is part of the file name, so the second picture does not replace the
    // first.
    const auto picture = CaptureScreenAsJpeg(std::string("bar_top_message_") + resolution.name + ".jpg");
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->Width(), resolution.width);
    bar->ForceToClose();
    opened_.clear();
    Frames(1);
  }
}

}  // namespace
}  // namespace kavrik::views::testing
