// The round presentations: the round end (one winner, Kavrik payouts, ties, the pot excess into
// the jackpot) and the round start (antes, the excess), in the order the views are asked, and how
// each ends when nothing can be presented; then one scripted round through the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/commands/round_end_command.h"
#include "game/commands/user_info_update_command.h"
#include "game/model/jackpot.h"
#include "tests/game/seats_test_support.h"

namespace kavrik::game::model::testing {
namespace {

using commands::RoundEndCommand;
using commands::UserInfoUpdateCommand;
using net::protocol::ExceededPotAmountResponse;
using net::protocol::RoundEndResponse;
using net::protocol::UserInfoUpdateResponse;
using tables::PlayerGameState;

// Checks what the round end and round start commands ask of the views, by comparing a shared
// journal of table and jackpot calls with an expected sequence. A typical test builds a response,
// wraps it in a command, clears the journal, runs Execute and then PlayAnimations, which hands
// back the animation ends that the table view was told to hold. Those ends drive the command from
// step to step, so the journal shows the order of the whole chain. The last test sends its
// responses through Receive and steps frames instead of calling Execute itself.
constexpr std::int64_t kUpdatedJackpot = 10'000;
// The pot without the excess: with an excess of 500 the Kavrik payouts open on 2'000 + 500 =
// 2'500, and the pot drops back to 2'000 once the excess leaves for the jackpot.
constexpr std::int64_t kTablePot = 2'000;

class RoundPresentationTest : public SeatsTest {
 protected:
  void SetUp() override {
    SeatsTest::SetUp();
    jackpot_ = std::make_shared<Jackpot>(jackpotView_);
    jackpot_->SetDecks(decks_);
    // The limit of 20'000 gives the share in the journal's jackpot lines: 10'000 / 20'000 is
    // written as 0.50, and 9'500 / 20'000 = 0.475 as 0.47. Changing the limit changes those
    // expected strings.
    jackpot_->SetAmountAndLimit(8'000, 20'000, false);
    table_->SetJackpot(jackpot_);
    // The local user at 0, users 11 to 13 at 1 to 3.
    Seat({{0, User(kMe, 0)}, {1, User(11, 1)}, {2, User(12, 2)}, {3, User(13, 3)}});
    // From here on an animation's end waits in `held` until a test releases it, so a test can look
    // at a command halfway, or stop it while an end is still due.
    tableView_->holdAnimations = true;
  }
  void TearDown() override {
    jackpot_->Clear();
    jackpot_.reset();
    SeatsTest::TearDown();
  }

