// Deck: the model of one seat. It binds the seated user (GameUser) to the seat's Player and card
// view (IDeckView), keeps the seat's table position, dealer flag, trick count and folded flag, runs
// the seat's turn timer and turns the server's per-seat messages into model changes and queued
// view work. RemoteDeck is an opponent's seat (cards unknown, shown face down); the local hand is
// PlayerDeck. All eight decks of a table live in one DecksModel, the local hand deck first.
//
// At creation a deck registers, at the end of each list, for PlayerHandResponse, TurnInfoResponse,
// ThrownCardResponse, StartHandDistributionResponse, UserInfoUpdateResponse and
// GiftBlockPreferenceUpdatedResponse; Clear (and destruction) unregisters them. Every handler
// ignores an unsuccessful response and one about another seat's user. A deck built with
// ServerResponses::Ignored (the offline tutorial's) registers for none of them.
//
// The dealer's deck deals: it sends every playing seat's cards to its own card view, starting
// with the seat after the dealer and ending with the dealer.
//
// Ownership: decks are shared (the DecksModel holds them); the deck owns its Player and shares its
// card view. The decks model and the table are back-links, held weakly. Queued work holds the deck
// weakly, so work for a deck that is gone is dropped. Defined results for bad input: a null view
// or player is logged at creation and the calls to it are skipped; a success response without the
// record a handler needs is logged at Error and changes nothing.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/util/timer.h"
#include "game/commands/chain_command.h"
#include "game/commands/wait_commands.h"
#include "game/model/card.h"
#include "game/model/decks_model.h"
#include "game/model/i_model.h"
#include "game/model/player.h"
#include "game/model/player_turn.h"
#include "game/model/server_responses.h"
#include "game/tables/deck_view.h"
#include "net/protocol/hand_messages.h"
#include "net/protocol/social_messages.h"
#include "net/protocol/table_records.h"
#include "net/socket/response_listener.h"
#include "platform/engine/math.h"

namespace kavrik::game::model {

class Table;

class Deck : public net::socket::ResponseReceiver, public IModel, public std::enable_shared_from_this<Deck> {
 public:
  using GameUserRecord = net::protocol::Record<net::protocol::GameUser>;

  static constexpr float TurnTimerBuffer = 1.1F;
  static constexpr float TurnTimerForNegativeValue = 0.3F;

  Deck(std::shared_ptr<tables::IDeckView> deckView, std::unique_ptr<Player> player,
       ServerResponses serverResponses = ServerResponses::Listened);
  ~Deck() override;
  Deck(const Deck&) = delete;
  Deck& operator=(const Deck&) = delete;

  // IHaveUser: writing a user also resets the seat's round flags and takes its trick count; a
  // null user is refused (emptying a seat is RemoveUser).
  GameUserRecord User() const override { return gameUser_; }
  void SetUser(GameUserRecord user) override;
  // IOnTable: the deck, its player and its card view move together.
  int TablePosition() const override { return tablePosition_; }
  void SetTablePosition(int tablePosition) override;

  bool HasPlayer() const { return gameUser_ != nullptr; }
  bool IsOnPosition() const { return gameUser_ && gameUser_->IsOnPosition; }
  bool IsWaitingForNextRoundToJoinGame() const {
    return gameUser_ && gameUser_->IsWaitingForNextRoundToJoinGame;
  }
  // True for an opponent's seat, false for the local hand.
  virtual bool Opponent() const = 0;
  bool IsDealer() const { return isDealer_; }
  void SetDealer(bool isDealer) { isDealer_ = isDealer; }
  bool Folded() const { return folded_; }
  void SetFolded(bool folded) { folded_ = folded; }
  int TrickCount() const { return trickCount_; }

  int GetDeckViewTablePosition() const;
  Player* GetPlayer() const { return player_.get(); }
  // The seated user's Uid; nothing when the seat is empty.
  std::optional<std::int64_t> GetPlayerUid() const;
  void SetDecks(const std::shared_ptr<DecksModel>& decks) { allDecks_ = decks; }
  void SetTable(const std::shared_ptr<Table>& table) { table_ = table; }
  void SetPlayerTurn(const PlayerTurn& playerTurn);

  void RemoveUser();
  void ResetState();
  void AddTrick(const std::vector<Card>& thrownCards);
  void SetTrickCount(int trickCount) { trickCount_ = trickCount; }
  void DiscardEnded();
  void SetTrumpCard(int cardId);
  // choice: true = check, false = fold.
  virtual void TryToCheckOrFold(bool choice);
  platform::Vector3 GetDealerDeckPosition() const;

