// ITableStatus and ITableView: the middle of the table as the table model, the round commands
// and the game factories drive it; TableView in views/ implements both, and the table model
// implements ITableStatus too (it forwards). Operations are declared in slot order.
//
// Seat indexes are the table positions 0 to 6 (0 the local player), 7 the spare view parked off
// the table, -1 no seat. TableStatus names the status texts of the table centre; the view reports
// the one last shown (Unknown before any). PotTitle names the pot's title.
//
// The factories hand it the seat HUDs, the jackpot view and the deck views before any model uses
// it. An animation a caller waits for reports its end through an action argument, run once; a
// chip flight to or from a seat without a HUD, and a win-amount animation of such a seat, run it
// at once (logged), so no caller waits for ever. Calls come on the main thread; none blocks. Clear ends the
// view: nothing may be called after it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "app/util/timer.h"
#include "core/util/event.h"
#include "game/model/card.h"
#include "game/model/card_type.h"
#include "game/model/jackpot_types.h"
#include "game/tables/deck_view.h"
#include "game/tables/jackpot_view.h"
#include "game/tables/player_ui_view.h"
#include "platform/engine/math.h"

namespace kavrik::game::tables {

// The cards of the current trick as (table position, card), in the order the server listed them:
// the order they were thrown, which is the order they are drawn in and the trick keeps.
using MiddleDeckCards = std::vector<std::pair<int, model::Card>>;

enum class TableStatus : std::int32_t {
  ThePotHasReached = 0,
  ExceededAmount = 1,
  WaitingForNextHand = 2,
  Tie = 3,
  WaitForDecision = 4,
  TermWaiting = 5,
  Unknown = 6,
};

enum class PotTitle : std::int32_t { Pot = 0, PotLimit = 1 };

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
  // The seat HUDs and deck views are found by their TablePosition.
  virtual void SetPlayerViews(const std::vector<std::shared_ptr<IPlayerUiView>>& playerViews) = 0;
  virtual void SetJackpotView(std::shared_ptr<IJackpotView> jackpotView) = 0;
  virtual void SetDeckViews(const std::vector<std::shared_ptr<IDeckView>>& deckViews) = 0;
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
  // Clears the pictures of the trump icon and of its animated copy.
  virtual void ResetState() = 0;
  // The trump icon's end-of-round animation; the icon is hidden when it ends.
  virtual void PlayEndTrumpIconAnimation() = 0;
  virtual void HideDealerIcon() = 0;
  virtual void SetTrump(model::CardType cardType) = 0;
  // As SetTrump, and shows the trump icon at once (reconnection).
  virtual void SetForceTrump(model::CardType cardType) = 0;
  // The centre logo of a fold or discard; unless `disableText`, WaitForDecision shows first.
  virtual void ShowFoldCarOpenLogAnimation(bool disableText) = 0;
  virtual void ShowTrumpCardAnimation(int winnerPlayerPosition, bool dealerWonJackpot,
                                      bool winnerPlayerOpponent, bool showGlow) = 0;
  // Raised with the whole seconds left before the next round starts.
  virtual core::Event<int>& RoundCountDown() = 0;
  // The pot hole opens, or closes after a win or a go-Kavrik payout; `onCompleted` (may be
  // empty) runs once when the clip ends. A close requested again while one plays restarts it and
  // keeps a single pending `onCompleted`, the last one given.
  virtual void ShowPotLimitOpenHoleAnimation(Action onCompleted) = 0;
  virtual void ShowPotLimitCloseHoleAnimationForWinner(Action onCompleted) = 0;
  virtual void ShowPotLimitCloseHoleAnimationForKavrik(Action onCompleted) = 0;
  // Sets the seat HUD's chips to `currentChips` at once and flies `chipCount` chips to the hole.
  virtual void PlayChipAnimationDeckToPotHole(int deckIndex, std::int64_t currentChips, int chipCount,
                                              Action onCompleted) = 0;
  // Shakes the seat HUD and flies 5 chips from the hole to the seat.
  virtual void PlayChipAnimationPotHoleToDeck(int deckIndex, Action onCompleted) = 0;
  // 5 jackpot chips to the seat; -1 flies nothing.
  virtual void PlayChipAnimationJackpotToDeck(int deckIndex, Action onCompleted) = 0;
  // 3 chips from the hole into the jackpot, looking and sounding as `jackpotStatus` says.
  virtual void PlayChipAnimationPotHoleToJackpot(model::JackpotStatus jackpotStatus, Action onCompleted) = 0;
  // The seat's win-amount animation; at its end `onCompleted`, then the HUD shows `currentChips`.
  virtual void PlayPotLimitWinTextAnimation(int deckIndex, std::int64_t currentChips, Action onCompleted) = 0;
  virtual void PlayWinChipsAnimation(int deckIndex, std::int64_t currentChips, Action onCompleted) = 0;
  // The seat HUD's round result; None without a HUD.
  virtual PlayerGameState GetPlayerGameState(int deckIndex) const = 0;
  // Whether a HUD is in the Winner state; whether a HUD with a user is in the None state.
  virtual bool HasWinnerPlayer() const = 0;
  virtual bool HasNonePlayer() const = 0;
  // Flashes the pot-limit background with its sound; `onCompleted` when the flashing ends.
  virtual void PlayPotLimitBackgroundAnimation(Action onCompleted) = 0;
  // Ends the flashing at once; its completion still runs.
  virtual void StopPotLimitBackgroundAnimation() = 0;
  virtual void SetPotTitle(PotTitle potTitle) = 0;
  // nullptr (and an error logged) when no HUD has that table position.
  virtual std::shared_ptr<IPlayerUiView> GetPlayerUiView(int deckIndex) const = 0;
  // Every deck view and HUD onto its seat; position 7 is parked off the table.
  virtual void UpdateViewsPosition() = 0;
  virtual void SetPlayerUiViewHolders(bool isMyPlayerSitting) = 0;
  // The cards of the current trick by throwing seat, face up at once (reconnection).
  virtual void SetMiddleDeck(const MiddleDeckCards& middleDeckWithClientPos, int winnerCardId) = 0;
  virtual TableStatus GetTableStatus() const = 0;
  // The world position of seat `index`.
  virtual platform::Vector3 GetPlayerUiViewPosition(int index) const = 0;
  // The next SetWaiting shows nothing, and no waiting animation starts until texts are enabled.
  virtual void DisableWaitingOpponentText() = 0;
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
