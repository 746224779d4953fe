// The game screen's controller against the real game service and command queue: the way out of a
// table happens exactly once (a second own leave is refused and reported), leaving for a similar
// table waits in the queue until the lobby completes, the presses open their sub-screens, send
// their requests and report their page views, the debug tools act only while the setting is on,
// the pause notifications, and what closing the screen releases. Sub-controllers, panel, game,
// lobby and tracker are recording stand-ins.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/controllers/controller_factory.h"
#include "app/prefs/binary_prefs.h"
#include "app/prefs/i_file_system_syncer.h"
#include "game/commands/wait_commands.h"
#include "game/controllers/basic_game_controller.h"
#include "game/controllers/game_controller_factory.h"
#include "game/model/constants.h"
#include "net/protocol/message_formatter.h"
#include "net/protocol/table_messages.h"
#include "tests/app/event_tracker_stub.h"
#include "tests/core/temp_folder.h"
#include "tests/game/game_screen_test_support.h"
#include "tests/game/null_views.h"
#include "tests/game/seats_test_support.h"

namespace kavrik::game::controllers {
namespace {

using model::testing::Journal;
using model::testing::kMe;
using model::testing::Recorder;
using namespace testing;
namespace protocol = net::protocol;

// Every request the game service sends, by its message type.
class RecordingSocket final : public net::socket::ISocketService {
 public:
  void SetResponseListener(net::socket::IResponseListener*) override {}
  // Copies a sit request whole before listing its name, so tests can check its fields, and format
  // it, after the call has returned.
  void Send(const protocol::GameRequest& request) override {
    if (const auto* sit = dynamic_cast<const protocol::SitToPositionRequest*>(&request)) lastSit = *sit;
    sent.push_back(Name(request));
  }
  void UpdateAvailableServers(const std::vector<net::socket::GameServer>&) override {}
  void Connect() override {}
  void Disconnect() override {}
  void ForceDisconnect() override {}
  void OnApplicationPause(bool) override {}
  // A request without a case here comes out under its implementation-defined type name, so an
  // unexpected one still makes the list of sent names differ.
  static std::string Name(const protocol::GameRequest& request) {
    if (dynamic_cast<const protocol::LeaveTableRequest*>(&request)) return "LeaveTable";
    if (dynamic_cast<const protocol::FillWithBotRequest*>(&request)) return "FillWithBot";
    if (dynamic_cast<const protocol::DestroyTableRequest*>(&request)) return "DestroyTable";
    if (dynamic_cast<const protocol::SitToPositionRequest*>(&request)) return "SitToPosition";
    return typeid(request).name();
  }
  std::vector<std::string> sent;
  protocol::SitToPositionRequest lastSit;
};

// Writes the enum values as numbers, in the order page, placement, navigation, free tab. The
// action given to Open is dropped and never runs.
class FakeStore final : public app::controllers::IStoreController, public Recorder {
 public:
  using Recorder::Recorder;
  void Open(app::controllers::DirectoryPage page, app::controllers::DirectoryPage placement,
            app::controllers::NavigationType navigation, bool freeTab, app::controllers::Action) override {
    Write("Open(" + std::to_string(static_cast<int>(page)) + "," +
          std::to_string(static_cast<int>(placement)) + "," + std::to_string(static_cast<int>(navigation)) +
          "," + (freeTab ? "true" : "false") + ")");
  }
  void SetReadyToOpen(app::controllers::DirectoryPage, app::controllers::DirectoryPage,
                      app::controllers::NavigationType, bool) override {
    Write("SetReadyToOpen");
  }
};

class FakeGame final : public game::testing::NullBasicGame, public Recorder {
 public:
  using Recorder::Recorder;
  void Clear() override { Write("Clear"); }
  void TestJackpotAnimation() override { Write("TestJackpotAnimation"); }
  // Turns a table position into a server seat so that the two differ: with rotation 3, position 2
  // gives (2 + 3) % 7 = 5; with rotation 5, position 3 wraps round to 8 % 7 = 1.
  int GetServerPosition(int tablePosition) override { return (tablePosition + rotation) % 7; }
  int GetUserCount() override { return 4; }
  bool GetMyUserBlockGifts() override { return true; }
  int rotation = 3;
};

class FakeCrash final : public app::controllers::ICrashNotifier, public Recorder {
 public:
  using Recorder::Recorder;
  void Notify(const std::string& name, const std::string& message) override { Write(name + ": " + message); }
};

// Overriding one TriggerViewEvent would hide other overloads of the stub base, so the using line
// at the end keeps them callable. A view is written as placement, page, user.
class FakeTracker final : public kavrik::tests::EventTrackerStub, public Recorder {
 public:
  using Recorder::Recorder;
  void TriggerViewEvent(app::tracking::DirectoryPage placement, app::tracking::DirectoryPage page,
                        bool user) override {
    Write("View(" + std::to_string(static_cast<int>(placement)) + "," +
          std::to_string(static_cast<int>(page)) + "," + (user ? "true" : "false") + ")");
  }
  void TriggerLevelUpViewEvent(std::int32_t level, std::int32_t experience) override {
    Write("LevelUpView(" + std::to_string(level) + "," + std::to_string(experience) + ")");
  }
  using EventTrackerStub::TriggerViewEvent;
};

class FakeMessages final : public app::controllers::ITopMessages, public Recorder {
 public:
  using Recorder::Recorder;
  void TriggerMessage(const std::string& message, bool) override { Write(message); }
};

// Serves as both kinds of notification. The two factories in SetUp each build a new one, and the
// text in the journal tells which interface was called. It holds the journal by reference, so it
// must not outlive the fixture.
class FakeNotification final : public model::IOnPausedNotificationIdentifier,
                               public model::IOnDayOneNotificationIdentifier {
 public:
  explicit FakeNotification(Journal& journal) : journal_(journal) {}
  void ScheduleNotificationIfNeededForOnBackground(int seconds) override {
    journal_.push_back("notify.Background(" + std::to_string(seconds) + ")");
  }
  void ScheduleNotificationIfNeededForOnDayOne(int seconds) override {
    journal_.push_back("notify.DayOne(" + std::to_string(seconds) + ")");
  }

 private:
  Journal& journal_;
};

class NoSync final : public app::prefs::IFileSystemSyncer {
 public:
  void Sync() override {}
};

// Wires the controller to the process-wide services, with recorders that share journal_ in place
// of its neighbours. Input arrives as presses, as raised events or as server responses through
// Receive; output is read from the journal, from socket_->sent and from the log.
class GameScreenTest : public model::testing::SeatsTest {
 protected:
  void SetUp() override {
    SeatsTest::SetUp();
    net::socket::GameService::Instance().SetSocketService(socket_, nullptr);
    // RecordingSocket::Connect does nothing, so the service is told by hand that the connection is
    // up.
    net::socket::GameService::Instance().OnServiceConnected();
    auto& services = model::GameServices::Instance();
    services.eventTracker = tracker_;
    services.makeOnPausedNotificationIdentifier = [this] {
      return std::make_unique<FakeNotification>(journal_);
    };
    services.makeOnDayOneNotificationIdentifier = [this] {
      return std::make_unique<FakeNotification>(journal_);
    };
    auto& shell = app::controllers::ControllerServices::Instance();
    shell.crashNotifier = crash_;
    shell.topMessages = messages_;
    prefs_ = std::make_unique<app::prefs::BinaryPrefs>(folder_.Path().string(), std::make_shared<NoSync>());
  }
  // The controller goes first, while the services and the panel it points to are still there. The
  // debug setting is static and would leak into later tests if it stayed on. Preferences are
  // released before their registry is cleared, and the base fixture is torn down last.
  void TearDown() override {
    controller_.reset();
    model::Constants::SetDebugTools(false);
    app::controllers::ControllerServices::Instance() = {};
    prefs_.reset();
    app::prefs::PrefsModelRegistry::Instance().Clear();
    SeatsTest::TearDown();
  }