  // Winners and Kavriks are given by user id alone; an id that sits nowhere, such as 77, is
  // allowed and lets a test name a player the table can't find.
  static std::shared_ptr<RoundEndResponse> RoundEnd(const std::vector<std::int64_t>& winners,
                                                    const std::vector<std::int64_t>& kavriks) {
    auto end = Response<RoundEndResponse>();
    std::vector<Record<GameUser>> winnerUsers;
    winnerUsers.reserve(winners.size());

    for (std::int64_t uid : winners) winnerUsers.push_back(User(uid));
    std::vector<Record<GameUser>> kavrikUsers;
    kavrikUsers.reserve(kavriks.size());

    for (std::int64_t uid : kavriks) kavrikUsers.push_back(User(uid));
    end->Winners = ListOf(std::move(winnerUsers));
    end->Kavriks = ListOf(std::move(kavrikUsers));
    end->UpdatedJackpotAmount = kUpdatedJackpot;
    end->CurrentTablePotAmount = kTablePot;
    return end;
  }
  static std::shared_ptr<UserInfoUpdateResponse> RoundStart(std::vector<Record<GameUser>> users,
                                                            std::int64_t pot) {
    auto start = Response<UserInfoUpdateResponse>();
    start->TableInfo = std::make_shared<net::protocol::TableInfo>();
    start->TableInfo->Users = ListOf(std::move(users));
    start->TableInfo->Pot = pot;
    start->TableInfo->JackpotAmount = kUpdatedJackpot;
    return start;
  }
  // The excess goes in by hand here, not through the table; -1 stands for no excess. Both Make
  // helpers follow this, and the table reports the same -1 after its reset.
  std::shared_ptr<RoundEndCommand> MakeRoundEnd(std::shared_ptr<RoundEndResponse> response,
                                                std::int64_t excess) {
    return std::make_shared<RoundEndCommand>(table_, jackpot_, tableView_, std::move(response), excess);
  }
  std::shared_ptr<UserInfoUpdateCommand> MakeRoundStart(std::shared_ptr<UserInfoUpdateResponse> response,
                                                        std::int64_t excess) {
    return std::make_shared<UserInfoUpdateCommand>(table_, jackpot_, tableView_, std::move(response), excess);
  }
  // Every held animation ends, oldest first, until none is left (as the views report their ends).
  void PlayAnimations() {
    while (!tableView_->held.empty()) {
      // The end is copied out and erased before it is called, because calling it may start the
      // next animation and append to `held`, which could move or invalidate the entry being run.
      // The loop therefore also drains ends that are added along the way.
      auto done = tableView_->held.front();
      tableView_->held.erase(tableView_->held.begin());
      done();
    }
  }
  // The table and jackpot calls, without the lookups' bookkeeping.
  Journal Presented() const {
    Journal lines;
    for (const auto& line : journal_) {
      // rfind with position 0 can match only at the start, so this is a prefix test that doesn't
      // search the rest of the line.
      if (line.rfind("table.", 0) == 0 || line.rfind("jackpot.", 0) == 0) lines.push_back(line);
    }
    return lines;
  }
  // Gives the place of the first presented line that starts with `prefix`, for comparing the order
  // of two calls. A missing line fails the test through EXPECT_NE but doesn't stop it; the result
  // is then the number of lines, one past the last index.
  std::size_t IndexOf(const std::string& prefix) const {
    const Journal lines = Presented();
    const auto found = std::find_if(lines.begin(), lines.end(),
                                    [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
    EXPECT_NE(found, lines.end()) << prefix;
    return static_cast<std::size_t>(found - lines.begin());
  }

  // The name given here is the "jackpot." prefix that Presented filters on. The journal belongs to
  // the base fixture, so it already exists when this initializer runs.
  std::shared_ptr<FakeJackpotView> jackpotView_ = std::make_shared<FakeJackpotView>("jackpot", journal_);
  std::shared_ptr<Jackpot> jackpot_;
};

// Three phases run one after another: the winner, the Kavrik payouts, the excess. The jackpot
// first shows 10'000 - 500 = 9'500 while the pot later shows 2'000 + 500 = 2'500; after the
// transfer they show 10'000 and 2'000. Both pairs add up to 12'000, so the 500 is on display in
// one place at a time.
TEST_F(RoundPresentationTest, AWinnerWithTwoKavriksAndAnExcessFillsTheJackpotAfterTheKavrikChips) {
  const auto command = MakeRoundEnd(RoundEnd({kMe}, {11, 12}), 500);
  // Drops whatever seating and setup wrote, so that the comparison below covers the presentation
  // alone.
  journal_.clear();
  command->Execute();
  PlayAnimations();
  EXPECT_TRUE(command->IsCompleted());
  const Journal expected{
      "jackpot.Amount(9500,0.47,after)",  // the excess is not in the jackpot yet
      "table.WinText(0,1007)",
      "table.OpenHole",
      "table.SetPot(0)",
      "table.HoleToDeck(0)",
      "table.HoleToJackpot(Default)",
      "table.CloseHoleWinner",
      "jackpot.Shake(Default)",
      "table.OpenHole",  // the Kavrik payouts
      "table.SetPot(2500)",
      "table.DeckToHole(1,1011,5)",
      "table.DeckToHole(2,1012,5)",
      "table.CloseHoleKavrik",
      "table.HideStatus",  // the excess into the jackpot
      "table.PotTitle(PotLimit)",
      "table.PotLimitBackground",
      "jackpot.Amount(10000,0.50,after)",
      "table.OpenHole",
      "table.ShowStatus(1,500,3)",
      "table.PotTitle(Pot)",
      "table.SetPot(2000)",
      "table.HoleToJackpot(Default)",
      "jackpot.Shake(Default)",
      "table.CloseHoleWinner",
      "table.HideStatus",
      "table.EndTrumpIcon",
      "table.HideDealerIcon",
      "table.StopPotLimitBackground",  // the hole closes after the command has completed
  };
  EXPECT_EQ(Presented(), expected);
  EXPECT_EQ(jackpot_->Amount(), kUpdatedJackpot);
}

// Two winners make a tie, whose status has 3 as its first argument; the excess status has 1. The
// cases differ in when the tie status comes, how long it stays and whether the command needs
// animation ends to complete.
TEST_F(RoundPresentationTest, ATieShowsItsStatusAtOnceOrAfterTheExcess) {
  struct Case {
    std::string name;
    std::vector<std::int64_t> kavriks;
    std::int64_t excess;
    Journal tie;
    bool completesInExecute;
  };
  // With Kavriks and an excess the tie status waits for the earlier phases, so Execute returns
  // before completion. The other two cases complete inside Execute, and in the last one no tie
  // status is expected.
  const Case cases[] = {
      {"no pot limit", {}, -1, {"table.ShowStatus(3,0,3)"}, true},
      {"a pot limit and Kavriks", {13}, 400, {"table.ShowStatus(3,0,4)"}, false},
      {"a pot limit without Kavriks", {}, 400, {}, true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    journal_.clear();
    const auto command = MakeRoundEnd(RoundEnd({kMe, 11}, test.kavriks), test.excess);
    command->Execute();
    EXPECT_EQ(command->IsCompleted(), test.completesInExecute);
    PlayAnimations();
    EXPECT_TRUE(command->IsCompleted());
    EXPECT_EQ(Calls("table.ShowStatus(3"), test.tie);
    // Only the middle case gets here: the first has no excess and the last has no tie status. The
    // tie status must come after the one that shows the 400.
    if (!test.tie.empty() && test.excess != -1) {
      EXPECT_GT(IndexOf("table.ShowStatus(3"), IndexOf("table.ShowStatus(1,400,3)"));
    }
    // The || binds tighter than the ?:, so the closing line is HideDealerIcon without an excess or
    // without Kavriks, and StopPotLimitBackground only when the excess phase has run.
    EXPECT_EQ(Presented().back(), test.excess == -1 || test.kavriks.empty() ? "table.HideDealerIcon"
                                                                            : "table.StopPotLimitBackground");
  }
}

TEST_F(RoundPresentationTest, KavrikSeatsShowingNoChipsFlyNothingAndTheHoleStillCloses) {
  // Only the seat's view is changed, not the user in the response, so the missing flight shows
  // that the payout goes by the chips on display.
  huds_[1]->chips = 0;
  const auto command = MakeRoundEnd(RoundEnd({kMe}, {11, 12}), -1);
  journal_.clear();
  command->Execute();
  PlayAnimations();
  EXPECT_EQ(Calls("table.DeckToHole"), Journal{"table.DeckToHole(2,1012,5)"}) << "seat 1 shows 0 chips";

  // Seat 1 is still at 0 from above and 77 has no seat, so now none of the three Kavriks can be
  // paid. The command logs an error, yet must close the hole once and complete, or the round end
  // would hang.
  huds_[2]->chips = 0;
  const auto none = MakeRoundEnd(RoundEnd({kMe}, {11, 12, 77}), -1);
  journal_.clear();
  none->Execute();
  PlayAnimations();
  EXPECT_TRUE(log_.HasAt(DebugLogCapture::LogLevel::Error,
                         "[RoundEndCommand]::OnPlayKavrikAnimations: NOT AvailableKavrikPlayers"));
  EXPECT_TRUE(Calls("table.DeckToHole").empty());
  EXPECT_EQ(Calls("table.CloseHoleKavrik").size(), 1u);
  EXPECT_TRUE(none->IsCompleted());
}

// Without a winner the Kavrik and the excess of 300 are left out too: no pot, hole or jackpot call
// appears, only the two icons are cleared. Completion comes inside Execute, so no animation is
// played here.
TEST_F(RoundPresentationTest, ARoundEndWithoutWinnersCompletesAtOnceWithAWarning) {
  const auto command = MakeRoundEnd(RoundEnd({}, {11}), 300);
  journal_.clear();
  command->Execute();
  EXPECT_TRUE(command->IsCompleted());
  EXPECT_EQ(Presented(), (Journal{"table.EndTrumpIcon", "table.HideDealerIcon"}));
  EXPECT_TRUE(log_.HasAt(DebugLogCapture::LogLevel::Warn, "[RoundEndCommand]::Execute: No winners"));
}

TEST_F(RoundPresentationTest, AForcedOrTerminatedPresentationCompletesAndIgnoresLaterAnimationEnds) {
  struct Case {
    std::string name;
    // A pointer to a virtual member function still dispatches on the object, so one table drives
    // the own ForceToFinish and Terminate of both command types.
    void (commands::QueueableCommand::*stop)();
  };
  const Case cases[] = {{"forced", &commands::QueueableCommand::ForceToFinish},
                        {"terminated", &commands::QueueableCommand::Terminate}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    std::vector<std::shared_ptr<commands::QueueableCommand>> commands{
        MakeRoundEnd(RoundEnd({kMe}, {11}), 200), MakeRoundStart(RoundStart({User(kMe)}, 900), 200)};
    for (const auto& command : commands) {
      journal_.clear();
      command->Execute();
      ((*command).*test.stop)();
      EXPECT_TRUE(command->IsCompleted());
      // Taken after the stop, so calls made by the stop itself are allowed. What must not happen
      // is a late animation end carrying the presentation on.
      const Journal before = Presented();
      PlayAnimations();  // the open hole ends after the stop
      EXPECT_EQ(Presented(), before);
    }
  }
}

TEST_F(RoundPresentationTest, ARoundStartWithoutAResultOnTheTableSetsThePotInsideExecute) {
  // With every seat in the Kavrik state no ante flies, although both users are seated: there is no
  // hole to open and no end to wait for, so the pot goes straight to 900.
  for (const auto& hud : huds_) hud->UpdatePlayerGameState(PlayerGameState::Kavrik);
  const auto command = MakeRoundStart(RoundStart({User(kMe), User(11)}, 900), -1);
  journal_.clear();
  command->Execute();
  EXPECT_TRUE(command->IsCompleted());
  EXPECT_EQ(Presented(), Journal{"table.SetPot(900)"});
}

// Five users are sent and one ante flies. Seat 1 is tied, seat 2 is Kavrik, 13 is waiting and 88
// has no seat, which leaves the local user at seat 0. The pot stays at 900, so the -1 isn't added
// to it as an amount.
TEST_F(RoundPresentationTest, TiedAndKavrikSeatsAndWaitingUsersFlyNoAnte) {
  huds_[1]->UpdatePlayerGameState(PlayerGameState::Tie);
  huds_[2]->UpdatePlayerGameState(PlayerGameState::Kavrik);
  const auto command =
      MakeRoundStart(RoundStart({User(kMe), User(11), User(12), User(13, 3, true), User(88)}, 900), -1);
  journal_.clear();
  command->Execute();
  PlayAnimations();
  EXPECT_TRUE(command->IsCompleted());
  EXPECT_EQ(Presented(), (Journal{"table.OpenHole", "table.SetPot(900)", "table.DeckToHole(0,1007,1)",
                                  "table.CloseHoleKavrik"}));
}

// The pot opens at 900 + 200 = 1'100 and falls to 900 when the excess moves on. Unlike the round
// end, the jackpot isn't first shown without the excess; its one amount is the final 10'000.
TEST_F(RoundPresentationTest, ARoundStartWithAnExcessShowsItInThePotWhileTheAntesFlyThenForFourSeconds) {
  const auto command = MakeRoundStart(RoundStart({User(kMe), User(11)}, 900), 200);
  journal_.clear();
  command->Execute();
  PlayAnimations();
  EXPECT_TRUE(command->IsCompleted());
  const Journal expected{
      "table.OpenHole",
      "table.SetPot(1100)",
      "table.DeckToHole(0,1007,1)",
      "table.DeckToHole(1,1011,1)",
      "table.CloseHoleKavrik",
      "table.CloseHoleKavrik",  // restarted by the second landing; its end goes on once
      "table.HideStatus",
      "table.PotTitle(PotLimit)",
      "table.PotLimitBackground",
      "jackpot.Amount(10000,0.50,after)",
      "table.OpenHole",
      "table.ShowStatus(1,200,4)",
      "table.PotTitle(Pot)",
      "table.SetPot(900)",
      "table.HoleToJackpot(Default)",
      "jackpot.Shake(Default)",
      "table.CloseHoleWinner",
      "table.StopPotLimitBackground",
  };
  EXPECT_EQ(Presented(), expected);
}

// 13 is waiting and 88 isn't seated, so no landing could ever move the command on; it has to
// complete without one.
TEST_F(RoundPresentationTest, ARoundStartInWhichNoAnteFliesCompletesWithAWarning) {
  const auto command = MakeRoundStart(RoundStart({User(13, 3, true), User(88)}, 900), -1);
  journal_.clear();
  command->Execute();
  PlayAnimations();
  EXPECT_TRUE(command->IsCompleted());
  EXPECT_TRUE(
      log_.HasAt(DebugLogCapture::LogLevel::Warn, "[UserInfoUpdateCommand]::PlayAntes: No ante flies"));
}

TEST_F(RoundPresentationTest,
       AScriptedRoundThroughTheTableLogsNoErrorAndResetsTheExcessAfterEachPresentation) {
  // Ends are no longer collected, so the presentations can run through while frames are stepped.
  tableView_->holdAnimations = false;
  const auto excess = [](std::int64_t amount) {
    auto response = Response<ExceededPotAmountResponse>();
    response->ExceededPotAmount = amount;
    return response;
  };
  // The excess arrives ahead of the round message and is kept by the table until that round's
  // presentation uses it.
  Receive(excess(300));
  Receive(RoundStart({User(kMe), User(11), User(12), User(13)}, 1'200));
  // Receiving the round start doesn't use up the excess yet; it is back to -1 only after the
  // frames below. Without that reset the 300 could leak into the next presentation.
  EXPECT_EQ(table_->ExceededPotAmount(), 300);
  Frames(0.1);
  EXPECT_EQ(table_->ExceededPotAmount(), -1);
  EXPECT_EQ(Calls("table.ShowStatus(1,300,4)").size(), 1u);

  Receive(excess(150));
  Receive(RoundEnd({kMe}, {12}));
  Frames(0.1);
  EXPECT_EQ(table_->ExceededPotAmount(), -1);
  // The journal isn't cleared between the two rounds, so the amount and the time tell the lines
  // apart: 300 for 4 seconds at the start, 150 for 3 at the end.
  EXPECT_EQ(Calls("table.ShowStatus(1,150,3)").size(), 1u);
  EXPECT_EQ(Calls("table.HideDealerIcon").size(), 1u);
  EXPECT_FALSE(log_.HasAt(DebugLogCapture::LogLevel::Error, ""));
}

}  // namespace
}  // namespace kavrik::game::model::testing
