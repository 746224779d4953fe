// PlayerDeckView: the local player's hand at the bottom of the table, the deck view of seat 0. Up
// to five face-up cards in the fan of the hand profile (slot i's pose is entry i of the layout for
// the current count, so every re-lay re-spaces the whole fan), dealt from the dealer's deck,
// lifted for discarding, thrown by drag or double tap, folded or discarded along the discard
// poses, and glowing when they are trumps. The model (IPlayerDeck) drives it and hears the
// player's throws and selections from it; every change the player sees is a queued command,
// except where a comment says it starts at once.
//
// Touches (the listener of its cards). A card is blocked - its tap, double tap, release and drag
// start ignored - while check-or-fold or discarding runs (every card), or, during the turn, when
// it is not throwable; outside the turn nothing is blocked, so cards can be lifted and re-ordered.
// Clicks are never blocked (they select for discarding; the model decides). A first tap drops
// every other card back to its slot and lifts this one 0.4; a second tap throws it. A drag moves
// the card with the finger, kept to x in [-1.3, 2.5] and y in [-2.5, -1 - 0.5 |n.x|] (n: the
// card's position normalised), tilted towards the throw point; let go more than 0.6 above its
// slot it is thrown, otherwise (or when the model refuses the throw) it takes the nearest slot
// and the hand re-lays at once.
//
// The drag follows the finger: the touch points the card views report come through this scene's
// camera and move with the finger, so the card moves by current - start of the touch point.
//
// Owned by its scene object; main thread only. Its cards hold it as their listener (a back-link)
// until they leave the hand; Clear gives them back to the pool.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/commands/animator_command.h"
#include "game/commands/async_composite_command.h"
#include "game/commands/card_motion_composites.h"
#include "game/model/card_type.h"
#include "game/model/rule_checkers.h"
#include "game/tables/hand_view.h"
#include "game/tables/player_deck_view.h"
#include "platform/anim/animator.h"
#include "views/cards/card_event_listener.h"
#include "views/seats/deck_view.h"
#include "views/seats/discard_target_card_transforms.h"

