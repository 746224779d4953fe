// The welcome challenge against a loopback game server: its controller's shared record and
// countdown, its three listener lists, the reminders counted in a real preferences file, the
// lobby popup and the table widget on the headless engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/localization/localization.h"
#include "app/prefs/binary_prefs.h"
#include "app/views/canvas_factory.h"
#include "app/views/parts/ui_parts.h"
#include "app/views/view_names.h"
#include "game/model/daily_bonus_database.h"
#include "meta/controllers/meta_controller_factory.h"
#include "meta/views/lobby_ui_view.h"
#include "meta/views/meta_view_assets.h"
#include "meta/views/welcome_challenge_assets.h"
#include "meta/views/welcome_challenge_ui_views.h"
#include "meta/welcome_event/welcome_event_controller.h"
#include "meta/welcome_event/welcome_event_registration.h"
#include "net/protocol/reward_messages.h"
#include "net/protocol/table_messages.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "tests/app/event_tracker_stub.h"
#include "tests/app/prefs_test_support.h"
#include "tests/core/temp_folder.h"
#include "tests/game/null_views.h"
#include "tests/meta/lobby_fixture.h"
#include "tests/meta/meta_screen.h"
#include "tests/support/screen_checks.h"
#include "views/game_screen/game_screen_assets.h"
#include "views/game_screen/game_screen_panels.h"

namespace kavrik::meta::testing {
namespace {

using app::controllers::Controller;
using app::controllers::WelcomeEventStatus;
namespace protocol = net::protocol;

// In seconds. The events carry milliseconds, so the tests multiply by 1000; one day is 86,400 s or
// 86,400,000 ms.
constexpr std::int64_t kDay = std::int64_t{24} * 3600;

// Gives short patterns for the two descriptions and returns any other term unchanged. The numbers
// put in for {0} differ: the popup's is the games still missing, the table widget's is the full
// goal.
class Texts final : public app::localization::ILocalizationService {
 public:
  std::string GetTranslation(const std::string& term) override {
    static const std::map<std::string, std::string> texts = {
        {"welcome_challenge_popup_description", "Play {0} more games"},
        {"welcome_challenge_inGame_description", "Win in {0} games"}};
    const auto it = texts.find(term);
    return it != texts.end() ? it->second : term;
  }
  std::optional<app::localization::CultureInfo> GetCurrentCulture() override { return std::nullopt; }
  std::optional<std::string> CurrentLanguageCode() override { return std::nullopt; }
};

// Writes each event as one short line, for example "start 5000 1" for a reward of 5000 and one
// minute. Tests can then count exact lines or compare the whole list.
class WelcomeTracker final : public tests::EventTrackerStub {
 public:
  void TriggerWelcomeChallengeStartEvent(const game::model::Reward& reward, double minutes) override {
    // The minutes are cut to a whole number to keep the line stable. The other events leave their
    // time out altogether, as it depends on the frames that have passed.
    events.push_back("start " + std::to_string(reward.Amount) + " " +
                     std::to_string(static_cast<int>(minutes)));
  }
  void TriggerWelcomeChallengeProgressScreenEvent(app::tracking::DirectoryPage page,
                                                  app::tracking::WelcomeEventActionType action,
                                                  double) override {
    events.push_back("screen " + std::string(ToString(page)) + " " + std::string(ToString(action)));
  }
  void TriggerWelcomeChallengeProgressEvent(std::int32_t remaining, double) override {
    events.push_back("progress " + std::to_string(remaining));
  }
  void TriggerWelcomeChallengeEndEvent(app::tracking::WelcomeEventEndType type, const game::model::Reward&,
                                       double) override {
    events.push_back("end " + std::string(ToString(type)));
  }
  long Count(const std::string& event) const { return std::count(events.begin(), events.end(), event); }
  std::vector<std::string> events;
};

// Stands in for both kinds of reminder and writes to one shared list, so a test sees which hours
// were asked for and in what order.
class Reminder final : public game::model::IOnWelcomeChallengeNotificationNotifier,
                       public game::model::IOnWelcomeChallengeAlmostOverNotificationIdentifier {
 public:
  // The list is borrowed from the fixture and must outlive the controller that owns this object.
  explicit Reminder(std::vector<int>* hours) : hours_(hours) {}
  void ScheduleNotificationIfNeededForOnWelcomeChallenge(std::int32_t h) override { hours_->push_back(h); }
  void ScheduleNotificationIfNeededForOnWelcomeChallengeAlmostOver(std::int32_t h) override {
    hours_->push_back(h);
  }

 private:
  std::vector<int>* hours_;
};

// Left open for inheritance so that OnceListener can have a class name of its own in the log.
class CountingTimeOver : public app::controllers::IWelcomeEventTimeOverListener {
 public:
  void OnTimeOver() override { ++calls; }
  int calls = 0;
};

// Leaves the list while it is being told.
class LeavingTimeOver final : public app::controllers::IWelcomeEventTimeOverListener {
 public:
  void OnTimeOver() override {
    ++calls;
    // Changes the controller's list in the middle of the controller's own pass over it, which is
    // the case this class exists to provoke.
    controller->UnRegisterEventTimeOver(this);
  }
  // Must be set before the listener is registered, since the callback uses it without a check.
  app::controllers::IWelcomeEventController* controller = nullptr;
  int calls = 0;
};

// Keeps each balance and not just a count, so one comparison covers both how often it was told and
// with what amount.
class CountingComplete final : public app::controllers::IWelcomeEventCompleteListener {
 public:
  void OnEventCompleted(std::int64_t chips) override { balances.push_back(chips); }
  std::vector<std::int64_t> balances;
};

// Adds the challenge to the lobby fixture: a preferences file in a temporary folder, two recording
// reminders and the real controller. Tests feed it server responses with Start and Deliver and let
// time pass with Wait.
class WelcomeEventTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    app::localization::Localization::SetService(std::make_shared<Texts>());
    app::controllers::ControllerServices::Instance().eventTracker = tracker_;
    platform::AssetLoader::Instance().RegisterPrefab(
        app::testing::ViewKey(app::views::UiViewName::WelcomeChallengePopup), BuildWelcomeChallengePopup);
    // The preferences must be open before the controller is made, as its reminders are counted
    // there.
    OpenPrefs();
    welcome_ = MakeController();
  }
  void TearDown() override {
    // The controller goes before the preferences it counts in, and the registry is cleared once
    // the file is closed.
    welcome_.reset();
    prefs_.reset();
    app::prefs::PrefsModelRegistry::Instance().Clear();
    app::localization::Localization::SetService(nullptr);
    LobbyTest::TearDown();
  }

