// Deck and RemoteDeck: dealing from the dealer's seat, the turn timer against the server's clock,
// thrown cards, check-or-fold results, trick counts, discard counts, user refreshes and gift
// flights, each driven through the game service's responses as the server sends them.
#include <gtest/gtest.h>

#include "tests/game/seats_test_support.h"

namespace kavrik::game::model::testing {
namespace {

using net::protocol::CardDiscardDecisionsResponse;
using net::protocol::CheckOrFoldDecisionsResponse;
using net::protocol::GiftBlockPreferenceUpdatedResponse;
using net::protocol::PlayerHandResponse;
using net::protocol::StartHandDistributionResponse;
using net::protocol::ThrownCardResponse;
using net::protocol::TurnInfoResponse;
using net::protocol::UserInfoUpdateResponse;
using LogLevel = DebugLogCapture::LogLevel;

// Drives the seats' decks with server responses and checks the calls they make on recording views
// and HUDs. Some effects, such as a thrown card, show as soon as the response arrives; others,
// such as the start and end of a turn, are queued and run with the next frame. The calls land in
// one journal, which tests clear after the set-up and filter by name prefix, so an expected list
// also fixes their order. Turn stamps are given relative to kNowMs, and test time passes through
// frames.
class DeckTest : public SeatsTest {
 protected:
  // Remote users 11.. on the decks at these table positions (list index = table position here).
  void SeatRemotes(const std::vector<int>& positions) {
    std::map<int, Record<GameUser>> seats;
    for (int position : positions) seats[position] = User(10 + position, position);
    Seat(seats);
  }
  // The two times differ in unit: turnTime is in seconds, stampMs in milliseconds.
  static std::shared_ptr<TurnInfoResponse> Turn(std::int64_t uid, std::int32_t turnTime,
                                                std::int64_t stampMs) {
    auto turn = Response<TurnInfoResponse>();
    turn->Uid = uid;
    turn->TurnTime = turnTime;
    turn->Time = stampMs;
    return turn;
  }
  static std::shared_ptr<ThrownCardResponse> Thrown(std::int64_t uid, int cardId) {
    auto thrown = Response<ThrownCardResponse>();
    thrown->Uid = uid;
    thrown->ServerCard = std::make_shared<ServerCard>();
    thrown->ServerCard->Id = cardId;
    return thrown;
  }
};

TEST_F(DeckTest, TheDealerDealsFromTheSeatAfterItRoundToItselfSkippingSeatsThatDoNotPlay) {
  struct Case {
    std::string name;
    std::shared_ptr<net::protocol::GameResponse> response;
    std::string cards;
  };
  auto hand = Response<PlayerHandResponse>();
  hand->ServerHand = std::make_shared<net::protocol::ServerHand>();
  hand->ServerHand->serverCards = ServerCards({40, 2, 17});
  hand->Uid = kMe;
  auto hidden = Response<PlayerHandResponse>();
  hidden->Uid = -1;
  auto handless = Response<PlayerHandResponse>();
  handless->Uid = kMe;
  // Five zeros are five face-down cards, each of them card 0. The third and fourth responses both
  // lack a hand and differ in the uid: -1 falls back to face-down cards, while a user's uid gives
  // an empty deal.
  const Case cases[] = {
      {"face-down hands", Response<StartHandDistributionResponse>(), "0,0,0,0,0"},
      {"the local hand's ids to every seat", hand, "40,2,17"},
      {"a hand response without cards and uid -1", hidden, "0,0,0,0,0"},
      {"a hand response for a user without its hand deals no card", handless, ""},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    SeatRemotes({1, 2, 3, 4, 5, 6});
    DeckAt(0).SetUser(User(kMe, 0));
    DeckAt(2).User()->IsWaitingForNextRoundToJoinGame = true;
    DeckAt(5).User()->IsOnPosition = false;
    DeckAt(3).SetDealer(true);
    journal_.clear();
    Receive(test.response);
    const std::string& c = test.cards;
    // The round after dealer 3 is 4, 5, 6, 0, 1, 2, 3. Seat 5 is off position and seat 2 waits for
    // the next round, which leaves 4, 6, 0, 1 and 3. The dealer comes last, and its own deal is
    // the one that carries the dealer mark.
    EXPECT_EQ(Calls("view"), (Journal{"view3.Deal(" + c + "->4,anim)", "view3.Deal(" + c + "->6,anim)",
                                      "view3.Deal(" + c + "->0,anim)", "view3.Deal(" + c + "->1,anim)",
                                      "view3.Deal(" + c + "->3,anim,dealer)"}));
    // The dealt cards also become the local hand and replace what the previous case left there,
    // even when the deal is empty.
    EXPECT_EQ(Ids(hand_->GetAllCards()), c);
    Frame();  // every deck's queued reset: only seated decks reset their HUD
    // Seats 0 to 6 hold a user, which makes seven. The reset asks only for a user, so the two
    // seats skipped by the deal are reset as well.
    EXPECT_EQ(Calls("hud").size(), 7u);
    // Takes the mark off, so that the check after the loop starts with no dealer.
    DeckAt(3).SetDealer(false);
  }
  // A seat that does not deal ignores the response; a failed response changes nothing.
  journal_.clear();
  Receive(Response<StartHandDistributionResponse>());
  // With the dealer back in place, only the error code can stop this deal.
  DeckAt(3).SetDealer(true);
  Receive(Response<StartHandDistributionResponse>(3));
  EXPECT_TRUE(journal_.empty());
}

TEST_F(DeckTest, TheTurnTimerTakesTheServerStampAndQueueTimeOffTheTurn) {
  struct Case {
    std::string name;
    std::int32_t turnTime;
    std::int64_t stampMs;
    float seconds;
  };
  // The timer loses 1.1 s on top of the stamp's age: 10 - 1.1 = 8.9 and 10 - 3.25 - 1.1 = 5.65. A
  // turn that is long over still gets 0.3 s instead of a negative time. A stamp 5 s ahead counts
  // as age 0; taken literally it would give 10 + 5 - 1.1 = 13.9.
  const Case cases[] = {
      {"stamped now", 10, kNowMs, 8.9F},
      {"stamped 3.25 s ago", 10, kNowMs - 3250, 5.65F},
      {"ran out by more than the buffer", 10, kNowMs - 20000, 0.3F},
      {"a stamp later than the local clock counts as now", 10, kNowMs + 5000, 8.9F},
  };
  SeatRemotes({2});
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Receive(Turn(12, test.turnTime, test.stampMs));
    EXPECT_EQ(huds_[2]->timer_, nullptr) << "the timer starts only when the queued turn runs";
    // Runs the queue while letting no time pass, so the expected seconds depend on the stamp
    // alone.
    Frame(0);
    ASSERT_NE(huds_[2]->timer_, nullptr);
    EXPECT_FLOAT_EQ(huds_[2]->timer_->Duration(), test.seconds);
    // Ends the turn and drops the timer, so the null check in the next round looks only at that
    // round's turn.
    DeckAt(2).EndTurnIfExist();
    huds_[2]->timer_.reset();
  }
  EXPECT_TRUE(log_.Has("[Deck]::OnTurnStarted::[12]: TurnTime=10 - TurnTimeExceptForDelay=8.9s"));
  // Another seat's turn, a failed response and a waiting user start nothing.
  Receive(Turn(13, 10, kNowMs));
  Receive([] {
    auto failed = Turn(12, 10, kNowMs);
    failed->ErrorCode = 2;
    return failed;
  }());
  // The uid matches and the response is good, so the waiting flag alone keeps this turn from
  // starting.
  DeckAt(2).User()->IsWaitingForNextRoundToJoinGame = true;
  Receive(Turn(12, 10, kNowMs));
  Frame(0);
  // Covers the three refused turns at once: the loop left the timer null, and a start by one of
  // them would have set it.
  EXPECT_EQ(huds_[2]->timer_, nullptr);
}

TEST_F(DeckTest, ATurnTimerThatRunsOutEndsTheTurnOnce) {
  SeatRemotes({4});
  Receive(Turn(14, 3, kNowMs));  // 1.9 s
  // The turn lasts 3 - 1.1 = 1.9 s, so it is still running after the first second and over after
  // the next.
  Frames(1.0);
  EXPECT_TRUE(Calls("view4.OnTurnEnded").empty());
  Frames(1.0);
  EXPECT_EQ(Calls("view4.OnTurnEnded").size(), 1u);
  EXPECT_EQ(Calls("hud4.EndTimer").size(), 1u);
  DeckAt(4).EndTurnIfExist();  // completed: nothing more
  EXPECT_EQ(Calls("view4.OnTurnEnded").size(), 1u);
}

TEST_F(DeckTest, ARemoteThrowLandsAtOnceAndItsQueuedTurnEndStopsTheTimer) {
  SeatRemotes({1});
  Receive(Turn(11, 10, kNowMs));
  Frame(0);
  journal_.clear();
  // The card reaches the table and the view inside this call, while the end of the turn is only
  // queued; that is why OnTurnEnded joins the list after the next frame.
  Receive(Thrown(11, 30));
  EXPECT_EQ(Ids(table_->ThrownCards()), "30");
  EXPECT_EQ(Calls("view1"), Journal{"view1.Thrown(30)"});
  Frame(0);
  EXPECT_EQ(Calls("view1"), (Journal{"view1.Thrown(30)", "view1.OnTurnEnded"}));
  // A stopped timer does not count as completed. The ten seconds that follow outlast its 8.9 s, so
  // a timer that was still running would end the turn a second time.
  EXPECT_FALSE(huds_[1]->timer_->IsCompleted());
  Frames(10.0);  // the stopped timer never fires
  EXPECT_EQ(Calls("view1.OnTurnEnded").size(), 1u);
}

TEST_F(DeckTest, TheServerConfirmingTheLocalThrowOnlyEndsTheTurnTimer) {
  Seat({{0, User(kMe, 0)}});
  hand_->SetInitialCards({Card(3), Card(4)});
  auto throwable = Response<net::protocol::ThrowableCardsResponse>();
  throwable->ThrowableCards = ServerCards({3, 4});
  Receive(throwable);
  Receive(Turn(kMe, 10, kNowMs));
  Frame(0);
  hand_->RemoveCard(Card(3));  // thrown locally already
  journal_.clear();
  Receive(Thrown(kMe, 3));
  // The hand no longer holds the card when the server confirms it. This is logged as a warning,
  // and the turn still has to end.
  EXPECT_TRUE(log_.HasAt(LogLevel::Warn,
                         "[Deck]::ThrowCard::[7]: CardId=3 is null. It could be use try throw method."));
  // RemoveCard took the card out of the hand only, so an empty table shows that the confirmation
  // does not place the card itself.
  EXPECT_TRUE(table_->ThrownCards().empty());
  EXPECT_TRUE(Calls("view0.Thrown").empty());
  Frame(0);
  EXPECT_EQ(Calls("view0.OnTurnEnded").size(), 1u);
}

TEST_F(DeckTest, CheckOrFoldResultsShowOnceAndCopyEveryListedCheck) {
  Seat({{0, User(kMe, 0)}, {1, User(11, 1)}, {2, User(12, 2)}});
  hand_->SetInitialCards({Card(1), Card(2)});
  auto decisions = Response<CheckOrFoldDecisionsResponse>();
  auto foldMe = User(kMe, 0);
  auto checkOther = User(12, 2);
  checkOther->Check = true;
  // The list and the seats disagree both ways: 99 is listed but sits nowhere, and 11 sits at deck
  // 1 but is not listed.
  decisions->Users = ListOf<Record<GameUser>>({foldMe, checkOther, User(99, 5)});

  DeckAt(1).OnCheckOrFoldDecisions(decisions);  // seat 11 is not listed
  EXPECT_TRUE(
      log_.HasAt(LogLevel::Error, "[Deck]::OnCheckOrFoldDecisions: User is null. Maybe stand up on table."));
  // Deck 1 handled the response, yet the user of deck 2 now has the check: a deck copies the
  // listed checks to the other seats even when its own user is missing from the list.
  EXPECT_TRUE(DeckAt(2).User()->Check);

  // Shows the fold without waiting for the server and remembers that it did, so the server's
  // answer does not repeat it.
  hand_->TryToCheckOrFold(false);  // the local fold, shown at once
  EXPECT_EQ(Calls("view0"),
            (Journal{"view0.SetFolded", "view0.Folded(1,2)", "view0.EndTimer", "view0.CheckOrFoldEnded"}));
  journal_.clear();
  hand_->OnCheckOrFoldDecisions(decisions);
  EXPECT_TRUE(Calls("view0").empty()) << "the fold already shown is not shown again";
  EXPECT_TRUE(log_.Has("[Deck]::OnCheckOrFoldDecisions: TryToCheckOrFold=True"));
  // The first response used up that memory, so the same response now shows the fold again. If the
  // flag stayed set, it would hide a later result as well.
  hand_->OnCheckOrFoldDecisions(decisions);  // the shown-choice flag was cleared
  EXPECT_EQ(Calls("view0").front(), "view0.SetFolded");
  EXPECT_TRUE(hand_->Folded());

  journal_.clear();
  DeckAt(2).TryToCheckOrFold(true);
  EXPECT_EQ(Calls("view2"), (Journal{"view2.EndTimer", "view2.SetChecked"}));
  EXPECT_FALSE(DeckAt(2).Folded());
}

// The count continues from the user's record: 2 tricks, then 3 and 4. After a reset it restarts at
// 0 and does not return to the record's 2, so the next trick shows 1.
TEST_F(DeckTest, TricksCountFromTheUsersLastUpdateAndResetWithTheRound) {
  auto user = User(11, 1);
  user->Tricks = 2;
  Seat({{1, user}});
  DeckAt(1).AddTrick({});
  DeckAt(1).AddTrick({});
  EXPECT_EQ(Calls("hud1"), (Journal{"hud1.SetTrickCount(3)", "hud1.SetTrickCount(4)"}));
  DeckAt(1).ResetState();
  EXPECT_EQ(DeckAt(1).TrickCount(), 0);
  DeckAt(1).AddTrick({});
  EXPECT_EQ(Calls("hud1").back(), "hud1.SetTrickCount(1)");
}

TEST_F(DeckTest, SeatRecordsFollowTheirResponses) {
  Seat({{1, User(11, 1)}, {2, User(12, 2)}});
  // Gives the refresh below a fold to lift.
  DeckAt(1).SetFolded(true);

  auto update = Response<UserInfoUpdateResponse>();
  update->TableInfo = std::make_shared<net::protocol::TableInfo>();
  auto refreshed = User(11, 1);
  refreshed->Tricks = 1;
  refreshed->ChipsInTable = 555;
  // The null entry comes before the real one, so the search must step over it to reach user 11.
  update->TableInfo->Users = ListOf<Record<GameUser>>({nullptr, refreshed});
  Receive(update);
  // A refresh replaces the seat's record, lifts the fold and takes the trick count from the new
  // record.
  EXPECT_EQ(DeckAt(1).User(), refreshed);
  EXPECT_FALSE(DeckAt(1).Folded());
  EXPECT_EQ(DeckAt(1).TrickCount(), 1);
  EXPECT_TRUE(
      log_.Has("[Deck]::OnUserInfoUpdate::[11]: Chips=555 | Tricks=1 | IsWaiting=False | Check=False"));

  auto block = Response<GiftBlockPreferenceUpdatedResponse>();
  block->Uid = 12;
  block->BlockGiftsUpdated = true;
  Receive(block);
  EXPECT_TRUE(DeckAt(2).User()->BlockGifts);

  auto discards = Response<CardDiscardDecisionsResponse>();
  auto stayed = User(12, 2);
  stayed->Check = true;
  stayed->NumberOfDiscardedCards = 3;
  discards->Users = ListOf<Record<GameUser>>({stayed});
  journal_.clear();
  DeckAt(2).OnCardDiscardDecisionsResponse(discards);
  // User 11 is not in the list, so deck 1 logs an error and leaves its view alone; the filter on
  // "view" would show a call from either deck.
  DeckAt(1).OnCardDiscardDecisionsResponse(discards);
  EXPECT_EQ(Calls("view"), Journal{"view2.Discarded(3)"});
  EXPECT_TRUE(log_.HasAt(LogLevel::Error, "[Deck]::OnCardDiscardDecisionsResponse: User is null."));

  DeckAt(2).RemoveUser();
  EXPECT_EQ(DeckAt(2).User(), nullptr);
  EXPECT_FALSE(DeckAt(2).IsOnPosition());
  DeckAt(2).SetUser(nullptr);  // refused: emptying a seat is RemoveUser
  EXPECT_TRUE(log_.HasAt(LogLevel::Error, "[Deck]::User: User is null; the seat keeps its user."));
}

TEST_F(DeckTest, GiftsFlyFromTheSenderToTheSeatedReceiversInTheirOrder) {
  Seat({{1, User(11, 1)}, {3, User(13, 3)}, {5, User(15, 5)}});
  auto print = std::make_shared<net::protocol::GiftPrint>();
  // User 99 sits nowhere and is left out. The other two keep the order of the list, not of the
  // table: 15 at seat 5, then 13 at seat 3, which the journal writes as 53.
  DeckAt(1).MoveSentGifts(700, print, ListOf<Record<GameUser>>({User(15), User(99), User(13)}));
  EXPECT_EQ(Calls("hud1"), (Journal{"hud1.SetUserChips(700)", "hud1.SendGifts(53)"}));
  journal_.clear();
  // No receiver is seated, so no gift flies and the chips are not set; the HUD only gets its gift
  // button back.
  DeckAt(1).MoveSentGifts(700, print, ListOf<Record<GameUser>>({User(99)}));
  EXPECT_EQ(Calls("hud1"), Journal{"hud1.ResetGiftButton"});
}

TEST_F(DeckTest, TheDealerDeckPositionIsTheDealersViewOrZero) {
  // The position is set before deck 4 is the dealer, so the zero and the error below come from the
  // missing dealer mark and not from a view without a position.
  views_[4]->worldPosition = {1.0F, 2.0F, 3.0F};
  EXPECT_EQ(DeckAt(0).GetDealerDeckPosition(), platform::Vector3::Zero());
  EXPECT_TRUE(log_.HasAt(LogLevel::Error, "[Deck]::GetDealerDeckPosition: Dealer Deck is null!"));
  DeckAt(4).SetDealer(true);
  // Deck 0 asks but gets the position of deck 4's view, so the answer does not depend on which
  // deck is asked.
  EXPECT_EQ(DeckAt(0).GetDealerDeckPosition(), (platform::Vector3{1.0F, 2.0F, 3.0F}));
}

TEST_F(DeckTest, ClearUnregistersAndReleasesTheRemoteView) {
  SeatRemotes({2});
  // As dealer, this deck would answer a deal response, and user 12 would answer the turn. Silence
  // after Clear therefore means that it no longer listens, and not that the responses passed it
  // by.
  DeckAt(2).SetDealer(true);
  DeckAt(2).Clear();
  EXPECT_EQ(Calls("view2"), Journal{"view2.Clear"});
  EXPECT_EQ(Calls("hud2"), Journal{"hud2.Clear"});
  journal_.clear();
  Receive(Response<StartHandDistributionResponse>());
  Receive(Turn(12, 10, kNowMs));
  // A turn starts from the queue, so without this frame a start that was still queued would go
  // unnoticed.
  Frame(0);
  EXPECT_TRUE(Calls("view2").empty());
}

}  // namespace
}  // namespace kavrik::game::model::testing
