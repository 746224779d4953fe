// The high-low side game's controller against the real game service and socket service, with a
// loopback game server on 127.0.0.1 and the preferences in a temporary folder: the frames it
// sends, when the game opens by itself (once per installation for a wait and for a fold, and half
// a second after the fold), the rounds it drives on the panel, the error flow and the win tips.
// The panel and the tips bar are recording stand-ins delivered by a test view factory.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/controllers/popups/tips_top_popup_controller.h"
#include "app/localization/localization.h"
#include "app/prefs/binary_prefs.h"
#include "app/util/util.h"
#include "app/views/ui_view_factory.h"
#include "game/controllers/high_low_controller.h"
#include "tests/app/event_tracker_stub.h"
#include "tests/app/prefs_test_support.h"
#include "tests/core/temp_folder.h"
#include "tests/game/recording_panel.h"
#include "tests/game/seats_test_support.h"
#include "tests/net/loopback_game_service.h"

namespace kavrik::game::controllers {
namespace {

using game::testing::PanelBase;
using model::HighLowBetReward;
using model::testing::Journal;
using model::testing::kMe;
using net::socket::testing::Bytes;
namespace protocol = net::protocol;

// Writes each call to the journal as short text, so a test can compare whole sequences such as
// Lock or Estimate(12). Card animations finish inside the call, while the win or loss animation
// waits until the test runs its callbacks.
class HighLowPanel final : public PanelBase, public tables::IHighLowUiView {
 public:
  using PanelBase::PanelBase;
  void LockHighLowButtons() override { Write("Lock"); }
  void UnLockHighLowButtons() override { Write("UnLock"); }
  void ResetHighLowButtonImages() override { Write("ResetImages"); }
  // Writes nothing, because the tests press close on the controller directly.
  void OnPressedCloseButton() override {}
  void ShowResultCardWithAnimation(int cardId) override { Write("Result(" + std::to_string(cardId) + ")"); }
  void ShowEstimateCardWithAnimation(int cardId, std::function<void()> onCompleted) override {
    Write("Estimate(" + std::to_string(cardId) + ")");
    // Completing at once lets the controller go on to its next step within the same call, so a
    // start answer leads straight through to ResetImages and UnLock without any frames being run.
    if (onCompleted) onCompleted();
  }
  void ResetCards(std::function<void()> onCompleted) override {
    Write("ResetCards");
    if (onCompleted) onCompleted();
  }
  // Records the number of rows and the id of the last stake, not the sums. Three rows with no
  // earlier stake give Amounts(3,none); after a guess on row 2 they give Amounts(3,2).
  void SetBetAndRewardAmounts(const model::HighLowBetRewards& rewards,
                              const std::optional<HighLowBetReward>& last) override {
    Write("Amounts(" + std::to_string(rewards.GetHighLowBetRewards().size()) + "," +
          (last ? std::to_string(last->Id) : std::string("none")) + ")");
  }
  void ShowWaitAnimation(float seconds) override {
    // std::to_string writes 1.5 as 1.500000, and the first three characters bring it back to 1.5.
    // A wait of ten seconds or more would lose its decimals here.
    Write("Wait(" + std::to_string(seconds).substr(0, 3) + ")");
  }
  // Keeps both callbacks instead of running them, so a test can look at the journal before the
  // animation starts, after it starts and after it ends. The two float arguments are not recorded.
  void ShowWinLoseAnimation(bool win, float, int loops, float, std::function<void()> onStarted,
                            std::function<void()> onCompleted) override {
    Write(std::string("WinLose(") + (win ? "win," : "loss,") + std::to_string(loops) + ")");
    started = std::move(onStarted);
    completed = std::move(onCompleted);
  }
  void PlayWinLoseSound(bool win) override { Write(win ? "Sound(win)" : "Sound(loss)"); }
  // Empty until ShowWinLoseAnimation has been called, and replaced on each later call. Calling an
  // empty std::function throws, so a test must deliver a play answer before it runs either of
  // them.
  std::function<void()> started, completed;
};

// Records a tip as header and message joined by a bar. Since Texts returns most keys unchanged,
// the journal shows which text was chosen and not a translated sentence.
class TipsBar final : public PanelBase, public app::controllers::ITipsPopupUiView {
 public:
  using PanelBase::PanelBase;
  void ShowMessage(const std::string& message, float, const std::string& header) override {
    Write("Tip(" + header + "|" + message + ")");
  }
  // Hiding takes no time here: the controller is told at once that the message is done.
  void HideMessage() override { app::controllers::TipsTopPopupController::Instance()->OnMessageShowed(); }
};

// Builds the two views the tests need and owns them. The controllers receive raw pointers, so a
// view has to live as long as this factory.
class Panels final : public app::views::UiViewFactory {
 public:
  explicit Panels(Journal& journal) : journal_(journal) {}
  // Null until a high-low panel has been requested, then the newest one. Older panels stay alive
  // in made_.
  HighLowPanel* highLow = nullptr;

