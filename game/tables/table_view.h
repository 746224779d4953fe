// ITableStatus and ITableView: the middle of the table as the table model drives it; TableView in
// views/ implements both, and the table model implements ITableStatus too (it forwards). Only the
// operations the game model calls are declared.
//
// Seat indexes are the table positions 0 to 6 (0 the local player), 7 the spare view parked off
// the table, -1 no seat. TableStatus names the status texts of the table centre; the view reports
// the one last shown (Unknown before any).
//
// Calls come on the main thread; none blocks: an animation a caller must wait for reports its end
// through an action argument or through the command queue. Clear ends the view: nothing may be
// called after it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "app/util/timer.h"
#include "core/util/event.h"
#include "game/model/card.h"
#include "game/model/card_type.h"
#include "game/tables/player_ui_view.h"

namespace kavrik::game::tables {

enum class TableStatus : std::int32_t {
  ThePotHasReached = 0,
  ExceededAmount = 1,
  WaitingForNextHand = 2,
  Tie = 3,
  WaitForDecision = 4,
  TermWaiting = 5,
  Unknown = 6,
};

class ITableStatus {
 public:
  virtual ~ITableStatus() = default;
  // Queues the text of `status`: `amount` above 0 fills its placeholder, `dotAnimation` adds the
  // dots, `autoCloseTime` above 0 hides it after that many seconds (0 keeps it until hidden).
  virtual void ShowStatusText(TableStatus status, bool dotAnimation, std::int64_t amount,
                              float autoCloseTime) = 0;
  virtual void HideStatusText() = 0;
};

class ITableView : public ITableStatus {
 public:
  using Action = std::function<void()>;

  virtual void Clear() = 0;
  // The waiting-for-players text; a further call changes nothing until the next count-down.
  virtual void SetWaiting() = 0;
  // The next round starts when `countDownDurationTimer` ends; RoundCountDown counts it down.
  virtual void SetCountDown(std::shared_ptr<app::util::Timer> countDownDurationTimer) = 0;
  virtual void SetAnte(std::int64_t ante) = 0;
  virtual void SetPot(std::int64_t pot) = 0;
  // Without `force` the dealer button's animation is queued; with it, it plays at once.
  virtual void SetDealerPosition(int position, bool force) = 0;
  virtual void UpdateDealerPosition(int position) = 0;
  // The thrown card of this id keeps its colour, the others turn grey.
  virtual void SetWinnerCard(int winnerCardId) = 0;
  // The thrown views of `cardsForTrick` go to the seat's trick pile; -1 returns them to the pool.
  virtual void TricksAddedToDeck(int deckIndex, const std::vector<model::Card>& cardsForTrick) = 0;
  virtual void SetTrump(model::CardType cardType) = 0;
  // As SetTrump, and shows the trump icon at once (reconnection).
  virtual void SetForceTrump(model::CardType cardType) = 0;
  virtual void ShowTrumpCardAnimation(int winnerPlayerPosition, bool dealerWonJackpot,
                                      bool winnerPlayerOpponent, bool showGlow) = 0;
  // Raised with the whole seconds left before the next round starts.
  virtual core::Event<int>& RoundCountDown() = 0;
  // Without a HUD at the seat nothing plays and `onCompleted` never runs.
  virtual void PlayWinChipsAnimation(int deckIndex, std::int64_t currentChips, Action onCompleted) = 0;
  // nullptr (and an error logged) when no HUD has that table position.
  virtual std::shared_ptr<IPlayerUiView> GetPlayerUiView(int deckIndex) const = 0;
  // Every deck view and HUD onto its seat; position 7 is parked off the table.
  virtual void UpdateViewsPosition() = 0;
  virtual void SetPlayerUiViewHolders(bool isMyPlayerSitting) = 0;
  // The cards of the current trick by throwing seat, face up at once (reconnection).
  virtual void SetMiddleDeck(const std::map<int, model::Card>& middleDeckWithClientPos, int winnerCardId) = 0;
  virtual TableStatus GetTableStatus() const = 0;
  virtual void EnableStatusText() = 0;
  // Hides the text now shown and ignores later ShowStatusText until enabled.
  virtual void DisableStatusText() = 0;
  virtual void StopWaitingAnimation() = 0;
  virtual void StopNewRoundAnimation() = 0;
  // Fades the trump glow out and lets it start again.
  virtual void ShowEndTrumpGlow() = 0;
  // Starts the trump glow once; `commandEnable` queues the start.
  virtual void ShowTrumpGlowAnimation(bool commandEnable) = 0;
};

}  // namespace kavrik::game::tables
