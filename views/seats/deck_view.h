// DeckView: the common part of every seat's deck view, the scene object at the seat that cards fly
// to and from. It keeps the seats' deck views, the table view and the seat HUD weakly, forwards
// timers and the seat's check/fold to the HUD, and queues the seat's card flights:
//   - OnCardsDealtTo (on the dealer's view): one face-down, hidden card view per card from the card
//     pool at this view's position, handed to SetInitialCards of the view at the target seat;
//   - OnCardThrownToTable: the seat's view of the card stops reporting touches and goes to the table
//     view, which flies it to the seat's place and owns it (a card without a view logs an Error);
//   - OnCardsAreFolded / OnCardsAreDiscarded (the remote seats' behaviour): the views fly to the
//     table's trump place, shrinking to nothing, 0.05 s apart, and go back to the pool;
//   - AddTrick: after 0.75 s still, the table cards fly to this view 0.02 s apart, go back to the
//     pool, the HUD's trick counter pops (TrickAnimationCommand over the HUD's TrickAnimationData),
//     and then the game events hear OnAddedTrick.
// The seat-specific parts (SetInitialCards, SetTrumpCard, the card view lookups) are the
// subclasses'. Owned by its scene object; main thread only.
#pragma once

#include <memory>
#include <vector>

#include "app/views/mono_view.h"
#include "game/commands/wait_commands.h"
#include "game/model/hand_profile.h"
#include "game/tables/deck_view.h"
#include "views/cards/card_view.h"

namespace kavrik::views {

class PlayerUiView;
class TableView;

class DeckView : public app::views::MonoView, public virtual game::tables::IDeckView {
 public:
  int TablePosition() const override { return tablePosition_; }
  void SetTablePosition(int position) override { tablePosition_ = position; }
  platform::Vector3 Position() const override { return MonoView::Position(); }
  void SetPosition(platform::Vector3 position) override { MonoView::SetPosition(position); }

  void SetHandProfile(std::shared_ptr<const game::model::HandProfile> handProfile) {
    handProfile_ = std::move(handProfile);
  }
  const game::model::HandProfile& HandProfile() const;

  void SetDeckViews(const std::vector<std::shared_ptr<game::tables::IDeckView>>& deckViews) override;
  void SetTableView(std::shared_ptr<game::tables::ITableView> tableView) override;
  void SetPlayerView(std::shared_ptr<game::tables::IPlayerUiView> playerUiView) override;
  std::shared_ptr<game::tables::IPlayerUiView> GetPlayerUiView() const override {
    return playerUiView_.lock();
  }

  void OnCardsDealtTo(const std::vector<game::model::Card>& cards, int deckPosition, bool withAnimation,
                      std::shared_ptr<game::commands::WaitForActionCommand> waitForReconnectTableAction,
                      bool isDealer) override;
  void StartTimer(std::shared_ptr<app::util::Timer> timer) override;
  void EndTimer() override;
  void OnCardsAreFolded(const std::vector<game::model::Card>& cards, bool disableText) override;
  void OnTurnEnded() override {}
  void OnCardThrownToTable(const game::model::Card& card) override;
  void SetNumberOfDiscardedCards(int numberOfDiscardedCards) override;
  void SetChecked() override;
  void SetFolded() override;
  void OnCardsAreDiscarded(const std::vector<game::model::Card>& cards,
                           const std::vector<int>& discardCardsIndex,
                           std::function<void()> onCompleted) override;
  platform::Vector3 GetPosition() const override { return Position(); }
  void SetTrumpOnTable() override {}
  void AddTrick(const std::vector<game::model::ICardView*>& cardViews) override;
  platform::Vector3 ThrowPosition() const override { return Position(); }
  // Releases the view's scene object.
  void Clear() override;

  // The seat's own part.
  virtual void SetInitialCards(
      const std::vector<CardView*>& cardViews, bool withAnimation,
      std::shared_ptr<game::commands::WaitForActionCommand> waitForReconnectTableAction, bool isDealer) = 0;
  virtual CardView* GetCardView(const game::model::Card& card) = 0;
  virtual void RemoveCardViews(const std::vector<CardView*>& cardViews) = 0;
  virtual std::vector<CardView*> GetCardViews(const std::vector<game::model::Card>& cards) = 0;

 protected:
  TableView* GetTableView() const;
  // The kept HUD as this layer's PlayerUiView; nullptr before SetPlayerView.
  PlayerUiView* GetPlayerUiViewImpl() const;
  std::vector<CardView*> CreateCardViews(const std::vector<game::model::Card>& cards);
  // Takes a card view from the pool showing `card`, face down and hidden at this view's position;
  // nullptr (with an Error) when the pool gives none.
  CardView* NewCardView(const game::model::Card& card);

 private:
  int tablePosition_ = 0;
  std::shared_ptr<const game::model::HandProfile> handProfile_;
  std::vector<std::weak_ptr<game::tables::IDeckView>> deckViews_;
  std::weak_ptr<game::tables::ITableView> tableView_;
  std::weak_ptr<game::tables::IPlayerUiView> playerUiView_;
};

}  // namespace kavrik::views
