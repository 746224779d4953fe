// BasicGame: the joined table's snapshot applied in server order behind the queued animations,
// the seating, dealer and turn order, the sit and stand outcomes, and a clear that leaves no
// listener even when a queued command never finishes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/controllers/controller_services.h"
#include "game/commands/wait_commands.h"
#include "game/model/basic_game.h"
#include "game/model/game_users_positioner.h"
#include "game/model/jackpot.h"
#include "tests/game/commands_test_support.h"
#include "tests/game/seats_test_support.h"

namespace kavrik::game::model::testing {
namespace {

using app::controllers::ControllerServices;
using net::protocol::DealerPositionResponse;
using net::protocol::JoinTableResponse;
using net::protocol::LeaveTableResponse;
using net::protocol::PlayerJoinResponse;
using net::protocol::ReconnectTableResponse;
using net::protocol::SitToPositionResponse;
using net::protocol::StandFromPositionResponse;
using net::protocol::TableInfo;
using net::protocol::TurnInfoResponse;
using net::socket::GameService;

class FakeTopMessages final : public app::controllers::ITopMessages, Recorder {
 public:
  using Recorder::Recorder;
  // The flag is ignored; the journal gets the message alone, after the recorder's name.
  void TriggerMessage(const std::string& message, bool) override { Write(message); }
};

class FakeLocalizer final : public app::controllers::ILocalizer {
 public:
  // The prefix shows that a text went through the localizer: the term top_popup_stand_up comes out
  // as text:top_popup_stand_up.
  std::string Localized(const std::string& term) override { return "text:" + term; }
};

class CountingCardPool final : public CardViewPoolHandler {
 public:
  platform::Task<void> InitializePool() override { return platform::Task<void>::CompletedTask(); }
  // Counts instead of setting a flag, so a second release would show as well.
  void Release() override { ++releases; }
  int releases = 0;
};

// Builds one game from the decks and table that SeatsTest provides, with server positions and
// table positions kept apart: a table position is counted from the local user's seat, who sits at
// 0.
class BasicGameTest : public SeatsTest {
 protected:
  void SetUp() override {
    SeatsTest::SetUp();
    GameServices::Instance().gameData = gameData_;
    gameData_->stats = stats_;
    ControllerServices::Instance().topMessages = std::make_shared<FakeTopMessages>("top", journal_);
    ControllerServices::Instance().localizer = std::make_shared<FakeLocalizer>();
    jackpot_ = std::make_shared<Jackpot>(std::make_shared<FakeJackpotView>("jackpot", journal_));
    // The parts are joined from the inside out: the jackpot needs the decks, the table needs the
    // jackpot, and the positioner and the game take what is already wired.
    jackpot_->SetDecks(decks_);
    table_->SetJackpot(jackpot_);
    positioner_ = std::make_shared<GameUsersPositioner>(table_, decks_);
    game_ = std::make_shared<BasicGame>(decks_, table_, jackpot_, positioner_);
    // Drops the lines written while wiring, so that a test's journal starts with its own actions.
    journal_.clear();
  }
  void TearDown() override {
    // Empty when a test has released the game itself. A test that called Clear but kept the game
    // gets a second Clear here, so Clear must bear being called twice.
    if (game_) game_->Clear();
    game_.reset();
    positioner_.reset();
    jackpot_.reset();
    ControllerServices::Instance() = {};
    SeatsTest::TearDown();
  }

