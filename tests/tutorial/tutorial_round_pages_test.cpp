// Pages 14 to 26 on the real tutorial controller and views (tutorial_run_fixture.h), each run set
// up as the pages before it leave the table: the end of round 1 (tricks, the winner's pot, the
// Kavrik payout and the cleared table), the timings of round 2's pages 17, 18, 19 and 22, the
// three guided tricks of page 24 with their winning cards, the last page in both tutorials, and
// the undos of pages 19 and 23 leaving the table as they found it for a second run.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/model/card_type.h"
#include "tests/tutorial/tutorial_run_fixture.h"
#include "tutorial/pages/pages_14_16.h"
#include "tutorial/pages/pages_17_20.h"
#include "tutorial/pages/pages_21_23.h"
#include "tutorial/pages/pages_24_26.h"
#include "views/seats/remote_deck_view.h"

namespace kavrik::tutorial::testing {
namespace {

using controllers::BasicTutorialController;
using controllers::VariantTutorialController;

class TutorialRoundPagesTest : public TutorialRunTest {
 protected:
  void SetChips(const std::vector<std::pair<int, std::int64_t>>& chips) {
    for (const auto& [seat, amount] : chips) seats[static_cast<std::size_t>(seat)]->ForceChipAmount(amount);
  }
  // The table as pages 10 to 13 leave it: the seven of spades in hand, 2 tricks each for the
  // player and seat 3, 375000 chips on every seat, 75000 in the pot and a jackpot of 25000.
  void BeforePage14() {
    GiveHand({45});
    playerDeck->CardEventsBlocker()->AddBlockCardEvents(Card(45));
    SetTricks(0, 2);
    SetTricks(2, 0);
    SetTricks(3, 2);
    SetChips({{0, 375000}, {2, 375000}, {3, 375000}});
    tableModel->SetPot(75000);
    jackpotModel->SetAmountAndLimit(25000, 1000000, false);
  }
  // The table as page 16 leaves it for round 2.
  void BeforePage17() {
    SetChips({{0, 446250}, {2, 300000}, {3, 375000}});
    tableModel->SetPot(75000);
    jackpotModel->SetAmountAndLimit(28750, 1000000, false);
  }
  // The hand as page 23 leaves it: the queen of clubs thrown, every card blocked, one trick.
  void BeforePage24() {
    GiveHand({38, 4, 33, 20});
    playerDeck->CardEventsBlocker()->AddBlockCardEvents(holder->Round2MyPlayerNewHandCards());
    SetTricks(0, 1);
    SetTricks(1, 0);
    SetTricks(2, 0);
  }
  std::string DiscardShown(int seat) const {
    const auto* text =
        seats[static_cast<std::size_t>(seat)]->PlayerUiViewDiscardAnimationData().DiscardCountText;
    return text != nullptr ? text->Text() : "<none>";
  }
};

TEST_F(TutorialRoundPagesTest, RoundOneEndsWithTheLastTrickTheWinnersPotAndTheKavrikPayout) {
  BeforePage14();
  Start(14, 16);
  ASSERT_EQ(PageId(), 14);
  Run(0.1);
  EXPECT_TRUE(DoubleTap(45));
  EXPECT_NEAR(RunUntilPage(15), 2.5, 0.1)
      << "the trick is taken 1.5 s after the throw, the page ends 1 s later";
  EXPECT_EQ(Tricks(0), 3);
  EXPECT_EQ(Tricks(3), 2);

  // Page 15: the winner collects the pot; its buttons wait for the animation, Back is off.
  Run(5.0);
  EXPECT_EQ(TrickText(0), "3");
  EXPECT_TRUE(Shows(0, game::tables::PlayerGameState::Winner));
  EXPECT_EQ(jackpotModel->Amount(), 28750);
  EXPECT_EQ(Chips(0), 446250);
  EXPECT_EQ(small->GetLeftButtonState(), views::LeftButtonState::Replay);
  PressLeft();
  Clip();
  ASSERT_EQ(PageId(), 15);
  EXPECT_EQ(Chips(0), 375000) << "the replay's undo runs before the winner animation plays again";
  EXPECT_EQ(Tricks(0), 3);
  EXPECT_EQ(TrickText(0), "3");
  EXPECT_EQ(Pot(), "$75,000");
  EXPECT_EQ(jackpotModel->Amount(), 25000);
  EXPECT_EQ(jackpotModel->Limit(), 1000000);
  Run(5.0);
  PressContinue();
  ASSERT_GE(RunUntilPage(16), 0.0);

  // Page 16: seat 2 pays the pot; Continue clears the table for round 2.
  Run(5.0);
  EXPECT_EQ(Chips(2), 300000);
  PressContinue();
  ASSERT_GE(RunUntilPage(0), 0.0);
  for (const int seat : {0, 2, 3}) {
    SCOPED_TRACE(seat);
    EXPECT_EQ(Tricks(seat), 0);
    EXPECT_EQ(TrickText(seat), "0");
  }
  EXPECT_EQ(Pot(), "$75,000");
  EXPECT_EQ((std::vector<std::int64_t>{Chips(0), Chips(2), Chips(3)}),
            (std::vector<std::int64_t>{446250, 300000, 375000}));
}

TEST_F(TutorialRoundPagesTest, ThePlayersLastTrickOfRoundOneIsTakenBackByItsUndo) {
  BeforePage14();
  Start(14, 14);
  Run(0.1);
  ASSERT_TRUE(DoubleTap(45));
  ASSERT_GE(RunUntilPage(0), 0.0);
  ASSERT_EQ(Tricks(0), 3);
  auto page = std::make_shared<pages::Page14>();
  page->SetTutorialReferencesHolder(holder);
  page->Undo();
  Run(1.0);
  EXPECT_EQ(ShownHand(), std::vector<int>{45});
  EXPECT_TRUE(handView->CheckCardBlocked(Card(45)));
  EXPECT_EQ(Tricks(0), 2);
  EXPECT_EQ(TrickText(0), "2");
}

TEST_F(TutorialRoundPagesTest, RoundTwoOpensOnTheTestClock) {
  BeforePage17();
  Start(17, 22);
  EXPECT_NEAR(RunUntilPage(18), 0.2, 0.06) << "page 17 ends by itself";
  EXPECT_EQ(Chips(1), 340000) << "the fourth player sits down";

  // Page 18: every tween stands still while the bubble is read.
  Run(1.0);
  EXPECT_EQ(platform::TweenManager::Instance().TimeScale(), 0.0);
  const double page18 = 1.0 + RunUntilPage(19);
  EXPECT_GE(page18, 3.7);
  EXPECT_LE(page18, 4.1) << "the bubble closes 3.7 s in, then the page goes on";
  EXPECT_EQ(platform::TweenManager::Instance().TimeScale(), 1.0);
  EXPECT_EQ(Pot(), "$150,000");
  EXPECT_EQ((std::vector<std::int64_t>{Chips(0), Chips(1), Chips(2), Chips(3)}),
            (std::vector<std::int64_t>{421250, 315000, 300000, 350000}))
      << "seat 2 went Kavrik and pays no ante";

  // Page 19: the player deals and the queen of clubs turns up.
  EXPECT_NEAR(RunUntilPage(20), 7.2, 0.06);
  EXPECT_EQ(tableModel->TrumpType(), game::model::CardType::Clubs);
  EXPECT_EQ(ShownHand(), (std::vector<int>{38, 4, 33, 20, 24}));
  EXPECT_EQ(jackpotModel->Amount(), 25000);

  // Page 20 and 21 wait for Check and Stand; a second press does nothing.
  Run(0.3);
  PressCheck();
  PressCheck();
  EXPECT_EQ(RunUntilPage(21, 0.1), 0.0);
  Run(0.5);
  PressStand();
  ASSERT_GE(RunUntilPage(22, 0.5, 0.01), 0.0);

  // Page 22: the changed cards of seats 0, 1 and 2, half a second apart.
  std::vector<std::string> shown;
  for (const double step : {0.6, 0.5, 0.5}) {
    Run(step, 0.01);
    shown.push_back(DiscardShown(0) + "," + DiscardShown(1) + "," + DiscardShown(2));
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"0,,", "0,0,", "0,0,2"}));
  EXPECT_NEAR(1.6 + RunUntilPage(0, 1.0, 0.01), 2.0, 0.03);
}

