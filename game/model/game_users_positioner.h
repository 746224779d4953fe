// GameUsersPositioner: who sits where. The server numbers the seven seats 0 to 6; the client draws
// the local player at the bottom, so a seat's table position is its server position minus the
// local player's server position (the rotation), modulo 7. The positioner keeps the seated users
// as the server reported them, works out the rotation, gives every seated user one of the eight
// seat decks, moves decks between table positions when the rotation or the occupants change, and
// parks the local hand deck at the hidden place 7 while the local player only watches.
//
// Table positions are only ever exchanged between decks, never duplicated. A watcher keeps the
// rotation of the seat last held (0 if never seated). Re-seating after a sit-down or a stand-up
// is queued, so the seats move only after the animations queued before it; the listeners are told
// at once (with the user list already changed) and again after the queued re-seating. A user list
// with two users on one server position, or one user twice, stops the re-seating with an Error.
//
// Listeners are back-links (plain pointers) that unregister before they go; they are told in
// registration order over a copy of the list. The table and the decks model are held weakly.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "game/model/constants.h"
#include "game/model/decks_model.h"
#include "game/model/user_positioner_listener.h"
#include "net/protocol/table_records.h"

namespace kavrik::game::model {

class Table;

class GameUsersPositioner : public std::enable_shared_from_this<GameUsersPositioner> {
 public:
  using GameUserRecord = net::protocol::Record<net::protocol::GameUser>;

  static constexpr int RealCountDecks = Constants::RealCountDecks;
  static constexpr int MyPlayerIndex = 0;
  static constexpr int OtherPlayerBackupIndex = 7;

  GameUsersPositioner(const std::shared_ptr<Table>& table, const std::shared_ptr<DecksModel>& allDecks);

  void RegisterListener(IUserPositionerListener* listener);
  void UnregisterListener(IUserPositionerListener* listener);
  // In registration order, the order they hear every seating change.
  const std::vector<IUserPositionerListener*>& Listeners() const { return positionerListeners_; }

  // Every deck takes its list index as table position (once, when the game is created).
  void SetDeckIndices();
  // A joined or reconnected table's snapshot.
  void SetUp(const std::vector<GameUserRecord>& users);
  // A user sat down.
  void Add(const GameUserRecord& user);
  // A user stood up or left.
  void RemoveAll(std::int64_t userId);

  int GetTablePosition(int serverPosition) const;
  int GetServerPosition(int tablePosition) const;
  // The server seat of a seated user; nothing for a user who is not seated.
  std::optional<int> GetServerPositionOf(std::int64_t userId) const;
  std::optional<int> GetServerPositionOf(const GameUserRecord& user) const {
    return user ? GetServerPositionOf(user->Uid) : std::nullopt;
  }
  int GetCount() const { return static_cast<int>(gameUsers_.size()); }
  const std::vector<GameUserRecord>& GetAll() const { return gameUsers_; }
  bool IsMyUser(std::int64_t userId) const { return userId == myUserId_; }
  bool IsMyUserSitting() const;
  bool IsMyUserWaitingForNextHand() const;
  int IndexOffset() const { return indexOffset_; }
  // Removes that entry (the same record) from the list only.
  void Remove(const GameUserRecord& user);
  void RemoveUsersOnDeck();
  void UpdateViewsPosition();
  // Forgets every listener; the seated users stay.
  void Clear() { positionerListeners_.clear(); }

 private:
  void SetIndexOffset();
  void UpdateUserPositions();
  void PositionUser(const GameUserRecord& user);
  void DeckSwapperPlayerToBackup();
  void DeckSwapperBackupToPlayer();
  void NotifyListeners();
  void EnqueueReseating(bool myUser, void (GameUsersPositioner::*swap)());
  bool HasDuplicates(bool byPosition) const;
  const GameUserRecord* FindUser(std::int64_t userId) const;

  std::vector<GameUserRecord> gameUsers_;
  std::weak_ptr<Table> table_;
  std::weak_ptr<DecksModel> allDecks_;
  std::int64_t myUserId_;
  int indexOffset_ = 0;
  int lastIndexOffsetAccordingToMyPlayer_ = 0;
  std::vector<IUserPositionerListener*> positionerListeners_;
};

}  // namespace kavrik::game::model
