// JackpotView: the jackpot display of the table behind IJackpotView: the amount ("Full" when the
// ratio is within 0.001 of 1, else the amount in chip format), the fill arc, the count-down to the
// jackpot's next start ("{0:D2}:{1:D2}:{2:D2}", down to 00:00:01) and the jackpot win: the shake,
// the winner animation towards the winning seat, the chips to the winner and the amount emptying,
// then the waiting target counting up. Its effects are JackpotAnimationController's, a component
// beside it; the win clips' cues (HandlePlayShakeAndWinnerChipAnimation at the chip cue,
// HandleWinningAnimationFinished at the end) are methods registered under those names.
//
// A ratio that is not a number (a jackpot without a limit) shows the amount with an empty arc and
// logs an Error. An amount shown at once also becomes the target a later reveal shows, so a reveal
// never brings back a stale amount.
//
// Owned by its scene object; the factories hand it out as a shared pointer that does not own it
// and Clear releases the scene object. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/views/mono_view.h"
#include "game/model/five_trick_animation.h"
#include "game/tables/jackpot_view.h"
#include "platform/engine/enumerator.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/ui/text_label.h"
#include "views/jackpot/jackpot_animation_controller.h"

namespace kavrik::views {

class JackpotView final : public app::views::MonoView, public game::tables::IJackpotView {
 public:
  using Action = game::tables::IJackpotView::Action;

  // Scene set-up (the prefab's builder).
  void SetParts(platform::TextLabel* amountText, platform::TextLabel* remainingTimeText,
                JackpotAnimationController* animationController,
                platform::Transform* jackpotTransformForChips);

  void Initialize() override;

  // IJackpotView, in slot order.
  void SetTableView(std::shared_ptr<game::tables::ITableView> tableView) override;
  void SetAmountAndRatio(std::int64_t amount, float ratio, bool updateAfterAnimation) override;
  void SetRemainingTime(int remainingTime) override;
  void Clear() override;
  void TestJackpotAnimation() override;
  void PlayShakeAndWinnerAnimation(const game::model::JackpotAnimationData& data,
                                   Action onCompleted) override;
  void PlayFiveTrickWithShakeAndWinnerAnimation(const game::model::JackpotAnimationData& data) override;
  void PlayShakeAndAmountUpdateAnimation(game::model::JackpotStatus jackpotStatus) override;
  void SetBasicGameUiView(std::shared_ptr<game::tables::IBasicGameUiView> basicGameUiView) override;
  void SetPlayerViews(const std::vector<std::shared_ptr<game::tables::IPlayerUiView>>& playerViews) override;
  platform::Transform* GetJackpotTransformForChips() override { return jackpotTransformForChips_; }

  // The jackpot button.
  void OnInfoPressed();
  // The win clips' cues.
  void HandlePlayShakeAndWinnerChipAnimation();
  void HandleWinningAnimationFinished();

  platform::TextLabel* AmountText() const { return amountText_.Get(); }
  platform::TextLabel* RemainingTimeText() const { return remainingTimeText_.Get(); }
  JackpotAnimationController* AnimationController() const { return animationController_.Get(); }
  std::int64_t CurrentAmount() const { return currentAmount_; }
  // The table and the last win animation's data (none before one), for the effects placed on the
  // jackpot's prefab.
  const std::shared_ptr<game::tables::ITableView>& GetTableView() const { return tableView_; }
  const std::optional<game::model::JackpotAnimationData>& WinAnimationData() const {
    return jackpotAnimationData_;
  }

 private:
  void PlayWinnerAnimation(const game::model::JackpotAnimationData& data);
  void UpdateAmountAfterAnimation(game::model::JackpotStatus jackpotStatus);
  std::shared_ptr<game::tables::IPlayerUiView> HudAt(int listIndex) const;
  platform::Enumerator CountDown();

  platform::ObjectRef<platform::TextLabel> amountText_;
  platform::ObjectRef<platform::TextLabel> remainingTimeText_;
  platform::ObjectRef<JackpotAnimationController> animationController_;
  platform::Transform* jackpotTransformForChips_ = nullptr;
  std::vector<std::shared_ptr<game::tables::IPlayerUiView>> playerViews_;
  std::shared_ptr<game::tables::IBasicGameUiView> gameUiView_;
  std::shared_ptr<game::tables::ITableView> tableView_;
  platform::RoutineHandle timerRoutine_;
  std::int64_t currentAmount_ = 0;
  float currentAmountRatio_ = 0.0f;
  std::int64_t targetAmount_ = 0;
  float targetAmountRatio_ = 0.0f;
  int remainingTime_ = 0;
  bool updateAfterAnimation_ = false;
  std::optional<game::model::JackpotAnimationData> jackpotAnimationData_;
  std::unique_ptr<game::model::FiveTrickAnimationController> fiveTrickAnimationController_;
  Action onCompletedShakeAndWinnerAnimation_;
  bool opponent_ = false;
  int index_ = 0;
};

}  // namespace kavrik::views