  // Fills the bundle in the order of its members. Without the high-low game that place is null;
  // the last place is null in both cases.
  BasicGameControllers Subs(bool withHighLow = true) {
    return {options_, jackpotInfo_, buyIn_, gift_, withHighLow ? highLow_ : nullptr, nullptr};
  }
  // The online game's screen, opened over the panel with the lobby as its listener.
  void OpenScreen(bool withHighLow = true) {
    controller_ = GameControllerFactory::CreateBasicGameController(game_, Subs(withHighLow));
    ASSERT_NE(controller_, nullptr);
    controller_->SetGameResultListener(lobby_);
    controller_->Open(&panel_, [this] { journal_.push_back("opened"); });
    journal_.clear();
    socket_->sent.clear();
  }
  static std::shared_ptr<protocol::LeaveTableResponse> Leave(std::int64_t uid, std::int32_t error = 0) {
    auto response = model::testing::Response<protocol::LeaveTableResponse>(error);
    response->UserId = uid;
    return response;
  }
  static std::shared_ptr<protocol::LeaveTableToJoinSimilarOneResponse> LeaveToSimilar(std::int64_t uid) {
    auto response = model::testing::Response<protocol::LeaveTableToJoinSimilarOneResponse>();
    response->UserId = uid;
    return response;
  }
  // A long wait at the head of the queue, as the table's animations would be.
  std::shared_ptr<commands::WaitForDurationCommand> Busy() {
    // Far longer than the time the tests using it advance, so if this wait is completed, something
    // forced the queue to finish. The frame after it is needed because the queue starts a command
    // when it is pumped.
    auto busy = std::make_shared<commands::WaitForDurationCommand>(60.0f);
    executor_->Enqueue(busy);
    Frame();
    return busy;
  }

