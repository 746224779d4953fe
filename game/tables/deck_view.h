// IDeckView: the cards of one seat as the seat deck models drive them; RemoteDeckView and the
// local hand view (through IPlayerDeckView) implement it in views/. Only the operations the game
// model and the table view call are declared.
//
// Position (IPosition) is the view's world position; TablePosition (IOnTable) is the seat the view shows,
// written by its deck whenever the deck moves. Position 7 is the hidden backup place: the table
// view parks that view off the table (any x above 9000).
//
// Calls come on the main thread; none blocks: animations are queued on the command queue or
// played beside it. Clear ends the view: nothing may be called after it.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/util/timer.h"
#include "game/commands/wait_commands.h"
#include "game/model/card.h"
#include "game/model/card_view.h"
#include "game/tables/player_ui_view.h"
#include "game/tables/position.h"
#include "platform/engine/math.h"

namespace kavrik::game::tables {

class ITableView;

class IDeckView : public IPosition {
 public:
  // Gives every card view back to the pool and releases the view's scene object.
  virtual void Clear() = 0;
  // All seats' deck views (this one among them); OnCardsDealtTo searches them. Kept weakly.
  virtual void SetDeckViews(const std::vector<std::shared_ptr<IDeckView>>& deckViews) = 0;
  // Called on the dealer's view: deals `cards` face down from here to the view at `deckPosition`.
  // Given `waitForReconnectTableAction`, the hand view deals at once and triggers it on arrival.
  virtual void OnCardsDealtTo(const std::vector<model::Card>& cards, int deckPosition, bool withAnimation,
                              std::shared_ptr<commands::WaitForActionCommand> waitForReconnectTableAction,
                              bool isDealer) = 0;
  virtual void SetTrumpCard(const model::Card& trumpCard) = 0;
  // The table view and the seat's HUD, kept weakly.
  virtual void SetTableView(std::shared_ptr<ITableView> tableView) = 0;
  virtual void SetPlayerView(std::shared_ptr<IPlayerUiView> playerUiView) = 0;
  // Forward to the seat HUD's timer.
  virtual void StartTimer(std::shared_ptr<app::util::Timer> timer) = 0;
  virtual void EndTimer() = 0;
  // The seat's views of `cards` leave the seat as folded cards (queued).
  virtual void OnCardsAreFolded(const std::vector<model::Card>& cards, bool disableText) = 0;
  // The seat's turn is over; the hand can no longer be thrown from.
  virtual void OnTurnEnded() = 0;
  // The seat's view of `card` is handed to the table, which flies it to the middle.
  virtual void OnCardThrownToTable(const model::Card& card) = 0;
  // Queues the HUD's discard count.
  virtual void SetNumberOfDiscardedCards(int numberOfDiscardedCards) = 0;
  virtual void SetChecked() = 0;
  virtual void SetFolded() = 0;
  // The hand flies these cards out along the discard poses of their hand indexes and runs
  // `onCompleted` (may be none) when all have landed; a remote seat treats it like a fold.
  virtual void OnCardsAreDiscarded(const std::vector<model::Card>& cards,
                                   const std::vector<int>& discardCardsIndex,
                                   std::function<void()> onCompleted) = 0;
  virtual platform::Vector3 GetPosition() const = 0;
  // The table calls these two: the trump lies on the table (the hand view opens the local
  // check-or-fold phase; a remote seat does nothing), and the seat won the trick made of these
  // table cards (queues their gathering into the seat and the HUD's trick animation).
  virtual void SetTrumpOnTable() = 0;
  virtual void AddTrick(const std::vector<model::ICardView*>& cardViews) = 0;
  // The point a card thrown by this seat turns towards: the view's position (x = 0 for the hand).
  virtual platform::Vector3 ThrowPosition() const = 0;
  // The seat's HUD; nullptr before the factories gave it one.
  virtual std::shared_ptr<IPlayerUiView> GetPlayerUiView() const = 0;
};

}  // namespace kavrik::game::tables
