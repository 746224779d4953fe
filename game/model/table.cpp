/*
 * Turns the game server's table messages into changes of the table view, the seat decks, the game
 * statistics and the analytics events. Registered handlers check the response and then either act
 * at once or enqueue a command, so longer view sequences such as a round end run in queue order,
 * while game data is updated as soon as the message arrives. Gift flights and the short
 * start-discard wait run beside that queue. State carried between messages (thrown cards, user and
 * decision counts, the exceeded pot amount, trump flags) links the handlers, so their order of
 * arrival matters. After Clear the view pointer is null, which is why it is tested before use.
 */
#include "game/model/table.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <string>
#include <utility>

#include "app/reporting/logger.h"
#include "game/commands/round_end_command.h"
#include "game/commands/user_info_update_command.h"
#include "game/model/deck.h"
#include "game/model/game_services.h"
#include "game/model/player_deck.h"
#include "game/model/queued_work.h"
#include "net/socket/game_service.h"

namespace kavrik::game::model {

using app::reporting::Logger;
using commands::ChainCommand;
using commands::QueueableCommand;
using commands::WaitForDurationCommand;
using net::protocol::GameResponse;
using net::socket::GameService;
using tables::TableStatus;
namespace protocol = net::protocol;

namespace {

// Seconds, multiplied by the number of losers in OnRoundEnd: three losers keep the status text up
// for 0.75 s.
constexpr float kRoundEndHideDelayPerLoser = 0.25F;
constexpr float kDiscardEndDelay = 2.0F;
constexpr float kStartDiscardStatusDelay = 0.2F;
constexpr float kGiftFlightSpacing = 2.0F;

// A null response counts as a failure, so the handlers can test both cases with one call before
// they read a field.
bool Succeeded(const GameResponse* response) { return response != nullptr && response->Success(); }

bool IsMyUser(std::int64_t uid) { return uid == GameServices::Instance().MyUserId(); }

// The local player plays this round (and, for the game end, checked).
bool GameStartCondition() {
  const auto& gameData = GameServices::Instance().gameData;
  const auto stats = gameData ? gameData->CurrentMyPlayerGameStats() : nullptr;
  return stats && stats->IsOnPosition() && !stats->IsWaitingForNextRoundToJoinGame();
}

// GameStartCondition runs first and is false when there are no statistics, so the short circuit
// keeps a null stats from being dereferenced. Keep the two operands in this order.
bool GameEndCondition() {
  const auto& gameData = GameServices::Instance().gameData;
  const auto stats = gameData ? gameData->CurrentMyPlayerGameStats() : nullptr;
  return GameStartCondition() && stats->CheckOrFold() == CheckOrFoldType::Check;
}

// The response's static type picks the Update overload; without a game data service the response
// is skipped.
template <typename Response>
void UpdateGameData(const Response& response) {
  if (const auto& gameData = GameServices::Instance().gameData) gameData->Update(response);
}

IEventTracker* Tracker() { return GameServices::Instance().eventTracker.get(); }

// A missing list counts as zero users, so callers may pass a null list straight from a response.
std::size_t CountOf(const protocol::List<protocol::Record<protocol::GameUser>>& users) {
  return users ? users->size() : 0;
}

}  // namespace

// The table's seventeen listeners, in registration order; Unregister walks the same list.
template <typename Handler>
void Table::ForEachListener(Handler&& handler) {
  // Each entry has its own response type, so the handler passed in must be generic, as the `auto
  // method` lambdas are. A new response needs one line here and is then both registered and
  // unregistered.
  handler(&Table::OnTurnResult);
  handler(&Table::OnUserInfoUpdate);
  handler(&Table::OnTrumpInfo);
  handler(&Table::OnJackpotWinnerAsADealer);
  handler(&Table::OnJackpotWinner);
  handler(&Table::OnThrownCard);
  handler(&Table::OnRoundEnd);
  handler(&Table::OnExceededPotAmount);
  handler(&Table::OnCardDiscardDecisions);
  handler(&Table::OnGameStart);
  handler(&Table::OnCheckOrFoldDecision);
  handler(&Table::OnCheckOrFoldDecisions);
  handler(&Table::OnCheckOrFold);
  handler(&Table::OnReconnectTable);
  handler(&Table::OnFirstTimeGameplay);
  handler(&Table::OnStartDiscard);
  handler(&Table::OnSentGifts);
}

Table::Table(std::shared_ptr<tables::ITableView> tableView, ServerResponses serverResponses)
    : tableView_(std::move(tableView)) {
  if (tableView_) {
    // The callback captures a raw `this`, so the subscription must end before the table does; the
    // destructor and Clear both see to that through this token. A token of 0 stands for no
    // subscription.
    roundCountDownToken_ =
        tableView_->RoundCountDown().Subscribe([this](int count) { OnRoundCountDown(count); });
  } else {
    Logger::Error("[Table]::Table: TableView is null.");
  }
  // Only the server listeners are skipped: the round countdown above stays subscribed, so an
  // offline table still resets its decks from its own view.
  if (serverResponses == ServerResponses::Ignored) return;
  ForEachListener([this](auto method) { GameService::Instance().RegisterForResponse(this, method); });
}

Table::~Table() {
  // After Clear the view is null and the token 0, so the countdown is not unsubscribed a second
  // time. Unregister does run again, and it also runs for a table that never registered.
  if (tableView_ && roundCountDownToken_ != 0) tableView_->RoundCountDown().Unsubscribe(roundCountDownToken_);
  Unregister();
}

void Table::Unregister() {
  ForEachListener([this](auto method) { GameService::Instance().UnregisterForResponse(this, method); });
}

// --- Calls of the other models -----------------------------------------------------------------

void Table::SetAnte(std::int64_t ante) {
  if (tableView_) tableView_->SetAnte(ante);
}

void Table::SetPot(std::int64_t pot) {
  if (tableView_) tableView_->SetPot(pot);
}

// Removes one thrown card for each entry, the latest equal one first, and skips a card that is not
// there. Duplicates in the argument therefore take back as many copies as they name.
void Table::TakeBackThrownCards(const std::vector<Card>& cards) {
  for (const Card& card : cards) {
    const auto latest = std::find(thrownCards_.rbegin(), thrownCards_.rend(), card);
    // A reverse iterator's base() points one past its element, so it is advanced once before the
    // conversion. With thrown cards A, B, A and A taken back, `latest` is index 2,
    // std::next(latest).base() is index 2 too, and A, B remain.
    if (latest != thrownCards_.rend()) thrownCards_.erase(std::next(latest).base());
  }
}

void Table::SetDealerPosition(int position, bool force) {
  if (tableView_) tableView_->SetDealerPosition(position, force);
}

void Table::UpdateDealerPosition(int position) {
  if (tableView_) tableView_->UpdateDealerPosition(position);
}

void Table::SetForceTrumpCard(int cardId, std::string_view response, std::int64_t dealerUid) {
  // The id -1 means that no trump is set. Here, and when the id makes no card, the former trump
  // type stays in place.
  if (cardId == -1) return;
  const auto card = Card::FromServer(cardId, response, dealerUid);
  if (!card) return;
  trumpType_ = card->Type();
  if (tableView_) tableView_->SetForceTrump(trumpType_);
}

// The first-time flag works once: the first call after OnFirstTimeGameplay suppresses the waiting
// text and clears the flag, and the next call shows the text as usual. With no view the flag is
// left as it is.
void Table::SetWaiting() {
  if (!tableView_) return;
  if (!disableTextForFirstTimeUserExperience_) {
    EnableStatusText();
    tableView_->SetWaiting();
    return;
  }
  DisableStatusText();
  tableView_->StopWaitingAnimation();
  disableTextForFirstTimeUserExperience_ = false;
}

void Table::StopWaiting() {
  if (!tableView_) return;
  tableView_->StopWaitingAnimation();
  HideStatusText();
}

void Table::SetCountDown(std::shared_ptr<app::util::Timer> timer) {
  // The view is looked up when the action runs, not when it is queued, because Clear may have
  // dropped it in between.
  EnqueueCommand(MakeAction([timer = std::move(timer)](Table& table) {
                   if (table.tableView_) table.tableView_->SetCountDown(timer);
                 }),
                 "[Table]::SetCountDown");
}

void Table::SetMiddleDeck(const tables::MiddleDeckCards& middleDeckWithClientPos, int winnerCardId) {
  // The cards are recorded even without a view, since the next OnTurnResult gives the whole of
  // thrownCards_ to the trick's winner.
  for (const auto& [position, card] : middleDeckWithClientPos) thrownCards_.push_back(card);
  if (tableView_) tableView_->SetMiddleDeck(middleDeckWithClientPos, winnerCardId);
}

void Table::SetPlayerHand(const std::vector<Card>& cards,
                          const std::shared_ptr<commands::WaitForActionCommand>& waitCommand) {
  try {
    const auto playerDeck = MyPlayerDeck();
    // Thrown only to reach the handler below, so a missing hand and a failure inside
    // ForceCardsToDeck share one recovery path that triggers the wait command.
    if (!playerDeck) throw std::runtime_error("PlayerDeck is null.");
    playerDeck->ForceCardsToDeck(cards, waitCommand);
  } catch (const std::exception& error) {
    // The reconnect chain waits for the hand; it must go on without it.
    if (waitCommand) waitCommand->Trigger();
    Logger::Error(std::string("[Table]::SetPlayerHand: ") + error.what());
  }
}

// The view takes over onCompleted; with no view it is dropped without being called.
void Table::PlayWinChipsAnimation(int deckIndex, std::int64_t currentChips, Action onCompleted) {
  if (tableView_) tableView_->PlayWinChipsAnimation(deckIndex, currentChips, std::move(onCompleted));
}

std::shared_ptr<tables::IPlayerUiView> Table::GetPlayerUiView(int deckIndex) const {
  return tableView_ ? tableView_->GetPlayerUiView(deckIndex) : nullptr;
}

void Table::UpdateViewsPosition() {
  if (tableView_) tableView_->UpdateViewsPosition();
}

void Table::CloseNewRoundIfExists() {
  if (tableView_) tableView_->StopNewRoundAnimation();
}

void Table::PlayTrumpGlowAnimation() {
  // With the first-time animation rules off the glow plays on request. With them on it needs the
  // verdict that CheckTrumpCardAnimation stored last.
  if (enableTrumpAnimation_ && !playTrumpAnimation_) return;
  if (tableView_) tableView_->ShowTrumpGlowAnimation(false);
}

void Table::StopTrumpGlowAnimation() {
  // The flag is set by OnCheckOrFold and cleared by OnCardDiscardDecisions, so between those two
  // messages this call leaves the glow alone. Handlers that must end it regardless call
  // ShowEndTrumpGlow on the view themselves.
  if (roundEndFromNotCheckOrFold_) return;
  if (tableView_) tableView_->ShowEndTrumpGlow();
}

bool Table::EnableToShowTrumpAnimation(const PlayerDeck& /*playerDeck*/, bool anyTrump) const {
  return enableTrumpAnimation_ ? anyTrump && playTrumpAnimation_ : anyTrump;
}

void Table::ShowStatusText(TableStatus status, bool dotAnimation, std::int64_t amount, float autoCloseTime) {
  if (tableView_) tableView_->ShowStatusText(status, dotAnimation, amount, autoCloseTime);
}

void Table::HideStatusText() {
  if (tableView_) tableView_->HideStatusText();
}

void Table::EnableStatusText() {
  if (tableView_) tableView_->EnableStatusText();
}

void Table::DisableStatusText() {
  if (tableView_) tableView_->DisableStatusText();
}

// Returns -1 when no deck belongs to the uid or the decks model is gone; a caller that uses the
// result as an index must check for it.
int Table::GetDeckTablePosition(std::int64_t uid) const {
  const auto deck = FindDeckOf(uid);
  if (!deck) {
    Logger::Warn("[Table]::GetDeckIndex: UID: {0} is not found.", uid);
    return -1;
  }
  Logger::Info("[Table]::GetDeckIndex: UID: {0} | DeckIndex: {1}", uid, deck->TablePosition());
  return deck->TablePosition();
}

void Table::ResetExceededPotAmount() {
  // -1 marks that no exceeded amount is known; OnExceededPotAmount replaces it with the server's
  // value.
  exceededPotAmount_ = -1;
  Logger::Debug("[Table]::ResetExceededPotAmount");
}

// One queued action for the whole table: the decks reset together, in the model's order, when
// the queue reaches it.
void Table::ResetAllDecks() {
  std::weak_ptr<DecksModel> weakDecks = decks_;
  EnqueueCommand(MakeAction([weakDecks](Table&) {
                   const auto decks = weakDecks.lock();
                   if (!decks) return;
                   for (const auto& deck : *decks->GetAll()) {
                     if (deck) deck->ResetState();
                   }
                 }),
                 "[Table]::ResetAllDecks");
}

void Table::OnRoundCountDown(int count) {
  // Each reported count of 2 or less queues its own reset, so counts of 2 and then 1 queue two of
  // them.
  if (count <= 2) ResetAllDecks();
}

void Table::OnUpdateUsers(bool isMyUserSitting, bool isMyUserWaitingForNextHand) {
  if (!tableView_) return;
  tableView_->SetPlayerUiViewHolders(isMyUserSitting);
  if (isMyUserWaitingForNextHand) {
    ShowStatusText(TableStatus::WaitingForNextHand, true, 3, 0);
  } else if (tableView_->GetTableStatus() == TableStatus::WaitingForNextHand) {
    // The text is hidden only if it is the waiting one, so another status that is showing survives
    // a change of users.
    HideStatusText();
  }
}

void Table::Clear() {
  if (tableView_ && roundCountDownToken_ != 0) tableView_->RoundCountDown().Unsubscribe(roundCountDownToken_);
  roundCountDownToken_ = 0;
  Unregister();
  // Gift flights and the start-discard wait run beside the queue; none may reach a cleared view.
  sendGiftsActions_.clear();
  // The member is emptied before Terminate is called, so code reached from there no longer sees
  // this flight as the current one.
  if (const auto flight = std::exchange(giftFlight_, nullptr)) flight->Terminate();
  sendGiftIsBusy_ = false;
  if (const auto wait = std::exchange(startDiscardWait_, nullptr)) wait->Terminate();
  if (tableView_) tableView_->Clear();
  // The view's scene object goes with its Clear: a late call must find no view, not a freed one.
  tableView_ = nullptr;
  if (const auto& gameData = GameServices::Instance().gameData) gameData->Clear();
}

// --- Helpers -----------------------------------------------------------------------------------

std::shared_ptr<Deck> Table::FindDeckOf(std::int64_t uid) const {
  const auto decks = decks_.lock();
  return decks ? decks->FindByUser(uid) : nullptr;
}

std::shared_ptr<Deck> Table::FindDealer() const {
  const auto decks = decks_.lock();
  return decks ? decks->Get([](const Deck& deck) { return deck.IsDealer(); }) : nullptr;
}

std::shared_ptr<PlayerDeck> Table::MyPlayerDeck() const {
  // The cast gives null when the local user has no deck or the deck is not a PlayerDeck; callers
  // treat both as having no hand.
  return std::dynamic_pointer_cast<PlayerDeck>(FindDeckOf(GameServices::Instance().MyUserId()));
}

// Returns a snapshot of the decks that have a player, in the model's order. The strong pointers
// keep those decks alive for as long as the caller holds the list, which is why queued work
// converts them to weak ones.
std::vector<std::shared_ptr<Deck>> Table::UsingDecks() const {
  std::vector<std::shared_ptr<Deck>> using_;
  if (const auto decks = decks_.lock()) {
    for (const auto& deck : *decks->GetAll()) {
      if (deck && deck->HasPlayer()) using_.push_back(deck);
    }
  }
  return using_;
}

// Picks the occupied decks whose user's Check equals the argument, ordered by turn. Turns 2, 0, 1
// come out as 0, 1, 2; a deck without a player object counts as turn 0, and the stable sort keeps
// equal turns in the model's order.
std::vector<std::shared_ptr<Deck>> Table::DecksByTurn(bool check) const {
  std::vector<std::shared_ptr<Deck>> decks = UsingDecks();
  // User() is dereferenced without a test, relying on a deck that reports HasPlayer also having a
  // user.
  std::erase_if(decks, [check](const auto& deck) { return deck->User()->Check != check; });
  auto turnOf = [](const std::shared_ptr<Deck>& deck) {
    return deck->GetPlayer() ? deck->GetPlayer()->GetPlayerTurn().Turn : 0;
  };
  std::stable_sort(decks.begin(), decks.end(),
                   [&](const auto& a, const auto& b) { return turnOf(a) < turnOf(b); });
  return decks;
}

std::shared_ptr<QueueableCommand> Table::MakeAction(std::function<void(Table&)> action) {
  // weak_from_this yields a table only while a shared_ptr owns it, so this must not be called from
  // the constructor or the destructor.
  return MakeActionFor<Table>(weak_from_this().lock(), std::move(action));
}

// The wrapped command receives the exceeded amount as a constructor argument, and the stored
// amount is reset only once the command completes. The weak capture lets the subscription outlive
// the table.
std::shared_ptr<QueueableCommand> Table::WithExceededReset(std::shared_ptr<QueueableCommand> command) {
  std::weak_ptr<Table> weak = weak_from_this();
  command->OnCompleted().Subscribe([weak] {
    if (const auto table = weak.lock()) table->ResetExceededPotAmount();
  });
  return command;
}

// --- Responses ---------------------------------------------------------------------------------

void Table::OnTurnResult(const std::shared_ptr<protocol::TurnResultResponse>& response) {
  if (!Succeeded(response.get())) return;
  Logger::Debug("[Table]::OnTurnResult: Tricks progress..");
  const auto winner = FindDeckOf(response->Uid);
  const int position = GetDeckTablePosition(response->Uid);
  // Both the deck and the view need the thrown cards, so the list is cleared only after they have
  // it. If the winner has no deck, the view still gets the cards, with position -1.
  if (winner) winner->AddTrick(thrownCards_);
  if (tableView_) tableView_->TricksAddedToDeck(position, thrownCards_);
  thrownCards_.clear();
  if (response->TableInfo) {
    SetPot(response->TableInfo->Pot);
  } else {
    Logger::Error("[Table]::OnTurnResult: TurnResultResponse has no TableInfo.");
  }
  UpdateGameData(*response);
  if (GameEndCondition() && Tracker()) Tracker()->TriggerPracticeTurnResultEvent(IsMyUser(response->Uid));
}

void Table::OnUserInfoUpdate(const std::shared_ptr<protocol::UserInfoUpdateResponse>& response) {
  if (!Succeeded(response.get())) return;
  userCount_ = static_cast<std::int32_t>(CountOf(response->TableInfo ? response->TableInfo->Users : nullptr));
  // The command, and with it the reset of the exceeded amount, waits for the queue, while the game
  // data below changes at once.
  EnqueueCommand(WithExceededReset(std::make_shared<commands::UserInfoUpdateCommand>(
                     weak_from_this().lock(), jackpot_.lock(), tableView_, response, exceededPotAmount_)),
                 "[Table]::OnUserInfoUpdate");
  if (const auto& gameData = GameServices::Instance().gameData) {
    // The old statistics are dropped before the new ones are read in, and the start condition
    // afterwards is judged on the new ones.
    gameData->Reset();
    gameData->Update(*response);
  }
  if (GameStartCondition() && Tracker()) Tracker()->TriggerGameStartEvent("");
}

void Table::OnTrumpInfo(const std::shared_ptr<protocol::TrumpInfoResponse>& response) {
  if (!Succeeded(response.get())) return;
  if (!response->Trump) {
    Logger::Error("[Table]::OnTrumpInfo: TrumpInfoResponse has no Trump.");
    return;
  }
  // This must precede SetTrumpCard, which reads the playTrumpAnimation_ value stored here to
  // decide on the glow. In the other order the glow would follow the previous verdict.
  CheckTrumpCardAnimation();
  SetTrumpCard(response->Trump->Id, false, "TrumpInfoResponse");
}

void Table::OnJackpotWinnerAsADealer(
    const std::shared_ptr<protocol::JackpotWinnerAsADealerOutputResponse>& response) {
  if (!Succeeded(response.get())) return;
  if (response->Trump) {
    SetTrumpCard(response->Trump->Id, true, "JackpotWinnerAsADealerOutputResponse");
  } else {
    Logger::Error("[Table]::OnJackpotWinnerAsADealer: the response has no Trump.");
  }
  // Runs even when the response has no trump, so the statistics still record the message.
  UpdateGameData(*response);
  if (response->GameUser && IsMyUser(response->GameUser->Uid) && Tracker())
    Tracker()->TriggerJackpotWinnerEvent(JackpotWinType::Ace, nullptr);
}

void Table::OnJackpotWinner(const std::shared_ptr<protocol::JackpotWinnerResponse>& response) {
  if (!Succeeded(response.get())) return;
  UpdateGameData(*response);
  if (response->GameUser && IsMyUser(response->GameUser->Uid) && Tracker())
    Tracker()->TriggerJackpotWinnerEvent(JackpotWinType::FiveTrick, response.get());
}

void Table::OnThrownCard(const std::shared_ptr<protocol::ThrownCardResponse>& response) {
  if (!Succeeded(response.get())) return;
  if (!response->WinningCard) {
    Logger::Error("[Table]::OnThrownCard: ThrownCardResponse has no WinningCard.");
    return;
  }
  if (tableView_) tableView_->SetWinnerCard(response->WinningCard->Id);
}

void Table::OnRoundEnd(const std::shared_ptr<protocol::RoundEndResponse>& response) {
  if (!Succeeded(response.get())) return;
  EnableStatusText();
  if (tableView_) tableView_->ShowEndTrumpGlow();
  const auto usingDecks = UsingDecks();
  // The count is clamped at zero, since userCount_ may be smaller than the winners list, for
  // example when the last user message had no TableInfo. With 4 users and 1 winner there are 3
  // losers.
  const auto losers =
      std::max<std::int64_t>(0, userCount_ - static_cast<std::int64_t>(CountOf(response->Winners)));
  // The delay applies only when no discard decisions followed the last OnCheckOrFold; otherwise
  // the text is hidden with a delay of 0.
  const float hideDelay =
      roundEndFromNotCheckOrFold_ ? static_cast<float>(losers) * kRoundEndHideDelayPerLoser : 0.0F;
  std::weak_ptr<Table> weak = weak_from_this();
  std::weak_ptr<DecksModel> weakDecks = decks_;
  // The players are fixed when the message arrives but held weakly, so the queued chain does not
  // prolong a deck's life and skips those gone by the time it runs.
  std::vector<std::weak_ptr<Deck>> players(usingDecks.begin(), usingDecks.end());

  auto chain = std::make_shared<ChainCommand>();
  chain->Enqueue(std::make_shared<WaitForDurationCommand>(hideDelay, [weak] {
    if (const auto table = weak.lock()) table->HideStatusText();
  }));
  chain->Enqueue(MakeAction([weakDecks, response](Table&) {
    const auto decks = weakDecks.lock();
    if (!decks) return;
    for (const auto& deck : *decks->GetAll()) {
      if (deck) deck->OnRoundEnd(response);
    }
  }));
  chain->Enqueue(MakeAction([players, response](Table&) {
    for (const auto& weakDeck : players) {
      const auto deck = weakDeck.lock();
      if (deck && deck->GetPlayer()) deck->GetPlayer()->OnRoundEndCommand(response);
    }
  }));
  chain->Enqueue(WithExceededReset(std::make_shared<commands::RoundEndCommand>(
      weak_from_this().lock(), jackpot_.lock(), tableView_, response, exceededPotAmount_)));
  // Judged by the seats in use on arrival, not when the chain ends. The waiting text then shows at
  // once, while the deck reset is queued behind whatever is already waiting.
  if (usingDecks.size() <= 2) {
    chain->OnCompleted().Subscribe([weak] {
      const auto table = weak.lock();
      if (!table) return;
      table->ResetAllDecks();
      table->ShowStatusText(TableStatus::TermWaiting, true, 0, 0);
    });
  }
  EnqueueCommand(chain, "[Table]::OnRoundEnd");

  // From here on nothing waits for the chain: the playing flag, statistics and end events change
  // while the round-end sequence may still be queued. The statistics come first because
  // GameEndCondition reads them.
  isGamePlaying_ = false;
  UpdateGameData(*response);
  if (!GameEndCondition()) return;
  if (Tracker()) Tracker()->TriggerGameEndEvent();
  const auto& services = GameServices::Instance();
  if (services.attribution && services.userData)
    services.attribution->TriggerFtueCompleted(services.userData->UserId(), services.userData->CreateDate());
}

void Table::OnExceededPotAmount(const std::shared_ptr<protocol::ExceededPotAmountResponse>& response) {
  if (!Succeeded(response.get())) return;
  exceededPotAmount_ = response->ExceededPotAmount;
}

void Table::OnCardDiscardDecisions(const std::shared_ptr<protocol::CardDiscardDecisionsResponse>& response) {
  if (!Succeeded(response.get())) return;
  // Cleared here so that a following OnRoundEnd hides its text without the per-loser delay and
  // StopTrumpGlowAnimation works again.
  roundEndFromNotCheckOrFold_ = false;
  const auto discardDecks = DecksByTurn(true);
  // The decks hear the decisions now, in turn order; only the closing steps wait for the queue and
  // the 2 s delay.
  for (const auto& deck : discardDecks) deck->OnCardDiscardDecisionsResponse(response);
  EnableStatusText();
  std::vector<std::weak_ptr<Deck>> weakDecks(discardDecks.begin(), discardDecks.end());
  auto chain = std::make_shared<ChainCommand>();
  chain->Enqueue(std::make_shared<WaitForDurationCommand>(kDiscardEndDelay));
  chain->Enqueue(MakeAction([weakDecks](Table& table) {
    std::shared_ptr<Deck> mine;
    for (const auto& weakDeck : weakDecks) {
      const auto deck = weakDeck.lock();
      if (!deck || !deck->User() || !IsMyUser(deck->User()->Uid)) continue;
      mine = deck;
      break;
    }
    // The list holds only users with Check set, so a local player who folded is not in it. That
    // case logs a warning, and the glow, the decks and the status text are still finished for the
    // others.
    if (const auto playerDeck = std::dynamic_pointer_cast<PlayerDeck>(mine)) {
      playerDeck->ResetTrumpCardAnimations();
    } else {
      Logger::Warn("[Table]::OnCardDecisionsResponse: PlayerDeck is not found.");
    }
    if (table.tableView_) table.tableView_->ShowEndTrumpGlow();
    for (const auto& weakDeck : weakDecks) {
      if (const auto deck = weakDeck.lock()) deck->DiscardEnded();
    }
    if (table.tableView_) table.tableView_->StopWaitingAnimation();
    table.HideStatusText();
  }));
  EnqueueCommand(chain, "[Table]::OnCardDiscardDecisions");
}

void Table::OnGameStart(const std::shared_ptr<protocol::GameStartResponse>& response) {
  if (!Succeeded(response.get())) {
    Logger::Warn("[Table]::OnGameStartResponse: gameStartResponse is null");
    return;
  }
  EnableStatusText();
  isGamePlaying_ = true;
}

void Table::OnCheckOrFoldDecision(const std::shared_ptr<protocol::CheckOrFoldDecisionResponse>& response) {
  if (Succeeded(response.get())) ++checkOrFoldUserCount_;
}

void Table::OnCheckOrFoldDecisions(const std::shared_ptr<protocol::CheckOrFoldDecisionsResponse>& response) {
  if (!Succeeded(response.get())) return;
  if (response->Users) {
    for (const auto& user : *response->Users) {
      if (!user) continue;
      const auto deck = FindDeckOf(user->Uid);
      if (!deck || !deck->HasPlayer()) continue;
      // All flags are written before DecksByTurn(false) below reads them; a deck told inside this
      // loop would act on a half-updated table.
      deck->User()->Check = user->Check;
      if (IsMyUser(user->Uid) && !user->Check && tableView_) tableView_->ShowEndTrumpGlow();
    }
  }
  for (const auto& deck : DecksByTurn(false)) deck->OnCheckOrFoldDecisions(response);
}

void Table::OnCheckOrFold(const std::shared_ptr<protocol::CheckOrFoldResponse>& response) {
  if (!Succeeded(response.get())) return;
  roundEndFromNotCheckOrFold_ = true;
  // True when all users but one have decided: with 4 users and 3 counted decisions, 4 == 3 + 1 and
  // the text is switched off. With 2 decisions the waiting text shows. The count then restarts at
  // 0 for the next round of decisions.
  if (userCount_ == checkOrFoldUserCount_ + 1) {
    DisableStatusText();
  } else {
    EnableStatusText();
    ShowStatusText(TableStatus::WaitForDecision, true, 0, 0);
  }
  checkOrFoldUserCount_ = 0;
}

void Table::OnReconnectTable(const std::shared_ptr<protocol::ReconnectTableResponse>& response) {
  if (!Succeeded(response.get())) return;
  EnableStatusText();
  userCount_ = static_cast<std::int32_t>(CountOf(response->TableInfo ? response->TableInfo->Users : nullptr));
}

void Table::OnFirstTimeGameplay(const std::shared_ptr<protocol::FirstTimeGameplayResponse>& response) {
  if (!Succeeded(response.get())) return;
  // The two flags last differently: SetWaiting uses up the first, while the second stays on and
  // ties the trump glow to the rule checker.
  disableTextForFirstTimeUserExperience_ = true;
  enableTrumpAnimation_ = true;
}

// The status text itself is left to the local deck; this only lets texts show again shortly after.
void Table::OnStartDiscard(const std::shared_ptr<protocol::StartDiscardResponse>& response) {
  if (!Succeeded(response.get())) return;
  std::weak_ptr<Table> weak = weak_from_this();
  // Kept in a member because it runs outside the queue and Clear needs a handle to terminate it.
  startDiscardWait_ = std::make_shared<WaitForDurationCommand>(kStartDiscardStatusDelay, [weak] {
    if (const auto table = weak.lock()) table->EnableStatusText();
  });
  startDiscardWait_->Execute();
}

// --- Trump -------------------------------------------------------------------------------------

void Table::CheckTrumpCardAnimation() {
  const auto playerDeck = MyPlayerDeck();
  if (!playerDeck) {
    Logger::Error("[Table]::IsCheckTrumpCardAnimationAvailable: PlayerDeck is null!");
    return;
  }
  // With the rules off the hand is told true and playTrumpAnimation_ is left untouched. With them
  // on, the animation is allowed exactly when the checker answers NotAvailable, and the same
  // verdict is stored for SetTrumpCard.
  bool verdict = true;
  if (enableTrumpAnimation_) {
    verdict = trumpAnimationRuleChecker_.GetStatus() == RuleStatus::NotAvailable;
    playTrumpAnimation_ = verdict;
  }
  playerDeck->UpdateTrumpCardAnimationIsAvaliable(verdict);
}

// Needs a dealer deck, whose player uid and seat go into the card and the animation; without one
// nothing changes. The type is stored and given to the hand before the hand is asked for trumps,
// and the game data is updated last.
void Table::SetTrumpCard(int cardId, bool dealerWonJackpot, std::string_view response) {
  const auto dealer = FindDealer();
  if (!dealer) {
    Logger::Error("[Table]::SetTrumpCard: Dealer Deck is null! CardId={0}", cardId);
    return;
  }
  const auto trump = Card::FromServer(cardId, response, dealer->GetPlayerUid().value_or(-1));
  if (!trump) return;
  trumpType_ = trump->Type();
  const auto playerDeck = MyPlayerDeck();
  if (playerDeck) playerDeck->SetTrumpType(trumpType_);
  if (tableView_) tableView_->SetTrump(trumpType_);
  bool glow = playerDeck && playerDeck->HasAnyTrumpCard();
  // With the rules on, both must hold: a hand with a trump still gets no glow if the stored
  // verdict is false. Without a local hand, glow is already false.
  if (enableTrumpAnimation_) glow = glow && playTrumpAnimation_;
  if (tableView_)
    tableView_->ShowTrumpCardAnimation(dealer->TablePosition(), dealerWonJackpot, dealer->Opponent(), glow);
  if (playerDeck && glow) playerDeck->ShowTrumpGlow();
  dealer->SetTrumpCard(cardId);
  if (const auto& gameData = GameServices::Instance().gameData) gameData->Update(trumpType_);
}

// --- Gifts -------------------------------------------------------------------------------------

void Table::OnSentGifts(const std::shared_ptr<protocol::SentGiftsResponse>& response) {
  if (!Succeeded(response.get())) return;
  if (!response->SenderGameUser) {
    Logger::Error("[Table]::OnSentGifts: SentGiftsResponse has no SenderGameUser.");
    return;
  }
  const auto sender = FindDeckOf(response->SenderGameUser->Uid);
  if (!sender) return;
  std::weak_ptr<Deck> weakSender = sender;
  // The flight may start much later, so the action holds the response itself but the sender's deck
  // only weakly; if the deck is gone its turn passes without a move. SenderGameUser was checked
  // above, so the action reads it directly.
  sendGiftsActions_.push_back([weakSender, response] {
    if (const auto deck = weakSender.lock())
      deck->MoveSentGifts(response->SenderGameUser->ChipsInTable, response->SendedGiftPrint,
                          response->ReceiverGameUsers);
  });
  StartNextGiftFlight();
  // Tracked on arrival, so the event does not wait for the flights ahead of this gift.
  TrackSentGifts(*response, *sender);
}

void Table::TrackSentGifts(const protocol::SentGiftsResponse& response, const Deck& sender) const {
  if (!sender.User() || !IsMyUser(sender.User()->Uid) || !Tracker()) return;
  const auto& receivers = response.ReceiverGameUsers;
  const std::size_t count = receivers ? receivers->size() : 0;
  const std::int64_t senderUid = sender.User()->Uid;
  const bool toSelf =
      receivers && std::any_of(receivers->begin(), receivers->end(),
                               [senderUid](const auto& user) { return user && user->Uid == senderUid; });
  // Rule 0 is a gift to oneself alone, 1 a gift to as many receivers as there are seats in use,
  // and 2 the rest. At a table of four, four receivers give 1 and two give 2, even if the sender
  // is one of them. The self case is tested first, so a lone player's gift to himself gives 0, not
  // 1.
  const int rule = (toSelf && count <= 1) ? 0 : (count == UsingDecks().size() ? 1 : 2);
  if (!receivers) return;
  const auto& print = response.SendedGiftPrint;
  for (const auto& receiver : *receivers) {
    if (!receiver) continue;
    Tracker()->TriggerSendGiftEvent(std::to_string(receiver->Vid), print ? print->Type.value_or("") : "",
                                    print ? print->Category.value_or("") : "",
                                    print ? std::to_string(print->Cost) : "", rule);
  }
}

// Gift flights play one at a time, at least 2 s apart, in arrival order, beside the queue.
void Table::StartNextGiftFlight() {
  // The busy flag allows one flight at a time; a gift that arrives meanwhile waits in the list
  // until the completion below calls this method again. Three gifts arriving together start about
  // 0, 2 and 4 s later.
  if (sendGiftIsBusy_ || sendGiftsActions_.empty()) return;
  sendGiftIsBusy_ = true;
  std::weak_ptr<Table> weak = weak_from_this();
  giftFlight_ = std::make_shared<ChainCommand>();
  giftFlight_->Enqueue(std::make_shared<commands::QueueableActionCommand>([weak] {
    const auto table = weak.lock();
    if (!table || table->sendGiftsActions_.empty()) return;
    // The action is taken out and removed before it runs, so it may add to the list without
    // disturbing the entry being played.
    const Action action = std::move(table->sendGiftsActions_.front());
    table->sendGiftsActions_.pop_front();
    if (action) action();
  }));
  giftFlight_->Enqueue(std::make_shared<WaitForDurationCommand>(kGiftFlightSpacing));
  giftFlight_->OnCompleted().Subscribe([weak] {
    const auto table = weak.lock();
    if (!table) return;
    // The flag must drop before the next call, which would otherwise return at once and leave the
    // remaining gifts waiting.
    table->sendGiftIsBusy_ = false;
    table->StartNextGiftFlight();
  });
  const auto flight = giftFlight_;  // a completion may replace the member while the chain runs
  flight->Execute();
}

}  // namespace kavrik::game::model
