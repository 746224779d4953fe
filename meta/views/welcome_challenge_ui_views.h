// The welcome challenge's two views, both counting the remaining time down from the controller's
// shared countdown once a second ("hh:mm:ss", whole days not shown; the count stops at its last
// second and never writes 00:00:00: the lobby or the table hides the view on time over).
//
// - WelcomeChallengePopupUiView: the lobby popup with description, countdown, prize, the bar of
//   games played, play now and close. Its opening animation ends in OnCompletedProgressBarAnimation,
//   which fills the bar over 0.25 s; play now works only once that fill has ended.
// - WelcomeChallengeGameUiView: the table's widget, a button that slides the tooltip (description,
//   countdown, prize, bar "played/needed") open and closed, reporting every open and close to the
//   controller, and the win animation in which the tooltip bursts and its chips fly to the
//   player's seat. Its static texts are written once per widget, the first time a record of an
//   Available challenge reaches it while active. The game screen's button bar owns it, through
//   the table's widget interface.
//
// Operations bound to the assets' buttons and animation events are also registered as named
// methods. Scene parts are set by the prefab builder; a missing one is skipped. Owned by their
// scene objects; main thread only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/views/mono_ui_view.h"
#include "game/tables/basic_game_ui_view.h"
#include "meta/effects/scene_effects.h"
#include "meta/welcome_event/welcome_event_controller.h"
#include "platform/engine/routine.h"
#include "platform/tween/ease.h"

namespace kavrik::platform {
class Canvas;
class CanvasGroup;
class Image;
class RectTransform;
class SceneObject;
class TextLabel;
class Transform;
}  // namespace kavrik::platform

namespace kavrik::meta {

class WelcomeChallengePopupUiView final : public app::views::MonoUiView, public IWelcomeChallengePopupUiView {
 public:
  static constexpr double kBarFillSeconds = 0.25;

  platform::TextLabel* txtDescription = nullptr;
  platform::TextLabel* txtTimer = nullptr;
  platform::TextLabel* txtPrize = nullptr;
  platform::Image* imgBarGameCount = nullptr;

  void SetController(std::weak_ptr<app::controllers::IController> controller) override;
  void Initialize() override;
  void Render(const app::controllers::WelcomeEventInfo* info) override;
  void OnPlayNowButtonPressed();
  void OnCloseButtonPressed();
  void OnCompletedProgressBarAnimation();

  bool AvailableToPlay() const { return availableToPlay_; }

 private:
  std::weak_ptr<IWelcomeEventController> welcomeEventController_;
  const app::controllers::WelcomeEventInfo* welcomeEventInfo_ = nullptr;
  platform::RoutineHandle timerRoutine_;
  bool availableToPlay_ = false;
};

class WelcomeChallengeGameUiView final : public app::views::MonoUiView,
                                         public game::tables::IWelcomeChallengeGameUiView {
 public:
  static constexpr const char* kDescriptionTerm = "welcome_challenge_inGame_description";
  static constexpr float kTooltipDrop = 118.0f;
  static constexpr double kSlideSeconds = 0.25;

  // Scene parts.
  platform::Transform* weChallengeMain = nullptr;
  platform::SceneObject* weChallengeMainTwirlParticle = nullptr;
  platform::Transform* weChallengeTooltip = nullptr;
  platform::SceneObject* stepLoadingBarParticleGlow = nullptr;
  platform::SceneObject* weChallengeTooltipAreaParticle = nullptr;
  platform::SceneObject* winParticles = nullptr;
  std::vector<AnimationItem> animationItems;
  // The win animation's tuning.
  float chipDurationSpread = 0.5f;
  float chipDurationTarget = 1.25f;
  float chipDurationTargetDelay = 0.05f;
  platform::EaseFunction chipEaseScale;  // empty: linear
  float trailDelay = 1.0f;
  float chipTargetShakeDuration = 1.0f;
  float chipTargetShakeStrength = 0.5f;
  int chipTargetShakeVibrato = 20;
  float chipTargetShakeRandomness = 20.0f;
  platform::Canvas* canvasTooltip = nullptr;
  platform::TextLabel* txtTimer = nullptr;
  platform::TextLabel* txtDescription = nullptr;
  platform::TextLabel* txtRewardName = nullptr;
  platform::TextLabel* txtRewardAmount = nullptr;
  platform::TextLabel* txtGameCount = nullptr;
  platform::Image* imgProgressBar = nullptr;

  using app::views::MonoUiView::SetController;
  // game::tables::IWelcomeChallengeGameUiView
  void Initialize() override;
  void Release() override;
  void SetController(std::shared_ptr<app::controllers::IWelcomeEventController> controller) override;
  void PlayWinAnimation(game::tables::IPlayerUiView* playerUiView, std::function<void()> onCompleted,
                        std::function<void()> onStepCompleted) override;
  void Show() override;
  void Hide() override;
  void OnPressedWelcomeChallengeButton() override;
  void OnUpdateInfo(const app::controllers::WelcomeEventInfo* info) override;
  void OpenTooltip(bool userTriggered, std::function<void()> onCompleted) override;
  void CloseTooltip(bool userTriggered, std::function<void()> onCompleted) override;
  bool InActive() const override;
  void RenderForDynamicVariables();

  bool IsShowed() const { return isShowed_; }
  bool IsAnimPlaying() const { return isAnimPlaying_; }

 private:
  void WriteStaticTexts();
  void SetProgressBar();
  // The end of a tooltip slide: the new state, the caller's action, then the report.
  std::function<void()> Reported(bool shown, bool userTriggered, std::function<void()> onCompleted);
  // The end of a tooltip animation: the button takes presses again, then `onCompleted`.
  std::function<void()> AnimationEnd(std::function<void()> onCompleted);
  void PlayOpenAnimation(std::function<void()> onCompleted);
  void PlayCloseAnimation(std::function<void()> onCompleted);
  void PlayWinSequence(platform::Transform* target, std::function<void()> onCompleted,
                       std::function<void()> onStepCompleted);
  void PlayChipFlight(platform::Transform* target, std::function<void()> onCompleted,
                      std::function<void()> onStepCompleted);
  void ShakeButtonArea(std::function<void()> onCompleted);
  void TurnOn(platform::SceneObject* effect) const;

  float weChallengeTooltipYPos_ = 0.0f;
  platform::RectTransform* weChallengeTooltipRectTransform_ = nullptr;
  platform::Transform* weChallengeTooltipTransform_ = nullptr;
  platform::CanvasGroup* weChallengeTooltipCanvasGroup_ = nullptr;
  platform::Transform* weChallengeMainTransform_ = nullptr;
  std::shared_ptr<IWelcomeEventController> welcomeEventController_;
  const app::controllers::WelcomeEventInfo* welcomeEventInfo_ = nullptr;
  bool isShowed_ = false;
  bool isAnimPlaying_ = false;
  platform::RoutineHandle timerRoutine_;
  bool notSetStaticVariables_ = true;
};

}  // namespace kavrik::meta
