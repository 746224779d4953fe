// The offline tutorial table's scene views (tutorial_scene_views.h has their contracts): the
// table, the player's hand and an opponent's hand of the online table, with the tutorial's
// highlights and, on the hand, card-by-card input blocking.
//
// BasicTutorialPlayerDeckView drops every touch of a blocked card; during a turn opened through
// IPlayerDeckView::OnTurnStarted it also drops press-down and press-up previews. While cards are
// highlighted, a card it moves (drag, double tap, press) is put back on layer "Tutorial". Its
// discard and fold keep the cards' colours; its discard also stops the table's waiting animation
// when it lands, and a discard with no cards or views completes at once after its warning (the
// tutorial's deck waits for it to deal the new cards).
//
// BasicTutorialRemoteDeckView keeps its trump card on layer "Tutorial" at order 3: the ordinary
// move of the trump card to "UI" and back is switched off.
//
// Scene parts are set by the prefab builder. Components owned by their scene object; main thread
// only.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "game/factories/view_factory.h"
#include "platform/ui/sorting_group.h"
#include "tutorial/views/tutorial_scene_views.h"
#include "views/cards/card_view.h"
#include "views/seats/player_deck_view.h"
#include "views/seats/remote_deck_view.h"
#include "views/table/table_view.h"

namespace kavrik::tutorial::views {

class BasicTutorialTableView final : public kavrik::views::TableView, public IBasicTutorialTableView {
 public:
  // Scene parts.
  std::vector<platform::SortingGroup*> sortingAnteGroup;
  std::vector<platform::SortingGroup*> sortingTrumpGroup;
  std::vector<platform::SortingGroup*> sortingPotGroup;
  platform::SortingGroup* sortingPotLimit = nullptr;

  void HideTrumpIcon() override { TableView::HideTrumpIcon(); }
  void ForceHideDealerIcon() override { TableView::ForceHideDealerIcon(); }
  void HighLightAnteGroup(bool reset) override;
  void HighLightTrumpGroup(bool reset) override;
  void HighLightPotGroup(bool reset) override;
  void HighLightPotLimit(bool reset) override;
  void HighlightCardView(const std::optional<game::model::Card>& card) override;
  void ResetHighlightCardViews() override;
};

class BasicTutorialPlayerDeckView final : public kavrik::views::PlayerDeckView,
                                          public IBasicTutorialPlayerDeckView {
 public:
  using CardView = kavrik::views::CardView;

  // PlayerDeckView.
  void OnCardsAreFolded(const std::vector<game::model::Card>& cards, bool disableText) override;
  void OnTurnEnded() override;
  void OnCardsAreDiscarded(const std::vector<game::model::Card>& cards,
                           const std::vector<int>& discardCardsIndex,
                           std::function<void()> onCompleted) override;
  void SetPlayerDeck(game::tables::IPlayerDeck* playerDeck) override;
  std::shared_ptr<game::commands::AsyncCompositeCommand> OnTurnStarted(
      const std::optional<std::vector<game::model::Card>>& throwableCards,
      bool enableToGrowCardsAndProfile) override;

  // ICardEventListener.
  void OnCardViewClicked(CardView* cardView) override;
  void OnBeginDrag(CardView* cardView, platform::Vector3 worldPosition) override;
  void OnDrag(CardView* cardView, platform::Vector3 worldPosition) override;
  void OnEndDrag(CardView* cardView, platform::Vector3 worldPosition) override;
  void OnDoubleTap(CardView* cardView) override;
  void OnDown(CardView* cardView, platform::Vector3 worldPosition) override;
  void OnUp(CardView* cardView) override;

  // ICardEventsBlocker.
  void AddBlockCardEvents(const std::vector<game::model::Card>& cards) override;
  void AddBlockCardEvents(const game::model::Card& card) override;
  void RemoveBlockCardEvents(const std::vector<game::model::Card>& cards) override;
  void RemoveBlockCardEvents(const game::model::Card& card) override;
  void RemoveAllBlockCardEvents() override { blockedCards_.clear(); }
  bool CheckCardBlocked(const game::model::Card& card) const override;

  // IBasicTutorialPlayerDeckView.
  CardView* GetCardView(const game::model::Card& card) override { return PlayerDeckView::GetCardView(card); }
  void RelocateCardView(CardView* cardView) override { PlayerDeckView::RelocateCardView(cardView); }
  void OnHighLightCards(const std::vector<game::model::Card>& cards) override;
  void OnResetHighLightCards() override;
  std::shared_ptr<game::commands::AsyncCompositeCommand> OnScriptedTurnStarted(
      const std::optional<std::vector<game::model::Card>>& throwableCards,
      bool enableToGrowCardsAndProfile) override {
    return PlayerDeckView::OnTurnStarted(throwableCards, enableToGrowCardsAndProfile);
  }

  bool IsTurnStarted() const { return isTurnStarted_; }

 private:
  bool Blocked(const CardView* cardView) const;
  // Puts a highlighted hand's moved card back on layer "Tutorial".
  void CheckHighLight(CardView* cardView) const;

  IBasicTutorialPlayerDeck* playerDeck_ = nullptr;
  std::vector<CardView*> highLightCardViews_;
  bool cardsAreHighLight_ = false;
  bool isTurnStarted_ = false;
  std::vector<game::model::Card> blockedCards_;
};

class BasicTutorialRemoteDeckView final : public kavrik::views::RemoteDeckView,
                                          public game::tables::IBasicTutorialRemoteDeckView {
 public:
  static constexpr int TrumpSortingOrder = 3;

  void ShowTrumpCard(kavrik::views::CardView* cardView) override;
  void ChangeTrumpCardViewLayer() override {}
  void ResetTrumpCardView() override {}
  void PauseTrumpAnimation() override;
  void ResumeTrumpAnimation() override;
};

}  // namespace kavrik::tutorial::views
