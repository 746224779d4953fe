// PlayerUiView: the head-up display of one seat at the table (avatar and frame, chips with their
// win and lose animations, the turn ring, the trick counter, the round result badges, the gift
// button and the gift shown on the seat, the sit and invite holders of an empty seat, and the
// seat's expand, shrink, fold and discard looks). It is the one implementation of IPlayerUiView;
// seven live per table screen, one per table position, on the "Game" canvas.
//
// PlayerThemeProfiles: the frame and counter sprites by profile type (the own user's seat or
// another's). GiftPlayerView and ChatBalloonSettings: the gift and chat parts set in the scene.
//
// What must stay true:
//   - the ring's colour runs from green (0, 1, 0) at a full timer to red (1, 0.1, 0) at none; the
//     own seat's glow loops without end and its almost-over sound starts once per timer, the first
//     frame the ratio is below 0.25; another seat's glow loops twice and never sounds;
//   - a seat whose chips are unknown (-1: new or emptied) shows its first chips without animation;
//   - a gift whose id has no sprite is refused with an Error and nothing is shown or flown;
//   - the gift button's caption shows, fades and hides with its picture: a disabled button (the
//     local player stands or watches) draws no caption, nor does a seat showing a received gift;
//   - a profile shake cued while another runs ends that one and starts from the profile's rest
//     scale, to which the profile returns when the last ends (views/view_shakes.h).
// Scene elements are children of the HUD's own object and live as long as it; the commands it hands
// out hold the HUD through handles that die with it. Owned by its scene object; main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/views/mono_ui_view.h"
#include "app/views/widgets/buttons/scale_buttons.h"
#include "app/views/widgets/profile_avatar_holder.h"
#include "app/views/widgets/remote_image.h"
#include "game/commands/player_ui_view_commands.h"
#include "game/model/five_trick_animation.h"
#include "game/model/player_ui_view_animation_data.h"
#include "game/model/scalable.h"
#include "game/tables/player_ui_view.h"
#include "platform/engine/routine.h"
#include "platform/fx/particle_system.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tweener.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text_label.h"
#include "views/seats/trick_animation_command.h"

namespace kavrik::views {

enum class ProfileType : std::int32_t { BasicMyUser = 0, BasicOtherUser = 1 };

struct PlayerThemeProfile {
  ProfileType Type = ProfileType::BasicOtherUser;
  std::shared_ptr<const platform::Sprite> spriteFrame;
  std::shared_ptr<const platform::Sprite> spriteImgCounter;
};

class PlayerThemeProfiles {
 public:
  // The first profile of `type`; nullptr when there is none.
  const PlayerThemeProfile* Get(ProfileType type) const;

