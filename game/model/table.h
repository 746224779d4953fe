// Table: the model of the table itself, as opposed to its seats: the cards thrown in the current
// trick, the trump suit, the amount by which the pot went over its limit, whether a round is being
// played, the status texts of the table centre and the relay of gifts between seats. It turns
// seventeen server responses into changes of the seat decks, calls on the table view and commands
// on the one command queue, and forwards the online game's set-up calls to the view.
//
// At creation it registers, each at the end of its list, for: TurnResult, UserInfoUpdate,
// TrumpInfo, JackpotWinnerAsADealerOutput, JackpotWinner, ThrownCard, RoundEnd, ExceededPotAmount,
// CardDiscardDecisions, GameStart, CheckOrFoldDecision, CheckOrFoldDecisions, CheckOrFold,
// ReconnectTable, FirstTimeGameplay, StartDiscard and SentGifts responses; Clear (and destruction)
// unregisters them. Every handler ignores an unsuccessful response. Since the jackpot registers
// before the table and the decks after it, a response several of them handle reaches the table
// second.
//
// Each user-info-update response queues the round start (UserInfoUpdateCommand) and each round
// end a chain ending in the round end (RoundEndCommand); each takes the pot excess known when its
// response arrived, and ExceededPotAmount goes back to -1 when it completes. The first-time
// trump animation obeys the table's own TrumpAnimationRuleChecker. The start-discard
// status and the gift flights run beside the command queue, one gift flight at a time, 2 s apart.
//
// The local player's deck is the first deck whose user is the local user (GameServices); it is
// always the PlayerDeck. Ownership: tables are shared; the decks model and the jackpot are held
// weakly (the online game owns them), the view is shared. Queued work holds the table weakly.
// Defined results for bad input: a success response without the record a handler needs is
// logged at Error and that step is skipped.
//
// Main thread only. Derived tables (tutorial, practice) override the virtual operations; the
// offline tutorial's table is built with ServerResponses::Ignored and registers for nothing.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "app/util/timer.h"
#include "game/commands/chain_command.h"
#include "game/commands/queueable_command.h"
#include "game/commands/wait_commands.h"
#include "game/model/card.h"
#include "game/model/card_type.h"
#include "game/model/decks_model.h"
#include "game/model/rule_checkers.h"
#include "game/model/server_responses.h"
#include "game/model/user_positioner_listener.h"
#include "game/tables/player_ui_view.h"
#include "game/tables/table_view.h"
#include "net/protocol/hand_messages.h"
#include "net/protocol/jackpot_messages.h"
#include "net/protocol/session_messages.h"
#include "net/protocol/social_messages.h"
#include "net/protocol/table_messages.h"
#include "net/socket/response_listener.h"