  // Opens the file in the same folder every time, so a second call within a test reads what the
  // first run saved, as a restarted app would.
  void OpenPrefs() { app::testing::ReopenPrefs(prefs_, folder_.Path()); }
  // Both reminders write to hours_, so the controller made for a simulated restart adds to the
  // same list as the one before it.
  std::shared_ptr<WelcomeEventController> MakeController() {
    WelcomeEventController::Reminders reminders;
    reminders.welcome = std::make_unique<Reminder>(&hours_);
    reminders.almostOver = std::make_unique<Reminder>(&hours_);
    return Controller::Make<WelcomeEventController>(nullptr, std::move(reminders));
  }

  // The time is in milliseconds, as the server sends it, and -1 stands for a challenge that is not
  // running. The defaults are a goal of 10 and 5000 chips.
  static protocol::Record<protocol::WelcomeEvent> Event(int progress, std::int64_t remainingMs, int max = 10,
                                                        std::int64_t chips = 5000) {
    auto event = std::make_shared<protocol::WelcomeEvent>();
    event->Progress = progress;
    event->RemainingTime = remainingMs;
    event->MaxProgress = max;
    event->RewardChips = chips;
    return event;
  }
  // The event is filled in even when an error code is given, so the tests of failed answers can
  // tell that its contents were ignored.
  template <typename T>
  void Deliver(const protocol::Record<protocol::WelcomeEvent>& event, int errorCode = 0) {
    auto response = Response<T>(errorCode);
    response->WelcomeEvent = event;
    Deliver(response);
  }
  template <typename T>
  void Deliver(const std::shared_ptr<T>& response) {
    Answer(response);
    // Compared with the count from before, so responses delivered earlier in the test do not end
    // the wait.
    const auto before = received_;
    // A handler of the fixture's own is registered next to the controller's and tells when a
    // response of this type has been handed out. Waiting for a number of frames would be a guess,
    // since the answer travels over a real socket.
    auto key = sockets::GameService::Instance().RegisterForResponse<T>(
        [this](const std::shared_ptr<T>&) { ++received_; });
    ASSERT_TRUE(PumpUntil([&] { return received_ > before; }));
    // Removed again, or the next delivery of the same type would be counted by both handlers.
    sockets::GameService::Instance().UnregisterForResponse<T>(key);
  }
  void Start(int progress, std::int64_t remainingMs, int max = 10) {
    Deliver<protocol::WelcomeEventStartResponse>(Event(progress, remainingMs, max));
  }
  // Frames of 1/60 s until `seconds` have passed.
  static void Wait(double seconds) { Step(static_cast<int>(seconds * 60.0) + 2); }

  // Refers to the controller's own record, so each call reads the current values. It must not be
  // kept across a controller that is made anew.
  const app::controllers::WelcomeEventInfo& Info() const { return welcome_->GetInfo(); }

  core::testing::TempFolder folder_;
  std::unique_ptr<app::prefs::BinaryPrefs> prefs_;
  std::shared_ptr<WelcomeTracker> tracker_ = std::make_shared<WelcomeTracker>();
  // Declared before the controller, so the list is still there when the reminders that point to it
  // are destroyed.
  std::vector<int> hours_;
  std::shared_ptr<WelcomeEventController> welcome_;
  int received_ = 0;
};

// Looks at the record in three states: before any message, after a start and after an answer that
// says no challenge is running.
TEST_F(WelcomeEventTest, StartBuildsTheSharedRecordAndItsCountdown) {
  // Without a start the record has no time and no goal, and the description still reads as a
  // sentence with 0.
  EXPECT_EQ(Info().RemainingTimeInMinutes(), -1.0);
  EXPECT_EQ(Info().Description(), "Play 0 more games");
  EXPECT_EQ(Info().Status, WelcomeEventStatus::NotAvailable);

  // 5999 ms becomes a countdown of 5 s, yet the remaining minutes read 1.0, because a begun minute
  // counts as a whole one. The description gets 10 - 3 = 7.
  Start(3, 5999);
  ASSERT_NE(Info().Timer, nullptr);
  EXPECT_EQ(Info().Timer->Duration(), 5.0f) << "whole seconds, the remainder dropped";
  EXPECT_EQ(Info().RemainingTimeInMinutes(), 1.0);
  EXPECT_EQ(Info().Status, WelcomeEventStatus::Available);
  EXPECT_EQ(Info().Description(), "Play 7 more games");
  EXPECT_EQ(tracker_->Count("start 5000 1"), 1);
  EXPECT_EQ(&welcome_->GetInfo(), &Info()) << "every reader gets the one record";

  // A negative time makes the challenge unavailable and is stored as it came, without being turned
  // into seconds.
  Deliver<protocol::WelcomeEventFetchUserResponse>(Event(3, -1));
  EXPECT_EQ(Info().Status, WelcomeEventStatus::NotAvailable);
  EXPECT_EQ(Info().RemainingTime, -1);
}

