// IHighLowUiView: the high-low side game's panel as its controller drives it. It gets its
// controller with the base SetController and reports the high, low and close presses back to it
// (IHighLowController). Card ids are 0 to 51. Every completion runs on the main thread once the
// panel's animation has ended. Main thread only.
#pragma once

#include <functional>
#include <optional>

#include "app/views/i_ui_view.h"
#include "game/model/high_low_bet_rewards.h"

namespace kavrik::game::tables {

class IHighLowUiView : public virtual app::views::IUiView {
 public:
  // The high and low buttons stop or start taking presses.
  virtual void LockHighLowButtons() = 0;
  virtual void UnLockHighLowButtons() = 0;
  virtual void ResetHighLowButtonImages() = 0;
  // Forwards to the controller.
  virtual void OnPressedCloseButton() = 0;
  // Turns the drawn card face up.
  virtual void ShowResultCardWithAnimation(int cardId) = 0;
  // Turns the card to guess from face up; `onCompleted` runs once it shows.
  virtual void ShowEstimateCardWithAnimation(int cardId, std::function<void()> onCompleted) = 0;
  // Turns both cards face down; `onCompleted` runs once both are.
  virtual void ResetCards(std::function<void()> onCompleted) = 0;
  // The rows to pick from, `lastSelected` (none: the first) preselected.
  virtual void SetBetAndRewardAmounts(const model::HighLowBetRewards& rewards,
                                      const std::optional<model::HighLowBetReward>& lastSelected) = 0;
  virtual void ShowWaitAnimation(float seconds) = 0;
  // `onStarted` runs when the result is revealed, `onCompleted` at the end of `loopCount` loops.
  virtual void ShowWinLoseAnimation(bool win, float delay, int loopCount, float duration,
                                    std::function<void()> onStarted, std::function<void()> onCompleted) = 0;
  virtual void PlayWinLoseSound(bool win) = 0;
};

}  // namespace kavrik::game::tables