TEST_F(TutorialRoundPagesTest, PageTwentyFourGuidesThreeTricksCardByCard) {
  BeforePage24();
  Start(24, 24);
  Run(0.25);
  EXPECT_TRUE(DoubleTap(38));
  Run(0.2);
  EXPECT_EQ(ShownHand().size(), 4U) << "a blocked card cannot be played";

  ASSERT_TRUE(DoubleTap(4));
  Run(1.0);
  EXPECT_EQ(WinningTableCards(), std::vector<int>{0});
  Run(2.5);  // seat 2 takes the trick, then leads the ten of clubs
  EXPECT_EQ(WinningTableCards(), std::vector<int>{22});
  EXPECT_EQ(Tricks(2), 1);

  ASSERT_TRUE(DoubleTap(20));
  Run(1.0);
  EXPECT_EQ(WinningTableCards(), std::vector<int>{22}) << "the ten of clubs is trump";
  Run(2.6);  // seat 2 takes the trick, then leads the two of hearts
  EXPECT_EQ(WinningTableCards(), std::vector<int>{27});
  EXPECT_EQ(Tricks(2), 2);
  EXPECT_EQ(small->txtBubble->Text(),
            "You can beat 2<sprite=\"spritesheet_card_icons\" name=\"heart\"> with both of your cards. You "
            "can discard "
            "the lowest card, 8<sprite=\"spritesheet_card_icons\" name=\"heart\">.");

  EXPECT_TRUE(DoubleTap(38));
  Run(0.2);
  EXPECT_EQ(ShownHand(), (std::vector<int>{38, 33})) << "the king is throwable but stays blocked";
  ASSERT_TRUE(DoubleTap(33));
  Run(0.3);
  EXPECT_EQ(WinningTableCards(), std::vector<int>{33});
  Run(1.0);
  EXPECT_EQ(WinningTableCards(), std::vector<int>{36});
  ASSERT_GE(RunUntilPage(0), 0.0);
  EXPECT_EQ((std::vector<int>{Tricks(0), Tricks(1), Tricks(2)}), (std::vector<int>{1, 1, 2}));

  auto page = std::make_shared<pages::Page24>();
  page->SetTutorialReferencesHolder(holder);
  page->Undo();
  Run(1.1);
  EXPECT_EQ(ShownHand().size(), 4U);
  EXPECT_EQ((std::vector<int>{Tricks(0), Tricks(1), Tricks(2)}), (std::vector<int>{1, 1, 0}));
}