// Each failed answer carries values that would change the record if they were used: progress 9, or
// a time of -1. Only a failed start has an effect, and it makes the challenge unavailable.
TEST_F(WelcomeEventTest, FailedAnswersChangeNothingButAFailedStart) {
  Start(3, 60000);
  Deliver<protocol::WelcomeEventProgressUpdatedResponse>(Event(9, 1000), 7);
  Deliver<protocol::WelcomeEventFetchUserResponse>(Event(9, -1), 7);
  EXPECT_EQ(Info().Progress, 3);
  EXPECT_EQ(Info().Status, WelcomeEventStatus::Available);
  Deliver<protocol::WelcomeEventStartResponse>(Event(0, 1000), 7);
  EXPECT_EQ(Info().Status, WelcomeEventStatus::NotAvailable);
}

TEST_F(WelcomeEventTest, TwoStartsEndTheChallengeOnce) {
  CountingTimeOver listener;
  welcome_->RegisterEventTimeOver(&listener);
  Start(0, 2000);
  // The second start replaces the first countdown. If the first still ran, it would end at 2 s and
  // the second at 3 s, and the listener would be told twice within the 4 s waited.
  Start(0, 3000);
  Wait(4.0);
  EXPECT_EQ(listener.calls, 1);
  EXPECT_EQ(tracker_->Count("end time_over"), 1);
  EXPECT_EQ(Info().Status, WelcomeEventStatus::NotAvailable);
  // The listener lives on this test's stack while the controller lives until TearDown, so it has
  // to leave the list before the test returns.
  welcome_->UnRegisterEventTimeOver(&listener);
}

// The reward answer arrives while the countdown still has time left. Waiting past its end shows
// that the win has stopped it.
TEST_F(WelcomeEventTest, AWinStopsTheCountdown) {
  CountingTimeOver timeOver;
  CountingComplete complete;
  welcome_->RegisterEventTimeOver(&timeOver);
  welcome_->RegisterEventComplete(&complete);
  Start(9, 2000);
  // Built by hand because this response carries the new chip balance beside the event, and the
  // shorter Deliver fills in only the event.
  auto reward = Response<protocol::WelcomeEventRewardResponse>();
  reward->UpdatedChips = 125000;
  reward->WelcomeEvent = Event(10, 1500);
  Deliver(reward);
  EXPECT_EQ(complete.balances, std::vector<std::int64_t>{125000});
  EXPECT_EQ(Info().Status, WelcomeEventStatus::NotAvailable);
  EXPECT_EQ(Info().Progress, 10);
  // Three seconds, longer than both the 2 s of the start and the 1.5 s that came with the reward.
  Wait(3.0);
  EXPECT_EQ(timeOver.calls, 0) << "a won challenge does not also run out";
  EXPECT_EQ(tracker_->Count("end complete"), 1);
  EXPECT_EQ(tracker_->Count("end time_over"), 0);
  welcome_->UnRegisterEventTimeOver(&timeOver);
  welcome_->UnRegisterEventComplete(&complete);
}

// A type of its own, so the line logged for it can be told apart from those of the other
// listeners, which are logged by class name.
class OnceListener final : public CountingTimeOver {};

// The order of registration matters: the leaving listener stands between two others, so a pass
// that breaks when the list shrinks would miss the one after it.
TEST_F(WelcomeEventTest, ListenersAreKeptOnceAndMayLeaveWhileTold) {
  OnceListener once;
  LeavingTimeOver leaving;
  leaving.controller = welcome_.get();
  CountingTimeOver after;
  welcome_->RegisterEventTimeOver(&once);
  // The same listener a second time: it is neither stored nor logged again, as the counts of 1
  // show.
  welcome_->RegisterEventTimeOver(&once);
  EXPECT_EQ(CountLogged("[WelcomeEventController]::Register[EventTimeOver]: OnceListener"), 1);
  welcome_->RegisterEventTimeOver(&leaving);
  welcome_->RegisterEventTimeOver(&after);

  Start(0, 1000);
  Wait(1.5);
  EXPECT_EQ(once.calls, 1) << "kept once";
  EXPECT_EQ(leaving.calls, 1);
  EXPECT_EQ(after.calls, 1) << "the one that left did not end the pass";
  EXPECT_EQ(CountLogged("[WelcomeEventController]::UnRegister[EventTimeOver]: LeavingTimeOver"), 1);

  // A second challenge gives a second pass, in which the listener that left must be missing and
  // its neighbour must still be told.
  Start(0, 1000);
  Wait(1.5);
  EXPECT_EQ(leaving.calls, 1) << "gone for the next pass";
  EXPECT_EQ(after.calls, 2);
  welcome_->UnRegisterEventTimeOver(&once);
  welcome_->UnRegisterEventTimeOver(&after);
}

