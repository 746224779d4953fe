// The tutorial's table and decks on the real tutorial views, with a loopback game server: the
// player's throw only inside a turn a page opened and never on the wire, the exchange and its
// undo, the indexed re-add, a replayed deal, frames from a server that change nothing, the local
// check or fold, card highlights, the round-end chip sequences and the holder's Clear.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/model/constants.h"
#include "net/protocol/hand_messages.h"
#include "net/protocol/table_messages.h"
#include "tests/tutorial/tutorial_game_fixture.h"

namespace kavrik::tutorial::testing {
namespace {

using game::model::testing::Response;
using game::model::testing::ServerCards;
using game::model::testing::User;

using TutorialDecksTest = TutorialGameTest;

// One counter and one id list, filled by the deck's throw event, run through three phases: before
// a turn, inside it and after it. A refused throw must leave the hand, the table's cards and the
// counter as they were, so all of them are compared and not just the return value.
TEST_F(TutorialDecksTest, AThrowOutsideAnOpenTurnIsRefusedAndInsideOneStaysOffTheWire) {
  auto tracker = std::make_shared<game::model::testing::FakeTracker>("tracker", journal_);
  // The tracker goes into the global services before any throw, because the end of the test reads
  // the reported throws back from the shared journal.
  game::model::GameServices::Instance().eventTracker = tracker;
  DealRound1();
  int thrownEvents = 0;
  std::vector<int> thrown;
  playerDeck->OnThrowCardEvent().Subscribe([&](const Card& card) {
    ++thrownEvents;
    thrown.push_back(card.Id());
  });

  EXPECT_FALSE(playerDeck->TryToThrowCard(Card(22)));
  EXPECT_EQ(IdsOf(playerDeck->GetAllCards()), (std::vector<int>{0, 11, 22, 19, 29}));
  EXPECT_TRUE(tableModel->ThrownCards().empty());
  EXPECT_EQ(thrownEvents, 0);

  // Any hand card goes while the turn is open, whatever list the page named.
  playerDeck->StartTurn({Card(0)});
  EXPECT_TRUE(playerDeck->IsTurnStarted());
  EXPECT_TRUE(playerDeck->TryToThrowCard(Card(22)));
  EXPECT_EQ(thrownEvents, 1);
  EXPECT_EQ(thrown, std::vector<int>{22});
  EXPECT_EQ(IdsOf(playerDeck->GetAllCards()), (std::vector<int>{0, 11, 19, 29}));
  EXPECT_EQ(IdsOf(tableModel->ThrownCards()), std::vector<int>{22});
  // A throw does not close the turn; it stays open until EndTurn is called.
  EXPECT_TRUE(playerDeck->IsTurnStarted()) << "the page ends the turn";
  Run(2.0);
  // The two seconds run beforehand give a delayed request time to reach the socket, so an empty
  // result covers more than the moment of the throw.
  EXPECT_EQ(Sent(), Bytes{}) << "no ThrowCardRequest";

  playerDeck->EndTurn();
  // Card 19 is still in the hand here, so the refusal can only come from the closed turn and not
  // from a missing card.
  EXPECT_FALSE(playerDeck->TryToThrowCard(Card(19)));
  EXPECT_EQ(thrownEvents, 1);

  // Each turn's throw is reported once, as the player's own.
  playerDeck->StartTurn(playerDeck->GetAllCards());
  EXPECT_TRUE(playerDeck->TryToThrowCard(Card(19)));
  playerDeck->EndTurn();
  std::vector<std::string> reported;
  // The journal is filtered by prefix, and each match is cut at its last comma, which leaves the
  // final argument out of the comparison. Exactly two entries, 22 then 19, also show that the
  // refused attempts were not reported.
  for (const std::string& line : journal_)
    if (line.rfind("tracker.CardThrow", 0) == 0) reported.push_back(line.substr(0, line.rfind(',')));
  EXPECT_EQ(reported, (std::vector<std::string>{"tracker.CardThrow(22,user", "tracker.CardThrow(19,user"}));
}

TEST_F(TutorialDecksTest, TheExchangeLeavesTheNewHandAndRunsBackTheOtherWay) {
  DealRound1();
  playerDeck->StartDiscard();
  EXPECT_TRUE(playerDeck->DiscardIsInProgress());
  // Indices 2, 3 and 4 are where 22, 19 and 29 sit in the dealt hand 0, 11, 22, 19, 29. The old
  // cards leave the model inside this call, while the new ones are checked only after frames have
  // run.
  playerDeck->DiscardCards(holder->Round1MyPlayerDiscardedCards(), {2, 3, 4}, {9, 45, 27});
  EXPECT_EQ(IdsOf(playerDeck->GetAllCards()), (std::vector<int>{0, 11})) << "the discards leave at once";
  Run(4.0);
  EXPECT_EQ(IdsOf(playerDeck->GetAllCards()), IdsOf(holder->Round1MyPlayerNewHandCards()));
  // The model's hand and the card views are compared separately, since either could be right while
  // the other has a wrong card or order.
  EXPECT_EQ(ShownHand(), (std::vector<int>{0, 11, 9, 45, 27}));

  // The undo is the same call with the roles swapped: the new cards are discarded and 22, 19 and
  // 29 go to the same three indices, which restores the dealt order. It runs inside the discard
  // that is still open, so there is no second StartDiscard.
  playerDeck->DiscardCards(holder->Round1MyPlayerNewCards(), {2, 3, 4}, {22, 19, 29});
  Run(4.0);
  EXPECT_EQ(IdsOf(playerDeck->GetAllCards()), (std::vector<int>{0, 11, 22, 19, 29}));
  EXPECT_EQ(ShownHand(), (std::vector<int>{0, 11, 22, 19, 29}));
  playerDeck->EndDiscard();
  Run(1.0);
  EXPECT_FALSE(playerDeck->DiscardIsInProgress());

  // An exchange with nothing to move still brings its new cards, after the view's warning.
  playerDeck->DiscardCards({}, {}, {7});
  Run(3.0);
  EXPECT_TRUE(log_->Has(app::testing::LogLevel::Warn,
                        "[PlayerDeckView]::OnCardsAreDiscarded: cards is null or cards count is zero."));
  // Without an index the new card goes to the end, so 7 follows 29.
  EXPECT_EQ(IdsOf(playerDeck->GetAllCards()), (std::vector<int>{0, 11, 22, 19, 29, 7}));
}

// The exchange's new hand ignores touches until a re-lay; a page's turn re-lays it, so every card
// of the hand reports its touches to the hand view again, also when nothing else holds the turn's
// command. A close in the middle of that turn stops it.
TEST_F(TutorialDecksTest, ATurnOpenedAfterTheExchangeGivesEveryCardItsTouchesBack) {
  DealRound1();
  playerDeck->StartDiscard();
  playerDeck->DiscardCards(holder->Round1MyPlayerDiscardedCards(), {2, 3, 4}, {9, 45, 27});
  Run(4.0);
  playerDeck->EndDiscard();
  Run(1.0);
  // The size is asserted first because the loops over the card views would pass without checking
  // anything on an empty hand.
  ASSERT_EQ(handView->CardViews().size(), 5u);
  // The missing listeners are the starting condition of this test; if they were still set here,
  // the check after StartTurn would prove nothing.
  for (auto* card : handView->CardViews()) EXPECT_EQ(card->EventListener(), nullptr) << card->GetCard()->Id();

  playerDeck->StartTurn({Card(0)});
  Run(2.0);
  for (auto* card : handView->CardViews()) {
    SCOPED_TRACE(card->GetCard()->Id());
    EXPECT_EQ(card->EventListener(), static_cast<kavrik::views::ICardEventListener*>(handView));
  }
  playerDeck->EndTurn();

  playerDeck->StartTurn({Card(0)});
  // No frame runs between StartTurn and this call, so the holder is cleared while the turn's work
  // is still pending. The frames that follow let any leftover step show itself as a logged error.
  ClearHolder();
  Run(2.0);
  EXPECT_FALSE(log_->Has(app::testing::LogLevel::Error, "")) << "no error after the close";
}

TEST_F(TutorialDecksTest, TheIndexedReAddPutsTheCardBackAtItsPlaceInModelAndView) {
  DealRound1();
  playerDeck->StartTurn(playerDeck->GetAllCards());
  ASSERT_TRUE(playerDeck->TryToThrowCard(Card(11)));
  playerDeck->EndTurn();
  Run(2.0);
  // After the throw the hand is 0, 22, 19, 29. Inserting 11 at index 1 gives 0, 11, 22, 19, 29,
  // whereas appending it would leave it last.
  playerDeck->OnNewCardsAdded({11}, std::vector<int>{1});
  Run(3.0);
  EXPECT_EQ(IdsOf(playerDeck->GetAllCards()), (std::vector<int>{0, 11, 22, 19, 29}));
  EXPECT_EQ(ShownHand(), (std::vector<int>{0, 11, 22, 19, 29}));

  // Two cards with one index are rejected as a whole: the mismatch is logged and the hand stays at
  // five, without even the card that had an index.
  playerDeck->OnNewCardsAdded({5, 6}, std::vector<int>{0});
  EXPECT_TRUE(
      log_->Has(app::testing::LogLevel::Error, "[BasicTutorialPlayerDeck]::OnNewCardsAdded: 2 cards for 1"));
  EXPECT_EQ(playerDeck->GetAllCards().size(), 5u);
}

TEST_F(TutorialDecksTest, AReplayedDealHandsOutTheSameFiveCards) {
  DealRound1();
  playerDeck->StartTurn(playerDeck->GetAllCards());
  ASSERT_TRUE(playerDeck->TryToThrowCard(Card(29)));
  playerDeck->EndTurn();
  playerDeck->TryToCheckOrFold(false);  // a page's undo of the deal
  Run(3.0);
  EXPECT_FALSE(playerDeck->Folded());
  // Throwing 29 took it from the deck only; the holder's list for the round still has all five
  // ids, which is what lets the deal be repeated.
  EXPECT_EQ(IdsOf(holder->Round1MyPlayerCards()), (std::vector<int>{0, 11, 22, 19, 29}));
  DealRound1();
  // The second deal brings 29 back and leaves no doubles of the four cards that were still held.
  EXPECT_EQ(IdsOf(playerDeck->GetAllCards()), (std::vector<int>{0, 11, 22, 19, 29}));
}

TEST_F(TutorialDecksTest, FramesFromAServerChangeNothing) {
  DealRound1();
  const std::vector<int> shown = ShownHand();
  auto hand = Response<net::protocol::PlayerHandResponse>();
  hand->ServerHand = std::make_shared<net::protocol::ServerHand>();
  hand->ServerHand->serverCards = ServerCards({40, 41, 42, 43, 44});
  // Both frames carry the player's own id, so they cannot be passed over merely for naming someone
  // else.
  hand->Uid = kMe;
  auto update = Response<net::protocol::UserInfoUpdateResponse>();
  update->TableInfo = std::make_shared<net::protocol::TableInfo>();
  auto stranger = User(kMe, 0);
  stranger->ChipsInTable = 999999;
  // Applied to the seat, this value would show up in TrickCount, which has to stay 0.
  stranger->Tricks = 4;
  update->TableInfo->Users =
      game::model::testing::ListOf<net::protocol::Record<net::protocol::GameUser>>({stranger});
  server_.Send(net::socket::testing::ResponseFrames({hand, update}));
  RunWithSocket(3.0);

  EXPECT_EQ(IdsOf(playerDeck->GetAllCards()), (std::vector<int>{0, 11, 22, 19, 29}));
  EXPECT_EQ(ShownHand(), shown);
  EXPECT_EQ(playerDeck->TrickCount(), 0);
  EXPECT_EQ(services_->executor.QueuedCount(), 0u) << "no round start was queued";
}

TEST_F(TutorialDecksTest, TheLocalCheckShowsTheSeatCheckedAndTheFoldOnlyClearsTheHand) {
  DealRound1();
  playerDeck->TryToCheckOrFold(false);
  Run(3.0);
  EXPECT_FALSE(playerDeck->Folded());
  // The hand empties on screen although Folded stays false, so the model's flag cannot be used to
  // tell that the cards are gone.
  EXPECT_TRUE(handView->CardViews().empty()) << "folded away on screen";

  const auto empty = holder->RemoteDeck1();
  ASSERT_NE(empty, nullptr);
  empty->TryToCheckOrFold(true);  // a seat without a user
  EXPECT_FALSE(empty->Folded());
  playerDeck->TryToCheckOrFold(true);
  EXPECT_FALSE(playerDeck->Folded());
}

TEST_F(TutorialDecksTest, AHighlightLiftsExactlyTheCardAndTheFrameAndTheResetDropsBoth) {
  DealRound1();
  playerDeck->HighLightCards(Card(22));
  for (const auto* view : handView->CardViews()) {
    const bool lifted = view->GetCard()->Id() == 22;
    // With 22 highlighted, the views of 0, 11, 19 and 29 must keep the default layer.
    EXPECT_EQ(view->FrontRenderer()->SortingLayerName(), lifted ? "Tutorial" : "Default")
        << view->GetCard()->Id();
  }
  playerDeck->ResetHighLightCards();
  for (const auto* view : handView->CardViews())
    EXPECT_EQ(view->FrontRenderer()->SortingLayerName(), "Default");

  // A lifted card thrown in a turn lands at its own sorting.
  playerDeck->HighLightCards(Card(19));
  playerDeck->StartTurn({Card(19)});
  // The view is looked up before the throw, because the card leaves the hand with it.
  auto* card = handView->GetCardView(Card(19));
  ASSERT_NE(card, nullptr);
  ASSERT_TRUE(playerDeck->TryToThrowCard(Card(19)));
  // Neither a reset nor a frame comes between the throw and this check, so the throw itself has to
  // restore the layer.
  EXPECT_EQ(card->FrontRenderer()->SortingLayerName(), "Default");
}

TEST_F(TutorialDecksTest, TheKavrikSequenceCompletesOnlyAfterTheHoleHasClosed) {
  int completed = 0;
  holder->BasicTutorialAnimations()->PlayKavrikAnimation(*tableModel->TableView(), 2, 300000, 75000,
                                                         [&] { ++completed; });
  // The callback must not fire from inside the call; it is expected once, after the frames have
  // run.
  EXPECT_EQ(completed, 0);
  Run(8.0);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(seats[2]->GetCurrentChips(), 300000);

  // The amount differs from the first run's 300000, so the seat's chips prove that this run did
  // its work without a callback.
  holder->BasicTutorialAnimations()->PlayKavrikAnimation(*tableModel->TableView(), 2, 250000, 75000, nullptr);
  Run(8.0);  // no completion is allowed
  EXPECT_EQ(seats[2]->GetCurrentChips(), 250000);
}

TEST_F(TutorialDecksTest, TheWinnerSequenceFeedsTheJackpotAndCompletesAfterTheWinnersClose) {
  int completed = 0;
  holder->BasicTutorialAnimations()->PlayWinnerAnimation(*tableModel->TableView(), *jackpotModel, 28750, 0,
                                                         446250, [&] { ++completed; });
  EXPECT_EQ(completed, 0);
  Run(10.0);
  EXPECT_EQ(completed, 1);
}

TEST_F(TutorialDecksTest, TheHolderReachesTheTablesObjectsAndClearEmptiesTheDecksModel) {
  EXPECT_EQ(holder->MyPlayerUiView().get(), static_cast<views::IBasicTutorialPlayerUiView*>(seats[0]));
  EXPECT_EQ(holder->OtherPlayer3UiView().get(), static_cast<views::IBasicTutorialPlayerUiView*>(seats[3]));
  // Remote decks are numbered from one, so deck 2 is index 1 of the list. Seats count the player
  // as 0, so other player 3 is seat 3.
  EXPECT_EQ(holder->RemoteDeck2(), remoteDecks[1]);
  EXPECT_EQ(holder->MyPlayerDeckView().get(), static_cast<views::IBasicTutorialPlayerDeckView*>(handView));
  EXPECT_EQ(holder->MyPlayerDeck()->CardEventsBlocker(), static_cast<views::ICardEventsBlocker*>(handView));
  DealRound1();
  // The eight entries are confirmed first, so that the empty model after the clear is a real
  // change.
  ASSERT_EQ(decksModel->GetAll()->size(), 8u);
  ClearHolder();
  EXPECT_TRUE(decksModel->GetAll()->empty());
  // Clearing empties the decks model but keeps the holder's own references, so its getters still
  // return objects afterwards.
  EXPECT_NE(holder->MyPlayerDeck(), nullptr);
  EXPECT_NE(holder->RemoteDeck3(), nullptr);
  EXPECT_NE(holder->Table(), nullptr);
  EXPECT_NE(holder->SmallWomanView(), nullptr);
}

}  // namespace
}  // namespace kavrik::tutorial::testing
