// IJackpotView: the jackpot display as the jackpot model drives it; JackpotView in views/
// implements it. Only the operations the game model calls are declared.
//
// SetAmountAndRatio without updateAfterAnimation shows the amount at once; with it the amount and
// ratio are kept as the target that the next jackpot animation reveals. Calls come on the main
// thread and none blocks. Clear ends the view: nothing may be called after it.
#pragma once

#include <cstdint>

#include "game/model/jackpot_types.h"
#include "platform/engine/transform.h"

namespace kavrik::game::tables {

class IJackpotView {
 public:
  virtual ~IJackpotView() = default;
  virtual void SetAmountAndRatio(std::int64_t amount, float ratio, bool updateAfterAnimation) = 0;
  // Restarts the count-down display at `remainingTime` seconds.
  virtual void SetRemainingTime(int remainingTime) = 0;
  virtual void Clear() = 0;
  // A test hook: the five-trick win of the next seat in turn.
  virtual void TestJackpotAnimation() = 0;
  // The winning seat's five-trick counter flies into the jackpot, then the shake and the winner
  // animation play.
  virtual void PlayFiveTrickWithShakeAndWinnerAnimation(const model::JackpotAnimationData& data) = 0;
  // Shakes, then reveals the kept target; Full reveals at once without the shake.
  virtual void PlayShakeAndAmountUpdateAnimation(model::JackpotStatus jackpotStatus) = 0;
  // Where jackpot chips leave and land.
  virtual platform::Transform* GetJackpotTransformForChips() = 0;
};

}  // namespace kavrik::game::tables