// The lobby gets the controller as its source of the challenge card, and nothing but the passing
// of time removes that card.
TEST_F(WelcomeEventTest, TimeOverRemovesTheLobbyCard) {
  lobby_ = LobbyController::Create(nullptr, nullptr, nullptr, nullptr, welcome_, nullptr);
  // Starts before the lobby opens, so the card belongs to the lobby's first set of cards.
  Start(2, 2000);
  OpenLobby();
  ASSERT_NE(TestLobbyView::last, nullptr);
  // A reference to the view's live list, so the second search sees the change without fetching it
  // again.
  const auto& cards = TestLobbyView::last->cards;
  EXPECT_NE(std::find(cards.begin(), cards.end(), "WelcomeChallenge@0"), cards.end());
  Wait(2.5);
  EXPECT_EQ(std::find(cards.begin(), cards.end(), "WelcomeChallenge@0"), cards.end());
}

// Goes through pausing, pausing again and a restart for two amounts of progress. The list may grow
// only at the first pause of each case.
TEST_F(WelcomeEventTest, RemindersAreScheduledOncePerInstallation) {
  struct Case {
    const char* name;
    int played;
    std::vector<int> hours;
  };
  // With 3 of 10 games played both reminders are asked for, at 1 and 21 hours; with 5 of 10 only
  // the one at 1 hour.
  const Case cases[] = {{"3 of 10: welcome and almost over", 3, {1, 21}}, {"5 of 10: welcome only", 5, {1}}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // The counts of the case before are still in the file and would suppress this case's
    // reminders.
    prefs_->DeleteKey("WelcomeEvent");
    prefs_->DeleteKey("WelcomeEventAlmostOver");
    prefs_->Save();
    hours_.clear();
    Start(test.played, 3600000);
    // False means that the app comes back, and true below that it goes to the background, which is
    // when reminders are scheduled.
    welcome_->OnPaused(false);
    EXPECT_TRUE(hours_.empty()) << "resuming schedules nothing";
    welcome_->OnPaused(true);
    EXPECT_EQ(hours_, test.hours);
    welcome_->OnPaused(true);
    EXPECT_EQ(hours_, test.hours) << "once per installation";

    // A new run of the app reads the counts back from the file.
    welcome_.reset();
    // The old controller is gone before the file is opened again, so the new one can know the
    // counts only from what was saved.
    OpenPrefs();
    welcome_ = MakeController();
    // The new controller has no record yet, and without an available challenge pausing would
    // schedule nothing. The unchanged list would then prove nothing about the counts.
    Start(test.played, 3600000);
    welcome_->OnPaused(true);
    EXPECT_EQ(hours_, test.hours) << "counted across a restart";
  }
}

TEST_F(WelcomeEventTest, NoReminderWhileNotAvailable) {
  welcome_->OnPaused(true);
  EXPECT_TRUE(hours_.empty());
}

// ---- Views ----

TEST_F(WelcomeEventTest, PopupCountsDownWithoutZeroAndPlaysOnlyAfterItsBarFilled) {
  // A second more than shown: the frames until the popup is up take from it.
  Start(4, (kDay + std::int64_t{2} * 3600 + std::int64_t{3} * 60 + 5) * 1000);
  welcome_->OnWelcomeEventLobbyButtonPressed();
  ASSERT_TRUE(
      PumpUntil([&] { return dynamic_cast<WelcomeChallengePopupUiView*>(welcome_->UiView()) != nullptr; }));
  auto* popup = dynamic_cast<WelcomeChallengePopupUiView*>(welcome_->UiView());
  // The day in the remaining time is left out: 1 day, 2 h, 3 min and some seconds read as
  // 02:03:04.
  EXPECT_EQ(popup->txtTimer->Text(), "02:03:04") << "whole days are not shown";
  EXPECT_EQ(popup->txtDescription->Text(), "Play 6 more games");
  EXPECT_EQ(popup->txtPrize->Text(), "5,000");
  EXPECT_EQ(tracker_->Count("screen Lobby Open"), 1);

  // The popup is there but still opening. The waiting overlay is the sign that a press was
  // accepted, so its count must stay 0.
  popup->OnPlayNowButtonPressed();
  EXPECT_EQ(overlay_->count, 0) << "during the opening animation play now does nothing";
  Wait(kWelcomePopupOpenSeconds);
  EXPECT_FALSE(popup->AvailableToPlay()) << "the bar is still filling";
  // The bar begins to fill after the opening, so the two times are waited one after the other. At
  // the end it stands at 4 of 10, or 0.4.
  Wait(WelcomeChallengePopupUiView::kBarFillSeconds);
  EXPECT_FLOAT_EQ(popup->imgBarGameCount->FillAmount(), 0.4f);
  popup->OnPlayNowButtonPressed();
  // The accepted press puts up the overlay with a limit of 30, sends the quick play request and
  // reports the screen event.
  EXPECT_EQ(overlay_->count, 1);
  EXPECT_EQ(overlay_->timeouts.back(), 30);
  EXPECT_TRUE(WaitForRequest<protocol::QuickPlayRequest>());
  EXPECT_EQ(tracker_->Count("screen Lobby PlayNow"), 1);
}