// Runs `page` once more on the table its undo left: the table must come out as after one run.
template <typename Page>
std::shared_ptr<Page> Fresh(const std::shared_ptr<model::BasicTutorialReferencesHolder>& holder) {
  auto page = std::make_shared<Page>();
  page->SetTutorialReferencesHolder(holder);
  return page;
}

TEST_F(TutorialRoundPagesTest, UndoingRoundTwosDealLeavesTheChipsAndNoHandForTheDealAgain) {
  SetChips({{0, pages::Page19::ChipsAfterAnte}});
  jackpotModel->SetAmountAndLimit(28750, 1000000, false);
  Start(19, 19);
  ASSERT_GE(RunUntilPage(0), 0.0);
  Run(1.0);
  const TableState once = State();
  ASSERT_EQ(once.hand, (std::vector<int>{38, 4, 33, 20, 24}));

  const auto page = Fresh<pages::Page19>(holder);
  page->Undo();
  Run(2.3);
  EXPECT_TRUE(ShownHand().empty());
  EXPECT_EQ(Chips(0), 421250) << "the chips the ante left";
  EXPECT_EQ(jackpotModel->Amount(), 28750);
  for (int seat = 1; seat <= 3; ++seat) {
    auto* remote = dynamic_cast<kavrik::views::RemoteDeckView*>(
        remoteDecks[static_cast<std::size_t>(seat - 1)]->RemoteDeckView().get());
    ASSERT_NE(remote, nullptr);
    EXPECT_EQ(remote->HeldCardViewCount(), 0U) << "seat " << seat << " holds no dealt card";
  }
  page->Execute();
  // The deal's glow starts behind the fold on the table's queue: it is given time to end.
  Run(14.0);
  EXPECT_EQ(State(), once) << "no fold text waits on over the new deal";
}

