// PlayerDeck: the seat deck of the local player. Besides what every seat does (Deck) it holds the
// hand, knows which cards the server allows to be thrown, lets the player throw one during the
// local turn, and runs the player's two decisions of each round against their countdowns: check
// or fold (after the trump is laid), then stand or discard; it takes in the new hand the server
// deals after the discards and tidies up at the round end. The hand view, its frame (skin) and the
// two decision controllers are driven from here; the hand view calls back through IPlayerDeck.
//
// A throw is shown at once, before the server answers: the card leaves the hand and flies to the
// middle, and the server's later confirmation of it only ends the turn timer. Only the server
// decides whose turn it is and what may be played (the turn start and the throwable list); the
// deck refuses a throw outside the turn or of a card the server did not list. When a countdown
// runs out nothing is sent: the decision or turn closes on screen and the outcome is the server's.
//
// At creation it registers, after the seat responses of Deck, for GameStartResponse,
// ReconnectedOnCheckOrFoldResponse, StartDiscardResponse, UserHandUpdateResponse,
// ThrowableCardsResponse and RoundEndResponse; Clear (and destruction) unregisters them. The
// practice and tutorial decks override the registration, the opening of the check-or-fold panel
// and OnAllCardsSelectionCanceled; built with ServerResponses::Ignored (the offline tutorial) it
// registers for nothing, neither here nor in Deck.
//
// Ownership: shared, like every deck; it shares its views and controllers, which get it as a
// back-link and are cleared with it. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "game/controllers/decision_controllers.h"
#include "game/model/deck.h"
#include "game/model/user_positioner_listener.h"
#include "game/tables/player_deck_view.h"

namespace kavrik::game::model {

class PlayerDeck : public Deck, public tables::IPlayerDeck, public IUserPositionerListener {
 public:
  static constexpr float DecisionTimerBuffer = 0.1F;
  // Any view position whose x exceeds this is the parking place off the table.
  static constexpr float kFarX = 9000.0F;

  PlayerDeck(std::shared_ptr<tables::IPlayerDeckView> playerDeckView,
             std::shared_ptr<tables::IPlayerDeckSkinView> playerDeckSkinView, std::unique_ptr<Player> player,
             std::shared_ptr<controllers::ICheckOrFoldController> checkOrFoldController,
             std::shared_ptr<controllers::IStandOrDiscardController> discardCardController,
             ServerResponses serverResponses = ServerResponses::Listened);
  ~PlayerDeck() override;

  bool Opponent() const override { return false; }
  void Clear() override;
  void ThrowCard(int id) override;
  void RemoveCard(const Card& card) override;
  void OnTurnEnded() override;
  void SetInitialCards(const std::vector<Card>& cards) override { cards_ = cards; }
  std::optional<Card> FindCard(int id) const override;
  Card GetCard(int id) const override { return Card(id); }
  std::vector<Card> GetAllCards() const override { return cards_.value_or(std::vector<Card>()); }
  std::vector<Card> GetCards(const std::vector<int>& ids) const;
  // The ids of a server card list, in order; a nil list and null entries give none.
  static std::vector<int> GetCardIds(
      const net::protocol::List<net::protocol::Record<net::protocol::ServerCard>>& cards);
  const std::optional<std::vector<Card>>& ThrowableCards() const { return throwableCards_; }
  bool TurnStarted() const { return turnStarted_; }

  // IPlayerDeck, called by the hand view and the decision controllers.
  void SetTrumpOnTable() override;
  void SelectCardForDiscard(const Card& card) override;
  void ForceCardsToDeck(const std::vector<Card>& cards,
                        std::shared_ptr<commands::WaitForActionCommand> waitCommand) override;
  bool TryToThrowCard(const Card& card) override;
  platform::Vector3 GetCheckOrFoldPosition() const override;
  void WaitToEnableHandView() override { playHandAfterOpeningCheckOrFoldController_ = true; }
  void OnChangePosition(platform::Vector3 position) override;
  void SetCheckOrFoldUiView(std::shared_ptr<tables::IDecisionUiView> checkOrFoldUiView) override;
  void SetStandOrDiscardUiView(std::shared_ptr<tables::IDecisionUiView> standOrDiscardUiView) override;
  platform::Vector3 GetInfoBarScreenPosition() const override;
  void ResetTrumpCardAnimations() override;

  void OnUpdateUsers(bool isMyUserSitting, bool isMyUserWaitingForNextHand) override;