// Collects every text the timer shows until the popup closes, and then checks that the last second
// was among them and zero was not.
TEST_F(WelcomeEventTest, PopupCountdownStopsAtItsLastSecond) {
  Start(0, 2500);
  welcome_->OnWelcomeEventLobbyButtonPressed();
  ASSERT_TRUE(
      PumpUntil([&] { return dynamic_cast<WelcomeChallengePopupUiView*>(welcome_->UiView()) != nullptr; }));
  auto* popup = dynamic_cast<WelcomeChallengePopupUiView*>(welcome_->UiView());
  platform::TextLabel* timer = popup->txtTimer;
  std::set<std::string> shown;
  // The view is asked for before each read, because the label goes with the popup when time runs
  // out. 200 frames are more than 3 s for a countdown of 2 s.
  for (int frame = 0; frame < 200 && welcome_->UiView() != nullptr; ++frame) {
    shown.insert(timer->Text());
    Step();
  }
  EXPECT_TRUE(shown.count("00:00:01"));
  EXPECT_FALSE(shown.count("00:00:00"));
  EXPECT_EQ(welcome_->UiView(), nullptr) << "time over closes the popup";
}

// The widget alone on a plain object, without the table's button bar. It is shown before the
// controller is handed over, and no challenge has started yet.
class WidgetTest : public WelcomeEventTest {
 protected:
  void SetUp() override {
    WelcomeEventTest::SetUp();
    platform::SceneObject& bar = platform::Engine::Instance().CreateSceneObject("BasicGame");
    widget_ = BuildWelcomeChallengeWidget(bar);
    widget_->Initialize();
    widget_->Show();
    widget_->SetController(std::static_pointer_cast<app::controllers::IWelcomeEventController>(welcome_));
    // The tests here compare the whole list of events, so it starts empty.
    tracker_->events.clear();
  }
  void TearDown() override {
    // Released while the controller still exists; the base class destroys the controller right
    // after.
    widget_->Release();
    WelcomeEventTest::TearDown();
  }
  WelcomeChallengeGameUiView* widget_ = nullptr;
};

// Progress that comes while the tooltip is closed is held back until the tooltip has slid open, so
// that the player sees the bar move.
TEST_F(WidgetTest, ProgressMovesTheBarOnlyOnceTheTooltipOpened) {
  Start(3, 3600000);
  EXPECT_EQ(widget_->txtGameCount->Text(), "3/10");
  // The table's line names the whole goal of 10, not the 7 games that are missing.
  EXPECT_EQ(widget_->txtDescription->Text(), "Win in 10 games");
  EXPECT_EQ(widget_->txtRewardAmount->Text(), "5,000");

  Deliver<protocol::WelcomeEventProgressUpdatedResponse>(Event(4, 3500000));
  EXPECT_EQ(Info().Progress, 3) << "the tooltip slides open first";
  EXPECT_EQ(widget_->txtGameCount->Text(), "3/10");
  EXPECT_TRUE(widget_->IsAnimPlaying());
  // Long enough for the slide to finish. Only then are the record, the count and the progress
  // event brought up to date; 10 - 4 = 6 games remain.
  Wait(0.45);
  EXPECT_TRUE(widget_->IsShowed());
  EXPECT_EQ(Info().Progress, 4);
  EXPECT_EQ(widget_->txtGameCount->Text(), "4/10");
  EXPECT_EQ(tracker_->Count("progress 6"), 1);
  EXPECT_EQ(tracker_->Count("screen InGameButton AutoOpen"), 1);

  Deliver<protocol::WelcomeEventProgressUpdatedResponse>(Event(5, 3400000));
  EXPECT_EQ(Info().Progress, 5) << "an open tooltip takes the progress at once";

  // The automatic close starts after this duration, and the extra half second leaves room for the
  // slide back.
  Wait(WelcomeEventController::TooltipAutoCloseDuration + 0.5);
  EXPECT_FALSE(widget_->IsShowed()) << "the open tooltip closes by itself";
  EXPECT_EQ(tracker_->Count("screen InGameButton AutoClose"), 1);
}

// Offers the one thing the win animation asks of a seat here, the place its chips fly to. The
// transform is borrowed from the scene.
class Seat final : public game::testing::NullPlayerUiView {
 public:
  explicit Seat(platform::Transform* holder) : holder_(holder) {}
  platform::Transform* GetProfileHolderTransform() const override { return holder_; }

 private:
  platform::Transform* holder_;
};

// Checks the order of the two callbacks as well as the end state: the chips arrive first, then the
// animation completes.
TEST_F(WidgetTest, WinOpensAClosedTooltipAndFliesItsChipsToTheSeat) {
  Start(9, 3600000);
  platform::SceneObject& holder = platform::Engine::Instance().CreateSceneObject("ProfileHolder");
  // A place off the centre, so chips that stayed at the origin would not pass for having arrived.
  holder.GetTransform().SetPosition({300.0f, -200.0f, 0.0f});
  Seat seat(&holder.GetTransform());
  std::vector<std::string> steps;
  widget_->PlayWinAnimation(
      &seat, [&] { steps.push_back("completed"); }, [&] { steps.push_back("chips arrive"); });
  Wait(0.45);
  EXPECT_FALSE(widget_->IsShowed()) << "the win opens the tooltip without taking it as opened";
  EXPECT_TRUE(steps.empty());
  Wait(3.0);
  EXPECT_EQ(steps, (std::vector<std::string>{"chips arrive", "completed"}));
  // The last chip ends on the holder's own position, so the target is taken in world space from
  // the transform that the seat returned.
  const platform::Vector3 last = widget_->animationItems.back().tfChipItem->Position();
  EXPECT_FLOAT_EQ(last.x, 300.0f);
  EXPECT_FLOAT_EQ(last.y, -200.0f);
  EXPECT_FALSE(widget_->weChallengeMain->GetSceneObject().ActiveSelf())
      << "the button is gone with the tooltip";
  // The list holds just the start, with 3,600,000 ms as 60 minutes. A tooltip opened by the win is
  // not a screen that the player opened.
  EXPECT_EQ(tracker_->events, std::vector<std::string>{"start 5000 60"}) << "nothing reported of the tooltip";
}