 protected:
  void CreateUiView(app::views::UiViewOperation operation,
                    std::function<void(app::views::IUiView*)> onCreated) override {
    using Op = app::views::UiViewOperation;
    std::unique_ptr<app::views::IUiView> view;
    if (operation == Op::CreateHighLowUiView) {
      auto panel = std::make_unique<HighLowPanel>("panel", journal_);
      // The raw pointer is taken before the move, which leaves the local unique_ptr empty.
      highLow = panel.get();
      view = std::move(panel);
    } else if (operation == Op::CreateTipsTopPopupUiView) {
      view = std::make_unique<TipsBar>("tips", journal_);
    }
    // For any other operation the callback is never run, so the requester gets no view at all.
    if (view == nullptr) return;
    // Ownership is settled before the callback runs, so the pointer handed over already belongs to
    // made_.
    made_.push_back(std::move(view));
    onCreated(made_.back().get());
  }
  // The asynchronous way yields a null view; the tests get their views through CreateUiView.
  platform::Task<app::views::IUiView*> CreateUiViewAsync(app::views::UiViewOperation) override {
    return platform::Task<app::views::IUiView*>::FromResult(nullptr);
  }

 private:
  Journal& journal_;
  // Grows by one with each view made and is never trimmed, which keeps earlier pointers valid when
  // a test opens the game several times.
  std::vector<std::unique_ptr<app::views::IUiView>> made_;
};

// Translates the win text to a template with the amount; every other key reads as itself.
class Texts final : public app::localization::ILocalizationService {
 public:
  std::string GetTranslation(const std::string& term) override {
    // The placeholder makes the amount visible in the tip. Without it, a win of 2500 and a win of
    // any other size would read the same.
    return term == "top_popup_mini_game_highlow_common_won" ? "won {0}" : term;
  }
  std::optional<app::localization::CultureInfo> GetCurrentCulture() override { return std::nullopt; }
  std::optional<std::string> CurrentLanguageCode() override { return std::nullopt; }
};

// Shares the journal with the panel and the tips bar under its own name, so Calls("tracker.")
// picks out just the reported events.
class Tracker final : public kavrik::tests::EventTrackerStub, public model::testing::Recorder {
 public:
  using Recorder::Recorder;
  void TriggerHighLowSeenEvent(bool user, DirectoryPage page) override {
    // The page is written as its number; the tests expect 11 or 12 here depending on how the game
    // was opened.
    Write(std::string("Seen(") + (user ? "user," : "auto,") + std::to_string(static_cast<int>(page)) + ")");
  }
  // A null last stake is written as none, which keeps it apart from a row whose id is 0.
  void TriggerHighLowGameStartEvent(bool high, const HighLowBetReward& row,
                                    const HighLowBetReward* last) override {
    Write(std::string("Start(") + (high ? "high," : "low,") + std::to_string(row.Id) + "," +
          (last ? std::to_string(last->Id) : std::string("none")) + ")");
  }
  void TriggerHighLowGameEndEvent(bool win) override { Write(win ? "End(win)" : "End(loss)"); }
  void TriggerHighLowGameClosedEvent(bool user) override { Write(user ? "Closed(user)" : "Closed(auto)"); }
};

// This frame and kStart are both 11 bytes long and differ in one byte, so a size alone cannot tell
// them apart and the tests compare the contents.
const Bytes kIsAvailable{0x00, 0x00, 0x00, 0x07, 0x92, 0xA4, 0x34, 0x30, 0x31, 0x30, 0x90};
const Bytes kStart{0x00, 0x00, 0x00, 0x07, 0x92, 0xA4, 0x34, 0x30, 0x31, 0x31, 0x90};
// The 13 bytes expected after OnPressedHighButton is called with no row picked.
const Bytes kLowWithoutRow{0x00, 0x00, 0x00, 0x09, 0x92, 0xA4, 0x34, 0x30, 0x31, 0x32, 0x92, 0xC3, 0xFF};

// Joins frames in the order given, because requests sent one after another are read from the
// server as a single run of bytes.
Bytes Concat(std::initializer_list<Bytes> frames) {
  Bytes all;
  for (const Bytes& frame : frames) all.insert(all.end(), frame.begin(), frame.end());
  return all;
}

// Holds the whole surroundings of one controller: connection, view factory, texts, services and
// preferences. Several of these are process-wide, so SetUp installs them before a test makes its
// controller and TearDown takes them away again.
class HighLowTest : public model::testing::SeatsTest {
 protected:
  void SetUp() override {
    SeatsTest::SetUp();
    socket_ = net::socket::testing::ConnectGameService(server_, dispatcher_);
    app::views::UiViewFactory::SetInstance(&panels_);
    app::controllers::TipsTopPopupController::ResetForTests();
    app::localization::Localization::SetService(std::make_shared<Texts>());
    // Replaces the services after the base set-up has run, so the controller made later reports to
    // the recording game data and tracker.
    GameServices().gameData = gameData_;
    GameServices().eventTracker = highLowTracker_;
    OpenPrefs();
  }
  void TearDown() override {
    // A test that loops over cases has already released its controller, hence the check. Clear
    // comes while the view factory, texts and preferences are still installed, because it closes a
    // game that is still open.
    if (controller_) controller_->Clear();
    controller_.reset();
    app::controllers::TipsTopPopupController::ResetForTests();
    app::localization::Localization::SetService(nullptr);
    // The factory is a member of this fixture, so the global pointer must be dropped before the
    // fixture is destroyed or it would dangle.
    app::views::UiViewFactory::SetInstance(nullptr);
    prefs_.reset();
    app::prefs::PrefsModelRegistry::Instance().Clear();
    SeatsTest::TearDown();
    socket_.reset();
  }
  static model::GameServices& GameServices() { return model::GameServices::Instance(); }
  // A new process's view of the folder: the store as the last Save left it.
  void OpenPrefs() { app::testing::ReopenPrefs(prefs_, folder_.Path()); }
  // A controller whose creation request has been read off the wire.
  void Make() {
    controller_ = app::controllers::Controller::Make<HighLowController>(nullptr);
    // Subscribed after the controller is built, so the journal holds just the changes raised from
    // here on. The callback uses the fixture, which outlives the controller.
    availability_ = controller_->AvailableEvent().Subscribe(
        [this](bool on) { journal_.push_back(on ? "available(true)" : "available(false)"); });
    // Creating the controller asks the server whether the game is available. Reading that frame
    // here keeps it out of the byte counts the tests check later.
    EXPECT_EQ(Sent(kIsAvailable.size()), kIsAvailable);
  }
  // What the server has read since the last call.
  Bytes Sent(std::size_t expected) {
    return net::socket::testing::TakeReceived(server_, *dispatcher_, expected);
  }
  // Rows have ids from 0, bets in steps of 100 and rewards in steps of 200: three rows give
  // 100/200, 200/400 and 300/600. Zero rows produce a list that is present but empty.
  static std::shared_ptr<protocol::HighLowBetStartResponse> StartAnswer(int card, int rows,
                                                                        std::int32_t error = 0) {
    auto response = model::testing::Response<protocol::HighLowBetStartResponse>(error);
    response->Card = std::make_shared<protocol::ServerCard>();
    response->Card->Id = card;
    response->HighLowBetRewardsOnServer = std::make_shared<protocol::HighLowBetRewardsOnServer>();
    std::vector<protocol::Record<protocol::HighLowBetRewardOnServer>> list;
    for (int i = 0; i < rows; ++i) {
      auto row = std::make_shared<protocol::HighLowBetRewardOnServer>();
      row->Id = i;
      // The braces make the multiplication 64-bit from the start instead of widening an int
      // result.
      row->Bet = std::int64_t{100} * (i + 1);
      row->Reward = std::int64_t{200} * (i + 1);
      list.push_back(row);
    }
    response->HighLowBetRewardsOnServer->HighLowBetRewardListOnServer =
        model::testing::ListOf(std::move(list));
    return response;
  }
  static std::shared_ptr<protocol::HighLowBetPlayResponse> PlayAnswer(bool win, std::int64_t chips,
                                                                      std::int32_t error = 0) {
    auto response = model::testing::Response<protocol::HighLowBetPlayResponse>(error);
    response->Win = win;
    response->ResultChips = chips;
    response->RandomCard = std::make_shared<protocol::ServerCard>();
    // A fixed card, so a revealed result always reads Result(33) in the journal.
    response->RandomCard->Id = 33;
    response->User = model::testing::User(kMe);
    return response;
  }
  // A false Choice stands for a fold; a test turns the same answer into a check by setting it to
  // true. Another uid makes it the move of a different player.
  static std::shared_ptr<protocol::CheckOrFoldResponse> Fold(std::int64_t uid = kMe) {
    auto response = model::testing::Response<protocol::CheckOrFoldResponse>();
    response->Uid = uid;
    response->Choice = false;
    return response;
  }
  // False both when there is no controller and when its view is not loaded, so it can be asked at
  // any point of a test.
  bool Open() const { return controller_ && controller_->ViewLoaded(); }
  // Opens the game from the button: the start request and its answer with three rows.
  void OpenFromButton() {
    // The request is read off the wire before the answer is delivered, so later counts start after
    // it. The closing ASSERT leaves just this helper when it fails; the calling test goes on.
    controller_->SendStartRequest();
    EXPECT_EQ(Sent(kStart.size()), kStart);
    Receive(StartAnswer(12, 3));
    ASSERT_TRUE(Open());
  }

