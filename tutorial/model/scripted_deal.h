// ScriptedDeal: the fixed hands of the tutorial's two rounds. The tutorial never draws: every
// hand, the exchange after the player's discard and both trump cards are these lists.
//
// The round-1 lists are made once and every read hands out that same list; the round-2 lists are
// made afresh on every read. A deck copies the list it is dealt, so playing round 1 never changes
// a stored list and a replayed deal hands out the very same cards again.
//
// Plain value; main thread.
#pragma once

#include <vector>

#include "game/model/card.h"

namespace kavrik::tutorial::model {

using game::model::Card;

class ScriptedDeal {
 public:
  ScriptedDeal();

  // Round 1: the player, the opponents at table positions 2 and 3, and the player's exchange.
  const std::vector<Card>& Round1MyPlayerCards() const { return round1MyPlayerCards_; }
  const std::vector<Card>& Round1OtherPlayer2Cards() const { return round1OtherPlayer2Cards_; }
  const std::vector<Card>& Round1OtherPlayer3Cards() const { return round1OtherPlayer3Cards_; }
  const std::vector<Card>& Round1MyPlayerDiscardedCards() const { return round1MyPlayerDiscardedCards_; }
  const std::vector<Card>& Round1MyPlayerNewCards() const { return round1MyPlayerNewCards_; }
  const std::vector<Card>& Round1MyPlayerNewHandCards() const { return round1MyPlayerNewHandCards_; }

  // Round 2: the player stands, so the hand before and after the exchange is the same.
  static std::vector<Card> Round2MyPlayerCards();
  static std::vector<Card> Round2MyPlayerNewHandCards();
  static std::vector<Card> Round2OtherPlayer1Cards();
  static std::vector<Card> Round2OtherPlayer2Cards();

  // The hand indexes of the player's round-1 discards, in the order of Round1MyPlayerDiscardedCards.
  static std::vector<int> Round1MyPlayerDiscardIndexes() { return {2, 3, 4}; }

  // The trump cards: the two of diamonds in round 1, the queen of clubs (the player's last card) in round 2.
  static constexpr int kRound1TrumpCardId = 1;
  static constexpr int kRound2TrumpCardId = 24;

 private:
  std::vector<Card> round1MyPlayerCards_;
  std::vector<Card> round1OtherPlayer2Cards_;
  std::vector<Card> round1OtherPlayer3Cards_;
  std::vector<Card> round1MyPlayerDiscardedCards_;
  std::vector<Card> round1MyPlayerNewCards_;
  std::vector<Card> round1MyPlayerNewHandCards_;
};

// The cards of these identifiers, in order.
std::vector<Card> CardsOf(std::initializer_list<int> ids);

}  // namespace kavrik::tutorial::model
