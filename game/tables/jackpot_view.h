// IJackpotView: the jackpot display as the jackpot model, the round commands and the game
// factories drive it; JackpotView in views/ implements it. Operations are declared in slot order.
//
// The factories hand it the table view, the game screen panel and the seat HUDs before any model
// uses it; the views keep one another as back-links and the factory owns them all.
// SetAmountAndRatio without updateAfterAnimation shows the amount at once; with it the amount and
// ratio are kept as the target that the next jackpot animation reveals. Calls come on the main
// thread and none blocks. Clear ends the view: nothing may be called after it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "game/model/jackpot_types.h"
#include "game/tables/basic_game_ui_view.h"
#include "game/tables/player_ui_view.h"
#include "platform/engine/transform.h"

namespace kavrik::game::tables {

class ITableView;

class IJackpotView {
 public:
  using Action = std::function<void()>;

  virtual ~IJackpotView() = default;
  // Seat positions and the jackpot's chip flights.
  virtual void SetTableView(std::shared_ptr<ITableView> tableView) = 0;
  virtual void SetAmountAndRatio(std::int64_t amount, float ratio, bool updateAfterAnimation) = 0;
  // Restarts the count-down display at `remainingTime` seconds.
  virtual void SetRemainingTime(int remainingTime) = 0;
  virtual void Clear() = 0;
  // A test hook: the five-trick win of the next seat in turn.
  virtual void TestJackpotAnimation() = 0;
  // Closes the information panel, shakes the jackpot, then plays the winner animation towards
  // the winning seat; `onCompleted` runs when the chips start flying to the winner.
  virtual void PlayShakeAndWinnerAnimation(const model::JackpotAnimationData& data, Action onCompleted) = 0;
  // The winning seat's five-trick counter flies into the jackpot, then the shake and the winner
  // animation play.
  virtual void PlayFiveTrickWithShakeAndWinnerAnimation(const model::JackpotAnimationData& data) = 0;
  // Shakes, then reveals the kept target; Full reveals at once without the shake.
  virtual void PlayShakeAndAmountUpdateAnimation(model::JackpotStatus jackpotStatus) = 0;
  virtual void SetBasicGameUiView(std::shared_ptr<IBasicGameUiView> basicGameUiView) = 0;
  // The seat HUDs, indexed by seat position.
  virtual void SetPlayerViews(const std::vector<std::shared_ptr<IPlayerUiView>>& playerViews) = 0;
  // Where jackpot chips leave and land.
  virtual platform::Transform* GetJackpotTransformForChips() = 0;
};

}  // namespace kavrik::game::tables
