/*
 * Turns the server's list of seated users into decks at table positions and keeps the two in step
 * as users come and go. SetUp lays out a joined table at once, while Add and RemoveAll change the
 * list, tell the listeners and leave the deck moves to a queued step. Both paths work out the
 * rotation before placing the users, because table positions are computed from it, and refresh the
 * views last.
 */
#include "game/model/game_users_positioner.h"

#include <algorithm>
#include <set>
#include <string>

#include "app/reporting/logger.h"
#include "game/model/deck.h"
#include "game/model/game_services.h"
#include "game/model/player_deck.h"
#include "game/model/queued_work.h"
#include "game/model/table.h"

namespace kavrik::game::model {

using app::reporting::Logger;

namespace {

// The first deck of the list that the predicate holds for, without the list's no-match warning:
// a free seat or an unseated user is an ordinary answer here.
template <typename Predicate>
std::shared_ptr<Deck> FirstDeck(const DecksModel& decks, Predicate&& predicate) {
  for (const auto& deck : *decks.GetAll()) {
    if (deck && predicate(*deck)) return deck;
  }
  return nullptr;
}

}  // namespace

// The local user's id is read once here, so a later login does not change who counts as the local
// player for this positioner.
GameUsersPositioner::GameUsersPositioner(const std::shared_ptr<Table>& table,
                                         const std::shared_ptr<DecksModel>& allDecks)
    : table_(table), allDecks_(allDecks), myUserId_(GameServices::Instance().MyUserId()) {
  if (!allDecks) Logger::Error("[GameUsersPositioner]::GameUsersPositioner: DecksModel is null.");
}

void GameUsersPositioner::RegisterListener(IUserPositionerListener* listener) {
  if (listener == nullptr) return;
  if (std::find(positionerListeners_.begin(), positionerListeners_.end(), listener) ==
      positionerListeners_.end())
    positionerListeners_.push_back(listener);
}

void GameUsersPositioner::UnregisterListener(IUserPositionerListener* listener) {
  std::erase(positionerListeners_, listener);
}

void GameUsersPositioner::SetDeckIndices() {
  if (const auto decks = allDecks_.lock()) {
    int index = 0;
    for (const auto& deck : *decks->GetAll()) {
      if (deck) deck->SetTablePosition(index);
      ++index;
    }
  }
  UpdateViewsPosition();
}

void GameUsersPositioner::SetUp(const std::vector<GameUserRecord>& users) {
  for (const auto& user : users) {
    if (user) {
      // Null records are kept out here and in Add, because the searches over gameUsers_ read each
      // entry without a check.
      gameUsers_.push_back(user);
    } else {
      Logger::Error("[GameUsersPositioner]::SetUp: a GameUser is null; it is skipped.");
    }
  }
  SetIndexOffset();
  if (!IsMyUserSitting()) DeckSwapperPlayerToBackup();
  UpdateUserPositions();
  UpdateViewsPosition();
}

void GameUsersPositioner::Add(const GameUserRecord& user) {
  if (!user) {
    Logger::Error("[GameUsersPositioner]::Add: GameUser is null.");
    return;
  }
  gameUsers_.push_back(user);
  // At this call the user is listed, but Add has not given him a deck; PositionUser does that in
  // the queued step.
  NotifyListeners();
  Logger::Info("[GameUsersPositioner]::Add::[{0}]: Add on GameUsers and Decks.", user->Uid);
  EnqueueReseating(IsMyUser(user->Uid), &GameUsersPositioner::DeckSwapperBackupToPlayer);
}

void GameUsersPositioner::RemoveAll(std::int64_t userId) {
  const auto decks = allDecks_.lock();
  const auto deck = decks ? decks->FindByUser(userId) : nullptr;
  if (!deck) {
    Logger::Warn(
        "[GameUsersPositioner]::RemoveAll::[{0}]: Deck is not found. Most likely the player is standing..",
        userId);
    return;
  }
  deck->RemoveUser();
  std::erase_if(gameUsers_, [userId](const GameUserRecord& user) { return user->Uid == userId; });
  NotifyListeners();
  Logger::Info("[GameUsersPositioner]::RemoveAll::[{0}]: Removed on GameUsers and Decks.", userId);
  EnqueueReseating(IsMyUser(userId), &GameUsersPositioner::DeckSwapperPlayerToBackup);
}

// The seats move only after the animations queued before the change have played.
void GameUsersPositioner::EnqueueReseating(bool myUser, void (GameUsersPositioner::*swap)()) {
  // The user list is read when the work runs, not when it is queued: if two other players sit down
  // in quick succession, the first run can place both and the second finds them in place. The swap
  // is for the local player only.
  EnqueueFor<GameUsersPositioner>(
      weak_from_this().lock(),
      [myUser, swap](GameUsersPositioner& positioner) {
        if (myUser) (positioner.*swap)();
        positioner.SetIndexOffset();
        positioner.UpdateUserPositions();
        positioner.UpdateViewsPosition();
      },
      "[GameUsersPositioner]::EnqueueReseating");
}

int GameUsersPositioner::GetTablePosition(int serverPosition) const {
  // In C++ the remainder keeps the dividend's sign, so a server seat below the offset comes out
  // negative and needs 7 added. With an offset of 5, seat 1 gives -4 % 7 = -4, then table position
  // 3.
  const int position = (serverPosition - indexOffset_) % RealCountDecks;
  return position < 0 ? position + RealCountDecks : position;
}

int GameUsersPositioner::GetServerPosition(int tablePosition) const {
  // The inverse: with an offset of 5, table position 3 gives 8 % 7 = 1.
  const int serverPosition = (tablePosition + indexOffset_) % RealCountDecks;
  Logger::Debug("[GameUsersPositioner]::GetServerPosition: TablePosition: {0} to ServerPosition {1}",
                tablePosition, serverPosition);
  return serverPosition;
}

std::optional<int> GameUsersPositioner::GetServerPositionOf(std::int64_t userId) const {
  const GameUserRecord* user = FindUser(userId);
  if (!user) return std::nullopt;
  return (*user)->Position;
}

const GameUsersPositioner::GameUserRecord* GameUsersPositioner::FindUser(std::int64_t userId) const {
  const auto found = std::find_if(gameUsers_.begin(), gameUsers_.end(),
                                  [userId](const GameUserRecord& user) { return user->Uid == userId; });
  return found == gameUsers_.end() ? nullptr : &*found;
}

bool GameUsersPositioner::IsMyUserSitting() const { return FindUser(myUserId_) != nullptr; }

bool GameUsersPositioner::IsMyUserWaitingForNextHand() const {
  const GameUserRecord* entry = FindUser(myUserId_);
  if (!entry) return false;
  const auto decks = allDecks_.lock();
  // The deck's answer wins once the user has one. Between sitting down and the queued re-seating
  // no deck holds him, so the server record's flag is used.
  if (const auto deck = decks ? decks->FindByUser(myUserId_) : nullptr)
    return deck->IsWaitingForNextRoundToJoinGame();
  return (*entry)->IsWaitingForNextRoundToJoinGame;
}

void GameUsersPositioner::Remove(const GameUserRecord& user) {
  const auto found = std::find(gameUsers_.begin(), gameUsers_.end(), user);
  if (found != gameUsers_.end()) gameUsers_.erase(found);
}

void GameUsersPositioner::RemoveUsersOnDeck() {
  const auto decks = allDecks_.lock();
  if (!decks) return;
  for (const auto& deck : *decks->GetAll()) {
    if (deck) deck->RemoveUser();
  }
}

void GameUsersPositioner::UpdateViewsPosition() {
  if (const auto table = table_.lock()) table->UpdateViewsPosition();
}

void GameUsersPositioner::SetIndexOffset() {
  if (const GameUserRecord* me = FindUser(myUserId_)) {
    // The local player's own seat becomes the offset, which puts him at table position 0. The copy
    // keeps this rotation after he stands up, so the other players do not turn around the table.
    indexOffset_ = (*me)->Position;
    lastIndexOffsetAccordingToMyPlayer_ = indexOffset_;
    Logger::Debug("[GameUsersPositioner]::SetIndexOffset: My user sitting. IndexOffset: {0}", indexOffset_);
    return;
  }
  indexOffset_ = lastIndexOffsetAccordingToMyPlayer_;
  Logger::Warn("[GameUsersPositioner]::SetIndexOffset: My user is not sitting...");
}

void GameUsersPositioner::DeckSwapperPlayerToBackup() {
  if (const auto decks = allDecks_.lock()) decks->Swap(MyPlayerIndex, OtherPlayerBackupIndex);
}

void GameUsersPositioner::DeckSwapperBackupToPlayer() {
  if (const auto decks = allDecks_.lock()) decks->Swap(OtherPlayerBackupIndex, MyPlayerIndex);
}

bool GameUsersPositioner::HasDuplicates(bool byPosition) const {
  std::set<std::int64_t> seen;
  for (const auto& user : gameUsers_) {
    if (!seen.insert(byPosition ? user->Position : user->Uid).second) return true;
  }
  return false;
}

void GameUsersPositioner::UpdateUserPositions() {
  // Checked before any deck moves: two users on server seat 4 would both claim one table position
  // and push each other out of it. On either error the decks stay put and this method tells no
  // listener.
  if (HasDuplicates(true)) {
    Logger::Error("[GameUsersPositioner]::UpdateUserPositions:: Duplicates Server Position!");
    return;
  }
  if (HasDuplicates(false)) {
    Logger::Error("[GameUsersPositioner]::UpdateUserPositions:: Duplicates Users!");
    return;
  }
  // Distinct seats give distinct table positions, so placing a later user does not need the place
  // an earlier one was given.
  for (const auto& user : gameUsers_) PositionUser(user);
  NotifyListeners();
}

void GameUsersPositioner::PositionUser(const GameUserRecord& user) {
  const auto decks = allDecks_.lock();
  if (!decks) return;
  const int t = GetTablePosition(user->Position);
  if (const auto deck = decks->FindByUser(user->Uid)) {
    const int old = deck->TablePosition();
    if (old == t) {
      Logger::Debug("[GameUsersPositioner]::PositionUser::[{0}]: I'm already sitting here => TablePos: {1}",
                    user->Uid, t);
      return;
    }
    Logger::Debug(
        "[GameUsersPositioner]::PositionUser::[{0}]: I'm sitting at another table position {1} to new "
        "TablePos: {2}",
        user->Uid, old, t);
    // The other deck must be found before this one moves, or the search could return this deck
    // itself. Going from 2 to 5, the deck at 5 first takes 2, then this one takes 5.
    const auto atT = FirstDeck(*decks, [t](const Deck& other) { return other.TablePosition() == t; });
    if (atT && atT->User())
      Logger::Debug("[GameUsersPositioner]::PositionUser::[{0}]: old table pos: {1} new table pos: {2})",
                    atT->User()->Uid, t, old);
    if (atT) atT->SetTablePosition(old);
    deck->SetTablePosition(t);
    return;
  }
  // The local user gets the PlayerDeck, found by type wherever it stands; anyone else gets the
  // deck that is at t now.
  const auto target =
      IsMyUser(user->Uid)
          ? FirstDeck(*decks,
                      [](const Deck& deck) { return dynamic_cast<const PlayerDeck*>(&deck) != nullptr; })
          : FirstDeck(*decks, [t](const Deck& deck) { return deck.TablePosition() == t; });
  if (!target) {
    Logger::Error("[GameUsersPositioner]::PositionUser::[{0}]: TargetDeck is null!", user->Uid);
    return;
  }
  if (!target->User()) {
    target->SetUser(user);
    Logger::Debug("[GameUsersPositioner]::PositionUser::[{0}]: I'm not sitting => TablePos: {1} sit.",
                  user->Uid, t);
    return;
  }
  // The wanted deck still holds someone, so the newcomer takes a free deck and the two trade
  // places. With t = 3 and the free deck at 6, the occupied deck goes to 6 first, while that
  // position can still be read, then the free one to 3.
  const auto free = FirstDeck(*decks, [](const Deck& deck) { return !deck.User(); });
  if (!free) {
    Logger::Error("[GameUsersPositioner]::PositionUser::[{0}]: no free deck is left.", user->Uid);
    return;
  }
  free->SetUser(user);
  Logger::Warn(
      "[GameUsersPositioner]::PositionUser::[{0}]: I'm not sitting => TargetDeck has user. "
      "TargetDeckTablePos: {1} => {2} -  {3} sit.",
      user->Uid, target->TablePosition(), free->TablePosition(), t);
  target->SetTablePosition(free->TablePosition());
  free->SetTablePosition(t);
}

void GameUsersPositioner::NotifyListeners() {
  // Both answers are worked out before the loop, so every listener hears the same state even if
  // one of them changes the seating.
  const bool sitting = IsMyUserSitting();
  const bool waiting = IsMyUserWaitingForNextHand();
  const std::vector<IUserPositionerListener*> listeners = positionerListeners_;
  for (IUserPositionerListener* listener : listeners) listener->OnUpdateUsers(sitting, waiting);
}

}  // namespace kavrik::game::model
