// HighLowUiView: the panel of the high-low side game at the table. It shows the card to guess
// from, a stepped stake slider (one step a row of the stake table: bet and reward), the high and
// low buttons and, once the server has drawn, the drawn card and a win-or-lose badge; it reports
// the presses to the IHighLowController the framework gave it.
//
// - Stakes: SetBetAndRewardAmounts keeps the table, makes the slider whole-numbered from 0 to
//   count - 1 at the last selection's Id (else 0), places a dot for each inner step (at width /
//   steps x i of the handle area, the ends without one; rebuilt only when the step count changes)
//   and selects that row. A slider move selects the row whose Id is the value (truncated); the
//   coins play when the Id goes up, the step sound (SelectTable) for every Id but 0; the bet and
//   reward show as "$" chip amounts. An empty table or a value without a row is one Error line and
//   changes nothing.
// - Cards: a flip turns the card to (0, 90, 0) in 0.15 s, puts on the face, mirrors it (scale
//   (-1, 1, 1)) and turns on to (0, 180, 0) in 0.15 s; ResetCards turns both back the same way
//   to the back, scale 1 and (0, 0, 0). A card id without a face is one Error line; the card then
//   turns to its back, so the round goes on.
// - Buttons: a press reports the selection and greys the pressed button (sprBtnInActive) until
//   ResetHighLowButtonImages; Lock / UnLock switch both buttons and the slider off / on and stop /
//   play the four button shines.
// - Result: ShowWaitAnimation plays the wait shine for the given time; ShowWinLoseAnimation puts
//   the win or lose badge on, fades it in over `duration` after `delay` (onStarted then) and out
//   and back `loopCount` times after that (onCompleted at the end), so a loss with one loop is
//   in, out and a win with three in, out, in, out. PlayWinLoseSound plays PlayersWin for a win.
//
// RegisterHighLowPanel registers the "MiniGameHighLow" prefab (built on the given card faces) with
// the asset loader and lists it with the UI view loader (none: only registered). Components owned
// by their scene object; main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/views/mono_ui_view.h"
#include "app/views/widgets/buttons/scale_buttons.h"
#include "game/model/high_low_bet_rewards.h"
#include "game/tables/high_low_ui_view.h"
#include "platform/common/event.h"
#include "platform/engine/object.h"
#include "platform/ui/image.h"
#include "platform/ui/shine_effect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "views/cards/card_sprite_holder.h"

namespace kavrik::platform {
class AssetLoader;
class ParticleSystem;
class RectTransform;
class SceneObject;
class Transform;
}  // namespace kavrik::platform

namespace kavrik::app::views {
class UiViewLoader;
}

namespace kavrik::game::controllers {
class IHighLowController;
}

namespace kavrik::views {

class HighLowUiView : public app::views::MonoUiView, public game::tables::IHighLowUiView {
 public:
  static constexpr double kFlipHalfSeconds = 0.15;

  // Scene parts, set by the asset.
  platform::TextLabel* txtBetAmount = nullptr;
  platform::TextLabel* txtRewardAmount = nullptr;
  platform::Slider* sliderBet = nullptr;
  platform::RectTransform* rtfHandleSliderArea = nullptr;
  platform::SceneObject* goSliderDot = nullptr;
  platform::ParticleSystem* uiParticleCoins = nullptr;
  platform::Image* imgCardResult = nullptr;
  platform::Transform* rTfCardResult = nullptr;
  platform::Image* imgCardEstimate = nullptr;
  platform::Transform* rTfCardEstimate = nullptr;
  app::ScaleButton* sBtnHigh = nullptr;
  app::ScaleButton* sBtnLow = nullptr;
  platform::IShineEffect* shinyBtnHigh = nullptr;
  platform::IShineEffect* shinyBtnLow = nullptr;
  platform::IShineEffect* shinyBtnHighIcon = nullptr;
  platform::IShineEffect* shinyBtnLowIcon = nullptr;
  app::SpritePtr sprBtnActive;
  app::SpritePtr sprBtnInActive;
  platform::SceneObject* goGameStatus = nullptr;
  platform::Image* imgGameStatus = nullptr;
  app::SpritePtr sprWin;
  app::SpritePtr sprLose;
  app::SpritePtr sprWait;
  platform::ShineEffect* shinyBetWait = nullptr;
  app::ScaleButton* sBtnClose = nullptr;
  std::shared_ptr<const CardSpriteHolder> cardSpriteHolder;

  void Initialize() override;
  void Release() override;

  void LockHighLowButtons() override;
  void UnLockHighLowButtons() override;
  void ResetHighLowButtonImages() override;
  void OnPressedCloseButton() override;
  void ShowResultCardWithAnimation(int cardId) override;
  void ShowEstimateCardWithAnimation(int cardId, std::function<void()> onCompleted) override;
  void ResetCards(std::function<void()> onCompleted) override;
  void SetBetAndRewardAmounts(const game::model::HighLowBetRewards& rewards,
                              const std::optional<game::model::HighLowBetReward>& lastSelected) override;
  void ShowWaitAnimation(float seconds) override;
  void ShowWinLoseAnimation(bool win, float delay, int loopCount, float duration,
                            std::function<void()> onStarted, std::function<void()> onCompleted) override;
  void PlayWinLoseSound(bool win) override;

  // Bound to the buttons and the slider.
  void OnPressedHighButton();
  void OnPressedLowButton();
  void OnBetSliderChangedValue(float value);

  const std::optional<game::model::HighLowBetReward>& SelectedHighLowBetReward() const {
    return selectedHighLowBetReward_;
  }
  // The step dots placed now (destroyed ones are skipped).
  std::vector<platform::SceneObject*> SliderPlacedStepDotViews() const;

 private:
  std::shared_ptr<game::controllers::IHighLowController> HighLowController() const;
  void CalculateAndPlaceSliderStepDotViews(int steps);
  app::SpritePtr FaceOf(int cardId) const;
  void Flip(platform::Transform* card, platform::Image* image, app::SpritePtr face,
            std::function<void()> onCompleted);
  void TurnBack(platform::Transform* card, platform::Image* image, std::function<void()> onCompleted);
  void SetShines(bool playing);

  app::SpritePtr spriteCardBack_;
  std::optional<game::model::HighLowBetRewards> highLowBetRewards_;
  std::optional<game::model::HighLowBetReward> selectedHighLowBetReward_;
  float widthHandleSliderArea_ = 0.0f;
  std::vector<platform::ObjectRef<platform::SceneObject>> sliderPlacedStepDotViews_;
};

void BuildHighLowPanel(platform::SceneObject& root,
                       const std::shared_ptr<const CardSpriteHolder>& cardSprites);
void RegisterHighLowPanel(platform::AssetLoader& assets, app::views::UiViewLoader* uiViewLoader,
                          const std::shared_ptr<const CardSpriteHolder>& cardSprites);

}  // namespace kavrik::views