  // Called by the table model.
  void OnRoundEnd(const std::shared_ptr<net::protocol::RoundEndResponse>& response);
  void OnCheckOrFoldDecisions(const std::shared_ptr<net::protocol::CheckOrFoldDecisionsResponse>& response);
  virtual void OnCardDiscardDecisionsResponse(
      const std::shared_ptr<net::protocol::CardDiscardDecisionsResponse>& response);
  void MoveSentGifts(std::int64_t chips, const net::protocol::Record<net::protocol::GiftPrint>& giftPrint,
                     const net::protocol::List<GameUserRecord>& receiverUsers);

  // The seat's cards: the local hand keeps them, a remote seat makes a card of any id asked for.
  virtual void ThrowCard(int id);
  virtual void RemoveCard(const Card& card) = 0;
  virtual void SetInitialCards(const std::vector<Card>& cards) = 0;
  virtual std::optional<Card> FindCard(int id) const = 0;
  virtual Card GetCard(int id) const = 0;
  virtual std::vector<Card> GetAllCards() const = 0;

  // Gives `cards` to the deck at `deckPosition` and plays the deal from this deck's view.
  void DealCardsToDeck(const std::vector<Card>& cards, int deckPosition,
                       std::shared_ptr<commands::WaitForActionCommand> waitCommand, bool withAnimation);
  // Stops a running turn timer and ends the turn.
  void EndTurnIfExist();
  virtual void OnTurnEnded();

  // IClearable: stops the turn timer, unregisters and clears the player.
  void Clear() override;

 protected:
  // The turn command of this seat, or nullptr when none can be built.
  virtual std::shared_ptr<commands::ChainCommand> OnTurnStarted(
      const std::shared_ptr<net::protocol::TurnInfoResponse>& response);
  virtual void OnFolded() {}

  const std::shared_ptr<tables::IDeckView>& DeckView() const { return deckView_; }
  std::shared_ptr<DecksModel> Decks() const { return allDecks_.lock(); }
  std::shared_ptr<Table> GetTable() const { return table_.lock(); }
  // A success about this seat's seated user who is not waiting for the next round.
  bool IsAboutPlayingUser(const net::protocol::GameResponse* response, std::int64_t uid) const;
  // A success while a user who is not waiting for the next round sits here.
  bool IsAboutPlayingSeat(const net::protocol::GameResponse* response) const;
  // Appends `action` to the command queue as an action command holding this deck weakly.
  void EnqueueAction(void (Deck::*action)());

 private:
  void OnPlayerHand(const std::shared_ptr<net::protocol::PlayerHandResponse>& response);
  void OnTurnInfo(const std::shared_ptr<net::protocol::TurnInfoResponse>& response);
  void OnThrowCard(const std::shared_ptr<net::protocol::ThrownCardResponse>& response);
  void OnStartHandDistributionResponse(
      const std::shared_ptr<net::protocol::StartHandDistributionResponse>& response);
  void OnUserInfoUpdateResponse(const std::shared_ptr<net::protocol::UserInfoUpdateResponse>& response);
  void OnPlayerGiftBlocked(
      const std::shared_ptr<net::protocol::GiftBlockPreferenceUpdatedResponse>& response);
  void DealCards(const net::protocol::List<net::protocol::Record<net::protocol::ServerCard>>& serverCards,
                 std::int64_t uid);
  void ThrowCard(const Card& card);
  void StartTurnTimer(std::int32_t turnTime, std::int64_t stampMs);
  void Unregister();

  std::unique_ptr<Player> player_;
  int tablePosition_ = 0;
  GameUserRecord gameUser_;
  bool isDealer_ = false;
  std::weak_ptr<DecksModel> allDecks_;
  std::shared_ptr<tables::IDeckView> deckView_;
  std::weak_ptr<Table> table_;
  std::shared_ptr<app::util::Timer> turnTimer_;
  int trickCount_ = 0;
  bool tryToCheckOrFold_ = false;
  bool folded_ = false;
};

// An opponent's seat: every card asked for is a new card of that id, and the hand is never kept.
class RemoteDeck : public Deck {
 public:
  RemoteDeck(std::shared_ptr<tables::IDeckView> deckView, std::unique_ptr<Player> player,
             ServerResponses serverResponses = ServerResponses::Listened)
      : Deck(std::move(deckView), std::move(player), serverResponses) {}

  bool Opponent() const override { return true; }
  void RemoveCard(const Card&) override {}
  void SetInitialCards(const std::vector<Card>&) override {}
  std::optional<Card> FindCard(int id) const override { return Card(id); }
  Card GetCard(int id) const override { return Card(id); }
  std::vector<Card> GetAllCards() const override { return {}; }
  // Clears the card view, then the seat.
  void Clear() override;
};

}  // namespace kavrik::game::model