namespace kavrik::views {

class PlayerDeckAnimationController;
class MoveDiscardCardsCommand;

class PlayerDeckView : public DeckView,
                       public virtual game::tables::IPlayerDeckView,
                       public ICardEventListener {
 public:
  static constexpr float kSelectedLift = 0.7f;
  static constexpr float kTapLift = 0.4f;
  static constexpr double kLiftSeconds = 0.05;
  static constexpr float kThrowThreshold = 0.6f;
  static constexpr float kDragMinX = -1.3f;
  static constexpr float kDragMaxX = 2.5f;
  static constexpr float kDragMinY = -2.5f;
  static constexpr int kDragSortingOrder = 6;
  static constexpr double kResizeSeconds = 0.5;
  static constexpr float kEnableAfterDiscardSeconds = 3.5f;

  // Scene set-up (the prefab's builder).
  void SetDiscardTargetCardTransforms(std::shared_ptr<const DiscardTargetCardTransformsProfile> profile) {
    discardTargetCardTransforms_ = std::move(profile);
  }
  // The animator-driven fold that stands beside the hand in its scene; the hand's own flights do not
  // use it, but it is initialised and cleared with the hand.
  void SetAnimationController(PlayerDeckAnimationController* controller);
  PlayerDeckAnimationController* AnimationController() const;

  void Initialize() override;
  void SetPosition(platform::Vector3 position) override;
  platform::Vector3 ThrowPosition() const override;
  void Clear() override;

  // DeckView.
  void SetTrumpCard(const game::model::Card& trumpCard) override;
  void SetInitialCards(const std::vector<CardView*>& cardViews, bool withAnimation,
                       std::shared_ptr<game::commands::WaitForActionCommand> waitForReconnectTableAction,
                       bool isDealer) override;
  void OnCardsAreFolded(const std::vector<game::model::Card>& cards, bool disableText) override;
  void OnCardsAreDiscarded(const std::vector<game::model::Card>& cards,
                           const std::vector<int>& discardCardsIndex,
                           std::function<void()> onCompleted) override;
  void OnTurnEnded() override;
  void OnCardThrownToTable(const game::model::Card& card) override;
  CardView* GetCardView(const game::model::Card& card) override;
  void RemoveCardViews(const std::vector<CardView*>& cardViews) override;
  std::vector<CardView*> GetCardViews(const std::vector<game::model::Card>& cards) override;
  void SetTrumpOnTable() override;
  void SetNumberOfDiscardedCards(int numberOfDiscardedCards) override;
  void SetChecked() override;
  void SetFolded() override;

  // IPlayerDeckView.
  void SetPlayerDeck(game::tables::IPlayerDeck* playerDeck) override { playerDeck_ = playerDeck; }
  void OnCardSelected(const game::model::Card& card) override;
  void OnCardSelectionCanceled(const game::model::Card& card) override;
  void OnCardsSelectionCanceled(const std::vector<game::model::Card>& selectionCards) override;
  void OnNewCardsAdded(const std::vector<game::model::Card>& newCards, const std::vector<int>& newCardIndexes,
                       platform::Vector3 dealerDeckPosition) override;
  std::shared_ptr<game::commands::AsyncCompositeCommand> OnTurnStarted(
      const std::optional<std::vector<game::model::Card>>& throwableCards,
      bool enableToGrowCardsAndProfile) override;
  void OnCheckOrFoldStarted() override { checkOrFoldInProgress_ = true; }
  void OnCheckOrFoldEnded() override;
  void OnDiscardStarted() override { discardInProgress_ = true; }
  void OnDiscardEnded() override { discardInProgress_ = false; }
  void SetCardViewsDefaultColor() override;
  void SetHandView(std::shared_ptr<game::tables::IHandView> handView) override {
    handView_ = std::move(handView);
  }
  void ShowHandView() override;
  void CheckOrFoldIsOpened() override { checkOrFoldIsOpened_ = true; }
  void DisableCardViews() override;
  void SetTrumpType(game::model::CardType trumpType) override { trumpType_ = trumpType; }
  void UpdateTrumpCardAnimationIsAvailable(bool enabled) override { enableTrumpCardAnimation_ = enabled; }
  void ShowTrumpGlow() override;
  void ResetTrumpCardAnimations() override;

  // ICardEventListener.
  void OnCardViewClicked(CardView* cardView) override;
  void OnBeginDrag(CardView* cardView, platform::Vector3 worldPosition) override;
  void OnDrag(CardView* cardView, platform::Vector3 worldPosition) override;
  void OnEndDrag(CardView* cardView, platform::Vector3 worldPosition) override;
  void OnDoubleTap(CardView* cardView) override;
  void OnDown(CardView* cardView, platform::Vector3 worldPosition) override;
  void OnUp(CardView* cardView) override;
  void OnTouch(CardView* cardView, platform::Vector3 getWorldPosition) override;

  // Filled by derived hands (the practice variant) when a selection lift starts.
  virtual void OnStartedPositionSelectedCardCommand(CardView* cardView) { (void)cardView; }

  // Every hand card reports to this view again and takes its normal colour, at once.
  void EnableCardViews();
  void ResetColorCards();
  std::shared_ptr<game::commands::QueueableCommand> ResetColorCards(const std::vector<CardView*>& cardViews);
  // Not started: the given cards slide to the slots of the current hand.
  std::shared_ptr<game::commands::UpdateCardsPositionCommand> RepositionAllCards(
      const std::vector<CardView*>& cardViews);
  // Start at once, outside the queue: one card's or these cards' discard flight.
  void PlayDiscardAnimation(CardView* cardView, int index);
  void PlayDiscardCardsAnimation(const std::vector<CardView*>& cardViews, const std::vector<int>& indexes);
  void ShowTrumpCard(CardView* cardView);

  game::commands::CardTransform GetCardTransformAt(int index) const;
  std::vector<game::commands::CardTransform> GetCardsTransform() const;
  // The slot whose position is nearest to `position` (a later one only when strictly nearer).
  int GetSlotIndex(platform::Vector3 position) const;
  // The rotation of a dragged card: along its forward axis, its up towards the throw point.
  static platform::Quaternion GetTargetRotation(const game::tables::IDeckView& deckView,
                                                const CardView& cardView);

  std::shared_ptr<game::tables::IHandView> HandView() const { return handView_; }
  const std::vector<CardView*>& CardViews() const { return cardViews_; }
  const std::vector<CardView*>& ThrowableCardViews() const { return throwableCardViews_; }
  bool TurnStarted() const { return turnStarted_; }
  bool Dragging() const { return dragging_; }

 protected:
  // The flight of `cardViews` to the discard poses (by `discardCardsIndex`, or in fold order
  // without one), each view going back to the pool as it lands; not started, not queued.
  std::shared_ptr<MoveDiscardCardsCommand> MakeDiscardMove(
      const std::vector<CardView*>& cardViews,
      const std::optional<std::vector<int>>& discardCardsIndex) const;
  void TryToThrowCard(CardView* cardView);
  void RelocateCardView(CardView* cardView);
  void ResetOtherCardViews(CardView* cardView);
  bool IsBlocked(CardView* cardView) const;
  void ShowCheckOrFoldAlertTopPopUp();

 private:
  void OnCardAnimCompleted(CardView* cardView, const char* who);
  std::shared_ptr<game::commands::QueueableCommand> GetPositionSelectedCardCommand(
      const game::model::Card& card, bool selected);
  std::shared_ptr<game::commands::AsyncCompositeCommand> ExpandAnimations(bool enable);
  std::shared_ptr<game::commands::AsyncCompositeCommand> ShrinkAnimations(
      const game::model::Card& card, const std::vector<CardView*>& cardViews);
  void ShowTrumpAnimation(CardView* cardView);
  void ResetTrumpCardAnimation();
  void GreyAll() const;
  int IndexOf(const CardView* cardView) const;
  int IndexOfId(int cardId) const;
  game::commands::CardViewCallback ArrivalHandler(const char* who);
  const DiscardTargetCardTransformsProfile& DiscardProfile() const;
  // Starts `command` at once, outside the queue, and keeps it alive while it runs.
  void StartBesideQueue(const std::shared_ptr<game::commands::QueueableCommand>& command);

  std::shared_ptr<const DiscardTargetCardTransformsProfile> discardTargetCardTransforms_;
  std::vector<CardView*> cardViews_;
  game::tables::IPlayerDeck* playerDeck_ = nullptr;
  std::vector<CardView*> throwableCardViews_;
  platform::Vector3 cardViewInitialPosition_;
  platform::Vector3 initialTouchPosition_;
  bool turnStarted_ = false;
  bool dragging_ = false;
  bool checkOrFoldInProgress_ = false;
  bool discardInProgress_ = false;
  std::unique_ptr<game::model::CheckOrFoldRuleChecker> checkOrFoldRuleChecker_;
  std::shared_ptr<game::tables::IHandView> handView_;
  bool checkOrFoldIsOpened_ = false;
  bool folded_ = false;
  game::model::CardType trumpType_ = game::model::CardType::Diamonds;
  bool enableTrumpCardAnimation_ = false;
  std::vector<std::shared_ptr<game::commands::QueueableCommand>> besideQueue_;
  platform::ObjectRef<PlayerDeckAnimationController> animationController_;
};

// PlayerDeckAnimationController: the animator-driven fold of the hand's cards. The cards become
// children of the controller named "CardView_0" + (index + 1), so the clip "FoldCardsAnim" moves
// them by name; its end cue OnFoldCardsAnimationFinished hands them back under "CardView(Clone)",
// restores the controller's position and completes the queued animator command. Clear disables the
// animator and forgets the command. Owned by its scene object; main thread only.
class PlayerDeckAnimationController final : public app::views::MonoView {
 public:
  static constexpr const char* FoldCards = "FoldCardsAnim";
  static constexpr const char* FoldCardPrefixAnimName = "CardView_0";
  static constexpr const char* FoldCardAnimResetName = "CardView(Clone)";
  static constexpr int MaxCardsInHandForAnimation = 5;

  void SetAnimator(platform::Animator* animator) { animator_ = animator; }
  void Initialize() override;
  void PlayFoldedOrDiscardedCardsAnimation(const std::vector<CardView*>& cardViews,
                                           std::function<void()> onPreExecuteAction,
                                           std::function<void()> onCompleted,
                                           const std::optional<std::vector<int>>& discardCardsIndex);
  void OnFoldCardsAnimationFinished();
  void OnAnimationCompleted(const std::vector<CardView*>& cardViews);
  void Clear();
  bool IsAnimating() const { return isAnimating_; }

 private:
  void ChangeCardsNameAndTransform(const std::optional<std::vector<int>>& discardCardsIndex);
  void ResetFoldCardsNameAndTransform(const std::vector<CardView*>& cardViews);

  platform::ObjectRef<platform::Animator> animator_;
  platform::Vector3 initPosition_;
  bool isAnimating_ = false;
  std::shared_ptr<game::commands::AnimatorCommand> foldOrDiscardCommand_;
  std::vector<platform::ObjectRef<CardView>> foldOrDiscardCardViews_;
};

}  // namespace kavrik::views
