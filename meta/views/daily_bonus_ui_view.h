// The daily bonus popup's views.
//
// - DailyBonusUiView: the seven-day calendar, the tap-to-collect prompt and the claim popup. Its
//   show is an animator asset: every state ("DailyBonusStart", the two offer popups and the three
//   claims) plays on layer 0 through an AnimatorCommand whose pre-step enables the animator and
//   plays its sound, and which completes when the asset's end cue calls the state's end hook
//   (which disables the animator again). After the start, the cells' animations run as one chain
//   and the tap prompt fades in over 0.166 s. Only the first claim or watch press of a showing
//   reaches the controller.
// - DailyBonusItemViewBase with ClassicDailyBonusItemView (days 1 to 6, with the check overlay)
//   and SpecialDailyBonusItemView (day 7, with its running side lights): one calendar day each,
//   found by the cell's `id` (0 to 6). The current day pulses its glow; the last collected day
//   pulses once and is checked with an animation; other collected days are checked at once.
// - WatchButtonView: the watch button's sound cues.
//
// A reward the calendar lacks shows "-". Scene parts are set by the prefab builder
// (meta/views/daily_bonus_assets.h); a missing one is skipped. Operations bound to the assets'
// buttons and cues are also registered as named methods. Owned by their scene objects; main thread
// only.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "app/audio/sound_type.h"
#include "app/views/mono_ui_view.h"
#include "app/views/mono_view.h"
#include "game/commands/animator_command.h"
#include "game/commands/chain_command.h"
#include "game/commands/wait_commands.h"
#include "meta/daily_bonus/daily_bonus_controller.h"
#include "platform/engine/math.h"

namespace kavrik::platform {
class Animator;
class Image;
class SceneObject;
class Sequence;
class Sprite;
class TextLabel;
class Transform;
}  // namespace kavrik::platform

namespace kavrik::meta {

class IDailyBonusItemView {
 public:
  virtual ~IDailyBonusItemView() = default;
  virtual void SetData(std::shared_ptr<const game::model::DailyBonusData> data) = 0;
  // The cell's step in the chain after the start, or nothing when its day does not animate.
  virtual std::shared_ptr<game::commands::WaitForCompletableActionCommand> GetItemAnimation() = 0;
  virtual void Release() = 0;
};

class IAvailable {
 public:
  virtual ~IAvailable() = default;
  // `loop` -1: endless.
  virtual void SetAvailableAnimation(int loop, float duration, std::function<void()> onCompleted) = 0;
  virtual void ResetAvailableAnimation() = 0;
};

class ICheckable {
 public:
  virtual ~ICheckable() = default;
  virtual void SetChecked() = 0;
  virtual void SetCheckedWithAnimation(std::function<void()> onCompleted) = 0;
};

class DailyBonusItemViewBase : public app::views::MonoView, public IDailyBonusItemView, public IAvailable {
 public:
  static constexpr float GlowAnimDuration = 0.5f;
  static constexpr float GlowAnimFadeValue = 0.5f;

  int id = 0;
  platform::TextLabel* txtTitle = nullptr;
  platform::Image* imgFirstCurrencyIcon = nullptr;
  platform::TextLabel* txtFirstCurrencyAmount = nullptr;
  platform::Image* imgSecondCurrencyIcon = nullptr;
  platform::TextLabel* txtSecondCurrencyAmount = nullptr;
  platform::SceneObject* goGlow = nullptr;
  platform::Image* imgGlowBg = nullptr;
  platform::Transform* tfFirstCurrencyIcon = nullptr;
  platform::SceneObject* goPlusIcon = nullptr;
  platform::SceneObject* goSecondCurrencyIcon = nullptr;

  void Initialize() override;
  void SetData(std::shared_ptr<const game::model::DailyBonusData> data) override { Data = std::move(data); }
  std::shared_ptr<game::commands::WaitForCompletableActionCommand> GetItemAnimation() override = 0;
  void Release() override;
  void SetAvailableAnimation(int loop, float duration, std::function<void()> onCompleted) override;
  void ResetAvailableAnimation() override;

  virtual platform::Vector3 FirstCurrencyDefaultPos() const = 0;
  virtual platform::Vector3 FirstCurrencyViaSecondCurrencyPos() const = 0;

