// BasicGame: the online game. It follows one joined table from the join (or reconnect) to the
// leave: it owns the table's models (the eight seat decks, the table, the jackpot, the seating),
// turns the server's table-level messages (join, reconnect, a player joining or leaving, sit and
// stand, dealer, countdown, check-or-fold decisions) into model changes and queued commands, and
// keeps the seat HUDs' gift buttons and the dealer button in step with the seating. The per-seat,
// per-card and per-round messages are the decks', the table's and the jackpot's own.
//
// At creation every deck takes its list index as table position, and the game registers, each at
// the end of its list, for JoinTable, ReconnectTable, PlayerJoin, LeaveTable,
// LeaveTableToJoinSimilarOne, GameCountDown, DealerPosition, StandFromPosition, SitToPosition and
// CheckOrFoldDecisions; then the table and the game itself become seating listeners. Handlers act
// on a success only (the join, reconnect and sit failures are logged).
//
// Ordering: a join or reconnect pauses the game service and queues its table set-up; the service
// resumes when that command completes, so the snapshot is applied after the animations already
// queued and before any later server message. A reconnect's set-up completes only once the local
// hand is back in place (at once when there is none). Bad snapshot data is skipped with a log
// line: no trump, no middle cards, no hand, dealer -1; a middle card whose id is not 0 to 51 or
// whose position is negative.
//
// Clear forces the command queue to finish (a command that does not finish is logged and the
// clear goes on), unregisters every response, clears the decks, the table, the jackpot and the
// seating, and releases the card view pool. Derived practice games override SetUpTable.
//
// Owns its models (shared); queued work holds the game weakly. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game/commands/wait_commands.h"
#include "game/model/card_view_pool_handlers.h"
#include "game/model/constants.h"
#include "game/model/decks_model.h"
#include "game/model/game.h"
#include "game/model/game_data.h"
#include "game/model/game_services.h"
#include "game/model/user_positioner_listener.h"
#include "net/protocol/hand_messages.h"
#include "net/protocol/session_messages.h"
#include "net/protocol/table_messages.h"
#include "net/socket/response_listener.h"

namespace kavrik::game::model {

class GameUsersPositioner;
class Jackpot;
class Table;

class BasicGame : public net::socket::ResponseReceiver,
                  public Game,
                  public virtual IBasicGame,
                  public IUserPositionerListener,
                  public std::enable_shared_from_this<BasicGame> {
 public:
  static constexpr int MinPlayerCountToPlay = Constants::MinPlayerCountToPlay;
  static constexpr int RealCountDecks = Constants::RealCountDecks;

  BasicGame(std::shared_ptr<DecksModel> allDecks, std::shared_ptr<Table> table,
            std::shared_ptr<Jackpot> jackpot, std::shared_ptr<GameUsersPositioner> gameUsersPositioner);
  ~BasicGame() override;
  BasicGame(const BasicGame&) = delete;
  BasicGame& operator=(const BasicGame&) = delete;

  void Clear() override;
  void TestJackpotAnimation() override;
  int GetServerPosition(int tablePosition) override;
  int GetUserCount() override;
  bool GetMyUserBlockGifts() override;
  void PlayWinChipsAnimation(int deckIndex, std::int64_t rewardChips,
                             std::function<void()> onCompleted) override;
  std::shared_ptr<tables::IPlayerUiView> GetPlayerUiView(int deckIndex) override;
  void OnUpdateUsers(bool isMyUserSitting, bool isMyUserWaitingForNextHand) override;

  // The joined table as last set up; nullptr before.
  const std::shared_ptr<const GameData>& GetGameData() const { return gameData_; }
  const std::shared_ptr<GameUsersPositioner>& GetGameUsersPositioner() const { return gameUsersPositioner_; }

 protected:
  virtual void SetUpTable(const net::protocol::TableInfo& tableInfo,
                          const net::protocol::PracticeInfo& practiceInfo, bool isReconnect);

  const std::shared_ptr<DecksModel>& AllDecks() const { return allDecks_; }
  const std::shared_ptr<Table>& GetTable() const { return table_; }

 private:
  template <typename Handler>
  void ForEachListener(Handler&& handler);
  void UnregisterResponses();

  void OnJoinTable(const std::shared_ptr<net::protocol::JoinTableResponse>& response);
  void OnReconnectTable(const std::shared_ptr<net::protocol::ReconnectTableResponse>& response);
  void OnPlayerJoin(const std::shared_ptr<net::protocol::PlayerJoinResponse>& response);
  void OnLeaveTable(const std::shared_ptr<net::protocol::LeaveTableResponse>& response);
  void OnLeaveTableToJoinSimilarOne(
      const std::shared_ptr<net::protocol::LeaveTableToJoinSimilarOneResponse>& response);
  void OnGameCountDown(const std::shared_ptr<net::protocol::GameCountDownResponse>& response);
  void OnDealerPosition(const std::shared_ptr<net::protocol::DealerPositionResponse>& response);
  void OnStandFromPosition(const std::shared_ptr<net::protocol::StandFromPositionResponse>& response);
  void OnSitToPosition(const std::shared_ptr<net::protocol::SitToPositionResponse>& response);
  void OnCheckOrFoldDecisions(const std::shared_ptr<net::protocol::CheckOrFoldDecisionsResponse>& response);

  // Pauses the game service until `setUp` completes, and queues it.
  void QueueSetUp(const std::shared_ptr<commands::QueueableCommand>& setUp, std::string_view caller);
  void SetUpFromJoin(const net::protocol::JoinTableResponse& response);
  void SetUpFromReconnect(const net::protocol::ReconnectTableResponse& response,
                          const std::shared_ptr<commands::WaitForActionCommand>& waitCommand);
  void SetMiddleDeck(const net::protocol::TableInfo& tableInfo, std::string_view response);
  void SetUserHand(const net::protocol::TableInfo& tableInfo,
                   const std::shared_ptr<commands::WaitForActionCommand>& waitCommand);
  void SetWaitingText();
  void SetDealer(int serverPosition, bool force);
  void SitDown(const net::protocol::Record<net::protocol::GameUser>& user);
  void StandUp(std::int64_t userId, int serverPosition);
  void SetStandUpFlag(std::int64_t userId, bool leaveTable);
  void ShowStandUpMessageIfDue(std::int64_t userId);
  void OnLeave(std::int32_t position, std::int64_t userId, const std::string& family);
  bool IsMyUser(std::int64_t userId) const;
  bool IsMyUserOnPosition() const;
  int Rotate(int serverPosition) const;

  std::shared_ptr<DecksModel> allDecks_;
  std::shared_ptr<Table> table_;
  std::shared_ptr<Jackpot> jackpot_;
  std::shared_ptr<GameUsersPositioner> gameUsersPositioner_;
  std::shared_ptr<const GameData> gameData_;
  std::shared_ptr<IEventTracker> eventTracker_;
  std::shared_ptr<IGameDataService> gameDataService_;
  bool shouldShowStandUpMsg_ = false;
  bool cleared_ = false;
};

}  // namespace kavrik::game::model
