// Cards: the id encoding of the suit, value equality in lists and hashed sets, bad server ids,
// and the suit names.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/util/enum_names.h"
#include "game/model/card.h"
#include "tests/app/game_log_probe.h"

namespace kavrik::game::model {
namespace {

using app::testing::GameLogProbe;
using app::testing::LogLevel;

// Pins how a card id maps to its suit, how cards compare and hash by id, and the names and numbers
// of the suits. Cards are built straight from integers while a log probe captures what the
// constructor reports, so a bad id is checked through both its suit and its log line. The suit
// numbers tie the tests together: they run from 0 to 3 in the order of the id blocks of thirteen,
// so id 38 gives 38 / 13 = 2, Hearts.
TEST(CardTest, SuitIsTheIdDividedByThirteen) {
  struct Case {
    int id;
    CardType type;
  };
  const std::vector<Case> cases = {{0, CardType::Diamonds}, {12, CardType::Diamonds}, {13, CardType::Clubs},
                                   {25, CardType::Clubs},   {26, CardType::Hearts},   {38, CardType::Hearts},
                                   {39, CardType::Spades},  {51, CardType::Spades}};
  GameLogProbe probe;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const Card card(c.id);
    EXPECT_EQ(card.Id(), c.id);
    EXPECT_EQ(card.Type(), c.type);
  }
  // One probe spans the whole loop, so a log line from a single valid id fails the test.
  EXPECT_TRUE(probe.Texts().empty());
}

TEST(CardTest, AnIdOutsideTheDeckHasNoSuitAndIsLogged) {
  // -1 needs a range check before the division: integer division truncates toward zero, so -1 / 13
  // is 0 and would read as Diamonds.
  for (const int id : {-1, 52, 64, INT_MIN, INT_MAX}) {
    SCOPED_TRACE(id);
    GameLogProbe probe;
    const Card card(id);
    EXPECT_EQ(card.Id(), id);
    EXPECT_EQ(card.Type(), CardType::None);
    EXPECT_TRUE(probe.Has(LogLevel::Error,
                          "[Card]::Card: CardId=" + std::to_string(id) + " is not a card of the deck."));
    // The bad id is kept as given; replacing it with 0 would turn it into the face-down card.
    EXPECT_NE(card, Card(0));
  }
}

TEST(CardTest, CardsCompareByIdNotByObject) {
  EXPECT_EQ(Card(17), Card(17));
  EXPECT_NE(Card(17), Card(18));
  // Neighbouring ids across a suit border: 12 / 13 = 0, 13 / 13 = 1.
  EXPECT_NE(Card(12), Card(13));
  EXPECT_EQ(std::hash<Card>()(Card(40)), std::hash<Card>()(Card(40)));

  std::vector<Card> hand = {Card(0), Card(17), Card(40), Card(17)};
  EXPECT_NE(std::find(hand.begin(), hand.end(), Card(40)), hand.end());
  EXPECT_EQ(std::find(hand.begin(), hand.end(), Card(41)), hand.end());
  EXPECT_EQ(std::count(hand.begin(), hand.end(), Card(0)), 1);  // the face-down card is card 0
  // std::erase removes both copies of 17 and returns how many went; the others keep their order.
  EXPECT_EQ(std::erase(hand, Card(17)), 2u);
  EXPECT_EQ(hand, (std::vector<Card>{Card(0), Card(40)}));

  const std::unordered_set<Card> playable = {Card(5), Card(31), Card(51)};
  EXPECT_TRUE(playable.contains(Card(31)));
  // 30 and 31 share a suit (both divide to 2), so a match by suit alone would fail here.
  EXPECT_FALSE(playable.contains(Card(30)));
}

TEST(CardTypeTest, NamesAndNumbers) {
  struct Case {
    CardType type;
    int number;
    std::string name;
  };
  const std::vector<Case> cases = {{CardType::None, -1, "None"},
                                   {CardType::Diamonds, 0, "Diamonds"},
                                   {CardType::Clubs, 1, "Clubs"},
                                   {CardType::Hearts, 2, "Hearts"},
                                   {CardType::Spades, 3, "Spades"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(static_cast<int>(c.type), c.number);
    EXPECT_EQ(ToString(c.type), c.name);
    EXPECT_EQ(core::EnumParse<CardType>(c.name), c.type);
    EXPECT_EQ(core::EnumName(c.type), c.name);
  }
  // An unknown name gives an empty optional, which keeps it apart from the valid name "None".
  EXPECT_EQ(core::EnumParse<CardType>("Joker"), std::nullopt);
}

}  // namespace
}  // namespace kavrik::game::model
