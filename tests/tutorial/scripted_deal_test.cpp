// The tutorial's fixed hands: the ten lists card by card, one stored object per round-1 list and
// a fresh list per round-2 read, and the exchange the round-1 scripts rely on.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tutorial/model/scripted_deal.h"

namespace kavrik::tutorial::model {
namespace {

using game::model::CardType;

// Checks the tutorial's fixed hands by reducing each list to card ids and comparing them with
// literal tables. The tests also pin down which lists are shared objects and which are copies, and
// replay the round-1 exchange to show that the separately stored lists agree with one another. A
// card id carries both suit and face, so ids are enough to name a card.
std::vector<int> IdsOf(const std::vector<Card>& cards) {
  std::vector<int> ids;
  ids.reserve(cards.size());

  for (const Card& card : cards) ids.push_back(card.Id());
  return ids;
}

// `read` returns by value, which lets the round-1 members, read from a deal, and the static
// round-2 functions share one signature. `name` labels a failure inside the loop.
struct ListCase {
  std::string name;
  std::function<std::vector<Card>(const ScriptedDeal&)> read;
  std::vector<int> ids;
};

TEST(ScriptedDealTest, EveryListHoldsItsCardsInOrderWithTheirSuits) {
  const std::vector<ListCase> cases = {
      {"Round1MyPlayerCards",
       [](const ScriptedDeal& d) { return d.Round1MyPlayerCards(); },
       {0, 11, 22, 19, 29}},
      {"Round1OtherPlayer2Cards",
       [](const ScriptedDeal& d) { return d.Round1OtherPlayer2Cards(); },
       {12, 13, 38, 37, 1}},
      {"Round1OtherPlayer3Cards",
       [](const ScriptedDeal& d) { return d.Round1OtherPlayer3Cards(); },
       {36, 44, 16, 14, 28}},
      {"Round1MyPlayerDiscardedCards",
       [](const ScriptedDeal& d) { return d.Round1MyPlayerDiscardedCards(); },
       {22, 19, 29}},
      {"Round1MyPlayerNewCards",
       [](const ScriptedDeal& d) { return d.Round1MyPlayerNewCards(); },
       {9, 45, 27}},
      {"Round1MyPlayerNewHandCards",
       [](const ScriptedDeal& d) { return d.Round1MyPlayerNewHandCards(); },
       {0, 11, 9, 45, 27}},
      {"Round2MyPlayerCards",
       [](const ScriptedDeal&) { return ScriptedDeal::Round2MyPlayerCards(); },
       {38, 4, 33, 20, 24}},
      {"Round2MyPlayerNewHandCards",
       [](const ScriptedDeal&) { return ScriptedDeal::Round2MyPlayerNewHandCards(); },
       {38, 4, 33, 20, 24}},
      {"Round2OtherPlayer1Cards",
       [](const ScriptedDeal&) { return ScriptedDeal::Round2OtherPlayer1Cards(); },
       {10, 45, 36, 37, 21}},
      {"Round2OtherPlayer2Cards",
       [](const ScriptedDeal&) { return ScriptedDeal::Round2OtherPlayer2Cards(); },
       {0, 34, 22, 25, 27}},
  };
  const ScriptedDeal deal;
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Card> cards = c.read(deal);
    EXPECT_EQ(IdsOf(cards), c.ids);
    // The suit is the id divided by 13 and the face is the remainder: 24 gives suit 1, clubs, and
    // face 11, while 45 gives suit 3, spades. The order of CardType's values must keep to this.
    for (const Card& card : cards) EXPECT_EQ(static_cast<int>(card.Type()), card.Id() / 13);
  }
  // The faces the pages name: the round-2 trump, a new round-1 card and the round-1 trump.
  EXPECT_EQ(Card(24).Type(), CardType::Clubs);
  EXPECT_EQ(24 % 13, 11);  // queen
  EXPECT_EQ(Card(45).Type(), CardType::Spades);
  EXPECT_EQ(Card(1).Type(), CardType::Diamonds);
}

TEST(ScriptedDealTest, RoundOneListsAreOneObjectAndRoundTwoListsAreMadeAfresh) {
  const ScriptedDeal deal;
  // Comparing addresses, not contents, shows that both calls refer to one stored list.
  EXPECT_EQ(&deal.Round1MyPlayerCards(), &deal.Round1MyPlayerCards());
  EXPECT_EQ(&deal.Round1MyPlayerNewHandCards(), &deal.Round1MyPlayerNewHandCards());

  std::vector<Card> first = ScriptedDeal::Round2MyPlayerCards();
  const std::vector<Card> second = ScriptedDeal::Round2MyPlayerCards();
  EXPECT_EQ(first, second);
  first.erase(first.begin());  // a page playing one read's cards leaves the next read whole
  EXPECT_EQ(ScriptedDeal::Round2MyPlayerCards(), second);
  EXPECT_EQ(second.size(), 5u);
}

TEST(ScriptedDealTest, TheNewHandIsTheOldOneWithTheDiscardsReplacedAtTheirIndexes) {
  const ScriptedDeal deal;
  std::vector<Card> hand = deal.Round1MyPlayerCards();
  const std::vector<int> indexes = ScriptedDeal::Round1MyPlayerDiscardIndexes();
  // Fatal on a mismatch, because the loop uses one counter for the indexes, the discards and the
  // new cards.
  ASSERT_EQ(indexes.size(), deal.Round1MyPlayerDiscardedCards().size());
  for (std::size_t i = 0; i < indexes.size(); ++i) {
    // Each slot is checked before it is overwritten. From 0, 11, 22, 19, 29 the discards 22, 19,
    // 29 sit at indexes 2, 3, 4; putting 9, 45, 27 there gives 0, 11, 9, 45, 27.
    EXPECT_EQ(hand[indexes[i]], deal.Round1MyPlayerDiscardedCards()[i]);
    hand[indexes[i]] = deal.Round1MyPlayerNewCards()[i];
  }
  EXPECT_EQ(hand, deal.Round1MyPlayerNewHandCards());
  // The round-2 trump, 24, must stay the last card of my hand as well as match the constant.
  EXPECT_EQ(ScriptedDeal::Round2MyPlayerCards().back().Id(), ScriptedDeal::kRound2TrumpCardId);
}

}  // namespace
}  // namespace kavrik::tutorial::model
