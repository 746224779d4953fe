// The reward center screen: a scrolling row of four cards (the level reward, then the Bronze,
// Silver and Gold vaults), the player's chip and ticket counters, and the reward popup, which the
// screen moves beside itself when it starts so that it stays drawn while the screen is hidden.
//
// RewardCenterUiView: waits at zero scale until the state arrives, then renders every card; the
// level card shows the first reward not yet taken (claimable) or, with none, the reward of the
// level being played towards (not claimable, no bar). A vault is claimable with enough tickets
// and no time left; otherwise a time left shows "<collect in>01h 01m" (whole days not shown).
// A state with fewer than three vaults leaves the missing cards without claim or timer.
//
// RewardCenterItemUiView: one card with its front and information side (Flip), its level or
// vault parts, the dark overlay and, for a vault, its opening animation. The level bar fills by
// (current - initial) / (next - initial); a level whose next experience is not above its initial
// one shows a full bar.
//
// RewardCenterVaultAnimationController: the vault opening: the vault moves over a dark overlay to
// the middle, its lock turns frame by frame, it shakes, its door slides open and it returns.
//
// SpriteAnimation: a frame animation on an image, played by the vault's frame routine: with
// UseDurationFrameRate a frame lasts Duration / (LoopCount x sprites), else FrameRate; frames
// follow until Duration has passed, wrapping over the sprites; CompleteCallback ends a
// non-endless run; OnMiddleCallback follows every frame.
//
// RewardCenter: the screen's effect of chips and tickets flying into their counters.
//
// Scene components owned by their scene objects; main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/views/mono_ui_view.h"
#include "app/views/widgets/buttons/scale_buttons.h"
#include "app/views/widgets/ui_event.h"
#include "meta/reward_center/reward_center_controller.h"
#include "meta/views/reward_center_popup_ui_view.h"
#include "platform/engine/component.h"
#include "platform/engine/enumerator.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/fx/particle_system.h"
#include "platform/tween/ease.h"
#include "platform/tween/tweener.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text_label.h"

namespace kavrik::meta {

struct SpriteAnimation {
  platform::ObjectRef<platform::Image> Image;
  std::vector<std::shared_ptr<const platform::Sprite>> Sprites;
  float Duration = 1.0f;
  float FrameRate = 0.1f;
  bool EndlessLoop = false;
  bool UseDurationFrameRate = true;
  int LoopCount = 1;
  app::UiEvent<> CompleteCallback;
  app::UiEvent<> OnMiddleCallback;

  // The seconds one frame shows; 0 when the animation cannot play (no sprites, no loops).
  double SecondsPerFrame() const;
  void ShowSprite(std::size_t index) const;
};

class RewardCenterVaultAnimationController final : public platform::Component {
 public:
  static constexpr double kMoveSeconds = 0.5;
  static constexpr double kMusicFadeSeconds = 0.5;
  static constexpr double kShakeSeconds = 0.6;
  static constexpr float kDoorOpenX = 225.0f;
  static constexpr double kHideAfterSeconds = 1.0;
  static constexpr float kResetScale = 0.5f;

  VaultType vaultType = VaultType::None;
  SpriteAnimation vaultLockAnimation;
  SpriteAnimation openVaultAnimation;
  platform::ObjectRef<platform::RectTransform> vaultParent;
  platform::ObjectRef<platform::RectTransform> vaultAnimationParent;
  platform::ObjectRef<platform::RectTransform> vaultMainParent;
  platform::ObjectRef<platform::Image> vaultParentImage;
  platform::ObjectRef<platform::Image> overlayImage;
  platform::ObjectRef<platform::Image> vaultLockImage;
  platform::ObjectRef<platform::ParticleSystem> particleSystemGlow;
  platform::ObjectRef<platform::ParticleSystem> particleSystemEnd;
  app::UiEvent<> completeAnimationCallback;
  app::UiEvent<> resetAnimationCallback;