  std::shared_ptr<const game::model::DailyBonusData> Data;

 protected:
  virtual void RenderItem();
  // The cell's glow pulse as a chain step: `loop` pulses of `duration`; the step completes at once
  // for an endless pulse, else `onPulsed` gets the step's trigger when the pulse ends.
  std::shared_ptr<game::commands::WaitForCompletableActionCommand> GlowStep(
      app::audio::SoundType sound, bool withSound, int loop, float duration,
      std::function<void(std::function<void()> trigger)> onPulsed);
};

class ClassicDailyBonusItemView final : public DailyBonusItemViewBase, public ICheckable {
 public:
  static constexpr float OverlayAnimDuration = 0.33f;
  static constexpr float OverlayAnimFadeValue = 0.5960785f;  // 152/255
  static constexpr int LastCollectedAvailableAnimationLoop = 1;
  static constexpr float LastCollectedAvailableAnimationDuration = 0.3f;

  platform::SceneObject* goOverlay = nullptr;
  platform::Image* imgOverlay = nullptr;
  platform::Transform* tfCheckIcon = nullptr;
  platform::Image* imgGlow = nullptr;

  platform::Vector3 FirstCurrencyDefaultPos() const override { return {0.0f, -22.0f, 0.0f}; }
  platform::Vector3 FirstCurrencyViaSecondCurrencyPos() const override { return {-59.0f, -22.0f, 0.0f}; }
  std::shared_ptr<game::commands::WaitForCompletableActionCommand> GetItemAnimation() override;
  void Release() override;
  void SetAvailableAnimation(int loop, float duration, std::function<void()> onCompleted) override;
  void ResetAvailableAnimation() override;
  void SetChecked() override;
  void SetCheckedWithAnimation(std::function<void()> onCompleted) override;

 protected:
  void RenderItem() override;
};

class SpecialDailyBonusItemView final : public DailyBonusItemViewBase {
 public:
  static constexpr float LightingAnimDuration = 0.35f;

  platform::Image* imgLightLeft1 = nullptr;
  platform::Image* imgLightLeft2 = nullptr;
  platform::Image* imgLightLeft3 = nullptr;
  platform::Image* imgLightRight1 = nullptr;
  platform::Image* imgLightRight2 = nullptr;
  platform::Image* imgLightRight3 = nullptr;

  void Initialize() override;
  platform::Vector3 FirstCurrencyDefaultPos() const override { return {0.0f, -90.0f, 0.0f}; }
  platform::Vector3 FirstCurrencyViaSecondCurrencyPos() const override { return {0.0f, -170.0f, 0.0f}; }
  std::shared_ptr<game::commands::WaitForCompletableActionCommand> GetItemAnimation() override;
  void Release() override;
  bool LightsRunning() const { return lightingSequence1_ != nullptr && lightingSequence2_ != nullptr; }

 private:
  void ShowIdleAnimation();
  void KillLights();

  std::shared_ptr<platform::Sequence> lightingSequence1_;
  std::shared_ptr<platform::Sequence> lightingSequence2_;
};

class WatchButtonView final : public app::views::MonoView {
 public:
  void OnShowedClapsEvent();
  void OnShowedShineEvent();

 protected:
  void Awake() override;
};

class DailyBonusUiView final : public app::views::MonoUiView, public IDailyBonusUiView {
 public:
  static constexpr const char* StateNameDailyBonusStart = "DailyBonusStart";
  static constexpr const char* StateNameDailyBonusPopupNoAds = "DailyBonusPopupNoAds";
  static constexpr const char* StateNameDailyBonusPopupWithAds = "DailyBonusPopupWithAds";
  static constexpr const char* StateNameDailyBonusNoAdsClickClaim = "DailyBonusNoAdsClickClaim";
  static constexpr const char* StateNameDailyBonusWithAdsClickClaim = "DailyBonusWithAdsClickClaim";
  static constexpr const char* StateNameDailyBonusWithAdsClickWatch = "DailyBonusWithAdsClickWatch";
  static constexpr float kClaimItemStartTime = 0.148f;
  static constexpr double kTapToCollectFadeSeconds = 0.166;

