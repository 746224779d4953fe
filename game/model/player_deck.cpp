/*
 * Takes the local player's hand through a round: check or fold, stand or discard, the throws and
 * the round end. OnGameStart stores the times from which SetTrumpOnTable builds the first
 * countdown, and StartDiscard ends that one early before it starts its own. OnThrowableCards must
 * have come before OnTurnStarted, which builds no turn without its list. Some responses act at
 * once, others queue their work with EnqueueFor. Clear drops the views while late work may still
 * arrive, so each use of a view tests for null.
 */
#include "game/model/player_deck.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "app/audio/audio_manager.h"
#include "app/reporting/logger.h"
#include "app/util/time_utils.h"
#include "core/util/time_util.h"
#include "core/util/weak_self.h"
#include "game/model/game_events_handler.h"
#include "game/model/game_services.h"
#include "game/model/queued_work.h"
#include "game/model/table.h"
#include "net/socket/game_service.h"

namespace kavrik::game::model {

using app::reporting::Logger;
using net::socket::GameService;
namespace protocol = net::protocol;

namespace {

constexpr int kFullHandSize = 5;

std::int64_t NowUnixSeconds() {
  return core::TimeUtil::DateTimeToTimestamp(core::TimeUtil::CurrentDateTime());
}

// Both countdowns, check or fold and stand or discard, get their length here, so they share the
// same two constants. The allowance is counted from the stamp in the response, not from the moment
// of the call.
float DecisionSeconds(int allowance, std::int64_t stampMs) {
  return static_cast<float>(app::TimeUtils::GetCalculateRemainingTimeWithoutDelay(
      allowance, stampMs, PlayerDeck::DecisionTimerBuffer, Deck::TurnTimerForNegativeValue));
}

bool Contains(const std::vector<Card>& cards, const Card& card) {
  return std::find(cards.begin(), cards.end(), card) != cards.end();
}

// Stops a running countdown and runs its completion at once.
void EndEarly(const std::shared_ptr<app::util::Timer>& timer, void (PlayerDeck::*completion)(),
              PlayerDeck& deck) {
  // A completed countdown has already had its end handled, so returning here keeps the completion
  // from running twice. A phase that never had a timer also stops here.
  if (!timer || timer->IsCompleted()) return;
  timer->Stop();
  (deck.*completion)();
}

}  // namespace

// The base is built before the members, so it has to be given playerDeckView unmoved; the pointer
// is moved into playerDeckView_ only after that.
PlayerDeck::PlayerDeck(std::shared_ptr<tables::IPlayerDeckView> playerDeckView,
                       std::shared_ptr<tables::IPlayerDeckSkinView> playerDeckSkinView,
                       std::unique_ptr<Player> player,
                       std::shared_ptr<controllers::ICheckOrFoldController> checkOrFoldController,
                       std::shared_ptr<controllers::IStandOrDiscardController> discardCardController,
                       ServerResponses serverResponses)
    : Deck(playerDeckView, std::move(player), serverResponses),
      playerDeckView_(std::move(playerDeckView)),
      playerDeckSkinView_(std::move(playerDeckSkinView)),
      checkOrFoldController_(std::move(checkOrFoldController)),
      discardCardController_(std::move(discardCardController)) {
  // The view and both controllers get a plain pointer to this deck and no share in its ownership.
  if (playerDeckView_) playerDeckView_->SetPlayerDeck(this);
  if (!playerDeckSkinView_) Logger::Error("[PlayerDeck]::PlayerDeck: PlayerDeckSkinView is null.");
  if (checkOrFoldController_) checkOrFoldController_->SetDeck(this);
  if (discardCardController_) discardCardController_->SetDeck(this);
  // A deck created with another value registers nothing here, yet its destructor still
  // unregisters, so that call must accept handlers that were never registered.
  if (serverResponses == ServerResponses::Listened) RegisterForResponses();
}

PlayerDeck::~PlayerDeck() {
  StopTimers();
  UnregisterFromResponses();
}

void PlayerDeck::RegisterForResponses() {
  auto& service = GameService::Instance();
  service.RegisterForResponse(this, &PlayerDeck::OnGameStart);
  service.RegisterForResponse(this, &PlayerDeck::OnReconnectedOnCheckOrFold);
  service.RegisterForResponse(this, &PlayerDeck::OnStartDiscard);
  service.RegisterForResponse(this, &PlayerDeck::OnUserHandUpdate);
  service.RegisterForResponse(this, &PlayerDeck::OnThrowableCards);
  service.RegisterForResponse(this, &PlayerDeck::OnMyRoundEnd);
}

// Has to name the same six handlers as RegisterForResponses; one left out would stay registered
// after Clear.
void PlayerDeck::UnregisterFromResponses() {
  auto& service = GameService::Instance();
  service.UnregisterForResponse(this, &PlayerDeck::OnGameStart);
  service.UnregisterForResponse(this, &PlayerDeck::OnReconnectedOnCheckOrFold);
  service.UnregisterForResponse(this, &PlayerDeck::OnStartDiscard);
  service.UnregisterForResponse(this, &PlayerDeck::OnUserHandUpdate);
  service.UnregisterForResponse(this, &PlayerDeck::OnThrowableCards);
  service.UnregisterForResponse(this, &PlayerDeck::OnMyRoundEnd);
}

// Returns null after logging, so callers only have to skip their table step. The returned pointer
// keeps the table alive while they use it.
std::shared_ptr<Table> PlayerDeck::TableOrLog(const char* caller) const {
  auto table = GetTable();
  if (!table) Logger::Error(std::string("[PlayerDeck]::") + caller + ": Table is null.");
  return table;
}

// --- The hand ----------------------------------------------------------------------------------

std::optional<Card> PlayerDeck::FindCard(int id) const {
  // A missing hand is logged as an error, while an id that is simply not in the hand gives the
  // same nullopt without a message.
  if (!cards_) {
    Logger::Error("[PlayerDeck]::FindCard: Cards list is null.");
    return std::nullopt;
  }
  const auto found =
      std::find_if(cards_->begin(), cards_->end(), [id](const Card& card) { return card.Id() == id; });
  if (found == cards_->end()) return std::nullopt;
  return *found;
}

// Removes the first equal card only; a missing hand or an absent card changes nothing.
void PlayerDeck::RemoveCard(const Card& card) {
  if (!cards_) return;
  const auto found = std::find(cards_->begin(), cards_->end(), card);
  if (found != cards_->end()) cards_->erase(found);
}

// Builds fresh cards from the ids alone and does not look in the hand, unlike FindCard, so the ids
// need not belong to it.
std::vector<Card> PlayerDeck::GetCards(const std::vector<int>& ids) const {
  std::vector<Card> cards;
  cards.reserve(ids.size());
  for (const int id : ids) cards.emplace_back(id);
  return cards;
}

// Keeps the order of the server's list. A nil list and a list of nulls both give an empty result.
std::vector<int> PlayerDeck::GetCardIds(const protocol::List<protocol::Record<protocol::ServerCard>>& cards) {
  std::vector<int> ids;
  if (!cards) return ids;
  for (const auto& card : *cards) {
    if (card) ids.push_back(card->Id);
  }
  return ids;
}

void PlayerDeck::ForceCardsToDeck(const std::vector<Card>& cards,
                                  std::shared_ptr<commands::WaitForActionCommand> waitCommand) {
  DealCardsToDeck(cards, TablePosition(), std::move(waitCommand), true);
  Logger::Debug("[PlayerDeck]::ForceCardsToDeck");
}

// Runs no phase ending itself, in contrast to EndEarly, so it suits teardown, where controllers
// and views are cleared separately.
void PlayerDeck::StopTimers() {
  if (checkOrFoldTimer_) checkOrFoldTimer_->Stop();
  if (startDiscardTimer_) startDiscardTimer_->Stop();
}

void PlayerDeck::Clear() {
  // Responses and countdowns are cut off first, so that neither starts a new phase while the views
  // are being taken down.
  UnregisterFromResponses();
  StopTimers();
  if (playerDeckView_) playerDeckView_->Clear();
  if (playerDeckSkinView_) playerDeckSkinView_->Clear();
  // Both are released with their scene objects: a late answer or timer must find no view.
  playerDeckView_ = nullptr;
  playerDeckSkinView_ = nullptr;
  // The controllers are cleared but their pointers are kept, so later calls can still reach them,
  // unlike the views.
  if (checkOrFoldController_) checkOrFoldController_->Clear();
  if (discardCardController_) discardCardController_->Clear();
  Deck::Clear();
}

// --- Trump -------------------------------------------------------------------------------------

void PlayerDeck::SetTrumpType(CardType trumpType) {
  // Stored even without a view, because HasAnyTrumpCard compares the hand with this value.
  trumpType_ = trumpType;
  if (playerDeckView_) playerDeckView_->SetTrumpType(trumpType);
}

bool PlayerDeck::HasAnyTrumpCard() const {
  if (!cards_) {
    Logger::Error("[PlayerDeck]::HasAnyTrump: cards is null.");
    return false;
  }
  if (cards_->empty()) {
    Logger::Error("[PlayerDeck]::HasAnyTrump: cards count is zero.");
    return false;
  }
  // Compares with the type last given to SetTrumpType, so that has to be set before the answer
  // means anything for the current round.
  return std::any_of(cards_->begin(), cards_->end(),
                     [this](const Card& card) { return card.Type() == trumpType_; });
}

void PlayerDeck::ShowTrumpGlow() {
  if (playerDeckView_) playerDeckView_->ShowTrumpGlow();
}

void PlayerDeck::UpdateTrumpCardAnimationIsAvaliable(bool enabled) {
  if (playerDeckView_) playerDeckView_->UpdateTrumpCardAnimationIsAvailable(enabled);
}

void PlayerDeck::ResetTrumpCardAnimations() {
  if (playerDeckView_) playerDeckView_->ResetTrumpCardAnimations();
}

// --- Calls of the views ------------------------------------------------------------------------

platform::Vector3 PlayerDeck::GetCheckOrFoldPosition() const {
  return checkOrFoldController_ ? checkOrFoldController_->GetCheckPosition() : platform::Vector3::Zero();
}

void PlayerDeck::SetCheckOrFoldUiView(std::shared_ptr<tables::IDecisionUiView> checkOrFoldUiView) {
  if (playerDeckSkinView_) playerDeckSkinView_->SetCheckOrFoldUiView(std::move(checkOrFoldUiView));
}

void PlayerDeck::SetStandOrDiscardUiView(std::shared_ptr<tables::IDecisionUiView> standOrDiscardUiView) {
  if (playerDeckSkinView_) playerDeckSkinView_->SetStandOrDiscardUiView(std::move(standOrDiscardUiView));
}

platform::Vector3 PlayerDeck::GetInfoBarScreenPosition() const {
  return playerDeckSkinView_ ? playerDeckSkinView_->GetInfoBarScreenPosition() : platform::Vector3::Zero();
}

void PlayerDeck::OnUpdateUsers(bool isMyUserSitting, bool /*isMyUserWaitingForNextHand*/) {
  Logger::Debug(std::string("[PlayerDeck]::OnUpdateUsers: IsMyUserSitting=") +
                (isMyUserSitting ? "True" : "False"));
  // Stored before the early returns below, because OnChangePosition reads it later to choose an
  // animation.
  isMyUserSitting_ = isMyUserSitting;
  if (!playerDeckSkinView_) return;
  const bool parked = playerDeckView_ && playerDeckView_->GetPosition().x > kFarX;
  // A sitting player whose deck is parked beyond kFarX gets no animation yet; OnChangePosition
  // opens the skin once the deck moves back. Without a deck view the deck counts as not parked.
  if (isMyUserSitting && parked) return;
  if (isMyUserSitting) {
    playerDeckSkinView_->PlayOpenAnimation();
  } else {
    playerDeckSkinView_->PlayCloseAnimation();
  }
}

void PlayerDeck::OnChangePosition(platform::Vector3 position) {
  Logger::Debug("[PlayerDeck]::OnChangePosition: NewPos=({0}, {1}, {2})", position.x, position.y, position.z);
  if (!playerDeckSkinView_) return;
  // Judged by the position passed in. Parked and not sitting closes, on the table and sitting
  // opens; the two mixed cases leave the skin as it is.
  const bool parked = position.x > kFarX;
  if (parked && !isMyUserSitting_) {
    playerDeckSkinView_->PlayCloseAnimation();
  } else if (!parked && isMyUserSitting_) {
    playerDeckSkinView_->PlayOpenAnimation();
  }
}

// --- The local turn ----------------------------------------------------------------------------

void PlayerDeck::OnThrowableCards(const std::shared_ptr<protocol::ThrowableCardsResponse>& response) {
  // The response is dereferenced below, so this test has to stay first.
  if (!IsAboutPlayingSeat(response.get())) return;
  const std::vector<int> ids = GetCardIds(response->ThrowableCards);
  std::vector<Card> throwable;
  // Walks the deck's own cards, so the result keeps their order and drops ids the deck does not
  // hold. With cards 3, 8, 12 and a server list of 12, 3, 40 the result is 3, 12.
  for (const Card& card : GetAllCards()) {
    if (std::find(ids.begin(), ids.end(), card.Id()) != ids.end()) throwable.push_back(card);
  }
  // Set even when nothing matched: an empty list still lets OnTurnStarted go on, while an unset
  // one makes it refuse the turn.
  throwableCards_ = std::move(throwable);
}

std::shared_ptr<commands::ChainCommand> PlayerDeck::OnTurnStarted(
    const std::shared_ptr<protocol::TurnInfoResponse>& response) {
  if (!throwableCards_ || !playerDeckView_) {
    Logger::Error("[PlayerDeck]::OnTurnStarted: ThrowableCards or PlayerDeckView is null.");
    return nullptr;
  }
  try {
    auto chain = std::make_shared<commands::ChainCommand>();
    // The order of the chain is the order of the turn: the opening, then the base deck's part,
    // then the view's. A missing base or view part is left out with a warning and the others are
    // still queued.
    chain->Enqueue(MakeTurnOpening());
    if (auto baseTurn = Deck::OnTurnStarted(response)) {
      chain->Enqueue(std::move(baseTurn));
    } else {
      Logger::Warn("[PlayerDeck]::OnTurnStarted: BaseTurnStartedChainCommand is null.");
    }
    if (auto viewTurn = playerDeckView_->OnTurnStarted(throwableCards_, true)) {
      chain->Enqueue(std::move(viewTurn));
    } else {
      Logger::Warn("[PlayerDeck]::OnTurnStarted: PlayerDeckViewAsyncCommand is null.");
    }
    return chain;
  } catch (const std::exception& error) {
    // A failure while building gives null, so the caller never receives a half-built chain.
    Logger::Error(std::string("[PlayerDeck]::OnTurnStarted: ") + error.what());
    return nullptr;
  }
}

std::shared_ptr<commands::QueueableCommand> PlayerDeck::MakeTurnOpening() {
  auto self = core::WeakSelf(*this).lock();
  return MakeActionFor<PlayerDeck>(self, [](PlayerDeck& deck) {
    // Set when the command runs, not when the chain is built, so TryToThrowCard refuses cards
    // until the turn has really opened.
    deck.turnStarted_ = true;
    if (deck.playerDeckSkinView_) deck.playerDeckSkinView_->PlayNeonOpenAnimation();
    app::audio::AudioManager::Instance().PlaySfx(app::audio::SoundType::TurnMyPlayer, false);
    deck.OpenTurnReport(false);
  });
}

// Rearms the report for a new turn: with cardThrown_ cleared, the next ThrowCard reports again,
// and its duration counts from here. A start at 1000 and a throw at 1007 give 7 seconds.
void PlayerDeck::OpenTurnReport(bool byUser) {
  cardThrown_ = false;
  cardThrowWithUserTrigger_ = byUser;
  turnStartTime_ = NowUnixSeconds();
}

void PlayerDeck::OnTurnEnded() {
  Deck::OnTurnEnded();
  if (playerDeckSkinView_) playerDeckSkinView_->PlayNeonCloseAnimation();
  // From here TryToThrowCard refuses every card until the next opening runs.
  turnStarted_ = false;
}

bool PlayerDeck::TryToThrowCard(const Card& card) {
  // The three refusals come before any side effect, so a rejected card sends no request and leaves
  // the turn open.
  if (!turnStarted_) return false;
  if (!throwableCards_) {
    Logger::Error("[PlayerDeck]::TryToThrowCard: ThrowableCards is null.");
    return false;
  }
  if (!Contains(*throwableCards_, card)) return false;
  // Must be set before ThrowCard, which passes it to the tracker.
  cardThrowWithUserTrigger_ = true;
  protocol::ThrowCardRequest request;
  request.CardId = card.Id();
  // The card is thrown locally right after sending, without waiting for the server's answer.
  GameService::Instance().SendRequest(request);
  ThrowCard(card.Id());
  // Ends the turn at once, so a second card tried in the same turn fails the first test above.
  OnTurnEnded();
  Logger::Debug("[PlayerDeck]::TryToThrowCard: CardId: {0}", card.Id());
  return true;
}

// Each turn is reported once: the local throw and the server's confirmation both come here.
void PlayerDeck::ThrowCard(int id) {
  // The base runs on each call, also for the server's confirmation; cardThrown_ guards only the
  // reporting that follows.
  Deck::ThrowCard(id);
  if (cardThrown_) return;
  const Card card(id);
  // The tracker may be absent; the events handler below is told either way.
  if (auto* tracker = GameServices::Instance().eventTracker.get())
    tracker->TriggerPracticeCardThrowEvent(&card, cardThrowWithUserTrigger_,
                                           NowUnixSeconds() - turnStartTime_);
  GameEventsHandler::Instance().OnMyPlayerThrowCard(card, GetAllCards());
  cardThrown_ = true;
}

// --- Check or fold -----------------------------------------------------------------------------

void PlayerDeck::OnGameStart(const std::shared_ptr<protocol::GameStartResponse>& response) {
  if (!IsAboutPlayingSeat(response.get())) return;
  // Only stored here: the countdown starts in SetTrumpOnTable, which works out its length from
  // these two values.
  gameStartTime_ = response->Time;
  checkOrFoldTime_ = response->CheckOrFoldTime;
  if (playerDeckView_) playerDeckView_->OnCheckOrFoldStarted();
  Logger::Debug("[PlayerDeck]::OnGameStart: StartTime = {0}", gameStartTime_);
}

void PlayerDeck::OnReconnectedOnCheckOrFold(
    const std::shared_ptr<protocol::ReconnectedOnCheckOrFoldResponse>& response) {
  auto self = core::WeakSelf(*this).lock();
  EnqueueFor<PlayerDeck>(
      self,
      [response](PlayerDeck& deck) {
        // The seat is tested when the queued work runs, not when the response arrives, because the
        // seat may have changed in between. The captured shared pointer keeps the response alive
        // until then.
        if (!deck.IsAboutPlayingSeat(response.get())) return;
        deck.gameStartTime_ = response->Time;
        deck.checkOrFoldTime_ = response->CheckOrFoldTime;
        if (deck.playerDeckView_) deck.playerDeckView_->OnCheckOrFoldStarted();
        // After a reconnect the countdown starts in the same step, once both times are stored,
        // since SetTrumpOnTable reads them.
        deck.SetTrumpOnTable();
        Logger::Debug("[PlayerDeck]::OnGameStart: Executed | StartTime = {0}", deck.gameStartTime_);
      },
      "[PlayerDeck]::OnReconnectedOnCheckOrFold");
}

void PlayerDeck::SetTrumpOnTable() {
  if (!User()) return;
  const float seconds = DecisionSeconds(checkOrFoldTime_, gameStartTime_);
  // A countdown left over from before has to be stopped before its pointer is replaced, or its
  // completion could end the new phase.
  if (checkOrFoldTimer_ && !checkOrFoldTimer_->IsCompleted()) checkOrFoldTimer_->Stop();
  // The deck owns the timer, so a strong reference in its callback would make a cycle and keep
  // both alive. With a weak one the callback does nothing once the deck is gone.
  const auto weak = core::WeakSelf(*this);
  checkOrFoldTimer_ = app::util::Timer::Create(seconds, [weak] {
    if (const auto deck = weak.lock()) deck->OnCheckOrFoldEnded();
  });
  // The view is given the timer before it starts, so it can follow the countdown from the
  // beginning.
  if (playerDeckView_) playerDeckView_->StartTimer(checkOrFoldTimer_);
  checkOrFoldTimer_->Start();
  if (playerDeckView_) playerDeckView_->OnCheckOrFoldStarted();
  if (playerDeckSkinView_) playerDeckSkinView_->PlayNeonOpenAnimation();
  if (checkOrFoldController_) checkOrFoldController_->SetTimer(checkOrFoldTimer_);
  GameEventsHandler::Instance().OnMyPlayerCheckStarted();
  OnOpenCheckOrFoldController();
  Logger::Debug("[PlayerDeck]::SetTrumpOnTable: InitialCheckAndOrFoldTime={0}s", seconds);
}

void PlayerDeck::OnOpenCheckOrFoldController() {
  if (!checkOrFoldController_ || !User()) return;
  const auto weak = core::WeakSelf(*this);
  checkOrFoldController_->Open(User()->Uid, [weak] {
    const auto deck = weak.lock();
    // The controller may call back after Clear, when the deck still exists but its view has been
    // dropped.
    if (!deck || !deck->playerDeckView_) return;
    deck->playerDeckView_->CheckOrFoldIsOpened();
    if (!deck->playHandAfterOpeningCheckOrFoldController_) return;
    // Reset before the hand is shown, so one request for the hand is served by one opening only.
    deck->playHandAfterOpeningCheckOrFoldController_ = false;
    deck->playerDeckView_->ShowHandView();
  });
}

void PlayerDeck::OnFolded() {
  // OnCheckOrFoldEnded leaves the neon alone while a discard is in progress, so a fold closes it
  // here itself.
  if (playerDeckSkinView_) playerDeckSkinView_->PlayNeonCloseAnimation();
  OnCheckOrFoldEnded();
}

// Shared ending for a countdown that ran out, one that was ended early and a fold, so each step
// has to cope with a missing controller, view or table.
void PlayerDeck::OnCheckOrFoldEnded() {
  if (checkOrFoldController_) checkOrFoldController_->Close();
  if (playerDeckView_) {
    playerDeckView_->EndTimer();
    playerDeckView_->OnCheckOrFoldEnded();
  }
  if (playerDeckSkinView_) playerDeckSkinView_->OnCheckOrFoldEnded();
  if (const auto table = TableOrLog("OnCheckOrFoldEnded")) table->StopTrumpGlowAnimation();
  // StartDiscard raises discardIsInProgress_ before it ends this phase, so the neon stays lit from
  // one decision to the next.
  if (!discardIsInProgress_ && playerDeckSkinView_) playerDeckSkinView_->PlayNeonCloseAnimation();
  Logger::Debug("[PlayerDeck]::OnCheckOrFoldEnded");
}

void PlayerDeck::EndCheckAndFoldTimerIfExist() {
  EndEarly(checkOrFoldTimer_, &PlayerDeck::OnCheckOrFoldEnded, *this);
}

// --- Stand or discard --------------------------------------------------------------------------

void PlayerDeck::OnStartDiscard(const std::shared_ptr<protocol::StartDiscardResponse>& response) {
  auto self = core::WeakSelf(*this).lock();
  EnqueueFor<PlayerDeck>(
      self,
      [response](PlayerDeck& deck) {
        if (deck.IsAboutPlayingSeat(response.get())) deck.StartDiscard(*response);
      },
      "[PlayerDeck]::OnStartDiscard");
}

void PlayerDeck::StartDiscard(const protocol::StartDiscardResponse& response) {
  // The folded mark is used up here: it is cleared, the controller is closed, and the discard
  // state and its timer are left untouched.
  if (Folded()) {
    SetFolded(false);
    Logger::Warn("[PlayerDeck]::OnStartDiscard: Return so folded=true");
    if (checkOrFoldController_) checkOrFoldController_->Close();
    return;
  }
  // Must come before the next call, whose completion reads this flag to decide whether the neon
  // closes.
  discardIsInProgress_ = true;
  EndCheckAndFoldTimerIfExist();
  const float seconds = DecisionSeconds(response.DiscardTime, response.Time);
  if (startDiscardTimer_ && !startDiscardTimer_->IsCompleted()) startDiscardTimer_->Stop();
  const auto weak = core::WeakSelf(*this);
  startDiscardTimer_ = app::util::Timer::Create(seconds, [weak] {
    if (const auto deck = weak.lock()) deck->OnStandOrDiscardTimerFinished();
  });
  if (playerDeckView_) playerDeckView_->StartTimer(startDiscardTimer_);
  startDiscardTimer_->Start();
  if (playerDeckView_) playerDeckView_->SetCardViewsDefaultColor();
  if (discardCardController_) {
    // The controller gets the address of selectedCards_, and SelectCardForDiscard changes that
    // same vector while the controller is open. The member therefore has to be edited in place.
    discardCardController_->Open(&selectedCards_, [weak](bool stand) {
      if (const auto deck = weak.lock()) deck->OnDiscardRequested(stand);
    });
  }
  if (playerDeckView_) playerDeckView_->OnDiscardStarted();
  if (const auto table = TableOrLog("OnStartDiscard")) table->HideStatusText();
  // Start of the decision time that ReportStandOrDiscard measures.
  decisionStartTime_ = NowUnixSeconds();
  Logger::Debug("[PlayerDeck]::OnStartDiscard: Executed. (DiscardTime={0}s - RemainingDiscardTime={1}s)",
                response.DiscardTime, seconds);
}

void PlayerDeck::SelectCardForDiscard(const Card& card) {
  if (!discardIsInProgress_) return;
  // Works as a toggle that keeps the order of picking: choosing 3, then 8, then 3 again leaves
  // only 8.
  const auto found = std::find(selectedCards_.begin(), selectedCards_.end(), card);
  if (found != selectedCards_.end()) {
    selectedCards_.erase(found);
    if (playerDeckView_) playerDeckView_->OnCardSelectionCanceled(card);
  } else {
    selectedCards_.push_back(card);
    if (playerDeckView_) playerDeckView_->OnCardSelected(card);
  }
  // The argument is true when nothing is selected, for example after the last card was toggled
  // off.
  if (discardCardController_) discardCardController_->UpdateDiscardButton(selectedCards_.empty());
  GameEventsHandler::Instance().OnUpdateSelectedCards(selectedCards_);
}

void PlayerDeck::CheckCloseCards() {
  // Has to run before the discard ends, because ending it empties the selection that is tested
  // here.
  if (selectedCards_.empty() && playerDeckView_) playerDeckView_->DisableCardViews();
}

void PlayerDeck::OnDiscardRequested(bool stand) {
  CheckCloseCards();
  // Reported before the discard is ended, because the report passes on selectedCards_, which the
  // ending clears.
  ReportStandOrDiscard(true, stand);
  EndDiscardTimerIfExist();
  if (const auto table = TableOrLog("OnDiscardRequested"))
    table->ShowStatusText(tables::TableStatus::WaitForDecision, true, 0, 0);
}

void PlayerDeck::OnStandOrDiscardTimerFinished() {
  CheckCloseCards();
  OnDiscardEnded();
  // Running out of time is reported as a stand not triggered by the user, even if cards were
  // selected.
  ReportStandOrDiscard(false, true);
  if (const auto table = TableOrLog("OnStandOrDiscardTimerFinished")) {
    table->EnableStatusText();
    table->ShowStatusText(tables::TableStatus::WaitForDecision, true, 0, 0);
  }
}

// Ending the discard early only queues its end: the answer, if any, was reported by its caller,
// and a countdown that did not run out is no stand of the player's.
void PlayerDeck::EndDiscardTimerIfExist() {
  EndEarly(startDiscardTimer_, &PlayerDeck::OnDiscardEnded, *this);
}

// The end of the discard waits for the table's earlier animations.
void PlayerDeck::OnDiscardEnded() {
  auto self = core::WeakSelf(*this).lock();
  EnqueueFor<PlayerDeck>(
      self,
      [](PlayerDeck& deck) {
        deck.discardIsInProgress_ = false;
        if (deck.discardCardController_) deck.discardCardController_->Close();
        if (deck.playerDeckView_) deck.playerDeckView_->EndTimer();
        if (deck.playerDeckSkinView_) deck.playerDeckSkinView_->OnStandOrDiscardEnded();
        // Either the whole hand or just the selected cards are given back to the view, depending
        // on OnAllCardsSelectionCanceled. The list is a copy, so clearing the selection cannot
        // change it.
        const std::vector<Card> canceled =
            deck.OnAllCardsSelectionCanceled() ? deck.GetAllCards() : deck.selectedCards_;
        if (deck.playerDeckView_) deck.playerDeckView_->OnCardsSelectionCanceled(canceled);
        // Emptied only after the view has been told which cards to release and the controller that
        // shares this vector has been closed.
        deck.selectedCards_.clear();
        if (deck.playerDeckView_) deck.playerDeckView_->OnDiscardEnded();
        if (deck.playerDeckSkinView_) deck.playerDeckSkinView_->PlayNeonCloseAnimation();
      },
      "[PlayerDeck]::OnDiscardEnded");
}

void PlayerDeck::ReportStandOrDiscard(bool isUserTrigger, bool stand) {
  // Only the tracker event depends on the tracker being there; the matching button event below is
  // sent in either case.
  if (auto* tracker = GameServices::Instance().eventTracker.get()) {
    tracker->TriggerPracticeDecisionEvent(stand ? DecisionType::stand : DecisionType::discard, isUserTrigger,
                                          NowUnixSeconds() - decisionStartTime_, &selectedCards_);
  }
  if (stand) {
    GameEventsHandler::Instance().OnPressedKeepMyCardsButton(isUserTrigger);
  } else {
    GameEventsHandler::Instance().OnPressedChangeCardsButton(isUserTrigger);
  }
}

// Compares the new hand with the current one and applies only the difference. With 3, 8, 12 in
// hand and 3, 12, 20 from the server, 8 is discarded from index 1, and 20 is what remains in
// newIds and is added at index 2.
void PlayerDeck::OnUserHandUpdate(const std::shared_ptr<protocol::UserHandUpdateResponse>& response) {
  if (!IsAboutPlayingSeat(response.get())) return;
  // Lowered at once, without waiting for the queued end of the discard, so SelectCardForDiscard
  // takes no more cards.
  discardIsInProgress_ = false;
  // A hand that does not exist yet counts as empty, which makes each accepted id a new card.
  if (!cards_) cards_.emplace();
  std::vector<int> newIds = GetCardIds(response->NewHand ? response->NewHand->serverCards : nullptr);
  // Ids that Card::FromServer refuses are dropped before the comparison, so they can neither keep
  // a card nor add one.
  std::erase_if(
      newIds, [&response](int id) { return !Card::FromServer(id, "UserHandUpdateResponse", response->Uid); });
  std::vector<Card> discarded;
  std::vector<int> discardedIndexes;
  for (std::size_t i = 0; i < cards_->size(); ++i) {
    const Card& card = (*cards_)[i];
    const auto kept = std::find(newIds.begin(), newIds.end(), card.Id());
    if (kept != newIds.end()) {
      // Taking the matched id out means it can keep one card only, and whatever is left after the
      // loop is new.
      newIds.erase(kept);
    } else {
      discarded.push_back(card);
      discardedIndexes.push_back(static_cast<int>(i));
    }
  }
  // The indexes are positions in the hand before removal, so the view is told before the cards are
  // erased. Discarding the first and third card gives 0 and 2, not 0 and 1.
  if (playerDeckView_) playerDeckView_->OnCardsAreDiscarded(discarded, discardedIndexes, nullptr);
  std::erase_if(*cards_, [&discarded](const Card& card) { return Contains(discarded, card); });
  if (newIds.empty()) return;
  AddNewCards(newIds);
}

void PlayerDeck::AddNewCards(const std::vector<int>& newIds) {
  if (!cards_) cards_.emplace();
  const std::vector<Card> newCards = GetCards(newIds);
  std::vector<int> newIndexes;
  for (const Card& card : newCards) {
    // Read before the card is appended, so it is the card's own position: two new cards for a hand
    // of three get 3 and 4.
    newIndexes.push_back(static_cast<int>(cards_->size()));
    cards_->push_back(card);
  }
  if (playerDeckView_) playerDeckView_->OnNewCardsAdded(newCards, newIndexes, GetDealerDeckPosition());
  // Looks at the whole hand, so a trump card that was kept also starts the glow when the new cards
  // hold none.
  if (!HasAnyTrumpCard()) return;
  if (const auto table = TableOrLog("AddNewCards")) table->PlayTrumpGlowAnimation();
}

// --- Round end ---------------------------------------------------------------------------------

void PlayerDeck::OnMyRoundEnd(const std::shared_ptr<protocol::RoundEndResponse>& response) {
  if (!IsAboutPlayingSeat(response.get())) return;
  // A round can end while a decision is still open, so both countdowns are ended before the fold
  // is considered.
  EndCheckAndFoldTimerIfExist();
  EndDiscardTimerIfExist();
  FoldIfOthersFolded(*response);
}

// The local player alone checked and every other player folded: no trick is played.
void PlayerDeck::FoldIfOthersFolded(const protocol::RoundEndResponse& response) {
  const bool soleWinner = response.Winners && response.Winners->size() == 1;
  // A missing list counts the same as an empty one.
  const bool noKavrik = !response.Kavriks || response.Kavriks->empty();
  if (!soleWinner || !noKavrik) return;
  Logger::Info("[PlayerDeck]::OnMyPlayerAnswerIsCheckAndOtherPlayerAnswersAreFold: CardsCount={0}",
               cards_ ? std::to_string(cards_->size()) : std::string());
  // A full hand shows that no card was thrown. A winner who has played tricks holds fewer than
  // five cards and stops here, so the fold is not shown.
  if (!cards_ || cards_->size() != kFullHandSize || !playerDeckView_) return;
  // Only the view is told; cards_ still holds the hand afterwards.
  playerDeckView_->OnCardsAreFolded(*cards_, true);
  Logger::Info("[PlayerDeck]::OnMyPlayerAnswerIsCheckAndOtherPlayerAnswersAreFold: OnCardsAreFolded");
}

}  // namespace kavrik::game::model
