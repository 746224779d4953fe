// The loading overlay, the in-line indicator and the transitions on the headless engine, their
// time-outs on a manual timer.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "core/threading/immediate_thread_dispatcher.h"
#include "core/threading/task_util.h"
#include "login/controllers/loading_controllers.h"
#include "login/controllers/transition_controllers.h"
#include "platform/tasks/manual_timer_service.h"
#include "platform/tasks/timer_service.h"
#include "tests/login/login_screen_fixture.h"

namespace kavrik::login::testing {
namespace {

using namespace std::chrono_literals;

class NotingCrash final : public app::controllers::ICrashNotifier {
 public:
  void Notify(const std::string& name, const std::string& message) override {
    notes.push_back(name + ": " + message);
  }
  std::vector<std::string> notes;
};

class OverlayTest : public LoginScreenTest {
 protected:
  void SetUp() override {
    LoginScreenTest::SetUp();
    previousTimers_ = platform::SetDefaultTimerService(timers_);
    core::threading::TaskUtil::SetThreadDispatcherFactory(
        [] { return std::make_shared<core::threading::ImmediateThreadDispatcher>(); });
    app::controllers::ControllerServices::Instance().crashNotifier = crash_;
  }
  void TearDown() override {
    LoadingController::ResetForTests();
    InLineLoadingController::ResetForTests();
    core::threading::TaskUtil::SetThreadDispatcherFactory({});
    platform::SetDefaultTimerService(previousTimers_);
    LoginScreenTest::TearDown();
  }

  // The overlay with its blocker view in place.
  std::shared_ptr<LoadingController> Overlay() {
    auto overlay = LoadingController::Instance();
    Step(3);
    return overlay;
  }
  bool BlockerShown() const {
    auto* blocker = Find<app::views::GameBlockerView>();
    return blocker != nullptr;
  }

  std::shared_ptr<platform::ManualTimerService> timers_ = std::make_shared<platform::ManualTimerService>();
  std::shared_ptr<platform::ITimerService> previousTimers_;
  std::shared_ptr<NotingCrash> crash_ = std::make_shared<NotingCrash>();
};

TEST_F(OverlayTest, TwoShowsNeedTwoHidesAndAThirdHideKeepsTheCountAtZero) {
  auto overlay = Overlay();
  EXPECT_FALSE(BlockerShown()) << "the blocker waits hidden";
  overlay->Show(30);
  overlay->Show(30);
  Step(3);
  ASSERT_TRUE(overlay->ViewLoaded());
  EXPECT_TRUE(BlockerShown());
  overlay->Hide();
  Step(3);
  EXPECT_TRUE(overlay->IsActive()) << "one show is still outstanding";
  EXPECT_EQ(overlay->ShowStack(), 1);
  overlay->Hide();
  Step(3);
  EXPECT_FALSE(overlay->IsActive());
  EXPECT_FALSE(BlockerShown());
  overlay->Hide();
  EXPECT_EQ(overlay->ShowStack(), 0);
  EXPECT_FALSE(overlay->IsActive());
  timers_->AdvanceBy(31s);
  EXPECT_TRUE(crash_->notes.empty()) << "a hidden overlay never times out";
}

TEST_F(OverlayTest, AShowAndAHideWhileTheViewLoadsEndClosed) {
  auto overlay = Overlay();
  overlay->Show(30);
  overlay->Hide();
  EXPECT_EQ(overlay->ShowStack(), 0);
  Step(5);
  EXPECT_FALSE(overlay->IsActive());
  EXPECT_FALSE(BlockerShown());
}

TEST_F(OverlayTest, ItTimesOutThirtySecondsAfterTheLastShow) {
  auto overlay = Overlay();
  int timeouts = 0;
  overlay->OnLoadingTimeout().Subscribe([&timeouts] { ++timeouts; });
  overlay->Show(30);
  Step(3);
  timers_->AdvanceBy(20s);
  overlay->Show(30);
  timers_->AdvanceBy(20s);
  Step(3);
  EXPECT_TRUE(overlay->IsActive()) << "the second show restarted the time-out";
  EXPECT_EQ(timeouts, 0);
  timers_->AdvanceBy(10s);
  Step(3);
  EXPECT_EQ(timeouts, 1);
  EXPECT_FALSE(overlay->IsActive());
  EXPECT_EQ(overlay->ShowStack(), 0);
  EXPECT_EQ(crash_->notes, std::vector<std::string>{"Loading Timeout: ChipLoading"});
  EXPECT_TRUE(Logged("[LoadingController] Timeout after 30 seconds"));
}

TEST_F(OverlayTest, TheInLineIndicatorRunsItsActionOnTimeOutAndAHideCancelsIt) {
  auto indicator = InLineLoadingController::Instance();
  int actions = 0;
  indicator->Show(30, [&actions] { ++actions; });
  Step(3);
  ASSERT_TRUE(indicator->IsActive());
  timers_->AdvanceBy(30s);
  Step(3);
  EXPECT_EQ(actions, 1);
  EXPECT_FALSE(indicator->IsActive());
  EXPECT_EQ(crash_->notes, std::vector<std::string>{"Loading Timeout: InLineLoading"});

  indicator->Show(30, [&actions] { ++actions; });
  Step(3);
  indicator->Hide();
  Step(3);
  timers_->AdvanceBy(31s);
  EXPECT_EQ(actions, 1);
  EXPECT_FALSE(indicator->IsActive());
}

TEST_F(OverlayTest, ReopeningATransitionWhileItClosesKeepsItsView) {
  app::testing::TestView::animate = true;
  auto transition = app::controllers::Controller::Make<TileTransitionController>(nullptr);
  int opened = 0;
  int closed = 0;
  transition->Open([&opened] { ++opened; });
  Step(3);
  auto* view = Find<TestTransitionView>();
  ASSERT_NE(view, nullptr);
  view->FinishShow();
  EXPECT_EQ(opened, 1);
  transition->Close([&closed] { ++closed; });
  ASSERT_TRUE(transition->IsClosing());
  transition->Open([&opened] { ++opened; });
  EXPECT_EQ(closed, 1) << "the close was cut short";
  EXPECT_EQ(Find<TestTransitionView>(), view) << "the same view covers again";
  EXPECT_EQ(view->shows, 2);
  view->FinishShow();
  EXPECT_EQ(opened, 2);
}

}  // namespace
}  // namespace kavrik::login::testing
