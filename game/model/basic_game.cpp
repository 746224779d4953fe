/*
 * Applies the server's table-level responses to the decks, table, jackpot and seating. Join and
 * reconnect snapshots and departures go through the command queue, while the other responses
 * change the models as soon as they arrive. Server seats become table seats through Rotate, which
 * asks the seating object, so seating has to be filled before a position is rotated or users are
 * counted. The game also listens to the seating itself, and OnUpdateUsers then refreshes the gift
 * buttons and the dealer button. Clear runs the queue out before it takes the models down.
 */
#include "game/model/basic_game.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "app/controllers/controller_services.h"
#include "app/reporting/logger.h"
#include "app/util/timer.h"
#include "game/commands/command_executor.h"
#include "game/model/deck.h"
#include "game/model/game_users_positioner.h"
#include "game/model/jackpot.h"
#include "game/model/queued_work.h"
#include "game/model/table.h"
#include "net/socket/game_service.h"

namespace kavrik::game::model {

using app::reporting::Logger;
using commands::WaitForActionCommand;
using net::socket::GameService;
namespace protocol = net::protocol;

namespace {

// A missing response counts as a failure, so a handler that passes this test may dereference the
// pointer.
template <typename Response>
bool Succeeded(const std::shared_ptr<Response>& response) {
  return response != nullptr && response->Success();
}

// The three values are passed by position, so their order has to match PracticeInfo. The overload
// below does the same for a reconnect, which lets SetUpTable take either response.
protocol::PracticeInfo PracticeInfoOf(const protocol::JoinTableResponse& response) {
  return {response.IsFirstTimeUser, response.FirstTimeUserTotalRoundCount, response.FirstTimeUserTrialNo};
}
protocol::PracticeInfo PracticeInfoOf(const protocol::ReconnectTableResponse& response) {
  return {response.IsFirstTimeUser, response.FirstTimeUserTotalRoundCount, response.FirstTimeUserTrialNo};
}

// The uid of the user at this server position in the snapshot, or -1 (also for no position).
std::int64_t UidAt(const protocol::TableInfo& tableInfo, std::int32_t serverPosition) {
  if (!tableInfo.Users || serverPosition < 0) return -1;
  for (const auto& user : *tableInfo.Users) {
    // The first user found at the position wins, and empty entries are skipped.
    if (user && user->Position == serverPosition) return user->Uid;
  }
  return -1;
}

}  // namespace

// The game's ten listeners, in registration order; UnregisterResponses walks the same list.
template <typename Handler>
void BasicGame::ForEachListener(Handler&& handler) {
  // Each line passes a member pointer of a different type, so the handler has to be generic, like
  // the auto lambdas used here. A listener added to this list is registered and unregistered
  // without further changes.
  handler(&BasicGame::OnJoinTable);
  handler(&BasicGame::OnReconnectTable);
  handler(&BasicGame::OnPlayerJoin);
  handler(&BasicGame::OnLeaveTable);
  handler(&BasicGame::OnLeaveTableToJoinSimilarOne);
  handler(&BasicGame::OnGameCountDown);
  handler(&BasicGame::OnDealerPosition);
  handler(&BasicGame::OnStandFromPosition);
  handler(&BasicGame::OnSitToPosition);
  handler(&BasicGame::OnCheckOrFoldDecisions);
}

// The decks get their indices before anything is registered, so no response can reach a deck that
// has no table position. The table is registered as seating listener ahead of the game. Both
// services are taken once here and may be null, which is why later uses test them.
BasicGame::BasicGame(std::shared_ptr<DecksModel> allDecks, std::shared_ptr<Table> table,
                     std::shared_ptr<Jackpot> jackpot,
                     std::shared_ptr<GameUsersPositioner> gameUsersPositioner)
    : allDecks_(std::move(allDecks)),
      table_(std::move(table)),
      jackpot_(std::move(jackpot)),
      gameUsersPositioner_(std::move(gameUsersPositioner)) {
  if (gameUsersPositioner_) gameUsersPositioner_->SetDeckIndices();
  ForEachListener([this](auto method) { GameService::Instance().RegisterForResponse(this, method); });
  if (gameUsersPositioner_) {
    gameUsersPositioner_->RegisterListener(table_.get());
    gameUsersPositioner_->RegisterListener(this);
  }
  eventTracker_ = GameServices::Instance().eventTracker;
  gameDataService_ = GameServices::Instance().gameData;
}

BasicGame::~BasicGame() {
  // The game service calls back into this object; it must not outlive the registrations.
  if (!cleared_) {
    ForEachListener([this](auto method) { GameService::Instance().UnregisterForResponse(this, method); });
    if (gameUsersPositioner_) gameUsersPositioner_->UnregisterListener(this);
  }
}

// --- IBasicGame --------------------------------------------------------------------------------

void BasicGame::TestJackpotAnimation() {
  if (jackpot_) jackpot_->TestJackpotAnimation();
}

// Returns -1 without a seating object, whereas Rotate, the opposite mapping, then returns its
// input unchanged.
int BasicGame::GetServerPosition(int tablePosition) {
  return gameUsersPositioner_ ? gameUsersPositioner_->GetServerPosition(tablePosition) : -1;
}

int BasicGame::GetUserCount() { return gameUsersPositioner_ ? gameUsersPositioner_->GetCount() : 0; }

// Reads the flag from the local user's own deck. A local user without a seat has no deck to find,
// and the answer is false.
bool BasicGame::GetMyUserBlockGifts() {
  const auto deck = allDecks_->FindByUser(GameServices::Instance().MyUserId());
  return deck ? deck->User()->BlockGifts : false;
}

void BasicGame::PlayWinChipsAnimation(int deckIndex, std::int64_t rewardChips,
                                      std::function<void()> onCompleted) {
  if (table_) table_->PlayWinChipsAnimation(deckIndex, rewardChips, std::move(onCompleted));
}

std::shared_ptr<tables::IPlayerUiView> BasicGame::GetPlayerUiView(int deckIndex) {
  return table_ ? table_->GetPlayerUiView(deckIndex) : nullptr;
}

// --- Join and reconnect ------------------------------------------------------------------------

void BasicGame::OnJoinTable(const std::shared_ptr<protocol::JoinTableResponse>& response) {
  // A failed join is logged and changes nothing: the service is not paused and no command is
  // queued. The lambda holds the response, because the set-up may run long after this handler has
  // returned.
  if (!response) return;
  if (!response->Success()) {
    Logger::Error("[BasicGame]::OnJoinTable: Not Success = {0}", response->ErrorCode);
    return;
  }
  auto setUp = MakeActionFor<BasicGame>(weak_from_this().lock(),
                                        [response](BasicGame& game) { game.SetUpFromJoin(*response); });
  // Later responses wait until the snapshot is on the table, after what is queued before it.
  QueueSetUp(setUp, "[BasicGame]::OnJoinTable");
}

void BasicGame::OnReconnectTable(const std::shared_ptr<protocol::ReconnectTableResponse>& response) {
  if (!response) return;
  if (!response->Success()) {
    Logger::Error("[BasicGame]::OnReconnectTable: Not Success = {0}", response->ErrorCode);
    return;
  }
  // The lambda needs the command that will own it, which does not exist yet. This shared slot is
  // filled after construction. It holds the command weakly, since a strong pointer would make the
  // command own itself through its lambda and never be freed.
  auto self = std::make_shared<std::weak_ptr<WaitForActionCommand>>();
  std::weak_ptr<BasicGame> weakGame = weak_from_this();
  auto wait = std::make_shared<WaitForActionCommand>([weakGame, response, self] {
    const auto waitCommand = self->lock();
    if (const auto game = weakGame.lock()) {
      game->SetUpFromReconnect(*response, waitCommand);
    } else if (waitCommand) {
      // With the game gone nobody else would complete the command, and the game service would stay
      // paused. Triggering it here lets the queue and the service go on.
      waitCommand->Trigger();
    }
  });
  *self = wait;
  // Later responses wait until the local hand is back on screen.
  QueueSetUp(wait, "[BasicGame]::OnReconnectTable");
}

void BasicGame::QueueSetUp(const std::shared_ptr<commands::QueueableCommand>& setUp,
                           std::string_view caller) {
  if (commands::CommandExecutor::Instance() == nullptr) {
    // Nothing would ever resume a paused service: the set-up is dropped (and logged) unpaused.
    EnqueueCommand(setUp, caller);
    return;
  }
  // The order matters: subscribe, pause, then enqueue. If the command ran and completed inside
  // EnqueueCommand, a later Pause would follow its Resume and the service would stay paused.
  setUp->OnCompleted().Subscribe([] { GameService::Instance().Resume(); });
  GameService::Instance().Pause();
  EnqueueCommand(setUp, caller);
}

// Runs as a queued action, so the command completes when this returns, on the early exit too.
// SetUpTable goes first because SetMiddleDeck rotates positions by the seating it fills.
void BasicGame::SetUpFromJoin(const protocol::JoinTableResponse& response) {
  if (!response.TableInfo) {
    Logger::Error("[BasicGame]::SetUpTable: JoinTableResponse has no TableInfo.");
    return;
  }
  SetUpTable(*response.TableInfo, PracticeInfoOf(response), false);
  SetMiddleDeck(*response.TableInfo, "JoinTableResponse");
  Logger::Debug("[BasicGame]::SetUpTable: JoinTable");
}

// Every path has to trigger waitCommand or hand it on, because the game service stays paused until
// it completes. Without a TableInfo it is triggered here; otherwise SetUserHand takes care of it.
void BasicGame::SetUpFromReconnect(const protocol::ReconnectTableResponse& response,
                                   const std::shared_ptr<WaitForActionCommand>& waitCommand) {
  if (!response.TableInfo) {
    Logger::Error("[BasicGame]::SetUpTable: ReconnectTableResponse has no TableInfo.");
    if (waitCommand) waitCommand->Trigger();
    return;
  }
  SetUpTable(*response.TableInfo, PracticeInfoOf(response), true);
  SetMiddleDeck(*response.TableInfo, "ReconnectTableResponse");
  SetUserHand(*response.TableInfo, waitCommand);
  Logger::Debug("[BasicGame]::SetUpTable: ReconnectTable");
}

// Seating is set up first, since the dealer, the turn order and the waiting text below all depend
// on who sits where. A snapshot without a user list is applied as an empty table rather than
// skipped.
void BasicGame::SetUpTable(const protocol::TableInfo& tableInfo, const protocol::PracticeInfo& practiceInfo,
                           bool isReconnect) {
  if (!gameUsersPositioner_) {
    Logger::Error("[BasicGame]::SetUpTable: GameUsersPositioner is null.");
    return;
  }
  gameUsersPositioner_->SetUp(tableInfo.Users ? *tableInfo.Users
                                              : std::vector<protocol::Record<protocol::GameUser>>{});
  // A new GameData replaces the old one instead of changing it, so whoever still holds the earlier
  // pointer keeps a consistent snapshot.
  gameData_ = std::make_shared<const GameData>(tableInfo);
  if (gameDataService_) gameDataService_->SetGameData(gameData_);
  // Card ids start at 0, so 0 is a valid trump and only negative ids are refused. The uid passed
  // along is that of the user at the dealer's server position, or -1 if nobody sits there.
  if (tableInfo.Trump && tableInfo.Trump->Id >= 0) {
    table_->SetForceTrumpCard(tableInfo.Trump->Id,
                              isReconnect ? "ReconnectTableResponse" : "JoinTableResponse",
                              UidAt(tableInfo, tableInfo.DealerPosition));
  } else {
    Logger::Warn("[BasicGame]::SetForceTrumpCard: Trump is null or Id's less than 0.");
  }
  // Forced, because this places the dealer from a snapshot; a DealerPosition message passes false
  // instead.
  SetDealer(tableInfo.DealerPosition, true);
  table_->SetAnte(gameData_->Ante());
  table_->SetPot(gameData_->Pot());
  if (jackpot_) {
    jackpot_->SetAmountAndLimit(gameData_->JackpotAmount(), gameData_->JackpotLimit(), false);
    jackpot_->SetRemainingTime(gameData_->JackpotRemainingTime());
  }
  SetWaitingText();
  if (gameDataService_) gameDataService_->Update(tableInfo);
  // Everything below is event tracking only, so a missing tracker may end the method here. A step
  // that changes the table belongs above this line.
  if (!eventTracker_) return;
  eventTracker_->TriggerJoinTableEvent("");
  eventTracker_->TriggerPracticeStart(practiceInfo,
                                      isReconnect ? DirectoryPage::Reconnect : DirectoryPage::Tutorial);
  // Asks the game data service whether the local user is seated, so this has to come after the
  // service's Update with the new snapshot.
  if (IsMyUserOnPosition()) eventTracker_->TriggerSitTableEvent("");
}

void BasicGame::SetMiddleDeck(const protocol::TableInfo& tableInfo, std::string_view response) {
  if (!tableInfo.MiddleDeck || tableInfo.MiddleDeck->empty()) {
    Logger::Warn("[BasicGame]::SetMiddleDeck: MiddleDeck is null or count is zero so not set.");
    return;
  }
  // In the server's order, which is the order the cards were thrown; a seat listed twice keeps
  // its place and takes the later card.
  tables::MiddleDeckCards cards;
  // For example, valid cards at table seats 2, 0 and 2 again give two entries: seat 2 with the
  // third card, then seat 0. A map sorted by seat would lose the throwing order.
  for (const auto& middleCard : *tableInfo.MiddleDeck) {
    if (!middleCard) continue;
    // A card the client cannot draw is skipped like an absent one.
    const auto card = Card::FromServer(middleCard->CardId, response, UidAt(tableInfo, middleCard->Position));
    if (!card) continue;
    if (middleCard->Position < 0) {
      Logger::Error("[BasicGame]::GetCards: CardId={0} ServerPosition={1}.", middleCard->CardId,
                    middleCard->Position);
      continue;
    }
    // Entries are keyed by table seat, while the position in the snapshot is the server's. The
    // lookup and the insertion both use the rotated value.
    const int position = Rotate(middleCard->Position);
    const auto seat = std::find_if(cards.begin(), cards.end(),
                                   [position](const auto& entry) { return entry.first == position; });
    if (seat != cards.end()) {
      seat->second = *card;
    } else {
      cards.emplace_back(position, *card);
    }
  }
  // The winning card goes along as its id, with -1 standing for none.
  table_->SetMiddleDeck(cards, tableInfo.WinningCard ? tableInfo.WinningCard->Id : -1);
}

void BasicGame::SetUserHand(const protocol::TableInfo& tableInfo,
                            const std::shared_ptr<WaitForActionCommand>& waitCommand) {
  // From SetPlayerHand on, completing waitCommand is up to the table. A hand whose cards are all
  // unreadable still takes this path, with an empty list; only a missing or empty UserHand
  // triggers the command below.
  if (tableInfo.UserHand && !tableInfo.UserHand->empty()) {
    std::vector<Card> cards;
    const std::int64_t me = GameServices::Instance().MyUserId();
    for (const auto& serverCard : *tableInfo.UserHand) {
      if (!serverCard) continue;
      if (const auto card = Card::FromServer(serverCard->Id, "ReconnectTableResponse", me))
        cards.push_back(*card);
    }
    table_->SetPlayerHand(cards, waitCommand);
    return;
  }
  if (waitCommand) waitCommand->Trigger();
  Logger::Warn("[BasicGame]::SetUserHand: UserHand is null or count is zero so not set");
}

void BasicGame::SetWaitingText() {
  const int count = GetUserCount();
  // The waiting text is set only with at most two users and no game in progress. With three users,
  // or during a running game, the table is left as it is.
  if (count <= 2 && !table_->IsGamePlaying()) {
    table_->SetWaiting();
  } else {
    Logger::Debug("[BasicGame]::SetWaitingText. Not Set | UserCount={0}", count);
  }
}

// --- Dealer and countdown ----------------------------------------------------------------------

void BasicGame::SetDealer(int serverPosition, bool force) {
  // Leaves the previous dealer, the turn order and the dealer button untouched.
  if (serverPosition == -1) {
    Logger::Warn("[BasicGame]::OnDealerPosition: Dealer server position = -1");
    return;
  }
  const int dealer = Rotate(serverPosition);
  // Rewrites the flag on every deck, not just the new dealer's, so the old dealer loses it in the
  // same pass and at most one table position is marked.
  for (const auto& deck : *allDecks_->GetAll()) {
    if (deck) deck->SetDealer(deck->TablePosition() == dealer);
  }
  table_->SetDealerPosition(dealer, force);
  const int users = GetUserCount();
  // Turns are numbered from the seat after the dealer, and the dealer comes last. With three users
  // and all three seats occupied from the dealer on, the dealer's deck gets turn 2, the next
  // occupied one 0 and the one after it 1. Empty seats are passed over without using up a number.
  int turn = users - 1;
  for (int step = 0; users > 0 && step < RealCountDecks; ++step) {
    // The modulo wraps the walk around the table: with eight decks and dealer 6 it visits 6, 7, 0,
    // 1 and so on up to 5, each seat once.
    const auto deck = allDecks_->Get((dealer + step) % RealCountDecks);
    if (!deck || !deck->HasPlayer()) continue;
    deck->SetPlayerTurn(PlayerTurn(dealer, turn, users, 0));
    turn = (turn + 1) % users;
  }
  // The service receives the rotated table position, not the server's.
  if (gameDataService_) gameDataService_->Update(dealer);
}

void BasicGame::OnDealerPosition(const std::shared_ptr<protocol::DealerPositionResponse>& response) {
  if (Succeeded(response)) SetDealer(response->DealerPosition, false);
}

void BasicGame::OnGameCountDown(const std::shared_ptr<protocol::GameCountDownResponse>& response) {
  if (!Succeeded(response)) return;
  const auto timer = app::util::Timer::Create(static_cast<float>(response->CountDownDuration), nullptr);
  // The table gets the timer before it starts, so it can attach to it before the countdown runs.
  table_->SetCountDown(timer);
  timer->Start();
}

// --- Seating -----------------------------------------------------------------------------------

void BasicGame::OnPlayerJoin(const std::shared_ptr<protocol::PlayerJoinResponse>& response) {
  if (Succeeded(response)) SitDown(response->User);
}

// Unlike the other seating handlers this one looks at failures too. Only a success seats the user
// and updates the local player's stats.
void BasicGame::OnSitToPosition(const std::shared_ptr<protocol::SitToPositionResponse>& response) {
  if (!response) return;
  if (response->Success()) {
    SitDown(response->GameUser);
    if (gameDataService_) {
      if (const auto stats = gameDataService_->CurrentMyPlayerGameStats()) stats->Update(*response);
    }
    return;
  }
  static constexpr const char* kSitErrors[] = {"INSUFFICIENT_CHIPS", "INVALID_GAME_OPTIONS",
                                               "CANNOT_JOIN_TABLE", "POSITION_IS_NOT_EMPTY"};
  // Error codes count from 1 and the array from 0, so code 4 reads entry 3, POSITION_IS_NOT_EMPTY.
  // The range check guards the index, and other codes are not logged. A new message needs both the
  // array and the upper bound extended.
  if (response->ErrorCode >= 1 && response->ErrorCode <= 4)
    Logger::Error(std::string("[BasicGame]::OnSitToPosition: ") + kSitErrors[response->ErrorCode - 1]);
}

// Shared by a player joining and a user taking a seat. The user is added first, because
// SetWaitingText counts the seated users. The sit event is tracked for the local user only.
void BasicGame::SitDown(const protocol::Record<protocol::GameUser>& user) {
  if (!gameUsersPositioner_) {
    Logger::Error("[BasicGame]::SitToPosition: GameUsersPositioner is null.");
    return;
  }
  if (!user) {
    Logger::Error("[BasicGame]::SitToPosition: GameUser is null.");
    return;
  }
  gameUsersPositioner_->Add(user);
  SetWaitingText();
  if (gameDataService_) gameDataService_->Update(*user);
  if (IsMyUser(user->Uid) && eventTracker_) eventTracker_->TriggerSitTableEvent("");
  Logger::Info("[BasicGame]::SitToPosition::[{0}]: ServerPosition={1} - IsWaiting={2} IsOnPosition={3}",
               user->Uid, user->Position, user->IsWaitingForNextRoundToJoinGame, user->IsOnPosition);
}

void BasicGame::OnStandFromPosition(const std::shared_ptr<protocol::StandFromPositionResponse>& response) {
  if (!Succeeded(response)) return;
  const auto& user = response->GameUser;
  if (!user) {
    Logger::Error("[BasicGame]::OnStandFromPosition: GameUser is null.");
    return;
  }
  // The models change before the message is shown. Passing false to SetStandUpFlag means the user
  // stays at the table, which arms the message for the local user; the next call shows it and
  // disarms it.
  StandUp(user->Uid, user->Position);
  SetStandUpFlag(user->Uid, false);
  ShowStandUpMessageIfDue(user->Uid);
  if (gameDataService_) {
    if (const auto stats = gameDataService_->CurrentMyPlayerGameStats()) stats->Update(*response);
  }
  if (IsMyUser(user->Uid) && eventTracker_) eventTracker_->TriggerStandUpTableEvent();
}

// Called directly when a user stands up and from the queue when one leaves. RemoveAll comes first
// so that the count below no longer includes this user.
void BasicGame::StandUp(std::int64_t userId, int serverPosition) {
  if (!gameUsersPositioner_) {
    Logger::Error("[BasicGame]::StandFromPosition: GameUsersPositioner is null.");
    return;
  }
  gameUsersPositioner_->RemoveAll(userId);
  // Waiting is stopped for any departure and set again only if too few players remain, after the
  // decks have been reset.
  table_->StopWaiting();
  if (GetUserCount() < MinPlayerCountToPlay) {
    table_->ResetAllDecks();
    SetWaitingText();
  }
  Logger::Info("[BasicGame]::StandFromPosition::[{0}]: ServerPosition={1}", userId, serverPosition);
}

void BasicGame::SetStandUpFlag(std::int64_t userId, bool leaveTable) {
  // Other users' moves never touch the flag. Leaving clears it, so someone who walks away from the
  // table gets no stand-up message.
  if (IsMyUser(userId)) shouldShowStandUpMsg_ = !leaveTable;
}

void BasicGame::ShowStandUpMessageIfDue(std::int64_t userId) {
  if (!IsMyUser(userId) || !shouldShowStandUpMsg_) return;
  const auto& services = app::controllers::ControllerServices::Instance();
  if (services.topMessages) {
    const std::string key = "top_popup_stand_up";
    // Without a localizer the raw key is shown instead of a text. Without the message service
    // nothing is shown, yet the flag is still cleared below.
    services.topMessages->TriggerMessage(services.localizer ? services.localizer->Localized(key) : key,
                                         false);
  }
  shouldShowStandUpMsg_ = false;
}

void BasicGame::OnLeaveTable(const std::shared_ptr<protocol::LeaveTableResponse>& response) {
  if (Succeeded(response)) OnLeave(response->Position, response->UserId, "lobby");
}

void BasicGame::OnLeaveTableToJoinSimilarOne(
    const std::shared_ptr<protocol::LeaveTableToJoinSimilarOneResponse>& response) {
  if (Succeeded(response)) OnLeave(response->Position, response->UserId, "new_table");
}

// Only the seating change is queued, so it waits behind the animations already in line. The flag
// and the tracking events are handled at once, before the queued StandUp has necessarily run. The
// family string tells the tracker where the user went: lobby or new_table.
void BasicGame::OnLeave(std::int32_t position, std::int64_t userId, const std::string& family) {
  EnqueueFor<BasicGame>(
      weak_from_this().lock(),
      [userId, position](BasicGame& game) {
        game.StandUp(userId, position);
        Logger::Info("[BasicGame]::OnTableLeaveCommand Completed");
      },
      "[BasicGame]::OnLeave");
  SetStandUpFlag(userId, true);
  if (!IsMyUser(userId) || !eventTracker_) return;
  eventTracker_->TriggerExitTableEvent(family);
  if (IsMyUserOnPosition()) eventTracker_->TriggerStandUpTableEvent();
}

void BasicGame::OnCheckOrFoldDecisions(
    const std::shared_ptr<protocol::CheckOrFoldDecisionsResponse>& response) {
  if (!Succeeded(response) || !response->Users) return;
  // Users without a deck at this table are skipped, so a decision that names someone who has
  // already left does no harm.
  for (const auto& user : *response->Users) {
    if (!user) continue;
    if (const auto deck = allDecks_->FindByUser(user->Uid)) deck->User()->Check = user->Check;
  }
}

// Called by the seating object when the users change. Gift buttons on other players' seats work
// only while the local user sits; the local user's own seat and seats without a user or player
// view are skipped.
void BasicGame::OnUpdateUsers(bool isMyUserSitting, bool /*isMyUserWaitingForNextHand*/) {
  const std::int64_t me = GameServices::Instance().MyUserId();
  std::shared_ptr<Deck> dealer;
  for (const auto& deck : *allDecks_->GetAll()) {
    if (!deck) continue;
    // The first deck marked as dealer is kept. The test stands before the skips below, so the
    // dealer is found even when it is the local user's deck.
    if (!dealer && deck->IsDealer()) dealer = deck;
    if (!deck->User() || deck->User()->Uid == me || !deck->GetPlayer()) continue;
    if (isMyUserSitting) {
      deck->GetPlayer()->EnableGiftButton();
    } else {
      deck->GetPlayer()->DisableGiftButtons();
    }
  }
  // The dealer's table position is passed again because a seating change may have moved where
  // things are drawn, although the dealer itself stays the same.
  if (dealer) {
    table_->UpdateDealerPosition(dealer->TablePosition());
  } else {
    Logger::Warn("[BasicGame]::OnUpdateUsers: DealerDeck is not found so not updated dealer position.");
  }
}

// --- Clear -------------------------------------------------------------------------------------

void BasicGame::Clear() {
  // Queued commands still work on the models, so they are run out before anything is cleared.
  // Without an executor there is nothing to finish.
  if (auto* executor = commands::CommandExecutor::Instance()) {
    try {
      executor->ForceToFinish();
    } catch (const std::exception& error) {
      // A command that never finishes must not keep a dead table listening to the server.
      Logger::Error(std::string("[BasicGame]::Clear: ") + error.what());
    }
  }
  // Responses are cut off before the models are cleared, so no handler can refill a table that is
  // being taken down.
  UnregisterResponses();
  allDecks_->Clear();
  table_->Clear();
  if (jackpot_) jackpot_->Clear();
  if (gameUsersPositioner_) gameUsersPositioner_->Clear();
  // The pool is released last, after the decks and the table have been cleared and had their
  // chance to give up their card views.
  if (auto* pool = CardViewPoolHandler::Instance()) pool->Release();
  // Tells the destructor that the response registrations are already gone, so it does not remove
  // them a second time.
  cleared_ = true;
}

void BasicGame::UnregisterResponses() {
  ForEachListener([this](auto method) { GameService::Instance().UnregisterForResponse(this, method); });
  if (gameUsersPositioner_) {
    gameUsersPositioner_->UnregisterListener(table_.get());
  } else {
    Logger::Error("[BasicGame]::UnregisterResponses: GameUsersPositioner is null.");
  }
}

// --- Helpers -----------------------------------------------------------------------------------

bool BasicGame::IsMyUser(std::int64_t userId) const { return userId == GameServices::Instance().MyUserId(); }

// The answer comes from the game data service's stats, not from the seating object. Without a
// service or without stats the user counts as not seated.
bool BasicGame::IsMyUserOnPosition() const {
  const auto stats = gameDataService_ ? gameDataService_->CurrentMyPlayerGameStats() : nullptr;
  return stats && stats->IsOnPosition();
}

// Maps a server position to the table position where that seat is drawn.
int BasicGame::Rotate(int serverPosition) const {
  return gameUsersPositioner_ ? gameUsersPositioner_->GetTablePosition(serverPosition) : serverPosition;
}

}  // namespace kavrik::game::model