// A record that arrives while the widget is hidden leaves its texts empty. Once it is shown, the
// next record fills them, even though it is no start message.
TEST_F(WidgetTest, StaticTextsWaitForARecordWhileActive) {
  widget_->Hide();
  Start(3, 3600000);
  EXPECT_EQ(widget_->txtDescription->Text(), "") << "an inactive widget writes nothing yet";
  widget_->Show();
  Deliver<protocol::WelcomeEventFetchUserResponse>(Event(4, 3500000));
  EXPECT_EQ(widget_->txtDescription->Text(), "Win in 10 games");
  EXPECT_EQ(widget_->txtGameCount->Text(), "4/10");
  Step(2);
  EXPECT_FALSE(widget_->txtTimer->Text().empty()) << "its countdown runs";
}

TEST_F(WidgetTest, ButtonIsIgnoredWhileTheTooltipSlides) {
  Start(3, 3600000);
  widget_->OnPressedWelcomeChallengeButton();
  // The second press falls into the slide that the first one started. Were it taken, the tooltip
  // would turn back and a second event would be tracked.
  widget_->OnPressedWelcomeChallengeButton();
  Wait(0.45);
  EXPECT_TRUE(widget_->IsShowed());
  widget_->OnPressedWelcomeChallengeButton();
  Wait(0.3);
  EXPECT_FALSE(widget_->IsShowed());
  EXPECT_EQ(tracker_->Count("screen InGameButton Open"), 1);
  EXPECT_EQ(tracker_->Count("screen InGameButton Close"), 1);
}

// ---- The popup and the widget on every screen ----

class WelcomeScreenTest : public WelcomeEventTest {
 protected:
  void SetUp() override {
    WelcomeEventTest::SetUp();
    // Made after the base fixture and dropped after its TearDown, so the views come and go while
    // the reference screen stands.
    screens_.emplace();
    ASSERT_TRUE(english_->Loaded());
    app::localization::Localization::SetService(english_);
  }
  void TearDown() override {
    WelcomeEventTest::TearDown();
    screens_.reset();
  }
  // Searches only the buttons that can be seen, so a hidden button gives null just like a missing
  // one.
  static platform::SceneObject* Shown(platform::SceneObject& root, const char* name) {
    for (platform::SceneObject* button : ShownButtons(root))
      if (button->Name() == name) return button;
    return nullptr;
  }
  // The number of buttons is checked along with the problems, because a view that shows nothing
  // would have no problems either.
  static void ExpectPlayable(platform::SceneObject& root,
                             std::initializer_list<platform::SceneObject*> dimmers, std::size_t buttons) {
    std::size_t shown = 0;
    EXPECT_EQ(ScreenProblems(root, dimmers, &shown), std::vector<std::string>{});
    EXPECT_EQ(shown, buttons);
  }

  std::optional<ReferenceScreen> screens_;
  std::shared_ptr<EnglishTexts> english_ = std::make_shared<EnglishTexts>();
};

// The popup as the player opens it: a tap on the challenge's card in the real lobby.
TEST_F(WelcomeScreenTest, ThePopupOpenedFromTheLobbysCardFitsEveryScreenAndItsCloseTakesATap) {
  // Puts the real lobby view in place of the recording one, and must come before the lobby is
  // opened.
  platform::AssetLoader::Instance().RegisterPrefab(app::testing::ViewKey(app::views::UiViewName::Lobby),
                                                   BuildLobbyView);
  lobby_ = LobbyController::Create(nullptr, nullptr, nullptr, nullptr, welcome_, nullptr);
  lobby_->SetMaintenanceController(maintenance_);
  // One second less than a day reads 23:59:59, so no whole day drops out of the text.
  Deliver<protocol::WelcomeEventStartResponse>(Event(3, (kDay - 1) * 1000, 10, 2'500'000));
  OpenLobby();
  auto* lobbyView = dynamic_cast<LobbyUiView*>(lobby_->UiView());
  ASSERT_NE(lobbyView, nullptr);
  int tapped = 0;
  for (const screen_checks::Resolution& resolution : screen_checks::kResolutions) {
    SCOPED_TRACE(resolution.name);
    screen_checks::UseScreen(resolution);
    // A few frames for the layout to follow the new size before the card is looked for.
    Pump(3);
    ASSERT_EQ(lobbyView->Promo()->CardCount(), 1);
    // The lobby's first showing opens it once by itself; afterwards the card does.
    if (welcome_->UiView() == nullptr) {
      // The tap goes through the screen at the card's place, so a card that is covered or lies off
      // the screen fails here.
      EXPECT_EQ(screen_checks::Tap(*lobbyView->Promo()->Carousel()->Panel(0)), "");
      ++tapped;
    }
    ASSERT_TRUE(
        PumpUntil([&] { return dynamic_cast<WelcomeChallengePopupUiView*>(welcome_->UiView()) != nullptr; }));
    auto* popup = dynamic_cast<WelcomeChallengePopupUiView*>(welcome_->UiView());
    Wait(kWelcomePopupOpenSeconds + WelcomeChallengePopupUiView::kBarFillSeconds);
    EXPECT_EQ(popup->txtDescription->Text(), "Play 7 more games to win the prize!");
    EXPECT_EQ(popup->txtPrize->Text(), "2.50 M");
    // The record is sent once for all screens and the clock keeps running, so the seconds are left
    // open. The passes together must stay under a minute of test time.
    EXPECT_TRUE(popup->txtTimer->Text().starts_with("23:59:")) << popup->txtTimer->Text();
    platform::SceneObject& root = popup->GetSceneObject();
    // The popup's own root is its dimmer, and the two buttons must be free to take taps.
    ExpectPlayable(root, {&root}, 2);
    CaptureScreen(resolution, "welcome_challenge");
    platform::SceneObject* close = Shown(root, "CloseButton");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(screen_checks::Tap(*close), "");
    // The popup has to be gone before the next pass, since that pass decides by the missing view
    // whether to tap the card.
    ASSERT_TRUE(PumpUntil([&] { return welcome_->UiView() == nullptr; }));
  }
  // The first pass may find the popup already open and then does not count as a tap.
  EXPECT_GE(tapped, 4);
}