  platform::TextLabel* txtTapToCollect = nullptr;
  platform::SceneObject* goTapToCollectButton = nullptr;
  std::vector<DailyBonusItemViewBase*> itemViews;
  platform::Animator* animator = nullptr;
  platform::TextLabel* txtRewardAmount = nullptr;
  platform::TextLabel* txtDay = nullptr;
  platform::TextLabel* txtSecondRewardTitle = nullptr;
  platform::TextLabel* txtSecondRewardAmount = nullptr;
  platform::SceneObject* goFirstRewardTicketIcon = nullptr;
  platform::TextLabel* txtClaimedRewardAmount = nullptr;
  platform::Image* imgClaimedReward = nullptr;
  std::shared_ptr<const platform::Sprite> spriteChipIcon;
  std::shared_ptr<const platform::Sprite> spriteTicketIcon;
  platform::SceneObject* goTicketIconInPopup = nullptr;
  platform::SceneObject* goChipIconInPopup = nullptr;

  void Initialize() override;
  void SetController(std::weak_ptr<app::controllers::IController> controller) override;
  void Release() override;

  // IDailyBonusUiView
  void SetDatabaseAndRender(std::shared_ptr<const game::model::DailyBonusDatabase> database) override;
  void SetClaimedAmount(ClaimType claimType, game::model::Currency currency) override;
  void PlayDailyBonusStartAnimation() override;
  void PlayDailyBonusPopupNoAdsAnimation() override;
  void PlayDailyBonusPopupWithAdsAnimation() override;
  void PlayDailyBonusClaimItemAnimation(game::model::Currency currency, Action onCompleted) override;
  void PlayDailyBonusNoAdsClickClaimAnimation(Action onCompleted) override;
  void PlayDailyBonusWithAdsClickClaimAnimation(Action onCompleted) override;
  void PlayDailyBonusWithAdsClickWatchAnimation(Action onCompleted) override;

  // Player input.
  void OnPressedTapToCollect();
  void OnPressedClaimButton();
  void OnPressedWatchButton();
  // End cues of the states.
  void OnFinishedDailyBonusStartAnimation();
  void OnFinishedDailyBonusPopupNoAdsAnimation();
  void OnFinishedDailyBonusPopupWithAdsAnimation();
  void OnFinishedPlayDailyBonusCollectNoAdsAnimation();
  void OnFinishedDailyBonusWithAdsClickClaimAnimation();
  void OnFinishedPlayDailyBonusCollectWithAdsAnimation();

 private:
  enum class Slot { Start, PopupNoAds, PopupWithAds, NoAdsClaim, WithAdsClaim, WithAdsWatch };

  void RenderItems();
  void RenderPopup();
  void OnCompletedItemsChain();
  // Plays `state` from `startTime` in `slot`; `onCompleted` runs when its end cue came.
  void PlayState(Slot slot, const char* state, float startTime, app::audio::SoundType sound,
                 Action onCompleted);
  void FinishState(Slot slot);
  void EnableAnimator(bool enabled);
  std::shared_ptr<game::commands::AnimatorCommand>& Command(Slot slot);

  std::weak_ptr<IDailyBonusController> dailyBonusController_;
  std::shared_ptr<const game::model::DailyBonusDatabase> dailyBonusDatabase_;
  std::shared_ptr<game::commands::ChainCommand> chainItemsAnimationCommand_;
  bool onPressedButton_ = false;
  std::shared_ptr<game::commands::AnimatorCommand> playDailyBonusStartAnimation_;
  std::shared_ptr<game::commands::AnimatorCommand> playDailyBonusPopupNoAdsAnimation_;
  std::shared_ptr<game::commands::AnimatorCommand> playDailyBonusPopupWithAdsAnimation_;
  std::shared_ptr<game::commands::AnimatorCommand> playDailyBonusNoAdsClickClaimAnimation_;
  std::shared_ptr<game::commands::AnimatorCommand> playDailyBonusWithAdsClickClaimAnimation_;
  std::shared_ptr<game::commands::AnimatorCommand> playDailyBonusWithAdsClickWatchAnimation_;
};

}  // namespace kavrik::meta
