// The local player's hand as its deck model and its views see each other:
//   IPlayerDeck: what the hand view calls back on the local deck (PlayerDeck) when the player
//     drops, taps or selects a card, and when the table lays the trump.
//   IPlayerDeckView: the hand view (PlayerDeckView in views/), an IDeckView with the hand's own
//     operations.
//   IPlayerDeckSkinView: the frame round the hand: open and close, the neon outline that marks a
//     decision or turn, the info bar that the decision panels sit under. Its operations act only
//     from the states their comments name, and do nothing otherwise.
// Only the operations the game model calls are declared. Main thread only; none blocks.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/commands/async_composite_command.h"
#include "game/commands/wait_commands.h"
#include "game/model/card.h"
#include "game/model/card_type.h"
#include "game/tables/deck_view.h"
#include "game/tables/hand_view.h"
#include "platform/engine/math.h"

namespace kavrik::game::tables {

// A decision panel (check or fold, stand or discard); the frame keeps it under its info bar.
class IDecisionUiView;

class IPlayerDeck {
 public:
  virtual ~IPlayerDeck() = default;
  // The trump lies on the table: the local check-or-fold decision opens.
  virtual void SetTrumpOnTable() = 0;
  virtual void SelectCardForDiscard(const model::Card& card) = 0;
  // Restores the hand after a reconnection; `waitCommand` is triggered once the cards arrived.
  virtual void ForceCardsToDeck(const std::vector<model::Card>& cards,
                                std::shared_ptr<commands::WaitForActionCommand> waitCommand) = 0;
  // False: the card goes back to its place in the hand.
  virtual bool TryToThrowCard(const model::Card& card) = 0;
  virtual platform::Vector3 GetCheckOrFoldPosition() const = 0;
  // Show the hand hint once the check-or-fold panel has opened.
  virtual void WaitToEnableHandView() = 0;
  virtual void OnChangePosition(platform::Vector3 position) = 0;
  virtual void SetCheckOrFoldUiView(std::shared_ptr<IDecisionUiView> checkOrFoldUiView) = 0;
  virtual void SetStandOrDiscardUiView(std::shared_ptr<IDecisionUiView> standOrDiscardUiView) = 0;
  virtual platform::Vector3 GetInfoBarScreenPosition() const = 0;
  virtual void ResetTrumpCardAnimations() = 0;
};

// Virtually derived, so that a view built on a common deck view class shares its one IDeckView.
class IPlayerDeckView : public virtual IDeckView {
 public:
  // Held as a back-link: the deck outlives its view's calls.
  virtual void SetPlayerDeck(IPlayerDeck* playerDeck) = 0;
  // Queue lifting the card above its slot / returning it (or these cards) to the slot.
  virtual void OnCardSelected(const model::Card& card) = 0;
  virtual void OnCardSelectionCanceled(const model::Card& card) = 0;
  virtual void OnCardsSelectionCanceled(const std::vector<model::Card>& selectionCards) = 0;
  // Inserts `newCards` at `newCardIndexes` and flies them in from `dealerDeckPosition`.
  virtual void OnNewCardsAdded(const std::vector<model::Card>& newCards,
                               const std::vector<int>& newCardIndexes,
                               platform::Vector3 dealerDeckPosition) = 0;
  // Opens the hand for throwing `throwableCards` and returns the unstarted turn command; nullptr
  // when `throwableCards` is none.
  virtual std::shared_ptr<commands::AsyncCompositeCommand> OnTurnStarted(
      const std::optional<std::vector<model::Card>>& throwableCards, bool enableToGrowCardsAndProfile) = 0;
  virtual void OnCheckOrFoldStarted() = 0;
  virtual void OnCheckOrFoldEnded() = 0;
  virtual void OnDiscardStarted() = 0;
  virtual void OnDiscardEnded() = 0;
  virtual void SetCardViewsDefaultColor() = 0;
  // The pointing hand of the check reminder; none is allowed (the reminder then only shows its text).
  virtual void SetHandView(std::shared_ptr<IHandView> handView) = 0;
  virtual void ShowHandView() = 0;
  virtual void CheckOrFoldIsOpened() = 0;
  // Every hand card stops reporting touches and turns grey.
  virtual void DisableCardViews() = 0;
  virtual void SetTrumpType(model::CardType trumpType) = 0;
  virtual void UpdateTrumpCardAnimationIsAvailable(bool enabled) = 0;
  virtual void ShowTrumpGlow() = 0;
  virtual void ResetTrumpCardAnimations() = 0;
};

class IPlayerDeckSkinView {
 public:
  virtual ~IPlayerDeckSkinView() = default;
  // From Closed only.
  virtual void PlayOpenAnimation() = 0;
  // The frame and the neon close from Opened only.
  virtual void PlayCloseAnimation() = 0;
  // While the frame is Opening or Opened and the neon Closed.
  virtual void PlayNeonOpenAnimation() = 0;
  // From Opened only.
  virtual void PlayNeonCloseAnimation() = 0;
  virtual void SetCheckOrFoldUiView(std::shared_ptr<IDecisionUiView> checkOrFoldUiView) = 0;
  virtual void SetStandOrDiscardUiView(std::shared_ptr<IDecisionUiView> discardCardUiView) = 0;
  virtual void OnCheckOrFoldEnded() = 0;
  virtual void OnStandOrDiscardEnded() = 0;
  // In the panels' screen coordinates, z = 0.
  virtual platform::Vector3 GetInfoBarScreenPosition() const = 0;
  virtual platform::Vector3 GetInfoBarWorldPosition() const = 0;
  // Puts the frame's two foreground sprites on that sorting layer / back on "Default".
  virtual void ChangeFgViewLayer(const std::string& layerName) = 0;
  virtual void ResetFgViewLayer() = 0;
  virtual void Clear() = 0;
};

}  // namespace kavrik::game::tables