// The table's real button bar, as the table opens it on the default canvas, with the widget on it.
// The record is known before the table opens and no message comes with it: the count and the bar
// show the record's progress as soon as the tooltip opens, at the first table and at the next, and
// a progress message still moves them on.
TEST_F(WelcomeScreenTest, EveryTablesTooltipShowsTheRecordsProgressAndAProgressMessageMovesIt) {
  // Sets the builder that the button bar uses for its widget. The bar's prefab is registered apart
  // from it, under the test's own key.
  RegisterWelcomeChallenge(platform::AssetLoader::Instance(), nullptr);
  platform::AssetLoader::Instance().RegisterPrefab(
      app::testing::ViewKey(app::views::UiViewName::BasicGame), [](platform::SceneObject& root) {
        views::BuildGameScreenPanel(root, views::GameScreenPanelKind::BasicGame);
      });
  Deliver<protocol::WelcomeEventStartResponse>(Event(2, (kDay - 1) * 1000, 5, 2'500'000));
  // Two screens are enough here, as this test is about the progress shown and not about the
  // layout.
  for (const screen_checks::Resolution& resolution :
       {screen_checks::kResolutions[0], screen_checks::kResolutions[3]}) {
    screen_checks::UseScreen(resolution);
    for (const char* table : {"the first table", "the next table"}) {
      SCOPED_TRACE(std::string(resolution.name) + ", " + table);
      // The same way the table makes its bar, through the view factory, so the widget comes from
      // the registered builder.
      auto task = app::testing::AppTest::factory_->CreateAsync<game::tables::IBasicGameUiView>(
          app::views::UiViewOperation::CreateBasicGameUiView);
      for (int i = 0; i < 5 && !task.IsCompleted(); ++i) Step();
      ASSERT_TRUE(task.IsCompletedSuccessfully());
      auto* bar = dynamic_cast<views::BasicGameUiView*>(task.Result());
      ASSERT_NE(bar, nullptr);
      auto* widget = dynamic_cast<WelcomeChallengeGameUiView*>(bar->welcomeChallengeGameUi);
      ASSERT_NE(widget, nullptr);
      // As the table's controller hands the widget over: the controller, then the status.
      bar->SetController(std::static_pointer_cast<app::controllers::IWelcomeEventController>(welcome_));
      bar->SetWelcomeEventShowStatus(WelcomeEventStatus::Available);
      Step(2);
      platform::SceneObject* button = Shown(widget->GetSceneObject(), "WeChallengeMain");
      ASSERT_NE(button, nullptr);
      EXPECT_EQ(screen_checks::Tap(*button), "");
      Wait(0.5);
      ASSERT_TRUE(widget->IsShowed());
      // No message has come since this table opened, so 2/5 and 2 / 5 = 0.4 can only come from the
      // record.
      EXPECT_EQ(widget->txtGameCount->Text(), "2/5");
      EXPECT_NEAR(widget->imgProgressBar->FillAmount(), 0.4f, 0.001f);
      // Progress is sent at the second table only, so the first one shows that the record alone is
      // enough.
      if (std::string(table) == "the next table") {
        Deliver<protocol::WelcomeEventProgressUpdatedResponse>(Event(3, (kDay - 2) * 1000, 5, 2'500'000));
        Wait(0.5);
        EXPECT_EQ(widget->txtGameCount->Text(), "3/5");
        EXPECT_NEAR(widget->imgProgressBar->FillAmount(), 0.6f, 0.001f);
        // Sets the record back to 2 of 5, because the next screen begins with the same controller
        // and expects that count again.
        Deliver<protocol::WelcomeEventFetchUserResponse>(Event(2, (kDay - 1) * 1000, 5, 2'500'000));
      }
      EXPECT_EQ(screen_checks::Tap(*button), "");
      Wait(0.5);
      // Gives this bar back before the next is made, so the controller does not serve two widgets
      // at once.
      bar->Release();
      Step();
    }
  }
  // The builder is shared by the whole process. An empty one keeps later tests' button bars free
  // of this widget.
  views::SetWelcomeChallengeWidgetBuilder({});
}