  std::vector<PlayerThemeProfile> PlayerThemeProfileList;
};

struct GiftPlayerView {
  app::ScaleButton* GiftButton = nullptr;
  platform::Image* GiftButtonImage = nullptr;
  // The button's caption: shown, faded and hidden with GiftButtonImage, never on its own.
  platform::TextLabel* GiftButtonText = nullptr;
  platform::Image* GiftHolder = nullptr;  // shows the gift the seat received
  platform::ParticleSystem* GiftParticle = nullptr;
  // Indexed by the server's gift id: 0 is the block icon, then the gifts.
  std::vector<std::shared_ptr<const platform::Sprite>> GiftSprites;
};

enum class SnapPosition : std::int32_t { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };

struct ChatBalloonSnapPositionSettings {
  platform::RectTransform* Holder = nullptr;
  SnapPosition SnapSettings = SnapPosition::UpperLeft;
};

struct ChatBalloonSettings {
  std::vector<ChatBalloonSnapPositionSettings> ChatBalloonSnapSettingsMap;
  float Duration = 0.0f;
};

// A seat's particle effect as the five-trick flight plays it: the particle system on its object.
class ParticleEffectPlayer final : public platform::Component, public game::model::IParticleEffect {
 public:
  void Play() override;
};

class PlayerUiView : public app::views::MonoUiView,
                     public game::tables::IPlayerUiView,
                     public game::model::IScalable {
 public:
  static constexpr float duration_ = 0.6f;
  static constexpr float ScaleFactorForExpand = 1.1f;
  static constexpr float ScaleFactorForShrink = 1.0f;
  static constexpr float ScaleFactorForFold = 0.85f;
  static constexpr float TimerAlmostOverRatio = 0.25f;

  // What the scene sets, as the prefab's builder fills it.
  struct Parts {
    std::shared_ptr<const PlayerThemeProfiles> playerThemeProfiles;
    platform::Image* imgFrame = nullptr;
    platform::Image* imgCounter = nullptr;
    platform::SceneObject* profileHolder = nullptr;
    platform::SceneObject* inviteHolder = nullptr;
    platform::SceneObject* sitHolder = nullptr;
    platform::Image* radialBar = nullptr;
    platform::Image* radialBarWrapper = nullptr;
    platform::Image* radialBarGlow = nullptr;
    std::vector<platform::Graphic*> foldImages;
    platform::TextLabel* trickText = nullptr;
    platform::TextLabel* chipText = nullptr;
    game::commands::StateGameObjects stateGameObjects;
    app::RemoteUiImage* playerAvatarImage = nullptr;
    platform::Image* counterUpdateImage = nullptr;
    game::model::FiveTrickAnimationData fiveTrickAnimationData{nullptr, nullptr, nullptr};
    app::ScaleButton* profileHolderButton = nullptr;
    platform::ParticleSystem* lightningParticle = nullptr;
    std::shared_ptr<const app::ProfileAvatarHolder> avatarHolder;
    GiftPlayerView giftPlayerView;
    platform::RectTransform* tfTrickBox = nullptr;
    platform::TextLabel* chipWinLoseText = nullptr;
    platform::Color chipLooseColor;
    platform::Color chipWinColor;
    game::model::PlayerUiViewDiscardAnimationData discardAnimationData;
    game::model::PlayerUiViewFoldAnimationData foldAnimationData;
    ChatBalloonSettings chatBalloonSettings;
  };

  void SetParts(Parts parts) { parts_ = std::move(parts); }
  const Parts& GetParts() const { return parts_; }

  // IUiView
  void Initialize() override;

  // IPlayerUiView, in its slot order.
  void Clear() override;
  void SetUser(net::protocol::Record<net::protocol::GameUser> user) override;
  void SetUserChips(std::int64_t chips) override;
  void SetBasicGameController(
      std::shared_ptr<game::model::IBasicGameController> basicGameController) override;
  void RemoveUser() override;
  void StartTimer(std::shared_ptr<app::util::Timer> timer) override;
  void EndTimer() override;
  void SetTrickCount(int trickCount) override { trickCount_ = trickCount; }
  void SetPlayerTurn(const game::model::PlayerTurn& playerTurn) override { playerTurn_ = playerTurn; }
  void ResetState() override;
  void PlayShakeAnimation() override;
  void PlayPunchAnimation(float delay, float duration, float strength) override;
  void PlayJackpotOpponentAnimation() override;
  void SetUpdatedChips(std::int64_t newChips, bool update) override;
  void UpdateChip(bool animate) override;
  game::model::FiveTrickAnimationData GetFiveTrickAnimationData() const override {
    return parts_.fiveTrickAnimationData;
  }
  std::string GetWinningChipAmountTxt(std::int64_t currentChipAfterWinning) const override;
  std::int64_t GetWinningChipAmount(std::int64_t currentChipAfterWinning) const override {
    return currentChipAfterWinning - currentChips_;
  }
  void UpdatePlayerGameState(game::tables::PlayerGameState playerGameState) override;
  bool HasUser() const override { return user_ != nullptr; }
  std::int64_t GetCurrentChips() const override { return currentChips_; }
  void SetCurrentHolder(bool isMyPlayerSitting) override;
  game::tables::PlayerGameState GetPlayerGameState() const override { return playerGameState_; }
  void PlayChipsWinAnimation(std::int64_t winChipAmount, float delay, Action onCompleted) override;
  void SetJackpotLayer() override;
  void SetFolded() override;
  void SetChecked() override {}
  std::shared_ptr<game::commands::QueueableCommand> SetNumberOfDiscardedCards(
      int numberOfDiscardedCards) override;
  game::model::PlayerTurn GetPlayerTurn() const override { return playerTurn_; }
  std::shared_ptr<game::commands::QueueableCommand> ExpandProfileUiView() override;
  std::shared_ptr<game::commands::QueueableCommand> ShrinkProfileUiView() override;
  void SendGifts(net::protocol::Record<net::protocol::GiftPrint> giftPrint,
                 const std::vector<std::shared_ptr<game::tables::IPlayerUiView>>& receiverViews) override;
  void SetGiftsAfterAnimation(net::protocol::Record<net::protocol::GiftPrint> giftPrint,
                              bool blocked) override;
  platform::Vector3 GetGiftHolderPosition() const override;
  platform::Vector3 GetTrickBoxPosition() const override;
  std::int64_t GetUserId() const override { return user_ != nullptr ? user_->Uid : -1; }
  void ShrinkGiftButton(Action onCompleted) override;
  void SetBlockGifts(bool userBlockGifts, bool animated) override;
  bool HasFolded() const override { return folded_; }
  void ResetGiftButton() override;
  void EnableGiftButton() override { SetGiftButtonEnabled(true); }
  void DisableGiftButton() override { SetGiftButtonEnabled(false); }
  platform::Transform* GetProfileHolderTransform() const override;
  void DiscardEnded() override;
  platform::RectTransform* GetPlayerUiViewChatSnapParent() const override;
  platform::Vector2 GetGiftHolderLocalPosition() const override;
  void SetGiftHolderIsEmpty() override;

  // IPosition: the HUD's anchored position on its canvas, z = 0; IOnTable; IScalable.
  platform::Vector3 Position() const override;
  void SetPosition(platform::Vector3 position) override;
  int TablePosition() const override { return tablePosition_; }
  void SetTablePosition(int position) override { tablePosition_ = position; }
  platform::Vector3 LocalScale() const override;
  void SetLocalScale(platform::Vector3 scale) override;
  platform::Transform& Transform() const override;
  // The empty seat's holders; a practice variant overrides them.
  virtual void ActiveHolder();
  virtual void DeActiveHolder();

  // The buttons bound in the scene; each does nothing without a controller.
  void OnSitButtonPressed();
  void OnInviteButtonPressed();
  void OpenGifts();

  // Read by the seat state commands and the trick pop.
  const game::model::PlayerUiViewDiscardAnimationData& PlayerUiViewDiscardAnimationData() const {
    return parts_.discardAnimationData;
  }
  const game::model::PlayerUiViewFoldAnimationData& FoldAnimationData() const {
    return parts_.foldAnimationData;
  }
  const std::optional<TrickAnimationData>& GetTrickAnimationData() const { return trickAnimationData_; }

 protected:
  // The fold images take `color`.
  void SetProfileColor(platform::Color color);
  // The frame and counter sprites of that theme (an error without theme profiles, a warning
  // without that theme).
  void SetProfileTheme(ProfileType profileType);
  void SetCurrentChips(std::int64_t chips) { currentChips_ = chips; }

 private:
  bool IsMyUser() const;
  bool GiftHolderIsEmpty() const;
  void SetProfileTheme();
  void UpdateTrickCountText();
  void SetGameLayer();
  // The gift button's look, written to its picture and its caption alike.
  void SetGiftButtonEnabled(bool enabled);
  void SetGiftButtonAlpha(float alpha);
  void FadeGiftButton(double delay);
  std::shared_ptr<const platform::Sprite> GiftSprite(const net::protocol::GiftPrint& print,
                                                     const char* operation) const;
  void FlyGift(std::shared_ptr<const platform::Sprite> sprite, bool folded, bool blocked,
               platform::Vector3 to, std::function<void()> onLanded);
  void PlayChipsLoseAnimation(std::int64_t amount);
  void PlayChipTextPop();
  void KillAnimations();
  void PlayTimerFrame();
  platform::Enumerator TimerRoutine();
  platform::Enumerator ChipUpdateRoutine();

  Parts parts_;
  platform::Vector3 chipLoseTextLocalPosition_;
  std::shared_ptr<platform::Tween> shakeAnim_;
  std::shared_ptr<platform::Sequence> chipsWinLoseSeq_;
  std::shared_ptr<platform::Sequence> chipTextSeq_;
  std::shared_ptr<platform::Sequence> jackpotSeq_;
  game::model::PlayerTurn playerTurn_;
  platform::RoutineHandle timerCoroutine_;
  platform::RoutineHandle chipUpdateCoroutine_;
  bool shouldUpdateChips_ = false;
  std::int64_t updatedChips_ = 0;
  std::int64_t currentChips_ = -1;
  int trickCount_ = 0;
  bool folded_ = false;
  bool blocked_ = false;
  net::protocol::Record<net::protocol::GameUser> user_;
  game::tables::PlayerGameState playerGameState_ = game::tables::PlayerGameState::None;
  std::optional<TrickAnimationData> trickAnimationData_;
  std::shared_ptr<game::model::IBasicGameController> iBasicGameController_;
  bool isMyPlayerSitting_ = false;
  platform::Color initRadialBarGlowColor_;
  std::shared_ptr<app::util::Timer> timer_;
  int tablePosition_ = -1;
  bool playedTimerAlmostOver_ = false;
  std::uint64_t timerAlmostClipId_ = 0;
};

}  // namespace kavrik::views
