// The table's animator-driven animations on the prefab's own clips: the trump reveal and the
// dealer's jackpot ace telling the seats, the dealer button holding the queue until its clip
// ends, the pot hole's single pending completion, the pot-limit flash stopped early, a count-down
// number forced before it starts, and the jackpot's Full reveal.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/commands/queueable_action_command.h"
#include "table_test_support.h"
#include "views/table/table_animation_controller.h"

namespace kavrik::views::testing {
namespace {

using game::commands::QueueableActionCommand;

// Adds up the calls over every deck view, so a seat told a second time pushes the total past the
// expected 7.
int TrumpOnTableCalls(const std::vector<std::shared_ptr<RecordingDeckView>>& decks) {
  int calls = 0;
  for (const auto& deck : decks) calls += deck->trumpOnTable;
  return calls;
}

TEST_F(TableViewTest, TheTrumpRevealTellsTheFirstSevenSeatsWhenItsClipEnds) {
  table->SetTrump(game::model::CardType::Spades);
  // The icon is hidden inside this call, before any frame is stepped, so the next check needs no
  // Run.
  table->ShowTrumpCardAnimation(2, false, true, false);
  EXPECT_FALSE(table->Parts().trumpIcon->GetSceneObject().ActiveSelf()) << "hidden while the reveal plays";
  // The two runs bracket the clip's end: at 0.5 s no seat has been told, and by 1.5 s in all the
  // icon is back and the seats know.
  Run(0.5);
  EXPECT_EQ(TrumpOnTableCalls(decks), 0);
  Run(1.0);
  EXPECT_TRUE(table->Parts().trumpIcon->GetSceneObject().ActiveSelf());
  EXPECT_EQ(TrumpOnTableCalls(decks), 7) << "the deck views at list places 0 to 6";
  EXPECT_EQ(decks[7]->trumpOnTable, 0);
}

TEST_F(TableViewTest, TheDealersJackpotAceTellsTheSeatsOnceTheJackpotWinStarts) {
  // With the second argument true, the end of the trump clip no longer tells the seats; the
  // jackpot win does. The hud at place 3, the first argument, records that win.
  table->ShowTrumpCardAnimation(3, true, true, false);
  Run(1.2);
  EXPECT_TRUE(table->Parts().trumpIcon->GetSceneObject().ActiveSelf()) << "the trump clip has ended";
  EXPECT_EQ(TrumpOnTableCalls(decks), 0) << "not before the jackpot win";
  Run(3.0);
  EXPECT_EQ(TrumpOnTableCalls(decks), 7);
  EXPECT_NE(std::find(huds[3]->calls.begin(), huds[3]->calls.end(), "JackpotOpponent"), huds[3]->calls.end());
  Run(2.0);
  EXPECT_EQ(TrumpOnTableCalls(decks), 7) << "told once";
}

TEST_F(TableViewTest, TheDealerButtonHoldsTheQueueUntilItsClipEnds) {
  bool after = false;
  table->SetDealerPosition(2, false);
  // The queued command is a probe: it can set the flag only once the dealer's show clip ahead of
  // it lets the queue go, which happens between 0.2 s and 0.6 s.
  services_->executor.Enqueue(std::make_shared<QueueableActionCommand>([&] { after = true; }));
  Run(0.2);
  EXPECT_FALSE(after) << "the show clip is still playing";
  Run(0.4);
  EXPECT_TRUE(after);
  EXPECT_TRUE(table->Parts().dealerTm->GetSceneObject().ActiveSelf());
  table->SetDealerPosition(3, true);
  // This probe turns the flag back to false, so false below means that the command has already
  // run, within 0.1 s.
  services_->executor.Enqueue(std::make_shared<QueueableActionCommand>([&] { after = false; }));
  Run(0.1);
  EXPECT_FALSE(after) << "a forced show does not hold the queue";
}

TEST_F(TableViewTest, ThePotHoleKeepsOnePendingCompletionTheLastGiven) {
  std::vector<std::string> done;
  table->ShowPotLimitCloseHoleAnimationForWinner([&] { done.push_back("first"); });
  Run(0.2);
  // Given while the first close is still pending, this callback takes its place, and the first is
  // dropped without being called.
  table->ShowPotLimitCloseHoleAnimationForWinner([&] { done.push_back("second"); });
  Run(1.0);
  EXPECT_EQ(done, (std::vector<std::string>{"second"}));
  table->ShowPotLimitOpenHoleAnimation([&] { done.push_back("open"); });
  // No frame passes between the open and the close, so the open's callback is replaced before its
  // clip can end. The list still holds "second" from the step above.
  table->ShowPotLimitCloseHoleAnimationForKavrik([&] { done.push_back("kavrik"); });
  Run(1.0);
  EXPECT_EQ(done, (std::vector<std::string>{"second", "kavrik"}))
      << "one layer: the close replaced the open clip";
}

TEST_F(TableViewTest, StoppingThePotLimitFlashEarlyStillCompletesIt) {
  int completed = 0;
  table->PlayPotLimitBackgroundAnimation([&] { ++completed; });
  // Half a second falls in the second flash, which spans 0.32 s to 0.64 s.
  Run(0.5);
  EXPECT_EQ(completed, 0);
  // Stopping runs the callback within the call. The 4 s run that follows outlasts a full flash, so
  // a completion left pending would raise the count to 2.
  table->StopPotLimitBackgroundAnimation();
  EXPECT_EQ(completed, 1);
  Run(4.0);
  EXPECT_EQ(completed, 1);
  table->PlayPotLimitBackgroundAnimation([&] { ++completed; });
  // Ten flashes take 3.2 s, which leaves 0.1 s to spare.
  Run(3.3);
  EXPECT_EQ(completed, 2) << "ten flashes of 0.32 s";
}

TEST_F(TableViewTest, ACountDownNumberForcedBeforeItStartsShowsNothing) {
  const TableNewRoundAnimationData& data = table->Parts().animationController->NewRoundAnimationData();
  platform::TextLabel* number = data.EncounterAnimationData().EncounterTMPText();
  // Emptied first, so that any text found later was written by a command.
  number->SetText("");
  std::vector<platform::TextLabel*> ended;
  auto forced = std::make_shared<EncounterTextCommand>(
      number, 3, [&](platform::TextLabel* text) { ended.push_back(text); }, data);
  // Forced without Execute: the command completes and leaves the label untouched, yet its end
  // callback still runs. The single entry in the list at the end is its own, since the second
  // command is given no callback.
  forced->ForceToFinish();
  EXPECT_TRUE(forced->IsCompleted());
  EXPECT_EQ(number->Text(), "");
  auto played = std::make_shared<EncounterTextCommand>(number, 2, nullptr, data);
  played->Execute();
  EXPECT_EQ(number->Text(), "2");
  Run(1.0);
  EXPECT_TRUE(played->IsCompleted()) << "pop-in, hold and fade-out";
  EXPECT_EQ(ended, (std::vector<platform::TextLabel*>{number}));
}

TEST_F(TableViewTest, AFullJackpotRevealsAtOnceWithItsFlashing) {
  jackpot->SetAmountAndRatio(9'000, 0.9f, false);
  // With the last argument true the new amount is only stored; the label keeps $9,000 until the
  // animation is played.
  jackpot->SetAmountAndRatio(20'000, 1.0f, true);
  EXPECT_EQ(jackpot->AmountText()->Text(), "$9,000") << "the target waits";
  jackpot->PlayShakeAndAmountUpdateAnimation(game::model::JackpotStatus::Full);
  EXPECT_EQ(jackpot->CurrentAmount(), 20'000) << "no shake before a Full reveal";
  // The label reads "Full" at 1.1 s and the amount by 3.6 s, although CurrentAmount changed as
  // soon as the animation was asked for.
  Run(1.1);
  EXPECT_EQ(jackpot->AmountText()->Text(), "Full");
  Run(2.5);
  EXPECT_EQ(jackpot->AmountText()->Text(), "$20,000") << "the amount once the flashing ends";
}

TEST_F(TableViewTest, ClearGivesTheThrownCardsBack) {
  table->SetMiddleDeck({{0, game::model::Card(3)}, {1, game::model::Card(4)}}, 3);
  // Taken before Clear, because the cards are read again afterwards: they must be inactive but
  // still exist.
  std::vector<CardView*> thrown = table->GetCardViews();
  ASSERT_EQ(thrown.size(), 2u);
  table->Clear();
  table = nullptr;
  for (CardView* card : thrown) EXPECT_FALSE(card->GetSceneObject().ActiveSelf());
}

}  // namespace
}  // namespace kavrik::views::testing