  void OpenLock();
  void StartVaultLockAnimation();
  void PlayVaultAnimation();
  void ShakeVault();
  void SetVaultDoorMove();
  void AnimationEnd();
  void ResetAnimation();
  void OnStopBackgroundMusic();

  // Runs `animation` as the component's frame routine, in place of the one running.
  void PlayFrames(SpriteAnimation& animation);
  bool FramesRunning() const { return frameRoutine_.IsRunning(); }
  bool DoorSlideStarted() const { return lockMoveTween_ != nullptr; }

 protected:
  void Start() override;

 private:
  platform::Enumerator FrameRoutine(SpriteAnimation* animation);
  platform::Enumerator HideVaultImageAfter(double seconds);
  void StopFrames();

  platform::RoutineHandle frameRoutine_;
  std::shared_ptr<platform::Tweener> lockMoveTween_;
  platform::Vector3 startVaultDoorPosition_{};
  double currentFrameTime_ = 0.0;
};

class RewardCenterItemUiView final : public app::views::MonoUiView {
 public:
  static constexpr double kFlipPunchSeconds = 0.3;
  static constexpr double kFlipSideSeconds = 0.15;
  static constexpr double kOverlaySeconds = 0.1;

  // The vault card's parts.
  struct VaultItem {
    platform::ObjectRef<platform::SceneObject> VaultFront, VaultInfoSide;
    platform::ObjectRef<app::ScaleButton> ClaimButton;
    platform::ObjectRef<platform::TextLabel> VaultTypeText, TicketCountText, CollectInText, InfoHeaderText,
        InfoHeaderSecondaryText, InfoText;
    platform::ObjectRef<platform::SceneObject> TimerPanel;
    std::int64_t TicketCount = 0;
    std::int64_t Timer = 0;
  };
  // The level card's parts.
  struct LevelItem {
    platform::ObjectRef<platform::SceneObject> LevelFront, LevelInfoObject;
    platform::ObjectRef<platform::TextLabel> LevelHeaderText, LevelHeaderSecondaryText, LevelText;
    platform::ObjectRef<app::ScaleButton> ClaimButton;
    platform::ObjectRef<platform::SceneObject> FillImageHolder;
    platform::ObjectRef<platform::Image> FillImage;
    platform::ObjectRef<platform::TextLabel> InfoHeaderText, InfoHeaderSecondaryText, ChipCountText,
        TicketCountText;
    std::int32_t TicketCount = 0;
    std::int64_t ChipCount = 0;
    std::int64_t LevelCount = 0;
    std::int32_t EndExperience = 0, CurrentExperience = 0, InitialExperience = 0;
  };

  std::optional<VaultItem> vaultItem;
  std::optional<LevelItem> levelItem;
  platform::ObjectRef<RewardCenterVaultAnimationController> vaultAnimationController;
  platform::ObjectRef<platform::Image> overlayImage;

  void SetRewardItem(bool levelOrVault, VaultType vaultType, std::int32_t currentExperience,
                     std::int32_t nextExperience, std::int32_t initialExperience,
                     const net::protocol::RewardPrint* levelReward, bool currentLevel,
                     const net::protocol::Vault* vault);
  void CheckTicketsForEnableVault(std::int64_t tickets, std::int64_t ticketCost, std::int64_t timeMs);
  // A vault card the state has no vault for: no claim and no timer.
  void SetVaultMissing();
  void ResetItem();
  void EnableClaimButton();
  void DisableClaimButton();

  // The card's controls.
  void Flip();
  void SetFadeOverlay();

  // "{hours:D2}h {minutes:D2}m" of the time span; whole days are not shown.
  static std::string DisplayTime(std::int64_t milliseconds);
  static void SetItemTransformScale(platform::Transform& transform, float x);
  // (current - initial) / (next - initial); full when next is not above initial.
  static float LevelFill(std::int32_t current, std::int32_t next, std::int32_t initial);

  bool IsFlipped() const { return isFlipped_; }
  bool IsLevelCard() const { return levelOrVault_; }

