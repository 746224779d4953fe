// BasicTutorialRemoteDeck: an opponent's seat of the offline tutorial. The pages deal to it and
// throw its cards by identifier; it never listens to the game server, so a stray frame from one
// cannot move it. Like every remote seat it keeps no cards: each one asked for is made from its
// identifier.
//
// Ownership: shared, in the decks model like every deck. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "game/factories/view_factory.h"
#include "game/model/deck.h"

namespace kavrik::tutorial::model {

using game::model::Card;

class BasicTutorialRemoteDeck : public game::model::RemoteDeck {
 public:
  BasicTutorialRemoteDeck(std::shared_ptr<game::tables::IBasicTutorialRemoteDeckView> remoteDeckView,
                          std::unique_ptr<game::model::Player> player);

  // The opponent's throw: the card of that id goes to the table and is shown thrown.
  void ThrowCard(int cardId) override;
  void ThrowCard(const Card& card) { ThrowCard(card.Id()); }
  void ForceTrickCount(int count) { SetTrickCount(count); }
  // The seat's dealt cards leave it as a folded hand does, without marking the seat folded: a
  // scripted deal taken back.
  void FoldAwayDealtCards(const std::vector<Card>& cards);
  const std::shared_ptr<game::tables::IBasicTutorialRemoteDeckView>& RemoteDeckView() const {
    return remoteDeckView_;
  }
  void PauseTrumpAnimation();
  void ResumeTrumpAnimation();

 private:
  std::shared_ptr<game::tables::IBasicTutorialRemoteDeckView> remoteDeckView_;
};

}  // namespace kavrik::tutorial::model