  // A snapshot with users at these server positions (uid 7 is the local user).
  static std::shared_ptr<TableInfo> Snapshot(const std::vector<std::pair<std::int64_t, int>>& users,
                                             int dealer = -1) {
    // Ante 50, pot 300 and table t1 are fixed, and tests look for these values, as in
    // table.SetAnte(50). The hand, the middle cards and the trump stay unset until a test fills
    // them in.
    auto info = std::make_shared<TableInfo>();
    std::vector<Record<GameUser>> list;
    list.reserve(users.size());

    for (const auto& [uid, position] : users) list.push_back(User(uid, position));
    info->Users = ListOf(std::move(list));
    info->Ante = 50;
    info->Pot = 300;
    // The default of -1 means that no seat is the dealer.
    info->DealerPosition = dealer;
    info->TableId = "t1";
    return info;
  }
  // Wraps the same snapshot as a join or a reconnect; error 0 is success, and any other value
  // makes the game refuse it.
  template <typename T>
  static std::shared_ptr<T> SnapshotResponse(const std::shared_ptr<TableInfo>& info, std::int32_t error = 0) {
    auto response = Response<T>(error);
    response->TableInfo = info;
    return response;
  }
  // Brings the game to a seated table: the frames let the queue apply the snapshot, and the
  // journal is then emptied so that only what follows is seen. The log is not cleared.
  void Join(const std::vector<std::pair<std::int64_t, int>>& users, int dealer = -1) {
    Receive(SnapshotResponse<JoinTableResponse>(Snapshot(users, dealer)));
    Frames(0.1);
    journal_.clear();
  }
  // Takes a table position, not a server position, and reads the turn from the player at that
  // deck.
  PlayerTurn TurnAt(int tablePosition) const {
    return decks_->Get(tablePosition)->GetPlayer()->GetPlayerTurn();
  }
  // Gives the first match, or the journal's size when the line is missing. A missing line thus
  // sorts after every present one, so a test first asserts that the later of two lines exists.
  std::size_t IndexOf(const std::string& line) const {
    return static_cast<std::size_t>(std::find(journal_.begin(), journal_.end(), line) - journal_.begin());
  }