 private:
  void SetLevelItem(std::int32_t current, std::int32_t next, std::int32_t initial,
                    const net::protocol::RewardPrint* reward, bool currentLevel);
  void SetVaultItem(VaultType vaultType, const net::protocol::Vault* vault);

  bool levelOrVault_ = false;
  bool isFlipped_ = false;
};

class RewardCenterUiView final : public app::views::MonoUiView, public IRewardCenterUiView {
 public:
  static constexpr int kCards = 4;
  static constexpr double kViewportDelaySeconds = 0.15;
  static constexpr double kViewportSeconds = 0.35;
  static constexpr double kOverlaySeconds = 0.5;

  struct Parts {
    platform::ScrollRect* scrollRect = nullptr;
    RewardCenterPopUpUiView* rewardCenterPopUpUiView = nullptr;
    std::vector<RewardCenterItemUiView*> rewardCenterItemUiViews;  // level, Bronze, Silver, Gold
    platform::Image* overlay = nullptr;
    platform::RectTransform* viewportRectTransform = nullptr;
    platform::Ease startAnimationEaseType = platform::Ease::OutQuad;
    platform::TextLabel* ChipText = nullptr;
    platform::TextLabel* TicketText = nullptr;
  };
  void SetParts(const Parts& parts);

  // IUiView
  void SetController(std::weak_ptr<app::controllers::IController> controller) override;
  void Initialize() override;
  void Release() override;

  // IRewardCenterUiView
  IRewardCenterPopUpUiView* GetRewardCenterPopUpUiView() override;
  void DeActive() override;
  void Active() override;
  void SetRewardCenter(const net::protocol::RewardCenterOutputResponse& state, std::int64_t chips) override;
  void UpdateChips(std::int64_t chips) override;
  void UpdateTickets(std::int64_t tickets) override;

  // The asset's controls.
  void OpenRewardPopUp(int index);
  void OpenScroll();
  void CloseScroll();
  void EnableClaimButtons();
  void DisableClaimButtons();
  void OnCloseButtonPressed();

  RewardCenterItemUiView* Card(int index) const;
  RewardCenterPopUpUiView* PopUp() const { return rewardCenterPopUpUiView_.Get(); }

 private:
  void OpenViewport(platform::RectTransform& viewport);
  void SetScrollEnabled(bool enabled);

  platform::ObjectRef<platform::ScrollRect> scrollRect_;
  platform::ObjectRef<RewardCenterPopUpUiView> rewardCenterPopUpUiView_;
  std::vector<platform::ObjectRef<RewardCenterItemUiView>> rewardCenterItemUiViews_;
  platform::ObjectRef<platform::Image> overlay_;
  platform::ObjectRef<platform::RectTransform> viewportRectTransform_;
  platform::Ease startAnimationEaseType_ = platform::Ease::OutQuad;
  platform::ObjectRef<platform::TextLabel> ChipText_;
  platform::ObjectRef<platform::TextLabel> TicketText_;
  std::shared_ptr<platform::Tweener> viewportTweener_;
  platform::Vector3 viewPortResetPosition_{};
  std::weak_ptr<IRewardCenterController> rewardCenterController_;
};

// The reward center's effect: chips and tickets scaling, shaking and flying into their areas.
class RewardCenter final : public platform::Component {
 public:
  std::vector<platform::ObjectRef<platform::Image>> buyTickets_;
  platform::ObjectRef<platform::RectTransform> ticketArea_;
  platform::Vector3 ticketPosition{};
  std::vector<platform::ObjectRef<platform::Image>> buyChips_;
  platform::ObjectRef<platform::RectTransform> chipArea_;
  platform::Vector3 chipPosition{};
  platform::EaseFunction chipEaseX;
  platform::EaseFunction chipEaseY;
  float duration_ = 1.0f;

  void TicketShake();
  void ChipScaleAndFadeAnim();
  void ChipAnim();

 private:
  void FlyImages(const std::vector<platform::ObjectRef<platform::Image>>& images, platform::Vector3 to);
};

}  // namespace kavrik::meta
