/*
 * Turns lists of card identifiers into the fixed hands of both rounds.
 */
#include "tutorial/model/scripted_deal.h"

namespace kavrik::tutorial::model {

std::vector<Card> CardsOf(std::initializer_list<int> ids) {
  std::vector<Card> cards;
  cards.reserve(ids.size());
  for (const int id : ids) cards.emplace_back(id);
  return cards;
}

// These lists must agree: taking indexes 2, 3 and 4 out of {0, 11, 22, 19, 29} gives the discards
// {22, 19, 29}, and adding {9, 45, 27} after 0 and 11 gives the new hand.
ScriptedDeal::ScriptedDeal()
    : round1MyPlayerCards_(CardsOf({0, 11, 22, 19, 29})),
      round1OtherPlayer2Cards_(CardsOf({12, 13, 38, 37, 1})),
      round1OtherPlayer3Cards_(CardsOf({36, 44, 16, 14, 28})),
      round1MyPlayerDiscardedCards_(CardsOf({22, 19, 29})),
      round1MyPlayerNewCards_(CardsOf({9, 45, 27})),
      round1MyPlayerNewHandCards_(CardsOf({0, 11, 9, 45, 27})) {}

// Card 24 is also kRound2TrumpCardId, so change them together.
std::vector<Card> ScriptedDeal::Round2MyPlayerCards() { return CardsOf({38, 4, 33, 20, 24}); }
std::vector<Card> ScriptedDeal::Round2MyPlayerNewHandCards() { return CardsOf({38, 4, 33, 20, 24}); }
std::vector<Card> ScriptedDeal::Round2OtherPlayer1Cards() { return CardsOf({10, 45, 36, 37, 21}); }
std::vector<Card> ScriptedDeal::Round2OtherPlayer2Cards() { return CardsOf({0, 34, 22, 25, 27}); }

}  // namespace kavrik::tutorial::model