namespace kavrik::game::model {

class Jackpot;
class PlayerDeck;

class Table : public net::socket::ResponseReceiver,
              public IUserPositionerListener,
              public tables::ITableStatus,
              public std::enable_shared_from_this<Table> {
 public:
  using Action = std::function<void()>;

  explicit Table(std::shared_ptr<tables::ITableView> tableView,
                 ServerResponses serverResponses = ServerResponses::Listened);
  ~Table() override;
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  std::int64_t ExceededPotAmount() const { return exceededPotAmount_; }
  void SetExceededPotAmount(std::int64_t amount) { exceededPotAmount_ = amount; }
  bool IsGamePlaying() const { return isGamePlaying_; }
  void SetIsGamePlaying(bool playing) { isGamePlaying_ = playing; }
  const std::vector<Card>& ThrownCards() const { return thrownCards_; }
  CardType TrumpType() const { return trumpType_; }

  void SetDecks(const std::shared_ptr<DecksModel>& decks) { decks_ = decks; }
  void SetJackpot(const std::shared_ptr<Jackpot>& jackpot) { jackpot_ = jackpot; }
  void SetAnte(std::int64_t ante);
  void SetPot(std::int64_t pot);
  void SetDealerPosition(int position, bool force);
  void UpdateDealerPosition(int position);
  // A snapshot's trump (join, reconnect): the table's trump suit becomes the card's and the view
  // shows it. -1 is no card and changes nothing. An id that is no card changes nothing either and
  // is logged once at Error, naming `response` and `dealerUid`, the dealer the snapshot names: at
  // that point no deck need be marked dealer yet, so none is looked up.
  void SetForceTrumpCard(int cardId, std::string_view response = "TableInfo", std::int64_t dealerUid = -1);
  void SetWaiting();
  void StopWaiting();
  void SetCountDown(std::shared_ptr<app::util::Timer> timer);
  void SetMiddleDeck(const tables::MiddleDeckCards& middleDeckWithClientPos, int winnerCardId);
  // The reconnect hand into the local deck; on failure `waitCommand` is triggered all the same.
  void SetPlayerHand(const std::vector<Card>& cards,
                     const std::shared_ptr<commands::WaitForActionCommand>& waitCommand);
  // A deck threw `card` into the middle.
  void ThrowCard(const Card& card) { thrownCards_.push_back(card); }
  // Takes these cards back out of the middle, each once and the latest throw of it first: a
  // scripted throw undone (the offline tutorial) leaves the middle as it found it.
  void TakeBackThrownCards(const std::vector<Card>& cards);
  void PlayWinChipsAnimation(int deckIndex, std::int64_t currentChips, Action onCompleted);
  std::shared_ptr<tables::IPlayerUiView> GetPlayerUiView(int deckIndex) const;
  void UpdateViewsPosition();
  void CloseNewRoundIfExists();
  void PlayTrumpGlowAnimation();
  void StopTrumpGlowAnimation();
  bool EnableToShowTrumpAnimation(const PlayerDeck& playerDeck, bool anyTrump) const;

  // ITableStatus, forwarded to the view.
  void ShowStatusText(tables::TableStatus status, bool dotAnimation, std::int64_t amount,
                      float autoCloseTime) override;
  void HideStatusText() override;
  void EnableStatusText();
  void DisableStatusText();

  // The table position of the deck of this user, -1 when no deck holds the user.
  int GetDeckTablePosition(std::int64_t uid) const;
  void ResetExceededPotAmount();
  // Queues ResetState on every deck.
  void ResetAllDecks();
  virtual void OnRoundCountDown(int count);
  void OnUpdateUsers(bool isMyUserSitting, bool isMyUserWaitingForNextHand) override;
  virtual void Clear();

 protected:
  // The trump suit becomes the card's on the table, the local deck and the view; the dealer's
  // seat shows the card.
  // `response` names the answer the id came from in the error logged for an id that is no card.
  void SetTrumpCard(int cardId, bool dealerWonJackpot, std::string_view response = "TrumpInfoResponse");
  const std::shared_ptr<tables::ITableView>& TableView() const { return tableView_; }

 private:
  void OnTurnResult(const std::shared_ptr<net::protocol::TurnResultResponse>& response);
  void OnUserInfoUpdate(const std::shared_ptr<net::protocol::UserInfoUpdateResponse>& response);
  void OnTrumpInfo(const std::shared_ptr<net::protocol::TrumpInfoResponse>& response);
  void OnJackpotWinnerAsADealer(
      const std::shared_ptr<net::protocol::JackpotWinnerAsADealerOutputResponse>& response);
  void OnJackpotWinner(const std::shared_ptr<net::protocol::JackpotWinnerResponse>& response);
  void OnThrownCard(const std::shared_ptr<net::protocol::ThrownCardResponse>& response);
  void OnRoundEnd(const std::shared_ptr<net::protocol::RoundEndResponse>& response);
  void OnExceededPotAmount(const std::shared_ptr<net::protocol::ExceededPotAmountResponse>& response);
  void OnCardDiscardDecisions(const std::shared_ptr<net::protocol::CardDiscardDecisionsResponse>& response);
  void OnGameStart(const std::shared_ptr<net::protocol::GameStartResponse>& response);
  void OnCheckOrFoldDecision(const std::shared_ptr<net::protocol::CheckOrFoldDecisionResponse>& response);
  void OnCheckOrFoldDecisions(const std::shared_ptr<net::protocol::CheckOrFoldDecisionsResponse>& response);
  void OnCheckOrFold(const std::shared_ptr<net::protocol::CheckOrFoldResponse>& response);
  void OnReconnectTable(const std::shared_ptr<net::protocol::ReconnectTableResponse>& response);
  void OnFirstTimeGameplay(const std::shared_ptr<net::protocol::FirstTimeGameplayResponse>& response);
  void OnStartDiscard(const std::shared_ptr<net::protocol::StartDiscardResponse>& response);
  void OnSentGifts(const std::shared_ptr<net::protocol::SentGiftsResponse>& response);

  template <typename Handler>
  void ForEachListener(Handler&& handler);
  void Unregister();

  std::shared_ptr<Deck> FindDeckOf(std::int64_t uid) const;
  std::shared_ptr<Deck> FindDealer() const;
  std::shared_ptr<PlayerDeck> MyPlayerDeck() const;
  // The decks with a user, in model order, or only those whose user's Check is `check`, ordered by
  // ascending playing turn (ties keep model order).
  std::vector<std::shared_ptr<Deck>> UsingDecks() const;
  std::vector<std::shared_ptr<Deck>> DecksByTurn(bool check) const;
  void CheckTrumpCardAnimation();
  std::shared_ptr<commands::QueueableCommand> WithExceededReset(
      std::shared_ptr<commands::QueueableCommand> command);
  std::shared_ptr<commands::QueueableCommand> MakeAction(std::function<void(Table&)> action);
  void TrackSentGifts(const net::protocol::SentGiftsResponse& response, const Deck& sender) const;
  void StartNextGiftFlight();

  std::int64_t exceededPotAmount_ = -1;
  bool isGamePlaying_ = false;
  std::shared_ptr<tables::ITableView> tableView_;
  std::vector<Card> thrownCards_;
  std::weak_ptr<DecksModel> decks_;
  std::weak_ptr<Jackpot> jackpot_;
  std::int32_t checkOrFoldUserCount_ = 0;
  bool roundEndFromNotCheckOrFold_ = false;
  std::int32_t userCount_ = 0;
  bool disableTextForFirstTimeUserExperience_ = false;
  bool enableTrumpAnimation_ = false;
  CardType trumpType_ = CardType::Diamonds;
  TrumpAnimationRuleChecker trumpAnimationRuleChecker_;
  bool playTrumpAnimation_ = false;
  std::deque<Action> sendGiftsActions_;
  bool sendGiftIsBusy_ = false;
  core::SubscriptionToken roundCountDownToken_ = 0;
  // The commands that run beside the queue, kept alive while they run.
  std::shared_ptr<commands::QueueableCommand> startDiscardWait_;
  std::shared_ptr<commands::ChainCommand> giftFlight_;
};

}  // namespace kavrik::game::model