  // Trump, called by the table model.
  void SetTrumpType(CardType trumpType);
  bool HasAnyTrumpCard() const;
  void ShowTrumpGlow();
  void UpdateTrumpCardAnimationIsAvaliable(bool enabled);

  // The answer of the stand-or-discard panel, right after it was sent.
  void OnDiscardRequested(bool stand);
  void SetDiscardIsInProgress(bool inProgress) { discardIsInProgress_ = inProgress; }
  bool DiscardIsInProgress() const { return discardIsInProgress_; }
  const std::vector<Card>& GetSelectedCards() const { return selectedCards_; }
  // True when the end of the discard returns the whole hand to its slots.
  virtual bool OnAllCardsSelectionCanceled() const { return false; }

 protected:
  std::shared_ptr<commands::ChainCommand> OnTurnStarted(
      const std::shared_ptr<net::protocol::TurnInfoResponse>& response) override;
  void OnFolded() override;
  virtual void RegisterForResponses();
  virtual void UnregisterFromResponses();
  virtual void OnOpenCheckOrFoldController();
  // Appends the cards of these ids to the hand, shows them arriving from the dealer's seat and has
  // the table glow the trump when the hand then holds one.
  void AddNewCards(const std::vector<int>& newIds);
  // A new turn: its first throw is reported (tracking, game events) once, as the player's own
  // when `byUser`; an online throw is the player's once it went through TryToThrowCard.
  void OpenTurnReport(bool byUser);
  // Queues the close of the exchange: selection cancelled and cleared, the panel and neon closed.
  void OnDiscardEnded();
  // The hand as dealt; none before the first deal.
  std::optional<std::vector<Card>>& Cards() { return cards_; }
  const std::shared_ptr<tables::IPlayerDeckView>& PlayerDeckView() const { return playerDeckView_; }
  const std::shared_ptr<tables::IPlayerDeckSkinView>& PlayerDeckSkinView() const {
    return playerDeckSkinView_;
  }

 private:
  void OnGameStart(const std::shared_ptr<net::protocol::GameStartResponse>& response);
  void OnReconnectedOnCheckOrFold(
      const std::shared_ptr<net::protocol::ReconnectedOnCheckOrFoldResponse>& response);
  void OnStartDiscard(const std::shared_ptr<net::protocol::StartDiscardResponse>& response);
  void OnUserHandUpdate(const std::shared_ptr<net::protocol::UserHandUpdateResponse>& response);
  void OnThrowableCards(const std::shared_ptr<net::protocol::ThrowableCardsResponse>& response);
  void OnMyRoundEnd(const std::shared_ptr<net::protocol::RoundEndResponse>& response);
  std::shared_ptr<commands::QueueableCommand> MakeTurnOpening();
  void StartDiscard(const net::protocol::StartDiscardResponse& response);
  void OnCheckOrFoldEnded();
  void OnStandOrDiscardTimerFinished();
  void EndCheckAndFoldTimerIfExist();
  void EndDiscardTimerIfExist();
  void StopTimers();
  void CheckCloseCards();
  void ReportStandOrDiscard(bool isUserTrigger, bool stand);
  void FoldIfOthersFolded(const net::protocol::RoundEndResponse& response);
  std::shared_ptr<Table> TableOrLog(const char* caller) const;

  std::shared_ptr<tables::IPlayerDeckView> playerDeckView_;
  std::shared_ptr<tables::IPlayerDeckSkinView> playerDeckSkinView_;
  std::shared_ptr<controllers::ICheckOrFoldController> checkOrFoldController_;
  std::shared_ptr<controllers::IStandOrDiscardController> discardCardController_;
  std::vector<Card> selectedCards_;
  std::optional<std::vector<Card>> cards_;
  std::shared_ptr<app::util::Timer> checkOrFoldTimer_;
  std::shared_ptr<app::util::Timer> startDiscardTimer_;
  std::optional<std::vector<Card>> throwableCards_;
  std::int64_t gameStartTime_ = 0;
  bool turnStarted_ = false;
  bool discardIsInProgress_ = false;
  int checkOrFoldTime_ = 0;
  bool playHandAfterOpeningCheckOrFoldController_ = false;
  bool isMyUserSitting_ = false;
  std::int64_t turnStartTime_ = 0;
  bool cardThrown_ = false;
  bool cardThrowWithUserTrigger_ = false;
  std::int64_t decisionStartTime_ = 0;
  CardType trumpType_ = CardType::Diamonds;
  bool registered_ = false;
};

}  // namespace kavrik::game::model