  std::shared_ptr<RecordingSocket> socket_ = std::make_shared<RecordingSocket>();
  app::controllers::DefaultControllerFactory controllerFactory_{nullptr};
  std::shared_ptr<FakeOptions> options_ = std::make_shared<FakeOptions>("options", journal_);
  std::shared_ptr<FakeJackpotInfo> jackpotInfo_ = std::make_shared<FakeJackpotInfo>("jackpotInfo", journal_);
  std::shared_ptr<FakeBuyIn> buyIn_ = std::make_shared<FakeBuyIn>("buyIn", journal_);
  std::shared_ptr<FakeGift> gift_ = std::make_shared<FakeGift>("gift", journal_);
  std::shared_ptr<FakeHighLow> highLow_ = std::make_shared<FakeHighLow>("highLow", journal_);
  std::shared_ptr<FakeGame> game_ = std::make_shared<FakeGame>("game", journal_);
  std::shared_ptr<FakeLobby> lobby_ = std::make_shared<FakeLobby>("lobby", journal_);
  std::shared_ptr<FakeCrash> crash_ = std::make_shared<FakeCrash>("crash", journal_);
  std::shared_ptr<FakeTracker> tracker_ = std::make_shared<FakeTracker>("track", journal_);
  std::shared_ptr<FakeMessages> messages_ = std::make_shared<FakeMessages>("top", journal_);
  // Passed to controllers by address. controller_ is declared after it and reset in TearDown, so
  // the fixture's controller is never left pointing at a destroyed panel.
  FakePanel panel_{"panel", journal_};
  core::testing::TempFolder folder_;
  std::unique_ptr<app::prefs::BinaryPrefs> prefs_;
  std::shared_ptr<model::IBasicGameController> controller_;
};

TEST_F(GameScreenTest, OpeningWiresThePanelMarksTheUserInGameAndRunsTheOpenedAction) {
  controller_ = GameControllerFactory::CreateBasicGameController(game_, Subs());
  ASSERT_NE(controller_, nullptr);
  // The link back from the buy-in screen is set at creation, before the screen opens.
  EXPECT_EQ(buyIn_->gameController, controller_.get());
  controller_->Open(&panel_, [this] { journal_.push_back("opened"); });
  // The mini-game button is settled before the panel becomes visible.
  EXPECT_EQ(Calls("panel."), (Journal{"panel.MiniGameButton(true)", "panel.Show"}));
  EXPECT_EQ(Calls("opened").size(), 1U);
  EXPECT_TRUE(net::socket::GameService::Instance().UserInGame());

  // The event travels from the high-low controller through the screen to the panel as
  // MiniGameStatus(true). It is looked up with find, because the chat call after it is the last
  // panel entry.
  highLow_->available.Raise(true);
  controller_->UpdateChat(false);
  EXPECT_EQ(Calls("panel.").back(), "panel.ChatButton(false)");
  EXPECT_NE(std::find(journal_.begin(), journal_.end(), "panel.MiniGameStatus(true)"), journal_.end());
}

TEST_F(GameScreenTest, ASecondOwnLeaveIsRefusedWithAWarningAndACrashReportNotice) {
  OpenScreen();
  auto busy = Busy();
  // The first own response takes the exit: it forces the queue to its end, so the long wait
  // completes, and hands the lobby a completion to run later.
  Receive(Leave(kMe));
  EXPECT_TRUE(busy->IsCompleted()) << "the queue is finished before the exit";
  EXPECT_EQ(Calls("lobby."), Journal{"lobby.ExitGame(GameToLobby)"});
  EXPECT_TRUE(log_.Has("[BasicGameController]::OnLeaveTable::[" + std::to_string(kMe) + "]"));

  Receive(Leave(kMe));
  // The button takes the same refused path as the second response. The two together give the two
  // identical notices below, while the lobby count stays at 1.
  controller_->OnLeaveGameButtonPressed();
  EXPECT_EQ(Calls("lobby.").size(), 1U) << "one exit only";
  EXPECT_EQ(Calls("crash."),
            (Journal(2,
                     "crash.Multiple Leave Table Response Error: Already exit game. Received "
                     "multiple leave table responses.")));
  EXPECT_TRUE(log_.HasAt(
      core::logging::LogLevel::Warn,
      "[BasicGameController]::ExitGame: Already exit game. Received multiple leave table responses."));
  // Running the stored completion by hand plays the lobby finishing its exit, which is what the
  // Completed line in the log reports.
  lobby_->completions.front()();
  EXPECT_TRUE(log_.HasAt(core::logging::LogLevel::Info, "[BasicGameController]::ExitGame: Completed."));
}

// The lobby owns the screen's controller: the controller's hold on the lobby must not keep it
// alive, or a table still open at quit would keep both, with everything they reach.
TEST_F(GameScreenTest, TheScreenHoldsTheLobbyWeaklyAndAnExitAfterTheLobbyWentBlocksNoQueue) {
  OpenScreen();
  const std::weak_ptr<FakeLobby> lobby = lobby_;
  // Drops the fixture's own strong pointer. If the lobby expires at once, the screen held no
  // strong one.
  lobby_.reset();
  EXPECT_TRUE(lobby.expired()) << "the screen kept its owner alive";

  auto busy = Busy();
  // The queue is still forced to its end although no one is left to take the exit; the warning
  // keeps the reason that the lobby would have been given.
  Receive(Leave(kMe));
  EXPECT_TRUE(busy->IsCompleted()) << "the queue is finished before the exit";
  EXPECT_TRUE(Calls("lobby.").empty());
  EXPECT_TRUE(log_.HasAt(core::logging::LogLevel::Warn,
                         "[BasicGameController]::ExitGame: No game result listener. Reason=GameToLobby"));
}

TEST_F(GameScreenTest, LeaveResponsesThatAreNotTheOwnSuccessDoNotExit) {
  struct Case {
    const char* name;
    std::int64_t uid;
    std::int32_t error;
  };
  // Each row fails one condition and meets the other: a success for uid kMe + 1, then an own
  // response with error 5.
  for (const Case& test : {Case{"another user", kMe + 1, 0}, Case{"failed", kMe, 5}}) {
    SCOPED_TRACE(test.name);
    OpenScreen();
    auto busy = Busy();
    Receive(Leave(test.uid, test.error));
    EXPECT_EQ(Calls("lobby."), Journal{});
    EXPECT_FALSE(busy->IsCompleted()) << "the queue is left alone";
    // Ends the wait that the row left running; otherwise the next row's wait would queue up behind
    // it and not start.
    executor_->ForceToFinish();
  }
}

TEST_F(GameScreenTest, LeavingForASimilarTableWaitsInTheQueueUntilTheLobbyCompletes) {
  OpenScreen();
  auto busy = Busy();
  Receive(LeaveToSimilar(kMe));
  EXPECT_TRUE(busy->IsCompleted());
  // The response forced the queue to its end and left the exit in it as a command of its own. This
  // frame lets the queue start that command, which calls the lobby.
  Frame();
  EXPECT_EQ(Calls("lobby."), Journal{"lobby.ExitGame(NewSimilarTable)"});
  // A wait of zero length would finish soon after its turn came, so a full second without
  // completion shows that the exit command still holds the head of the queue.
  auto later = std::make_shared<commands::WaitForDurationCommand>(0.0f);
  executor_->Enqueue(later);
  Frames(1.0);
  EXPECT_FALSE(later->IsCompleted()) << "the queue waits for the exit";
  EXPECT_FALSE(log_.HasAt(core::logging::LogLevel::Info,
                          "[BasicGameController]::OnTableLeaveCommand: ExitGame Completed"));

  lobby_->completions.front()();
  EXPECT_TRUE(log_.HasAt(core::logging::LogLevel::Info,
                         "[BasicGameController]::OnTableLeaveCommand: ExitGame Completed"));
  // A fifth of a second is enough for the exit to leave the queue and for the zero wait to start
  // and finish.
  Frames(0.2);
  EXPECT_TRUE(later->IsCompleted());
}

TEST_F(GameScreenTest, PressesOpenTheirScreensSendTheirRequestsAndReportTheirPages) {
  OpenScreen();
  auto store = std::make_shared<FakeStore>("store", journal_);
  // The screen passes the store on to the buy-in screen as well, and needs it itself for the store
  // row below.
  controller_->SetStoreController(store);
  EXPECT_EQ(Calls("buyIn."), Journal{"buyIn.SetStoreController"});
  struct Case {
    const char* name;
    std::function<void()> press;
    Journal calls;  // sub-screens, store and page views
    std::vector<std::string> sent;
  };
  // The rows share one screen and depend on this order. Jackpot info is pressed closed before it
  // was opened, which does nothing, then opened and closed. The sit row picks table position 2,
  // and the buy-in row after it sends the seat request for that position.
  const Case cases[] = {
      {"options", [&] { controller_->OnOptionsRequested(); }, {"options.Open", "track.View(26,11,true)"}, {}},
      {"jackpot info closed while closed", [&] { controller_->OnJackpotInfoButtonPressed(false); }, {}, {}},
      {"jackpot info open",
       [&] { controller_->OnJackpotInfoButtonPressed(true); },
       {"jackpotInfo.Open", "track.View(31,11,true)"},
       {}},
      {"jackpot info close",
       [&] { controller_->OnJackpotInfoButtonPressed(false); },
       {"jackpotInfo.Close"},
       {}},
      {"store",
       [&] { controller_->OnStoreButtonPressed(); },
       {"store.Open(11,25,1,false)", "track.View(28,11,true)"},
       {}},
      {"invite", [&] { controller_->OnInviteButtonPressed(); }, {"track.View(32,11,true)"}, {}},
      {"sit", [&] { controller_->OnSitButtonPressed(2); }, {"buyIn.Open", "track.View(10,11,true)"}, {}},
      {"buy-in chosen", [&] { controller_->OnSitToPosition(1000, true, false); }, {}, {"SitToPosition"}},
      {"options' exit", [&] { options_->onExit(); }, {}, {"LeaveTable"}},
      {"high-low", [&] { controller_->OnPressedHighLowMiniGameButton(); }, {"highLow.SendStartRequest"}, {}},
      {"gifts",
       [&] { controller_->OpenGifts(model::testing::User(kMe + 2, 1)); },
       {"gift.Open", "gift.SetMyUserBlock(true)", "gift.SetSendUser(" + std::to_string(kMe + 2) + ")",
        "gift.SetChips(0)", "gift.SetActivePlayerCount(4)"},
       {}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    journal_.clear();
    socket_->sent.clear();
    test.press();
    Journal calls;
    for (const auto& line : journal_)
      if (line.rfind("panel.", 0) != 0) calls.push_back(line);
    EXPECT_EQ(calls, test.calls);
    EXPECT_EQ(socket_->sent, test.sent);
  }
  // Position 2 with the default rotation of 3 gives seat 5. The three values given to
  // OnSitToPosition, 1000, true and false, arrive as BuyIn, AutoBuyIn and BuyInAtMax.
  EXPECT_EQ(socket_->lastSit.Position, 5) << "the server seat of table position 2";
  EXPECT_TRUE(socket_->lastSit.AutoBuyIn);
  EXPECT_FALSE(socket_->lastSit.BuyInAtMax);
  EXPECT_EQ(socket_->lastSit.BuyIn, 1000);
}

TEST_F(GameScreenTest, TheChosenBuyInSitsAtTheServerSeatOfThePressedTablePosition) {
  // Set before the screen opens. Position 3 becomes (3 + 5) % 7 = 1, so a request that carried the
  // table position itself would be formatted differently.
  game_->rotation = 5;
  OpenScreen();
  controller_->OnSitButtonPressed(3);
  controller_->OnSitToPosition(1000, true, false);
  ASSERT_EQ(socket_->sent, std::vector<std::string>{"SitToPosition"});
  const std::vector<std::uint8_t> expected{0x00, 0x00, 0x00, 0x0D, 0x92, 0xA4, 0x31, 0x30, 0x34,
                                           0x31, 0x94, 0x01, 0xC3, 0xC2, 0xCD, 0x03, 0xE8};
  // The real formatter runs on the captured request, which checks the field values and their order
  // on the wire together.
  EXPECT_EQ(protocol::MessageFormatter().FormatRequest(socket_->lastSit), expected);
}

TEST_F(GameScreenTest, TheDebugToolsActOnlyWhileTheSettingIsOn) {
  OpenScreen();
  // One screen goes through both passes, so the setting has to be read at the time of the press
  // and not kept from the opening. Two presses end in requests, and the third goes to the game
  // itself.
  for (bool on : {false, true}) {
    SCOPED_TRACE(on ? "on" : "off");
    model::Constants::SetDebugTools(on);
    journal_.clear();
    socket_->sent.clear();
    options_->onFill();
    options_->onDestroy();
    controller_->OnJackpotAnimationButtonPressed();
    const std::vector<std::string> expected =
        on ? std::vector<std::string>{"FillWithBot", "DestroyTable"} : std::vector<std::string>{};
    EXPECT_EQ(socket_->sent, expected);
    EXPECT_EQ(Calls("game.TestJackpotAnimation").size(), on ? 1U : 0U);
  }
}

// Three kicks and two level-ups arrive, and the ones with an error code leave no trace: two
// messages and one page view remain. Each kind of kick has its own message.
TEST_F(GameScreenTest, KicksAndLevelUpsOnSuccessOnly) {
  OpenScreen();
  Receive(model::testing::Response<protocol::KickUserFromTableResponse>());
  Receive(model::testing::Response<protocol::KickUserWhoDoesNotHaveEnoughChipsResponse>());
  Receive(model::testing::Response<protocol::KickUserFromTableResponse>(3));
  auto levelUp = model::testing::Response<protocol::LevelUpResponse>();
  levelUp->NewLevel = 7;
  levelUp->ExperienceForTotal = 1200;
  Receive(levelUp);
  Receive(model::testing::Response<protocol::LevelUpResponse>(2));
  EXPECT_EQ(Calls("top."), (Journal{"top.timeout_message", "top.toppopup_insufficientchips"}));
  EXPECT_EQ(Calls("track."), Journal{"track.LevelUpView(7,1200)"});
}

TEST_F(GameScreenTest, PausingWithTheViewSchedulesBothNotificationsInFifteenSeconds) {
  OpenScreen();
  auto* screen = dynamic_cast<BasicGameController*>(controller_.get());
  ASSERT_NE(screen, nullptr);
  screen->OnPaused(false);
  EXPECT_EQ(Calls("notify."), Journal{});
  screen->OnPaused(true);
  EXPECT_EQ(Calls("notify."), (Journal{"notify.Background(15)", "notify.DayOne(15)"}));

  journal_.clear();
  auto unopened = GameControllerFactory::CreateBasicGameController(game_, Subs());
  // Casting to a reference throws std::bad_cast on a wrong type, so no separate null check is
  // needed here.
  dynamic_cast<BasicGameController&>(*unopened).OnPaused(true);
  EXPECT_EQ(Calls("notify."), Journal{}) << "no view loaded";
}

TEST_F(GameScreenTest, ThePracticeScreenHidesTheMiniGameAndIgnoresTheWelcomeEvent) {
  controller_ = GameControllerFactory::CreatePracticeGameController(game_, Subs());
  ASSERT_NE(controller_, nullptr);
  controller_->Open(&panel_, {});
  journal_.clear();
  // On the online screen both welcome calls send a status to the panel; here they must leave it
  // untouched.
  controller_->OnTimeOver();
  controller_->OnUpdateInfo({});
  EXPECT_EQ(Calls("panel."), Journal{});
  // Subs() does hand over a high-low controller, so the press has a target and is still not passed
  // on.
  controller_->OnPressedHighLowMiniGameButton();
  EXPECT_EQ(Calls("highLow."), Journal{}) << "the practice games pass no side game";
}

TEST_F(GameScreenTest, ClosingClearsTheGameAndItsScreensAndStopsListening) {
  OpenScreen();
  // Close undoes what Open set up: the game and its sub-screens are cleared and the user no longer
  // counts as in game. The own leave received afterwards would otherwise reach the lobby.
  controller_->Close({});
  EXPECT_EQ(Calls("highLow.Clear").size(), 1U);
  EXPECT_EQ(Calls("options.Clear").size(), 1U);
  EXPECT_EQ(Calls("game.Clear").size(), 1U);
  EXPECT_FALSE(net::socket::GameService::Instance().UserInGame());
  Receive(Leave(kMe));
  EXPECT_EQ(Calls("lobby."), Journal{}) << "no listener after the close";
}

// Registration for info updates is recorded, as the test compares the exact list; time-over and
// completion registrations leave no line in the journal.
class FakeWelcome final : public app::controllers::IWelcomeEventController, public Recorder {
 public:
  using Recorder::Recorder;
  void Start() override { Write("Start"); }
  const app::controllers::WelcomeEventInfo& GetInfo() const override { return info; }
  void RegisterEventInfoUpdate(app::controllers::IWelcomeEventInfoUpdateListener*) override {
    Write("RegisterInfo");
  }
  void UnRegisterEventInfoUpdate(app::controllers::IWelcomeEventInfoUpdateListener*) override {
    Write("UnRegisterInfo");
  }
  void RegisterEventTimeOver(app::controllers::IWelcomeEventTimeOverListener*) override {}
  void UnRegisterEventTimeOver(app::controllers::IWelcomeEventTimeOverListener*) override {}
  void RegisterEventComplete(app::controllers::IWelcomeEventCompleteListener*) override {}
  void UnRegisterEventComplete(app::controllers::IWelcomeEventCompleteListener*) override {}
  // GetInfo hands out a reference to this field, so a test can change the status between calls.
  app::controllers::WelcomeEventInfo info{app::controllers::WelcomeEventStatus::Available};
};

TEST_F(GameScreenTest, TheWelcomeChallengeShowsItsStatusAndHidesWhenTimeIsOver) {
  OpenScreen();
  auto welcome = std::make_shared<FakeWelcome>("welcome", journal_);
  // Setting the controller registers for updates, shows the current status at once, and gives the
  // panel its controller last.
  controller_->SetWelcomeEventController(welcome);
  EXPECT_EQ(journal_, (Journal{"welcome.RegisterInfo", "panel.SetWelcomeEventShowStatus(1)",
                               "panel.SetWelcomeController"}));
  journal_.clear();
  welcome->info.Status = app::controllers::WelcomeEventStatus::NotAvailable;
  controller_->OnUpdateInfo(welcome->info);
  controller_->OnTimeOver();
  EXPECT_EQ(journal_, (Journal{"panel.SetWelcomeEventShowStatus(0)", "panel.SetWelcomeEventShowStatus(0)"}));
  // The win animation needs the player's view; with none at deck index 0 the screen logs an error
  // and goes on.
  controller_->OnEventCompleted(5000);
  EXPECT_TRUE(log_.HasAt(core::logging::LogLevel::Error,
                         "[BasicGameController]::OnEventCompleted: PlayerUiView is null. DeckIndex=0"));
  controller_->Close({});
  EXPECT_EQ(Calls("welcome."), Journal{"welcome.UnRegisterInfo"});
}

// Offers the variant interface beside the basic one, so the controller can reach the option-menu
// calls on the same object.
class FakeVariantGame final : public game::testing::NullBasicGame,
                              public model::IVariantPracticeGame,
                              public Recorder {
 public:
  using Recorder::Recorder;
  void SetButtonOptionMenuPos(platform::Vector3 position) override {
    Write("SetButtonOptionMenuPos(" + std::to_string(static_cast<int>(position.y)) + ")");
  }
  void OnPressedInGameOptionMenu() override { Write("OnPressedInGameOptionMenu"); }
};

// Does not derive from FakePanel but holds one with the same name, so a forwarded Show is written
// as variantPanel.Show. Much of the interface is left empty and leaves no trace in the journal.
class FakeVariantPanel final : public tables::IVariantPracticeGameUiView, public Recorder {
 public:
  explicit FakeVariantPanel(Journal& journal)
      : Recorder("variantPanel", journal), panel_("variantPanel", journal) {}
  void SetController(std::weak_ptr<app::controllers::IController> controller) override {
    panel_.SetController(controller);
  }
  void Initialize() override {}
  void Show() override { panel_.Show(); }
  void Hide() override { panel_.Hide(); }
  void Highlight() override {}
  void BringToBack() override {}
  void Release() override {}
  void SetController(std::shared_ptr<app::controllers::IWelcomeEventController>) override {}
  void OnJackpotInfoPressed(bool) override {}
  platform::RectTransform* GetJackpotRectTransform() const override { return nullptr; }
  void SetWelcomeEventShowStatus(app::controllers::WelcomeEventStatus) override {}
  void PlayWelcomeEventWinAnimation(tables::IPlayerUiView*, std::function<void()>,
                                    std::function<void()>) override {}
  void SetMiniGameButtonStatus(bool) override {}
  void SetActiveMiniGameButton(bool active) override {
    Write(active ? "MiniGameButton(true)" : "MiniGameButton(false)");
  }
  void UpdateChatButton(bool) override {}
  platform::Vector3 GetButtonOptionMenuPosition() const override { return {0.0f, 4.0f, 0.0f}; }

 private:
  FakePanel panel_;
};

TEST_F(GameScreenTest, TheVariantPracticeScreenTellsItsGameWhereTheOptionsButtonIs) {
  auto game = std::make_shared<FakeVariantGame>("variant", journal_);
  struct Case {
    const char* name;
    std::function<tables::IBasicGameUiView*()> view;
    Journal calls;
    const char* error;
  };
  FakeVariantPanel variantPanel(journal_);
  // A null view logs an error and opens nothing; a view without the variant interface logs an
  // error but still opens; a variant panel has its button position passed to the game before it is
  // shown. A null error means that the row checks no log line.
  const Case cases[] = {
      {"none",
       [] { return nullptr; },
       {},
       "[VariantPracticeGameController]::Open: BasicGameUiView is null so not opened."},
      {"not a variant panel",
       [&] { return &panel_; },
       {"panel.MiniGameButton(false)", "panel.Show"},
       "[VariantPracticeGameController]::Open: InvalidCastException for IVariantPracticeGameUiView."},
      {"variant panel",
       [&] { return &variantPanel; },
       {"variant.SetButtonOptionMenuPos(4)", "variantPanel.MiniGameButton(false)", "variantPanel.Show"},
       nullptr},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    auto controller = GameControllerFactory::CreateVariantPracticeGameController(game, Subs());
    ASSERT_NE(controller, nullptr);
    journal_.clear();
    controller->Open(test.view(), {});
    EXPECT_EQ(journal_, test.calls);
    if (test.error != nullptr) {
      EXPECT_TRUE(log_.HasAt(core::logging::LogLevel::Error, test.error));
    }
  }
  auto controller = GameControllerFactory::CreateVariantPracticeGameController(game, Subs());
  journal_.clear();
  // This controller was not opened, so the press works without a view. The game hears of it before
  // the options screen opens.
  controller->OnOptionsRequested();
  EXPECT_EQ(journal_,
            (Journal{"variant.OnPressedInGameOptionMenu", "options.Open", "track.View(26,11,true)"}));
}

}  // namespace
}  // namespace kavrik::game::controllers