TEST_F(WelcomeScreenTest,
       TheTablesWidgetAndItsOpenTooltipLieWholeInTheSafeAreaOverTheButtonBarOnEveryScreen) {
  RegisterWelcomeChallenge(platform::AssetLoader::Instance(), nullptr);
  platform::AssetLoader::Instance().RegisterPrefab(
      app::testing::ViewKey(app::views::UiViewName::BasicGame), [](platform::SceneObject& root) {
        views::BuildGameScreenPanel(root, views::GameScreenPanelKind::BasicGame);
      });
  Deliver<protocol::WelcomeEventStartResponse>(Event(3, (kDay - 1) * 1000, 10, 2'500'000));
  for (const screen_checks::Resolution& resolution : screen_checks::kResolutions) {
    SCOPED_TRACE(resolution.name);
    screen_checks::UseScreen(resolution);
    auto task = app::testing::AppTest::factory_->CreateAsync<game::tables::IBasicGameUiView>(
        app::views::UiViewOperation::CreateBasicGameUiView);
    for (int i = 0; i < 5 && !task.IsCompleted(); ++i) Step();
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    auto* bar = dynamic_cast<views::BasicGameUiView*>(task.Result());
    ASSERT_NE(bar, nullptr);
    platform::SceneObject& root = bar->GetSceneObject();
    auto* widget = dynamic_cast<WelcomeChallengeGameUiView*>(bar->welcomeChallengeGameUi);
    ASSERT_NE(widget, nullptr);
    // Here the status comes before the controller, the reverse of the test above, and the fetch
    // answer that follows brings the record to the widget.
    bar->SetWelcomeEventShowStatus(WelcomeEventStatus::Available);
    bar->SetController(std::static_pointer_cast<app::controllers::IWelcomeEventController>(welcome_));
    // Sent anew for each screen, which puts the timer back to almost a full day, so it still
    // begins with 23:59 on the last one.
    Deliver<protocol::WelcomeEventFetchUserResponse>(Event(3, (kDay - 1) * 1000, 10, 2'500'000));
    Step(2);
    platform::SceneObject* button = Shown(widget->GetSceneObject(), "WeChallengeMain");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(screen_checks::Tap(*button), "");
    Wait(0.5);
    ASSERT_TRUE(widget->IsShowed());
    EXPECT_EQ(widget->txtDescription->Text(), "Play 10 games to win");
    EXPECT_EQ(widget->txtGameCount->Text(), "3/10");
    EXPECT_EQ(widget->txtRewardAmount->Text(), "2.50 M");
    EXPECT_TRUE(widget->txtTimer->Text().starts_with("23:59:")) << widget->txtTimer->Text();
    platform::SceneObject& tooltip = widget->weChallengeTooltip->GetSceneObject();
    for (platform::SceneObject* part : {button, &tooltip})
      EXPECT_EQ(screen_checks::OutsideSafeArea(*part), "");
    // The bar's buttons, the widget's button and every text of the screen, the tooltip's among them,
    // read whole and take their taps with the tooltip open.
    const auto problems = ScreenProblems(root);
    EXPECT_TRUE(problems.empty()) << Lines(problems);
    // Compared as rectangles on the screen, since the two lie on different branches of the layout
    // and their local positions say nothing about overlap.
    EXPECT_FALSE(
        screen_checks::Overlap(screen_checks::ScreenRectOf(tooltip), screen_checks::ScreenRectOf(*button)))
        << "the open tooltip leaves its button free";
    // Casts through the middle of the open tooltip and looks for a hit on the tooltip or below it.
    // There must be none, as the tooltip only informs and must not take taps meant for the table.
    const auto hits = platform::EventSystem::RaycastAll(screen_checks::ScreenPointOf(tooltip));
    EXPECT_TRUE(std::none_of(hits.begin(), hits.end(), [&](const auto& hit) {
      return hit.gameObject.Get() != nullptr && screen_checks::IsBelow(*hit.gameObject.Get(), tooltip);
    })) << "a tap on the tooltip reaches the table under it";
    CaptureScreen(resolution, "welcome_challenge_widget");
    // Closes the tooltip with the same button, which also shows that it still takes a tap with the
    // tooltip open.
    EXPECT_EQ(screen_checks::Tap(*button), "");
    Wait(0.5);
    EXPECT_FALSE(widget->IsShowed());
    bar->Release();  // gives the bar's asset back, the widget with it
    Step();
  }
  views::SetWelcomeChallengeWidgetBuilder({});
}

}  // namespace
}  // namespace kavrik::meta::testing

namespace kavrik::meta::testing {
namespace {

// Covers the two things the registration installs: the controller's builder in the factory and the
// widget's builder for the button bar. The bar is built after the registration, since the widget
// is added while the panel is built.
TEST_F(WelcomeEventTest, TheFactoryBuildsTheControllerAndTheRegistrationPutsTheWidgetOnTheButtonBar) {
  RegisterWelcomeChallenge(platform::AssetLoader::Instance(), nullptr);
  const auto controller = MetaControllerFactory::CreateWelcomeEventController();
  EXPECT_NE(dynamic_cast<WelcomeEventController*>(controller.get()), nullptr);

  platform::SceneObject& root = platform::Engine::Instance().CreateSceneObject("BasicGame");
  views::BuildGameScreenPanel(root, views::GameScreenPanelKind::BasicGame);
  auto* bar = root.GetComponent<views::BasicGameUiView>();
  ASSERT_NE(bar, nullptr);
  auto* widget = dynamic_cast<WelcomeChallengeGameUiView*>(bar->welcomeChallengeGameUi);
  ASSERT_NE(widget, nullptr);
  bar->Initialize();
  bar->SetWelcomeEventShowStatus(WelcomeEventStatus::Available);
  // Despite its name, InActive() is true while the widget is shown: it follows Available here and
  // turns false with NotAvailable.
  EXPECT_TRUE(widget->InActive());
  bar->SetWelcomeEventShowStatus(WelcomeEventStatus::NotAvailable);
  EXPECT_FALSE(widget->InActive());

  views::SetWelcomeChallengeWidgetBuilder({});
}

}  // namespace
}  // namespace kavrik::meta::testing
