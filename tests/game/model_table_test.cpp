// Table: the table model's handling of the server's round, trick, trump, decision and gift
// responses, the presentations it queues and their timing, and the set-up calls it forwards.
#include <gtest/gtest.h>

#include <optional>

#include "app/prefs/binary_prefs.h"
#include "app/prefs/i_file_system_syncer.h"
#include "game/commands/queueable_action_command.h"
#include "game/commands/wait_commands.h"
#include "game/model/rule_services.h"
#include "tests/core/temp_folder.h"
#include "tests/game/seats_test_support.h"

namespace kavrik::game::model::testing {
namespace {

using net::protocol::CardDiscardDecisionsResponse;
using net::protocol::CheckOrFoldDecisionResponse;
using net::protocol::CheckOrFoldDecisionsResponse;
using net::protocol::CheckOrFoldResponse;
using net::protocol::ExceededPotAmountResponse;
using net::protocol::FirstTimeGameplayResponse;
using net::protocol::RoundEndResponse;
using net::protocol::SentGiftsResponse;
using net::protocol::TrumpInfoResponse;
using net::protocol::TurnResultResponse;
using net::protocol::UserInfoUpdateResponse;
using tables::TableStatus;

class NoSync final : public app::prefs::IFileSystemSyncer {
 public:
  void Sync() override {}
};

// Only the round id can be set. The one test that uses this class asks a rule that counts by
// round, so the table and session ids stay empty.
class RoundSource final : public IRuleSources {
 public:
  std::optional<std::string> CurrentRoundId() const override { return roundId; }
  std::optional<std::string> CurrentTableId() const override { return std::nullopt; }
  std::string AnalyticsSessionId() const override { return {}; }
  std::optional<std::string> roundId;
};

class TableTest : public SeatsTest {
 protected:
  // The local user at 0 and remote users 11.. at the other positions given.
  void SeatTable(const std::vector<int>& remotes) {
    // A remote user's uid is 10 plus his position: the deck at 3 holds user 13. Expected lists and
    // responses in the tests rely on this.
    std::map<int, Record<GameUser>> seats{{0, User(kMe, 0)}};
    for (int position : remotes) seats[position] = User(10 + position, position);
    Seat(seats);
  }
  static std::shared_ptr<UserInfoUpdateResponse> RoundStart(int users) {
    auto update = Response<UserInfoUpdateResponse>();
    update->TableInfo = std::make_shared<net::protocol::TableInfo>();
    std::vector<Record<GameUser>> list;
    list.reserve(users);

    // The uids start at 90 and match nobody seated by SeatTable, so the tests use this response
    // for its number of users.
    for (int i = 0; i < users; ++i) list.push_back(User(90 + i, i));
    update->TableInfo->Users = ListOf(std::move(list));
    return update;
  }
  static std::shared_ptr<RoundEndResponse> RoundEnd(std::vector<Record<GameUser>> winners) {
    auto end = Response<RoundEndResponse>();
    end->Winners = ListOf(std::move(winners));
    return end;
  }
  // Drops the queued round start so that only what follows is seen.
  void PlayQueued() {
    Frames(0.1);
    journal_.clear();
  }
};

TEST_F(TableTest, TheRoundEndHidesTheStatusAfterAQuarterSecondPerLoserOnlyAfterACheckOrFoldRound) {
  struct Case {
    std::string name;
    bool checkOrFoldRound;
    double hiddenAfter;
  };
  // The flag is cleared only by a discard round, so the case without it comes first.
  const Case cases[] = {{"no check or fold", false, 0.0},
                        {"after check or fold, 5 users and 1 winner", true, 1.0}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    SeatTable({1, 2, 3, 4});
    Receive(RoundStart(5));
    if (test.checkOrFoldRound) Receive(Response<CheckOrFoldResponse>());
    PlayQueued();
    Receive(RoundEnd({User(11)}));
    EXPECT_EQ(Calls("table"), (Journal{"table.EnableStatus", "table.EndTrumpGlow"}));
    // Stops at 0.9 s, just short of the expected moment. The 0.2 s below then pass it, so the pair
    // pins the time to a tenth of a second on either side. The case without a delay skips the
    // check in between.
    Frames(test.hiddenAfter - 0.1);
    if (test.hiddenAfter > 0) {
      EXPECT_TRUE(Calls("table.HideStatus").empty());
    }
    Frames(0.2);
    EXPECT_EQ(Calls("table.HideStatus").size(), 1u);
    EXPECT_EQ(Calls("table.HideDealerIcon").size(), 1u) << "the round end presentation played";
    EXPECT_EQ(Calls("hud0.State").size(), 2u) << "the seat's round end, then its result";
    journal_.clear();
  }
}

TEST_F(TableTest, ARoundEndWithAtMostTwoSeatedPlayersResetsTheSeatsAndShowsTheWaitingText) {
  struct Case {
    std::string name;
    std::vector<int> remotes;
    bool waits;
  };
  // The local player is not in the lists: {3} makes two players and {3, 5} makes three, which is
  // the first number that does not go back to waiting.
  const Case cases[] = {{"two players", {3}, true}, {"three players", {3, 5}, false}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    SeatTable(test.remotes);
    Receive(RoundEnd({User(kMe)}));
    Frames(0.2);
    const Journal waiting{"table.ShowStatus(5,dots,0,0)"};
    EXPECT_EQ(Calls("table.ShowStatus"), test.waits ? waiting : Journal{});
    EXPECT_EQ(Calls("hud3.ResetState").size(), test.waits ? 1u : 0u);
    journal_.clear();
  }
  EXPECT_FALSE(table_->IsGamePlaying());
}

TEST_F(TableTest, ResetAllDecksQueuesOneActionThatResetsEveryDeck) {
  SeatTable({1, 2, 3, 4, 5, 6, 7});
  PlayQueued();
  // A running command keeps what follows in the queue, where it can be counted.
  executor_->Enqueue(std::make_shared<commands::WaitForDurationCommand>(0.2F));
  // Compared with the count before the call, so the check does not depend on what else is queued.
  // Eight decks must add one entry and not eight.
  const std::size_t queued = executor_->QueuedCount();
  table_->ResetAllDecks();
  EXPECT_EQ(executor_->QueuedCount(), queued + 1);
  for (int seat = 0; seat < 8; ++seat)
    EXPECT_TRUE(Calls("hud" + std::to_string(seat) + ".ResetState").empty())
        << "nothing resets before its turn";
  // Longer than the 0.2 s command in front, so the queued reset gets its turn.
  Frames(0.3);
  for (int seat = 0; seat < 8; ++seat) {
    SCOPED_TRACE("seat " + std::to_string(seat));
    EXPECT_EQ(Calls("hud" + std::to_string(seat) + ".ResetState").size(), 1u);
  }
}

TEST_F(TableTest, ThePotExcessReachesOnlyThePresentationsCreatedAfterItAndResetsWhenOneCompletes) {
  SeatTable({1, 2});
  auto exceeded = Response<ExceededPotAmountResponse>();
  exceeded->ExceededPotAmount = 250;
  Receive(exceeded);
  // The presentation is created here and takes the 250 known at this moment.
  Receive(RoundEnd({User(11)}));
  // The same response object is changed and sent again. A presentation that kept hold of the
  // response, or read the table's amount only when it plays, would log 900.
  exceeded->ExceededPotAmount = 900;
  Receive(exceeded);  // after the round end: not that round's
  EXPECT_EQ(table_->ExceededPotAmount(), 900);
  Frames(0.2);
  EXPECT_TRUE(log_.Has("HasPotLimit - JackpotAmount: -250 ExceededPotAmount: 250"));
  // Completing the first presentation also discards the 900 that came in after it was made. -1
  // means that no excess is known, and the next round start therefore sets a plain pot.
  EXPECT_EQ(table_->ExceededPotAmount(), -1);
  Receive(RoundStart(3));
  Frames(0.1);
  EXPECT_EQ(Calls("table.SetPot").back(), "table.SetPot(0)") << "a round start without an excess";
  EXPECT_EQ(table_->ExceededPotAmount(), -1);
}

TEST_F(TableTest, ATrickGoesToItsWinnersSeatAndEmptiesTheMiddle) {
  SeatTable({2});
  struct Case {
    std::string name;
    std::int64_t winner;
    std::string trick;
  };
  // User 12 sits at position 2, so his trick goes there. Nobody holds 55, and position -1 takes
  // the cards so that the middle is emptied all the same.
  const Case cases[] = {{"a seated winner", 12, "table.Trick(2:5,6)"},
                        {"a winner no deck holds goes to position -1", 55, "table.Trick(-1:5,6)"}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // Two cards are thrown again in each case, because the result before has emptied the middle.
    table_->ThrowCard(Card(5));
    table_->ThrowCard(Card(6));
    auto result = Response<TurnResultResponse>();
    result->Uid = test.winner;
    result->TableInfo = std::make_shared<net::protocol::TableInfo>();
    result->TableInfo->Pot = 400;
    Receive(result);
    EXPECT_EQ(Calls("table"), (Journal{test.trick, "table.SetPot(400)"}));
    EXPECT_TRUE(table_->ThrownCards().empty());
    journal_.clear();
  }
  // Exactly one trick is counted: the one that went to position -1 is not credited to this seat.
  EXPECT_EQ(DeckAt(2).TrickCount(), 1);
}

TEST_F(TableTest, SentGiftsFlyOneAtATimeTwoSecondsApartAndAreTrackedByRule) {
  SeatTable({1, 2});
  const auto gift = [](std::int64_t sender, std::vector<Record<GameUser>> receivers) {
    auto sent = Response<SentGiftsResponse>();
    sent->SenderGameUser = User(sender);
    sent->ReceiverGameUsers = ListOf(std::move(receivers));
    sent->SendedGiftPrint = std::make_shared<net::protocol::GiftPrint>();
    return sent;
  };
  const auto toVid = [](std::int64_t uid) {
    auto user = User(uid);
    // Vid is made different from Uid, so the 700 and 1100 in the tracker lines show that the
    // tracker is given the Vid.
    user->Vid = uid * 100;
    return user;
  };
  Receive(gift(11, {User(12)}));
  Receive(gift(12, {User(11)}));
  // The first gift flies as soon as it arrives, with the sender's chips set before it. The second
  // waits although it has been received too.
  EXPECT_EQ(Calls("hud"), (Journal{"hud1.SetUserChips(1011)", "hud1.SendGifts(2)"}));
  // 1.9 s is still inside the two-second gap, and the 0.2 s that follow end it.
  Frames(1.9);
  EXPECT_EQ(Calls("hud2").size(), 0u);
  Frames(0.2);
  EXPECT_EQ(Calls("hud2"), (Journal{"hud2.SetUserChips(1012)", "hud2.SendGifts(1)"}));
  EXPECT_TRUE(Calls("tracker").empty()) << "only the local user's gifts are tracked";

  struct Case {
    std::string name;
    std::vector<Record<GameUser>> receivers;
    Journal tracked;
  };
  // The receivers decide the rule: the sender alone gives rule0, all three seated players give
  // rule1 with one line for each, and any smaller group gives rule2.
  const Case cases[] = {
      {"only to themselves", {toVid(kMe)}, {"tracker.Gift(700,rule0)"}},
      {"to every seated player",
       {toVid(kMe), toVid(11), toVid(12)},
       {"tracker.Gift(700,rule1)", "tracker.Gift(1100,rule1)", "tracker.Gift(1200,rule1)"}},
      {"to some", {toVid(11)}, {"tracker.Gift(1100,rule2)"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    journal_.clear();
    // The tracking is checked without a frame, because it happens on receipt and not when the
    // queued gift flies.
    Receive(gift(kMe, test.receivers));
    EXPECT_EQ(Calls("tracker"), test.tracked);
  }
}

TEST_F(TableTest, TheTrumpIsShownFromTheDealersSeatWithTheGlowWhenTheHandHoldsTrump) {
  SeatTable({3});
  DeckAt(3).SetDealer(true);
  // Card 40 is a spade and card 2 is not a club. That gives a trump of spades a card to glow for
  // and leaves a trump of clubs without one.
  hand_->SetInitialCards({Card(40), Card(2)});
  const auto trump = [](int id) {
    auto info = Response<TrumpInfoResponse>();
    info->Trump = std::make_shared<ServerCard>();
    info->Trump->Id = id;
    return info;
  };
  Receive(trump(45));  // spades, and the hand holds the 40
  EXPECT_EQ(Calls("table"), (Journal{"table.SetTrump(Spades)", "table.TrumpAnimation(3,opponent,glow)"}));
  EXPECT_EQ(Calls("view"), (Journal{"view0.TrumpAnimation(on)", "view0.SetTrumpType(Spades)",
                                    "view0.ShowTrumpGlow", "view3.SetTrumpCard(45)"}));
  journal_.clear();
  Receive(trump(20));  // clubs: no glow
  EXPECT_EQ(Calls("table.TrumpAnimation"), Journal{"table.TrumpAnimation(3,opponent)"});
}

TEST_F(TableTest, FirstTimePlayGlowsTheTrumpOnlyOnceTheStoredRuleHasShownItsAnimationInFourRounds) {
  core::testing::TempFolder folder;
  auto prefs = std::make_unique<app::prefs::BinaryPrefs>(folder.Path().string(), std::make_shared<NoSync>());
  const auto rounds = std::make_shared<RoundSource>();
  RuleServices::Instance().sources = rounds;
  SeatTable({3});
  DeckAt(3).SetDealer(true);
  hand_->SetInitialCards({Card(40), Card(2)});  // holds a spade
  Receive(Response<FirstTimeGameplayResponse>());
  const auto trumpOfRound = [&](int round) {
    // A new id for every call, because the stored rule answers Available at most once per round.
    rounds->roundId = "round-" + std::to_string(round);
    journal_.clear();
    auto info = Response<TrumpInfoResponse>();
    info->Trump = std::make_shared<ServerCard>();
    info->Trump->Id = 45;
    Receive(info);
  };
  for (int round = 1; round <= 5; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    trumpOfRound(round);
    // In rounds 1 to 4 the rule is still Available and the animation plays without the glow. The
    // fifth question is refused, and that refusal is what turns the glow on.
    const bool glows = round == 5;
    EXPECT_EQ(Calls("view0.TrumpAnimation"),
              Journal{glows ? "view0.TrumpAnimation(on)" : "view0.TrumpAnimation(off)"});
    EXPECT_EQ(Calls("table.TrumpAnimation"),
              Journal{glows ? "table.TrumpAnimation(3,opponent,glow)" : "table.TrumpAnimation(3,opponent)"});
    EXPECT_EQ(Calls("view0.ShowTrumpGlow").size(), glows ? 1u : 0u);
  }
  // The count is logged before it is raised, so 3 belongs to the fourth and last showing.
  EXPECT_TRUE(log_.Has("[TrumpAnimationRuleChecker]::GetStatus: Available | ShowCount=3"));

  // A new process, with no record class registered yet: the file as the rule saved it.
  prefs.reset();
  app::prefs::PrefsModelRegistry::Instance().Clear();
  prefs = std::make_unique<app::prefs::BinaryPrefs>(folder.Path().string(), std::make_shared<NoSync>());
  // Round 6 has an id never seen before, so only the limit of four loaded from the file can bring
  // the glow.
  trumpOfRound(6);
  EXPECT_EQ(Calls("view0.TrumpAnimation"), Journal{"view0.TrumpAnimation(on)"});
  // Still 4 after six rounds: the two refusals did not raise it.
  EXPECT_EQ(prefs->GetData<TrumpAnimationRuleModel>("TrumpAnimationRule", {}).ShowCount, 4);
  // The rule services are shared by the whole process and would hand this test's round source to
  // the next one.
  RuleServices::Instance() = {};
}

TEST_F(TableTest, DecisionsReachTheSeatsInPlayingTurnOrder) {
  SeatTable({1, 2, 3});
  const int turns[] = {3, 2, 1, 0};  // table positions 0..3 play in the order 3, 2, 1, 0
  // The deck at position 3 gets turn 0 and plays first, the local deck gets turn 3 and plays last.
  // That is the reverse of both the list of users and the positions, so neither of those orders
  // can pass for the playing order.
  for (int i = 0; i < 4; ++i) DeckAt(i).SetPlayerTurn(PlayerTurn(5, turns[i], 4, 0));
  auto decisions = Response<CheckOrFoldDecisionsResponse>();
  std::vector<Record<GameUser>> users;
  for (std::int64_t uid : {kMe, std::int64_t{11}, std::int64_t{12}, std::int64_t{13}})
    users.push_back(User(uid));
  users[0]->Check = true;  // the local player and seat 11 stayed in, 12 and 13 folded
  users[1]->Check = true;
  decisions->Users = ListOf(users);
  Receive(decisions);
  // Seat 3 folds before seat 2. The two players who stayed in cause no view call at all.
  EXPECT_EQ(Calls("view"),
            (Journal{"view3.SetFolded", "view3.Folded()", "view2.SetFolded", "view2.Folded()"}));
  EXPECT_TRUE(DeckAt(0).User()->Check);

  journal_.clear();
  auto discards = Response<CardDiscardDecisionsResponse>();
  // The users are shared with the first response, so their Check flags still hold. Only those who
  // stayed in are given discards, and the two folded seats must stay silent.
  users[0]->NumberOfDiscardedCards = 2;
  users[1]->NumberOfDiscardedCards = 1;
  discards->Users = decisions->Users;
  Receive(discards);
  // Seat 1 has turn 2 and the local seat has turn 3, so seat 1 shows its discard first.
  EXPECT_EQ(Calls("view"), (Journal{"view1.Discarded(1)", "view0.Discarded(2)"}));
  // The discards end together after two seconds. The check at 1.9 s shows that none ends early.
  Frames(1.9);
  EXPECT_TRUE(Calls("hud").empty());
  Frames(0.2);
  EXPECT_EQ(Calls("hud"), (Journal{"hud1.DiscardEnded", "hud0.DiscardEnded"}));
  EXPECT_EQ(Calls("view0.ResetTrumpCardAnimations").size(), 1u);
}

TEST_F(TableTest, TheCheckOrFoldStatusWaitsForTheOthersUnlessEveryoneAnswered) {
  struct Case {
    std::string name;
    // Counts the other players' answers. The response sent afterwards stands for one more: 1 + 1
    // leaves one of the three missing, 2 + 1 completes them.
    int singleDecisions;
    Journal status;
  };
  const Case cases[] = {
      {"two of three answered", 1, {"table.EnableStatus", "table.ShowStatus(4,dots,0,0)"}},
      {"all three answered", 2, {"table.DisableStatus"}},
  };
  // Sets the number of players to three, which the answers are measured against.
  Receive(RoundStart(3));
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    for (int i = 0; i < test.singleDecisions; ++i) Receive(Response<CheckOrFoldDecisionResponse>());
    journal_.clear();
    Receive(Response<CheckOrFoldResponse>());
    EXPECT_EQ(Calls("table"), test.status);
  }
}

TEST_F(TableTest, SetUpCallsReachTheView) {
  // A negative id means no forced trump and must not reach the view.
  table_->SetForceTrumpCard(-1);
  EXPECT_TRUE(journal_.empty());
  table_->SetForceTrumpCard(30);
  EXPECT_EQ(journal_, Journal{"table.SetForceTrump(Hearts)"});
  EXPECT_EQ(table_->TrumpType(), CardType::Hearts);

  journal_.clear();
  table_->SetWaiting();
  Receive(Response<FirstTimeGameplayResponse>());
  table_->SetWaiting();  // the first-time table shows no waiting text, once
  table_->SetWaiting();
  // Read as pairs: the first call shows the waiting text, the one after the first-time response
  // hides it, and the last shows it again because the exception is used up.
  EXPECT_EQ(journal_, (Journal{"table.EnableStatus", "table.SetWaiting", "table.DisableStatus",
                               "table.StopWaiting", "table.EnableStatus", "table.SetWaiting"}));

  journal_.clear();
  table_->OnUpdateUsers(true, true);
  table_->OnUpdateUsers(true, false);
  EXPECT_EQ(journal_, (Journal{"table.Holders(sit)", "table.ShowStatus(2,dots,3,0)", "table.Holders(sit)",
                               "table.HideStatus"}));

  journal_.clear();
  // With nobody seated the countdown resets no seat. The frame gives a queued reset its chance to
  // run before the check.
  tableView_->roundCountDown.Raise(3);
  Frame();
  EXPECT_TRUE(Calls("hud").empty());
  Seat({{1, User(11, 1)}});
  tableView_->roundCountDown.Raise(2);
  Frame();
  // Only the occupied seat is reset. The seven empty ones stay quiet.
  EXPECT_EQ(Calls("hud"), Journal{"hud1.ResetState"});
}

TEST_F(TableTest, AReconnectHandWithoutALocalDeckStillLetsTheReconnectGoOn) {
  auto wait = std::make_shared<commands::WaitForActionCommand>();
  wait->Execute();
  // No local deck exists yet to show the cards. The table has to complete the wait itself, or
  // whatever waits on it would never go on.
  table_->SetPlayerHand({Card(1)}, wait);
  EXPECT_TRUE(wait->IsCompleted());
  EXPECT_TRUE(log_.HasAt(DebugLogCapture::LogLevel::Error, "[Table]::SetPlayerHand: PlayerDeck is null."));

  // An empty list of remotes still seats the local player, which is what gives the hand a deck.
  SeatTable({});
  auto second = std::make_shared<commands::WaitForActionCommand>();
  table_->SetPlayerHand({Card(1), Card(2)}, second);
  // With a deck the wait is handed on to the view together with the cards, and here the table does
  // not complete it on its own.
  EXPECT_EQ(Calls("view0"), Journal{"view0.Deal(1,2->0,anim,wait)"});
  EXPECT_EQ(Ids(hand_->GetAllCards()), "1,2");
}

TEST_F(TableTest, ClearStopsListeningAndDropsWhatRunsBesideTheQueue) {
  SeatTable({1, 2});
  // Two gifts are needed: the first flies at once, and only the second is still waiting for its
  // two seconds when the table is cleared.
  for (std::int64_t sender : {11, 12}) {
    auto sent = Response<SentGiftsResponse>();
    sent->SenderGameUser = User(sender);
    sent->ReceiverGameUsers = ListOf(std::vector<Record<GameUser>>{User(kMe)});
    Receive(sent);
  }
  Receive(Response<net::protocol::StartDiscardResponse>());
  executor_->ForceToFinish();  // the local seat's own discard turn, as the online game's clear does
  decks_->Clear();
  // Emptied after the decks are cleared, so that the single line expected next is the table's own.
  journal_.clear();
  table_->Clear();
  EXPECT_EQ(journal_, Journal{"table.Clear"});
  // More than the two-second gap between gifts, so a second flight that survived the clear would
  // show up here.
  Frames(2.5);
  EXPECT_EQ(journal_, Journal{"table.Clear"}) << "no second gift flight and no status after the clear";
  EXPECT_FALSE(tableView_->roundCountDown.HasHandlers());
  journal_.clear();
  // Both responses caused table calls in the tests above. Silence now shows that the table has
  // stopped listening, and not merely that its queue is empty.
  Receive(Response<CheckOrFoldResponse>());
  Receive(RoundEnd({}));
  Frames(0.1);
  EXPECT_TRUE(Calls("table").empty());
}

}  // namespace
}  // namespace kavrik::game::model::testing