TEST_F(TutorialRoundPagesTest, UndoingTheFirstTrickOfRoundTwoTakesItsCardsOffTheTable) {
  GiveHand({38, 4, 33, 20, 24});
  playerDeck->CardEventsBlocker()->AddBlockCardEvents(holder->Round2MyPlayerNewHandCards());
  Start(23, 23);
  Run(1.2);
  EXPECT_EQ(WinningTableCards(), std::vector<int>{21}) << "seat 1's lead wins until the player's trump lands";
  EXPECT_TRUE(DoubleTap(33));
  Run(0.2);
  EXPECT_EQ(ShownHand().size(), 5U) << "only the queen of clubs can be played";
  ASSERT_TRUE(DoubleTap(24));
  Run(0.5);
  EXPECT_EQ(WinningTableCards(), std::vector<int>{24});
  EXPECT_NEAR(0.5 + RunUntilPage(0), 3.3, 0.1) << "the bubble starts closing 3 s after the throw";
  Run(1.0);
  const TableState once = State();
  ASSERT_EQ(once.tricks[0], 1);

  const auto page = Fresh<pages::Page23>(holder);
  page->Undo();
  Run(1.1);
  EXPECT_EQ(ShownHand().size(), 5U);
  EXPECT_EQ(Tricks(0), 0);
  page->Execute();
  Run(1.2);
  ASSERT_TRUE(DoubleTap(24));
  Run(4.5);
  EXPECT_EQ(State(), once) << "each card of the trick was thrown once";
}

struct LastPageCase {
  std::string text;
  std::string right;
  std::string closing;
  std::string closingRight;
};

const LastPageCase kBasicLastPage{
    "It is a<sprite=\"spritesheet_tutorial_icons\" name=\"tie\">!<br>The pot is not shared but "
    "<br><b>remains for "
    "the next hand</b>. <br>Tie players won't pay ante next hand!",
    "Continue", "You learned everything about this fun game! Now let's play Kavrik.", "PLAY NOW"};
const LastPageCase kVariantLastPage{
    "It is a<sprite=\"spritesheet_tutorial_icons\" name=\"tie\">!<br>The pot is not shared but "
    "<br><b>remains for "
    "the next hand</b>. <br>Tie players won't pay bet next hand!",
    "LET'S GO", "You are ready now! A big reward is waiting for you.", "CLAIM"};

class TutorialLastPageTest : public TutorialRoundPagesTest {
 protected:
  template <typename Controller>
  void RunLastPage(const LastPageCase& c) {
    SetTricks(0, 2);
    SetTricks(1, 1);
    SetTricks(2, 2);
    Start<Controller>(26, 26);
    Run(0.6);
    EXPECT_EQ(small->txtBubble->Text(), c.text);
    EXPECT_EQ(small->txtBtnRight->Text(), c.right);
    EXPECT_EQ(small->GetLeftButtonState(), views::LeftButtonState::Replay) << "never Back";
    EXPECT_TRUE(Shows(0, game::tables::PlayerGameState::Tie));
    EXPECT_TRUE(Shows(2, game::tables::PlayerGameState::Tie));

    // A count changed under the page is put back by the replay's undo, before the tie shows again.
    SetTricks(1, 0);
    PressLeft();
    Clip();
    Run(0.45);
    EXPECT_EQ((std::vector<int>{Tricks(0), Tricks(1), Tricks(2)}), (std::vector<int>{2, 1, 2}));
    EXPECT_EQ(PageId(), 26);
    Run(0.6);
    PressContinue();
    ASSERT_GE(RunUntilPage(0, 1.0), 0.0) << "Continue ends the page list";
    EXPECT_EQ(big->txtBubble->Text(), c.closing);
    EXPECT_EQ(big->txtButtonRight->Text(), c.closingRight);
  }
};

TEST_F(TutorialLastPageTest, TheBasicTieOffersReplayAndContinueAndEndsInThePlayNowBubble) {
  RunLastPage<BasicTutorialController>(kBasicLastPage);
}

TEST_F(TutorialLastPageTest, TheVariantTieSaysBetAndLetsGoAndEndsInTheRewardBubble) {
  RunLastPage<VariantTutorialController>(kVariantLastPage);
}

}  // namespace
}  // namespace kavrik::tutorial::testing