  std::shared_ptr<FakeGameStats> stats_ = std::make_shared<FakeGameStats>("stats", journal_);
  std::shared_ptr<FakeGameData> gameData_ = std::make_shared<FakeGameData>("gameData", journal_);
  std::shared_ptr<Jackpot> jackpot_;
  std::shared_ptr<GameUsersPositioner> positioner_;
  std::shared_ptr<BasicGame> game_;
};

TEST_F(BasicGameTest, AJoinIsAppliedAfterTheQueuedCommandsAndLaterResponsesWaitForIt) {
  // Two waits of 0.2 seconds stand before the snapshot, so it cannot be applied before 0.4 seconds
  // have passed.
  for (const char* name : {"first", "second"}) {
    executor_->Enqueue(
        std::make_shared<commands::WaitForDurationCommand>(0.2F, [this, name] { journal_.push_back(name); }));
  }
  Receive(SnapshotResponse<JoinTableResponse>(Snapshot({{kMe, 0}, {11, 1}})));
  // Arrives while the service is paused, so it is held back and must take effect after the
  // snapshot; otherwise the snapshot's user list would be applied over it.
  auto joined = Response<PlayerJoinResponse>();
  joined->User = User(12, 2);
  Receive(joined);
  // The pause begins on arrival, not when the queue gets to the snapshot; that is what holds back
  // the responses in between.
  EXPECT_TRUE(GameService::Instance().IsPaused());
  // At 0.3 seconds the second wait is still running, so nothing of the snapshot may show. The next
  // 0.3 bring the total to 0.6, past the 0.4 needed.
  Frames(0.3);
  EXPECT_EQ(Calls("table.SetAnte").size(), 0u);
  EXPECT_TRUE(GameService::Instance().IsPaused());
  Frames(0.3);
  EXPECT_FALSE(GameService::Instance().IsPaused());
  ASSERT_LT(IndexOf("table.SetAnte(50)"), journal_.size());
  EXPECT_LT(IndexOf("second"), IndexOf("table.SetAnte(50)"));
  EXPECT_LT(IndexOf("table.SetAnte(50)"), IndexOf("gameData.Update(User12)"))
      << "the player join after the snapshot";
  // Two users from the snapshot and the one who joined after it.
  EXPECT_EQ(game_->GetUserCount(), 3);
  EXPECT_EQ(game_->GetGameData()->TableId(), "t1");
  EXPECT_EQ(Calls("tracker"),
            (Journal{"tracker.JoinTable", "tracker.PracticeStart(0,30)", "tracker.SitTable"}));
}

TEST_F(BasicGameTest, AFailedJoinIsLoggedAndDoesNotPause) {
  Receive(SnapshotResponse<JoinTableResponse>(Snapshot({{kMe, 0}}), 5));
  EXPECT_TRUE(log_.HasAt(DebugLogCapture::LogLevel::Error, "[BasicGame]::OnJoinTable: Not Success = 5"));
  EXPECT_FALSE(GameService::Instance().IsPaused());
  // A refused join must leave no command behind: with neither pause nor command, play simply goes
  // on.
  EXPECT_EQ(executor_->QueuedCount(), 0u);
}

TEST_F(BasicGameTest, AReconnectResumesOnlyOnceTheHandIsInPlace) {
  struct Case {
    std::string name;
    std::vector<int> hand;
  };
  const Case cases[] = {{"an empty hand", {}}, {"hand 3 and 7", {3, 7}}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // Keeps the queue busy for 0.2 seconds, so the check at 0.1 falls before the reconnect is
    // applied and the one at 0.3 after it.
    executor_->Enqueue(std::make_shared<commands::WaitForDurationCommand>(0.2F));
    auto info = Snapshot({{kMe, 0}, {11, 1}});
    // With no cards the field stays null instead of becoming an empty list, which is the case the
    // warning below reports.
    if (!test.hand.empty()) info->UserHand = ServerCards(test.hand);
    Receive(SnapshotResponse<ReconnectTableResponse>(info));
    Frames(0.1);
    EXPECT_TRUE(GameService::Instance().IsPaused()) << "the queue has not reached the reconnect yet";
    Frames(0.2);
    if (test.hand.empty()) {
      // Without a hand there is no deal to wait for, so applying the snapshot is enough to resume.
      EXPECT_FALSE(GameService::Instance().IsPaused());
      EXPECT_TRUE(log_.HasAt(DebugLogCapture::LogLevel::Warn, "[BasicGame]::SetUserHand: UserHand is null"));
      continue;
    }
    EXPECT_EQ(Calls("view0.Deal"), Journal{"view0.Deal(3,7->0,anim,wait)"});
    // The snapshot is applied but the deal's animation is not over; resuming now would let later
    // responses act on a hand still on its way.
    EXPECT_TRUE(GameService::Instance().IsPaused()) << "the hand is not in place yet";
    // Plays the end of the deal. The service resumes inside this call, with no frame in between.
    views_[0]->dealWait->Trigger();
    EXPECT_FALSE(GameService::Instance().IsPaused());
    EXPECT_EQ(Ids(hand_->GetAllCards()), "3,7");
  }
}

TEST_F(BasicGameTest, TheMiddleCardsKeepOnlyCardsTheClientCanDraw) {
  auto info = Snapshot({{kMe, 2}, {11, 3}});
  std::vector<Record<net::protocol::MiddleCard>> middle;
  // One card for each outcome: 12 at position 3 is kept, -1 and 52 are not cards, and 30 is a card
  // but its position -2 is no seat.
  for (const auto& [id, position] : std::vector<std::pair<int, int>>{{12, 3}, {-1, 4}, {52, 5}, {30, -2}}) {
    auto card = std::make_shared<net::protocol::MiddleCard>();
    card->CardId = id;
    card->Position = position;
    middle.push_back(card);
  }
  info->MiddleDeck = ListOf(std::move(middle));
  Receive(SnapshotResponse<JoinTableResponse>(info));
  Frames(0.1);
  EXPECT_EQ(Ids(table_->ThrownCards()), "12");
  EXPECT_TRUE(log_.HasAt(DebugLogCapture::LogLevel::Error,
                         "[Card]::FromServer: JoinTableResponse for seat -1 carries CardId=-1, not a card"));
  EXPECT_TRUE(log_.HasAt(DebugLogCapture::LogLevel::Error,
                         "[Card]::FromServer: JoinTableResponse for seat -1 carries CardId=52, not a card"));
  // A bad position is refused in a different place from a bad id, hence the other message; the
  // card itself was readable.
  EXPECT_TRUE(
      log_.HasAt(DebugLogCapture::LogLevel::Error, "[BasicGame]::GetCards: CardId=30 ServerPosition=-2."));
}

TEST_F(BasicGameTest, TheMiddleCardsKeepTheServersOrderNotTheSeatsOrder) {
  // The local user at server position 3: server positions 2 and 6 are table positions 6 and 3, so
  // the seats' order would put card 10 first.
  auto info = Snapshot({{kMe, 3}, {11, 2}, {12, 6}});
  std::vector<Record<net::protocol::MiddleCard>> middle;
  // Card 20 is sent first from server position 2, card 10 second from position 6. Sorting by table
  // position would give 10 before 20, so the expected 20,10 can come only from the order sent.
  for (const auto& [id, position] : std::vector<std::pair<int, int>>{{20, 2}, {10, 6}}) {
    auto card = std::make_shared<net::protocol::MiddleCard>();
    card->CardId = id;
    card->Position = position;
    middle.push_back(card);
  }
  info->MiddleDeck = ListOf(std::move(middle));
  Receive(SnapshotResponse<ReconnectTableResponse>(info));
  Frames(0.1);
  EXPECT_EQ(Ids(table_->ThrownCards()), "20,10");
}

TEST_F(BasicGameTest, ASnapshotsTrumpReachesTheTableAndItsViewWithoutLookingForADealer) {
  struct Case {
    const char* name;
    bool reconnect;
    int trumpId;
    std::vector<std::string> shown;  // what the table view is given
    CardType trump;                  // the table's trump afterwards
  };
  // The cases run in order on one table and build on each other: the last expects Spades because
  // the reconnect before it left that trump.
  const Case cases[] = {
      {"a join", false, 30, {"table.SetForceTrump(Hearts)"}, CardType::Hearts},
      {"a reconnect", true, 45, {"table.SetForceTrump(Spades)"}, CardType::Spades},
      {"a join with an id that is no card: the reconnect's trump stays", false, 52, {}, CardType::Spades},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // As when the table has just opened: no deck is marked dealer before the snapshot's own.
    for (const auto& deck : *decks_->GetAll()) deck->SetDealer(false);
    journal_.clear();
    // The checks below count log lines, so lines of an earlier case must not be included.
    log_.Clear();
    // The dealer is server position 2, which is also table position 2 because the local user sits
    // at server position 0.
    auto info = Snapshot({{kMe, 0}, {11, 1}, {12, 2}}, 2);
    info->Trump = ServerCards({test.trumpId})->front();
    if (test.reconnect) {
      Receive(SnapshotResponse<ReconnectTableResponse>(info));
    } else {
      Receive(SnapshotResponse<JoinTableResponse>(info));
    }
    // Receiving alone changes nothing on the table; the trump is set when the queue runs in the
    // next frames.
    EXPECT_TRUE(Calls("table.SetForceTrump").empty()) << "the snapshot waits for the queue";
    Frames(0.1);
    EXPECT_EQ(Calls("table.SetForceTrump"), test.shown);
    EXPECT_EQ(ToString(table_->TrumpType()), ToString(test.trump));
    // No deck is marked dealer at this point, so a search for one would leave a line from the deck
    // list; none at any level means that no such search was made.
    EXPECT_EQ(log_.CountAny("[DecksModel]::Get"), 0u);
    // A bad id names the dealer at server position 2, user 12; a good one logs no card error.
    const std::string refusal = std::string("[Card]::FromServer: ") +
                                (test.reconnect ? "ReconnectTableResponse" : "JoinTableResponse") +
                                " for seat 12 carries CardId=" + std::to_string(test.trumpId);
    EXPECT_EQ(log_.CountAt(DebugLogCapture::LogLevel::Error, refusal), test.shown.empty() ? 1u : 0u);
    // Counts refusals with any wording, so together with the check above it shows that the bad
    // trump is reported once and no other card is refused.
    EXPECT_EQ(log_.CountAt(DebugLogCapture::LogLevel::Error, "[Card]::FromServer"),
              test.shown.empty() ? 1u : 0u);
    EXPECT_TRUE(decks_->Get(2)->IsDealer()) << "the snapshot's dealer is marked after its trump";
  }
}

TEST_F(BasicGameTest, TheDealerGetsTheLastTurnAndTheFirstSeatAfterItTheFirst) {
  // The local user at server position 5 (rotation 5); the others at table positions 4, 5 and 2.
  Join({{kMe, 5}, {11, 2}, {12, 3}, {13, 0}});
  auto dealer = Response<DealerPositionResponse>();
  // Server position 2 is table position 4 here: 2 minus the local user's 5 is -3, and adding 7
  // gives 4. In the same way 3 becomes 5 and 0 becomes 2.
  dealer->DealerPosition = 2;
  Receive(dealer);
  // Pairs of table position and turn. Counting starts after the dealer at 4: position 5 has turn
  // 0, then it wraps round to 0 with turn 1, 2 has turn 2, and the dealer comes last with turn 3.
  const int expected[][2] = {{4, 3}, {5, 0}, {0, 1}, {2, 2}};
  for (const auto& [position, turn] : expected) {
    SCOPED_TRACE("table position " + std::to_string(position));
    EXPECT_EQ(TurnAt(position), PlayerTurn(4, turn, 4, 0));
  }
  EXPECT_TRUE(decks_->Get(4)->IsDealer());
  EXPECT_EQ(Calls("table.SetDealer"), Journal{"table.SetDealer(4)"});

  journal_.clear();
  // The same response is sent again with no dealer. It must be refused with a warning and leave
  // the dealer at position 4 marked, as the last check shows.
  dealer->DealerPosition = -1;
  Receive(dealer);
  EXPECT_TRUE(log_.HasAt(DebugLogCapture::LogLevel::Warn,
                         "[BasicGame]::OnDealerPosition: Dealer server position = -1"));
  EXPECT_TRUE(Calls("table.SetDealer").empty());
  EXPECT_TRUE(decks_->Get(4)->IsDealer());
}

TEST_F(BasicGameTest, AFailedSitIsLoggedByItsCode) {
  // Code 9 has no message of its own. It comes first because the log is not cleared: after the
  // loop, the prefix searched for here would be found.
  Receive(Response<SitToPositionResponse>(9));
  EXPECT_FALSE(log_.HasAt(DebugLogCapture::LogLevel::Error, "[BasicGame]::OnSitToPosition: "));
  const char* const messages[] = {"INSUFFICIENT_CHIPS", "INVALID_GAME_OPTIONS", "CANNOT_JOIN_TABLE",
                                  "POSITION_IS_NOT_EMPTY"};
  // Codes start at 1 and the array at 0, so code 1 is INSUFFICIENT_CHIPS and code 4
  // POSITION_IS_NOT_EMPTY.
  for (std::int32_t code = 1; code <= 4; ++code) {
    SCOPED_TRACE(code);
    Receive(Response<SitToPositionResponse>(code));
    EXPECT_TRUE(log_.HasAt(DebugLogCapture::LogLevel::Error,
                           std::string("[BasicGame]::OnSitToPosition: ") + messages[code - 1]));
  }
  // None of the failed answers may seat anyone.
  EXPECT_EQ(game_->GetUserCount(), 0);
}

TEST_F(BasicGameTest, OnlyTheLocalUsersStandShowsTheStandUpNoticeAndALeaveShowsNone) {
  Join({{kMe, 0}, {11, 1}, {12, 2}, {13, 3}});
  auto stand = Response<StandFromPositionResponse>();
  stand->GameUser = User(kMe, 0);
  Receive(stand);
  // The notice appears once, in its localized form, as soon as the stand is received.
  EXPECT_EQ(Calls("top"), Journal{"top.text:top_popup_stand_up"});
  EXPECT_EQ(Calls("stats"), Journal{"stats.Stand"});

  // The local user sits down again, so that the leave below starts from a seated player, for whom
  // a notice could wrongly be shown.
  auto sit = Response<SitToPositionResponse>();
  sit->GameUser = User(kMe, 0);
  Receive(sit);
  Frames(0.1);
  auto leave = Response<LeaveTableResponse>();
  leave->UserId = kMe;
  Receive(leave);
  Frames(0.1);
  // The journal still holds the notice from the stand, so a count of one means the leave added
  // none.
  EXPECT_EQ(Calls("top").size(), 1u);
  EXPECT_EQ(Calls("tracker.ExitTable"), Journal{"tracker.ExitTable(lobby)"});
  EXPECT_TRUE(log_.HasAt(DebugLogCapture::LogLevel::Info, "[BasicGame]::OnTableLeaveCommand Completed"));
}

TEST_F(BasicGameTest, AStandLeavingTwoUsersStopsTheWaitingTextResetsTheSeatsAndShowsItAgain) {
  Join({{kMe, 0}, {11, 1}, {12, 2}});
  auto stand = Response<StandFromPositionResponse>();
  // A remote user stands, so two remain and the local user keeps the seat.
  stand->GameUser = User(11, 1);
  Receive(stand);
  // Checked first because IndexOf gives the journal's size for a missing line, and the comparison
  // below would then hold without any SetWaiting.
  ASSERT_LT(IndexOf("table.SetWaiting"), journal_.size());
  EXPECT_LT(IndexOf("table.StopWaiting"), IndexOf("table.SetWaiting"));
  // The notice is for the local user's own stand; user 11 leaving the seat must not show it.
  EXPECT_TRUE(Calls("top").empty());
  // The seats are checked after some frames, since their reset need not be complete when the stand
  // is received.
  Frames(0.1);
  EXPECT_EQ(Calls("hud0.ResetState").size(), 1u) << "every seat is reset";
  EXPECT_EQ(Calls("hud2.ResetState").size(), 1u);
}

TEST_F(BasicGameTest, ClearLeavesNoListenerEvenWhenAQueuedCommandNeverFinishes) {
  Join({{kMe, 0}, {11, 1}});
  commands::testing::Journal commandJournal;
  // This command stays unfinished until the test calls Finish on it at the end, so it blocks
  // whatever is queued behind it.
  auto stubborn = std::make_shared<commands::testing::ScriptedCommand>(
      "stubborn", commandJournal, commands::testing::ScriptedCommand::Script{false, false, false});
  executor_->Enqueue(stubborn);
  // One frame lets the queue start the command, so that Clear meets it running and not merely
  // waiting.
  Frame();
  // The pool is not passed to the game: constructing it is enough for Clear to find and release
  // it.
  CountingCardPool pool;
  game_->Clear();
  // Clear reports the command that holds up the queue and carries on; the table's Clear and the
  // pool's release below must still happen.
  EXPECT_TRUE(log_.HasAt(DebugLogCapture::LogLevel::Error, "stuck at command"));
  EXPECT_EQ(Calls("table.Clear").size(), 1u);
  EXPECT_EQ(pool.releases, 1);
  journal_.clear();
  auto turn = Response<TurnInfoResponse>();
  turn->Uid = kMe;
  turn->TurnTime = 10;
  Receive(turn);
  // A join is the telling case: if the game were still listening, this would pause the service,
  // and nothing would be left to resume it.
  Receive(SnapshotResponse<JoinTableResponse>(Snapshot({{kMe, 0}})));
  EXPECT_TRUE(journal_.empty());
  EXPECT_FALSE(GameService::Instance().IsPaused());
  // The command ends only after the game was cleared, so its completion must not rely on anything
  // Clear took down.
  stubborn->Finish();
  // Released here so that TearDown skips its own Clear, which would run after the local pool is
  // gone.
  game_.reset();
}

// The scene objects of the views go with the table's Clear, so the models let go of them there: a
// late turn answer or a turn timer still running afterwards finds no view to call.
TEST_F(BasicGameTest, AfterClearNoModelReportsAView) {
  Join({{kMe, 0}, {11, 1}});
  // Starts a ten-second turn for the remote user 11, so that a turn timer is under way when the
  // game is cleared.
  auto turn = Response<TurnInfoResponse>();
  turn->Uid = 11;
  turn->TurnTime = 10;
  Receive(turn);
  Frame();
  // The table's Clear empties the deck list too; the test keeps the decks to ask them afterwards.
  const std::vector<std::shared_ptr<Deck>> decks = *decks_->GetAll();
  game_->Clear();
  journal_.clear();
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE("deck " + std::to_string(i));
    // Both directions are checked: the table gives no HUD for the seat, and the deck has no view
    // to ask for a position, which it reports as -1.
    EXPECT_EQ(table_->GetPlayerUiView(i), nullptr);
    EXPECT_EQ(decks[static_cast<std::size_t>(i)]->GetDeckViewTablePosition(), -1);
  }
  // These calls would normally reach the table's and the hand's views; after Clear they may change
  // the models but must not write a line.
  table_->SetPot(500);
  hand_->OnChangePosition(platform::Vector3::Zero());
  Receive(turn);
  // Twelve seconds outlast the ten-second turn, so a timer left running would also have run out by
  // now and tried to update its view.
  Frames(12.0);
  EXPECT_TRUE(journal_.empty());
}

}  // namespace
}  // namespace kavrik::game::model::testing