  net::socket::testing::TestServer server_;
  std::shared_ptr<net::socket::testing::TestDispatcher> dispatcher_ =
      std::make_shared<net::socket::testing::TestDispatcher>();
  std::shared_ptr<net::socket::SocketService> socket_;
  // Takes the inherited journal_ by reference, which is ready because base classes are constructed
  // before members. Panel, tips, data and tracker thus write into one list, and their relative
  // order is kept.
  Panels panels_{journal_};
  std::shared_ptr<model::testing::FakeGameData> gameData_ =
      std::make_shared<model::testing::FakeGameData>("data", journal_);
  std::shared_ptr<Tracker> highLowTracker_ = std::make_shared<Tracker>("tracker", journal_);
  // Declared before prefs_, so the folder is destroyed after the store that was opened in it.
  core::testing::TempFolder folder_;
  std::unique_ptr<app::prefs::BinaryPrefs> prefs_;
  std::shared_ptr<HighLowController> controller_;
  core::SubscriptionToken availability_ = 0;
};

// Runs each trigger twice on the same folder. Run 0 must ask for a start and open the game; run 1
// must send just the availability request, because the stored flag says the first time is over.
TEST_F(HighLowTest, TheFirstWaitAndTheFirstFoldEachOpenTheGameOncePerInstallation) {
  struct Case {
    const char* name;
    const char* key;
    bool fold;
  };
  const Case cases[] = {{"wait", "MgHighLowFirstWait", false}, {"fold", "MgHighLowFirstFold", true}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // Two runs of the game on one installation: the first opens by itself, the second does not.
    for (int run = 0; run < 2; ++run) {
      SCOPED_TRACE(run);
      Make();
      if (test.fold) {
        // These flags already cause one availability request, which is read before the fold
        // arrives. The bytes checked after the fold are therefore the fold's own.
        controller_->OnUpdateUsers(true, false);
        EXPECT_EQ(Sent(kIsAvailable.size()), kIsAvailable);
        Receive(Fold());
        // Run 0 expects 22 bytes, the availability request followed by the start request. Run 1
        // expects just the first 11.
        EXPECT_EQ(Sent(run == 0 ? 2 * kIsAvailable.size() : kIsAvailable.size()),
                  run == 0 ? Concat({kIsAvailable, kStart}) : kIsAvailable);
      } else {
        controller_->OnUpdateUsers(true, true);
        EXPECT_EQ(Sent(run == 0 ? 2 * kIsAvailable.size() : kIsAvailable.size()),
                  run == 0 ? Concat({kIsAvailable, kStart}) : kIsAvailable);
      }
      if (run == 0) {
        journal_.clear();
        Receive(StartAnswer(12, 3));
        if (test.fold) {
          // 0.45 s leaves the game closed and another 0.1 s brings the total to 0.55 s, past the
          // half second. The wait case runs no frames at all: its game is open as soon as the
          // answer is received.
          Frames(0.45);
          EXPECT_FALSE(Open()) << "the fold's own animation plays first";
          Frames(0.1);
        }
        ASSERT_TRUE(Open());
        EXPECT_EQ(Calls("tracker."), Journal{std::string("tracker.Seen(auto,") +
                                             std::to_string(static_cast<int>(test.fold ? 11 : 12)) + ")"});
        EXPECT_EQ(Calls("tips.Tip"), Journal{"tips.Tip(top_popup_mini_game_highlow_header|"
                                             "top_popup_mini_game_highlow_auto_open)"});
        EXPECT_EQ(Calls("available"), Journal{"available(false)"})
            << "the button is off while the game is open";
        EXPECT_EQ(Calls("panel.Amounts"), Journal{"panel.Amounts(3,none)"});
        // The fallback is true, so a false result proves that the key was really written and did
        // not merely fall back.
        EXPECT_FALSE(prefs_->GetBool(test.key, true));
      }
      controller_->Clear();
      // Closing an open game asks again whether it is available; that frame may still be on its
      // way, and the next run must not read it as its own.
      EXPECT_EQ(Sent(run == 0 ? kIsAvailable.size() : 0), run == 0 ? kIsAvailable : Bytes{});
      controller_.reset();
      // Saving has to come before reopening, since the new store sees just what the last save
      // wrote. Without it run 1 would look like a first time again.
      prefs_->Save();
      OpenPrefs();
      EXPECT_FALSE(prefs_->GetBool(test.key, true)) << "read back by a new process";
      journal_.clear();
    }
  }
}

// Exactly one availability request may follow the first: repeated flags and another player's fold
// cause none, and the own check causes one without opening the game.
TEST_F(HighLowTest, UnchangedSeatFlagsSendNothingAndAForeignOrCheckedAnswerOpensNothing) {
  Make();
  controller_->OnUpdateUsers(true, false);
  EXPECT_EQ(Sent(kIsAvailable.size()), kIsAvailable);
  controller_->OnUpdateUsers(true, false);
  Receive(Fold(kMe + 1));
  auto check = Fold();
  check->Choice = true;
  Receive(check);
  EXPECT_EQ(Sent(kIsAvailable.size()), kIsAvailable) << "only the own check asks again";
  // That nothing arrives cannot be waited for directly, so the dispatcher runs for another 50 ms
  // to give a late frame the chance to show up before the emptiness check.
  net::socket::testing::PumpFor(*dispatcher_, std::chrono::milliseconds(50));
  EXPECT_TRUE(server_.Received().empty());
  // Still at its fallback of true: neither the foreign fold nor the own check has used up the
  // first fold.
  EXPECT_TRUE(prefs_->GetBool("MgHighLowFirstFold", true));
}

// Follows one controller through two rounds, clearing the journal between steps so that each
// comparison covers one step. The first guess has no row, the second has one, which shows when a
// stake starts to be remembered.
TEST_F(HighLowTest, AGuessWithoutAPickedRowSendsMinusOneAndTheRoundsFollowOneAnother) {
  Make();
  OpenFromButton();
  EXPECT_EQ(Calls("tracker."), Journal{"tracker.Seen(user,11)"});
  // The whole opening sequence. The buttons are unlocked last, after the amounts and the card are
  // in place.
  EXPECT_EQ(Calls("panel."), (Journal{"panel.Show", "panel.Amounts(3,none)", "panel.Estimate(12)",
                                      "panel.ResetImages", "panel.UnLock"}));
  EXPECT_TRUE(Calls("tips.").empty()) << "the button opening shows no tip";
  journal_.clear();

  controller_->OnPressedHighButton(std::nullopt);
  EXPECT_EQ(Sent(kLowWithoutRow.size()), kLowWithoutRow);
  EXPECT_EQ(Calls("panel."), Journal{"panel.Lock"});
  // A missing row is reported with id -1, so it cannot be mistaken for row 0.
  EXPECT_EQ(Calls("tracker."), Journal{"tracker.Start(high,-1,none)"});
  journal_.clear();

  // The answer alone brings the wait and the animation. The result card stays hidden until the
  // animation reports its start.
  Receive(PlayAnswer(false, 0));
  EXPECT_EQ(Calls("panel."), (Journal{"panel.Wait(1.5)", "panel.WinLose(loss,1)"}));
  EXPECT_EQ(Calls("data."), Journal{"data.Update(HighLow,loss)"});
  EXPECT_EQ(Calls("tracker."), Journal{"tracker.End(loss)"});
  journal_.clear();
  // Run by hand in place of the animation: the card and the sound belong to its start, and the
  // next start request to its end.
  panels_.highLow->started();
  EXPECT_EQ(Calls("panel."), (Journal{"panel.Result(33)", "panel.Sound(loss)"}));
  EXPECT_TRUE(Calls("tips.").empty()) << "a loss shows no tip";
  panels_.highLow->completed();
  EXPECT_EQ(Sent(kStart.size()), kStart) << "the next round is asked for by itself";
  journal_.clear();

  // Equal to the third row built by StartAnswer: id 2, bet 100 x 3, reward 200 x 3.
  const HighLowBetReward row{2, 300, 600};
  controller_->OnPressedLowButton(row);
  EXPECT_EQ(Calls("tracker."), Journal{"tracker.Start(low,2,none)"}) << "the previous guess had no row";
  // Takes the 13-byte guess off the wire without comparing its contents.
  Sent(13);
  journal_.clear();
  Receive(StartAnswer(7, 3));
  EXPECT_EQ(Calls("panel.").front(), "panel.Amounts(3,2)") << "the next round keeps the last stake";
}

// Code 1 shows the chips tip whether or not a game is open. Code 2 shows a tip just for an open
// game. Both close an open game, while code 5 leaves it open and silent.
TEST_F(HighLowTest, TheErrorFlowClosesAnOpenGameWithItsTip) {
  struct Case {
    const char* name;
    std::int32_t error;
    bool open;
    Journal tips;
    bool closes;
  };
  const Journal none;
  const Journal chips{
      "tips.Tip(top_popup_mini_game_highlow_header|top_popup_mini_game_highlow_insufficient_chips)"};
  const Journal gone{
      "tips.Tip(top_popup_mini_game_highlow_header|top_popup_mini_game_highlow_not_available)"};
  const Case cases[] = {
      {"2 while closed", 2, false, none, false}, {"1 while closed", 1, false, chips, false},
      {"2 while open", 2, true, gone, true},     {"1 while open", 1, true, chips, true},
      {"other code", 5, true, none, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Make();
    if (test.open) OpenFromButton();
    journal_.clear();
    // An open game gets the error on a play answer, a closed one on a start answer. The casts give
    // both branches the same pointer type, which the conditional operator needs.
    Receive(test.open ? std::static_pointer_cast<protocol::GameResponse>(PlayAnswer(false, 0, test.error))
                      : std::static_pointer_cast<protocol::GameResponse>(StartAnswer(1, 1, test.error)));
    EXPECT_EQ(Calls("tips.Tip"), test.tips);
    EXPECT_EQ(Open(), test.open && !test.closes);
    EXPECT_EQ(Calls("tracker."), test.closes ? Journal{"tracker.Closed(auto)"} : Journal{});
    if (test.closes) {
      EXPECT_EQ(Sent(kIsAvailable.size()), kIsAvailable) << "a closed game asks again";
    }
    controller_->Clear();
    // A game still open asks again as it closes: wait for that frame so the next case starts clean.
    const bool stillOpen = test.open && !test.closes;
    EXPECT_EQ(Sent(stillOpen ? kIsAvailable.size() : 0), stillOpen ? kIsAvailable : Bytes{});
    controller_.reset();
    // The tips controller is shared across the process, so it is reset to keep one case's tip from
    // affecting the next.
    app::controllers::TipsTopPopupController::ResetForTests();
  }
}

TEST_F(HighLowTest, TheCountdownClosesAnOpenGameAndTheCloseButtonReportsTheUser) {
  Make();
  OpenFromButton();
  journal_.clear();
  Receive(model::testing::Response<protocol::GameCountDownResponse>());
  EXPECT_FALSE(Open());
  EXPECT_EQ(Calls("tracker."), Journal{"tracker.Closed(auto)"});
  // Two availability requests are expected after the countdown, 22 bytes in all. Both must be read
  // here, or OpenFromButton below would find them ahead of its start request.
  EXPECT_EQ(Sent(2 * kIsAvailable.size()), Concat({kIsAvailable, kIsAvailable}));

  // The same controller opens a second game, so a close by countdown does not end its use. This
  // time the close is reported as the user's and no tip appears.
  OpenFromButton();
  journal_.clear();
  controller_->OnPressedCloseButton();
  EXPECT_FALSE(Open());
  EXPECT_EQ(Calls("tracker."), Journal{"tracker.Closed(user)"});
  EXPECT_TRUE(Calls("tips.Tip").empty());
}

TEST_F(HighLowTest, TheFirstWinShowsTheFirstWinTipAndLaterWinsTheAmount) {
  Make();
  OpenFromButton();
  // The first win gets a fixed text and both later wins the amount, so the switch happens once and
  // lasts. ChipFormat builds the expected amount, which keeps its formatting rules out of this
  // test.
  const std::vector<std::string> expected = {
      "tips.Tip(top_popup_mini_game_highlow_header|top_popup_mini_game_highlow_first_won)",
      "tips.Tip(top_popup_mini_game_highlow_header|won " + app::Util::ChipFormat(2500, true) + ")",
      "tips.Tip(top_popup_mini_game_highlow_header|won " + app::Util::ChipFormat(2500, true) + ")",
  };
  for (const std::string& tip : expected) {
    SCOPED_TRACE(tip);
    journal_.clear();
    Receive(PlayAnswer(true, 2500));
    EXPECT_EQ(Calls("panel.WinLose"), Journal{"panel.WinLose(win,3)"});
    // The tip belongs to the start of the animation, not to the arrival of the answer.
    panels_.highLow->started();
    EXPECT_EQ(Calls("tips.Tip"), Journal{tip});
    // Reports the current tip as finished before the next win, so that each round can show its
    // own.
    app::controllers::TipsTopPopupController::Instance()->OnMessageShowed();
  }
  // Here the fallback is false, so true proves that the first win was stored.
  EXPECT_TRUE(prefs_->GetBool("MgHighLowWon", false));
}

// Two presses in a row give one tip, since the first press uses up the message.
TEST_F(HighLowTest, ThePressOnTheTurnedOffButtonExplainsItOncePerTableAndNeverWhileOpen) {
  Make();
  controller_->OnPressedHighLowMiniGameButtonWhileNotInteractable();
  controller_->OnPressedHighLowMiniGameButtonWhileNotInteractable();
  EXPECT_EQ(Calls("tips.Tip"), Journal{"tips.Tip(top_popup_mini_game_highlow_header|"
                                       "top_popup_mini_game_highlow_button_not_interactable)"});
  // Removes the record that held back the second press. The silence checked below can then be due
  // just to the open game and not to a tip already shown.
  prefs_->DeleteKey("MiniGameHighLowOnClickButtonMessageRule");
  OpenFromButton();
  journal_.clear();
  controller_->OnPressedHighLowMiniGameButtonWhileNotInteractable();
  EXPECT_TRUE(Calls("tips.Tip").empty());
}

// An answer with zero rows still opens the panel, with Amounts(0,none). The error line in the log
// is the sign that no stakes could be set.
TEST_F(HighLowTest, AStartAnswerWithoutATableOpensAnEmptyGameAndLogsWhy) {
  Make();
  controller_->SendStartRequest();
  auto answer = StartAnswer(4, 0);
  Receive(answer);
  EXPECT_TRUE(Open());
  EXPECT_EQ(Calls("panel.Amounts"), Journal{"panel.Amounts(0,none)"});
  EXPECT_TRUE(log_.HasAt(core::logging::LogLevel::Error,
                         "[HighLowBetRewards]::HighLowBetRewards: HighLowBetRewardsOnServer count is 0 so "
                         "not set slider and bet&reward "
                         "values."));
}

}  // namespace
}  // namespace kavrik::game::controllers
