/*
 * Server responses enter through the private handlers, which first check that the message
 * succeeded and concerns this seat, then change the model at once or queue the work as commands. A
 * turn runs from OnTurnInfo through a queued StartTurnTimer to OnTurnEnded, reached when the timer
 * runs out or when EndTurnIfExist cuts it short. A throw goes to the table, then the view, then
 * out of the hand, while a deal starts in the dealer's deck and reaches the other seats through
 * the shared DecksModel. Check and fold choices may be played locally before the server's
 * decisions arrive, and tryToCheckOrFold_ keeps them from being played twice.
 */
#include "game/model/deck.h"

#include <string>
#include <utility>

#include "app/audio/audio_manager.h"
#include "app/reporting/logger.h"
#include "app/util/time_utils.h"
#include "game/model/constants.h"
#include "game/model/queued_work.h"
#include "game/model/table.h"
#include "net/socket/game_service.h"

namespace kavrik::game::model {

using app::reporting::Logger;
using net::protocol::GameResponse;
using net::protocol::GameUser;
using net::socket::GameService;
namespace protocol = net::protocol;

namespace {

// Null counts as a failure, so a handler that has passed this check may dereference its response.
bool Succeeded(const GameResponse* response) { return response != nullptr && response->Success(); }

// The entry of `users` with this uid, or nullptr; a nil list and null entries hold none.
GameUser* FindUser(const protocol::List<protocol::Record<GameUser>>& users, std::int64_t uid) {
  if (!users) return nullptr;
  for (const auto& user : *users) {
    if (user && user->Uid == uid) return user.get();
  }
  return nullptr;
}

const char* BoolText(bool value) { return value ? "True" : "False"; }

}  // namespace

// The handlers registered here and those in Unregister must stay the same list, since registration
// is made with a plain this pointer.
Deck::Deck(std::shared_ptr<tables::IDeckView> deckView, std::unique_ptr<Player> player,
           ServerResponses serverResponses)
    : player_(std::move(player)), deckView_(std::move(deckView)) {
  if (!deckView_) Logger::Error("[Deck]::Deck: DeckView is null.");
  if (!player_) Logger::Error("[Deck]::Deck: Player is null.");
  if (serverResponses == ServerResponses::Ignored) return;
  auto& service = GameService::Instance();
  service.RegisterForResponse(this, &Deck::OnPlayerHand);
  service.RegisterForResponse(this, &Deck::OnTurnInfo);
  service.RegisterForResponse(this, &Deck::OnThrowCard);
  service.RegisterForResponse(this, &Deck::OnStartHandDistributionResponse);
  service.RegisterForResponse(this, &Deck::OnUserInfoUpdateResponse);
  service.RegisterForResponse(this, &Deck::OnPlayerGiftBlocked);
}

// Unregister may already have run in Clear, and it also runs for a deck built with
// ServerResponses::Ignored, so it has to cope with handlers that are not registered.
Deck::~Deck() {
  if (turnTimer_) turnTimer_->Stop();
  Unregister();
}

void Deck::Unregister() {
  auto& service = GameService::Instance();
  service.UnregisterForResponse(this, &Deck::OnPlayerHand);
  service.UnregisterForResponse(this, &Deck::OnTurnInfo);
  service.UnregisterForResponse(this, &Deck::OnThrowCard);
  service.UnregisterForResponse(this, &Deck::OnStartHandDistributionResponse);
  service.UnregisterForResponse(this, &Deck::OnUserInfoUpdateResponse);
  service.UnregisterForResponse(this, &Deck::OnPlayerGiftBlocked);
}

void Deck::SetUser(GameUserRecord user) {
  if (!user) {
    Logger::Error("[Deck]::User: User is null; the seat keeps its user.");
    return;
  }
  gameUser_ = std::move(user);
  if (player_) player_->SetUser(gameUser_);
  tryToCheckOrFold_ = false;
  folded_ = false;
  // Read through gameUser_ because user has been moved from by now.
  trickCount_ = gameUser_->Tricks;
}

void Deck::SetTablePosition(int tablePosition) {
  tablePosition_ = tablePosition;
  if (player_) player_->SetTablePosition(tablePosition);
  if (deckView_) deckView_->SetTablePosition(tablePosition);
}

// Reports the view's own position rather than tablePosition_, with -1 standing for a deck without
// a view.
int Deck::GetDeckViewTablePosition() const { return deckView_ ? deckView_->TablePosition() : -1; }

std::optional<std::int64_t> Deck::GetPlayerUid() const {
  if (!gameUser_) return std::nullopt;
  return gameUser_->Uid;
}

void Deck::SetPlayerTurn(const PlayerTurn& playerTurn) {
  if (player_) player_->SetGameTurn(playerTurn);
}

// The trick count is left alone here; SetUser overwrites it with the next user's Tricks.
void Deck::RemoveUser() {
  gameUser_.reset();
  if (player_) player_->RemoveUser();
  tryToCheckOrFold_ = false;
  folded_ = false;
}

// Does nothing on an empty seat. The fold and check flags are not touched here: OnRoundEnd,
// SetUser and RemoveUser clear those.
void Deck::ResetState() {
  if (!gameUser_) return;
  trickCount_ = 0;
  if (player_) player_->ResetState();
}

// Each call counts one trick whatever cards it held, so a count of 2 becomes 3 and that total, not
// the increment, goes to the player.
void Deck::AddTrick(const std::vector<Card>& /*thrownCards*/) {
  ++trickCount_;
  if (player_) player_->SetTrickCount(trickCount_);
}

void Deck::DiscardEnded() {
  if (player_) player_->DiscardEnded();
}

// An id that FindCard does not know leaves the view unchanged; a RemoteDeck makes a card of any
// id, so there the view is always told.
void Deck::SetTrumpCard(int cardId) {
  const std::optional<Card> card = FindCard(cardId);
  if (card && deckView_) deckView_->SetTrumpCard(*card);
}

// Any deck of the table can ask, because the dealer is looked up in the shared model. The zero
// vector is returned when the model is gone, no deck is dealer or the dealer has no view.
platform::Vector3 Deck::GetDealerDeckPosition() const {
  const auto decks = Decks();
  const auto dealer = decks ? decks->Get([](const Deck& deck) { return deck.IsDealer(); }) : nullptr;
  if (!dealer || !dealer->deckView_) {
    Logger::Error("[Deck]::GetDealerDeckPosition: Dealer Deck is null!");
    return platform::Vector3::Zero();
  }
  return dealer->deckView_->GetPosition();
}

bool Deck::IsAboutPlayingUser(const GameResponse* response, std::int64_t uid) const {
  // The seat check must come first: it proves gameUser_ is set before its Uid is read.
  return IsAboutPlayingSeat(response) && gameUser_->Uid == uid;
}

bool Deck::IsAboutPlayingSeat(const GameResponse* response) const {
  return Succeeded(response) && gameUser_ && !gameUser_->IsWaitingForNextRoundToJoinGame;
}

void Deck::EnqueueAction(void (Deck::*action)()) {
  EnqueueFor<Deck>(
      weak_from_this().lock(), [action](Deck& deck) { (deck.*action)(); }, "[Deck]::EnqueueAction");
}

// --- Turns -------------------------------------------------------------------------------------

void Deck::OnTurnInfo(const std::shared_ptr<protocol::TurnInfoResponse>& response) {
  // The uid argument is evaluated before the check runs, hence the null test here. The 0 is never
  // compared, since a null response already fails the seat check.
  if (!IsAboutPlayingUser(response.get(), response ? response->Uid : 0)) return;
  auto turnCommand = OnTurnStarted(response);
  if (!turnCommand) {
    Logger::Warn("[Deck]::OnTurnInfo: TurnCommand is null.");
    return;
  }
  EnqueueCommand(std::move(turnCommand), "[Deck]::OnTurnInfo");
}

std::shared_ptr<commands::ChainCommand> Deck::OnTurnStarted(
    const std::shared_ptr<protocol::TurnInfoResponse>& response) {
  auto chain = std::make_shared<commands::ChainCommand>();
  // The two numbers are copied out so that the queued action does not depend on the response. The
  // caller must have ruled out a null response.
  const std::int32_t turnTime = response->TurnTime;
  const std::int64_t stampMs = response->Time;
  chain->Enqueue(MakeActionFor<Deck>(
      weak_from_this().lock(), [turnTime, stampMs](Deck& deck) { deck.StartTurnTimer(turnTime, stampMs); }));
  return chain;
}

// The length is worked out when the queued start runs, so time spent in the queue is taken
// from the turn.
void Deck::StartTurnTimer(std::int32_t turnTime, std::int64_t stampMs) {
  const auto seconds = static_cast<float>(app::TimeUtils::GetCalculateRemainingTimeWithoutDelay(
      turnTime, stampMs, TurnTimerBuffer, TurnTimerForNegativeValue));
  // A timer left running from an earlier turn could call OnTurnEnded in the middle of the new one.
  if (turnTimer_ && !turnTimer_->IsCompleted()) turnTimer_->Stop();
  // The deck owns the timer and the timer holds this callback, so capturing a shared pointer would
  // form a cycle that keeps both alive.
  std::weak_ptr<Deck> weak = weak_from_this();
  turnTimer_ = app::util::Timer::Create(seconds, [weak] {
    if (const auto deck = weak.lock()) deck->OnTurnEnded();
  });
  if (player_) player_->SetTimer(turnTimer_);
  turnTimer_->Start();
  app::audio::AudioManager::Instance().PlaySfx(app::audio::SoundType::TurnNextPlayer, false);
  Logger::Debug("[Deck]::OnTurnStarted::[{0}]: TurnTime={1} - TurnTimeExceptForDelay={2}s",
                gameUser_ ? std::to_string(gameUser_->Uid) : std::string(), turnTime, seconds);
}

void Deck::OnTurnEnded() {
  if (player_) player_->EndTimer();
  if (deckView_) deckView_->OnTurnEnded();
  Logger::Debug("[PlayerDeckView]::OnTurnEnded");
}

void Deck::EndTurnIfExist() {
  // A completed timer has already run OnTurnEnded through its callback, so returning here keeps
  // one turn from ending twice.
  if (!turnTimer_ || turnTimer_->IsCompleted()) return;
  turnTimer_->Stop();
  OnTurnEnded();
}

// --- Throws ------------------------------------------------------------------------------------

void Deck::OnThrowCard(const std::shared_ptr<protocol::ThrownCardResponse>& response) {
  if (!IsAboutPlayingUser(response.get(), response ? response->Uid : 0)) return;
  // Queued rather than called, so it runs behind a turn start that OnTurnInfo queued earlier and
  // finds the timer which that start created. It comes before the card check, so the turn ends
  // even when the response carries no card.
  EnqueueAction(&Deck::EndTurnIfExist);
  if (!response->ServerCard) {
    Logger::Error("[Deck]::OnThrowCard: ThrownCardResponse has no ServerCard.");
    return;
  }
  // FromServer serves only to validate the id; the card actually thrown is the one FindCard gives
  // for this seat.
  if (Card::FromServer(response->ServerCard->Id, "ThrownCardResponse", response->Uid))
    ThrowCard(response->ServerCard->Id);
}

void Deck::ThrowCard(int id) {
  // This is a copy, so the reference passed on stays valid after RemoveCard takes the card out of
  // the hand.
  const std::optional<Card> card = FindCard(id);
  if (!card) {
    Logger::Warn("[Deck]::ThrowCard::[{0}]: CardId={1} is null. It could be use try throw method.",
                 gameUser_ ? std::to_string(gameUser_->Uid) : std::string(), id);
    return;
  }
  ThrowCard(*card);
}

void Deck::ThrowCard(const Card& card) {
  Logger::Debug("[Deck]::ThrowCard::[{0}]: CardId={1}",
                gameUser_ ? std::to_string(gameUser_->Uid) : std::string(), card.Id());
  // A missing table is logged but does not stop the throw: the view and the hand are still
  // updated.
  if (const auto table = GetTable()) {
    table->ThrowCard(card);
  } else {
    Logger::Error("[Deck]::ThrowCard: Table is null.");
  }
  if (deckView_) deckView_->OnCardThrownToTable(card);
  RemoveCard(card);
}

// --- Decisions ---------------------------------------------------------------------------------

void Deck::TryToCheckOrFold(bool choice) {
  if (!gameUser_ || !deckView_) return;
  if (choice) {
    deckView_->EndTimer();
    deckView_->SetChecked();
  } else {
    // Set before the view calls and OnFolded, so code they reach already sees the seat as folded.
    folded_ = true;
    deckView_->SetFolded();
    deckView_->OnCardsAreFolded(GetAllCards(), false);
    OnFolded();
  }
  // Marks the choice as played, so that OnCheckOrFoldDecisions does not play it again when the
  // server's answer arrives.
  tryToCheckOrFold_ = true;
  Logger::Debug(std::string("[Deck]::TryToCheckOrFold: Choice=") + BoolText(choice));
}

void Deck::OnCheckOrFoldDecisions(const std::shared_ptr<protocol::CheckOrFoldDecisionsResponse>& response) {
  if (!IsAboutPlayingSeat(response.get())) return;
  // Points into the response's list, so it must not be kept beyond this call.
  const GameUser* own = FindUser(response->Users, gameUser_->Uid);
  if (response->Users) {
    const auto decks = Decks();
    // Check is copied to the deck of each listed user, not just this one, and this happens even
    // when the seat's own user is missing from the list.
    for (const auto& listed : *response->Users) {
      if (!listed || !decks) continue;
      if (const auto deck = decks->FindByUser(listed->Uid)) deck->gameUser_->Check = listed->Check;
    }
  }
  if (!own) {
    Logger::Error("[Deck]::OnCheckOrFoldDecisions: User is null. Maybe stand up on table.");
  } else if (tryToCheckOrFold_) {
    Logger::Debug("[Deck]::OnCheckOrFoldDecisions: TryToCheckOrFold=True");
  } else {
    TryToCheckOrFold(own->Check);
  }
  // Cleared on each path, also after the call above has just set it. For example, a local fold
  // sets the flag, the answer is then merely logged, and the next decision starts from false.
  tryToCheckOrFold_ = false;
}

void Deck::OnCardDiscardDecisionsResponse(
    const std::shared_ptr<protocol::CardDiscardDecisionsResponse>& response) {
  if (!IsAboutPlayingSeat(response.get())) return;
  const GameUser* own = FindUser(response->Users, gameUser_->Uid);
  if (!own) {
    Logger::Error("[Deck]::OnCardDiscardDecisionsResponse: User is null. Maybe stand up on table.");
    return;
  }
  // A user who did not check has no discard to show, so the view is left alone.
  if (own->Check && deckView_) deckView_->SetNumberOfDiscardedCards(own->NumberOfDiscardedCards);
}

// --- Dealing -----------------------------------------------------------------------------------

void Deck::OnPlayerHand(const std::shared_ptr<protocol::PlayerHandResponse>& response) {
  // Several decks may receive this response, but only the dealer's acts on it; otherwise the deal
  // would be repeated from other seats.
  if (!IsAboutPlayingSeat(response.get()) || !isDealer_) return;
  DealCards(response->ServerHand ? response->ServerHand->serverCards : nullptr, response->Uid);
}

void Deck::OnStartHandDistributionResponse(
    const std::shared_ptr<protocol::StartHandDistributionResponse>& response) {
  if (!IsAboutPlayingSeat(response.get()) || !isDealer_) return;
  // No cards together with uid -1 is what makes DealCards use placeholders.
  DealCards(nullptr, -1);
}

void Deck::DealCards(const protocol::List<protocol::Record<protocol::ServerCard>>& serverCards,
                     std::int64_t uid) {
  const auto decks = Decks();
  if (!decks) {
    Logger::Error("[Deck]::DealCards: DecksModel is null.");
    return;
  }
  for (const auto& deck : *decks->GetAll()) {
    // Goes through the queue, so commands already waiting there still see the old trick count.
    if (deck) deck->EnqueueAction(&Deck::ResetState);
  }
  // Both conditions are needed: an empty hand sent with a real uid deals an empty list, not five
  // placeholders.
  const bool placeholders = uid == -1 && (!serverCards || serverCards->empty());
  std::vector<Card> cards;
  if (placeholders) {
    cards.assign(5, GetCard(0));
  } else if (serverCards) {
    for (const auto& serverCard : *serverCards) {
      // A card that is null or has an invalid id is skipped, so the hand dealt can be shorter than
      // the list received.
      if (serverCard && Card::FromServer(serverCard->Id, "PlayerHandResponse", uid))
        cards.push_back(GetCard(serverCard->Id));
    }
  }
  // Dealing walks the seats round from the one after the dealer.
  constexpr int seats = Constants::RealCountDecks;
  for (int i = 0; i < seats; ++i) {
    // With eight seats and the dealer at 6, i = 0 gives 7, i = 1 wraps round to 0 and i = 7 gives
    // 6, the dealer. At position 7 the inner remainder makes the walk start at 0.
    const int position = ((tablePosition_ + 1) % seats + i) % seats;
    Logger::Debug("[Deck]::DealCards: DeckPosition = {0}", position);
    const auto target = decks->Get(position);
    if (target && target->IsOnPosition() && !target->IsWaitingForNextRoundToJoinGame())
      DealCardsToDeck(cards, position, nullptr, true);
  }
}

void Deck::DealCardsToDeck(const std::vector<Card>& cards, int deckPosition,
                           std::shared_ptr<commands::WaitForActionCommand> waitCommand, bool withAnimation) {
  const auto decks = Decks();
  const auto target = decks ? decks->Get(deckPosition) : nullptr;
  if (!target) return;
  // The target holds its cards before the animation starts. Each seat is given the same list,
  // which a RemoteDeck ignores.
  target->SetInitialCards(cards);
  if (deckView_)
    deckView_->OnCardsDealtTo(cards, deckPosition, withAnimation, std::move(waitCommand), target->IsDealer());
}

// --- Seat records ------------------------------------------------------------------------------

void Deck::OnUserInfoUpdateResponse(const std::shared_ptr<protocol::UserInfoUpdateResponse>& response) {
  // IsAboutPlayingSeat is not used here because it rejects a waiting user, who could then never
  // receive the record that ends the wait.
  if (!Succeeded(response.get()) || !gameUser_) return;
  if (!response->TableInfo || !response->TableInfo->Users) {
    Logger::Error("[Deck]::OnUserInfoUpdate: UserInfoUpdateResponse has no TableInfo users.");
    return;
  }
  // Copied before the loop because SetUser replaces gameUser_. The loop does not stop at a match,
  // so the last record with this uid wins.
  const std::int64_t uid = gameUser_->Uid;
  for (const auto& user : *response->TableInfo->Users) {
    if (!user || user->Uid != uid) continue;
    SetUser(user);
    Logger::Debug("[Deck]::OnUserInfoUpdate::[{0}]: Chips={1} | Tricks={2} | IsWaiting={3} | Check={4}",
                  user->Uid, user->ChipsInTable, user->Tricks,
                  BoolText(user->IsWaitingForNextRoundToJoinGame), BoolText(user->Check));
  }
}

void Deck::OnPlayerGiftBlocked(
    const std::shared_ptr<protocol::GiftBlockPreferenceUpdatedResponse>& response) {
  // Applies to a waiting user as well, since blocking gifts does not depend on playing the round.
  if (!Succeeded(response.get()) || !gameUser_ || response->Uid != gameUser_->Uid) return;
  if (player_) player_->UpdateBlocker(response->BlockGiftsUpdated);
}

void Deck::OnRoundEnd(const std::shared_ptr<protocol::RoundEndResponse>& response) {
  if (!IsAboutPlayingSeat(response.get())) return;
  // Called directly, unlike in OnThrowCard, so a running turn ends before the player is told that
  // the round is over.
  EndTurnIfExist();
  if (player_) player_->RoundEnd();
  tryToCheckOrFold_ = false;
  folded_ = false;
}

void Deck::MoveSentGifts(std::int64_t chips, const protocol::Record<protocol::GiftPrint>& giftPrint,
                         const protocol::List<GameUserRecord>& receiverUsers) {
  const auto sender = deckView_ ? deckView_->GetPlayerUiView() : nullptr;
  if (!sender) {
    Logger::Error("[Deck]::MoveSentGifts: PlayerUiView of the sender is null.");
    return;
  }
  std::vector<std::shared_ptr<tables::IPlayerUiView>> receivers;
  const auto decks = Decks();
  if (receiverUsers && decks) {
    for (const auto& receiver : *receiverUsers) {
      if (!receiver) continue;
      const auto deck = decks->FindByUser(receiver->Uid);
      // Receivers who have no seat or no view here are left out instead of stopping the gifts to
      // the others.
      if (!deck || !deck->deckView_) continue;
      if (auto hud = deck->deckView_->GetPlayerUiView()) receivers.push_back(std::move(hud));
    }
  }
  // With nobody to animate towards, the button is reset and the sender's shown chips stay
  // unchanged.
  if (receivers.empty()) {
    sender->ResetGiftButton();
    return;
  }
  sender->SetUserChips(chips);
  sender->SendGifts(giftPrint, receivers);
}

void Deck::Clear() {
  // The timer is stopped without calling OnTurnEnded, so neither player nor view is told of a turn
  // end during teardown.
  if (turnTimer_ && !turnTimer_->IsCompleted()) turnTimer_->Stop();
  Unregister();
  if (player_) player_->Clear();
  deckView_ = nullptr;  // released with its scene object
}

void RemoteDeck::Clear() {
  // The view must be cleared first, because Deck::Clear drops the pointer to it.
  if (DeckView()) DeckView()->Clear();
  Deck::Clear();
}

}  // namespace kavrik::game::model
