// The welcome bonus popup's views.
//
// - WelcomeBonusUiPopUiView: the wallet (the chip format with every digit, no "$") and the
//   localized "welcomebonus_info" line. ShowWelcomeBonus writes both and hands the seat view, the
//   wallet and its own Close to the animation part, which plays the opening. Close clears the
//   animation part's completion, kills its fades and hides the view (reporting the end of the
//   close to the controller, which unloads it).
// - WelcomeBonusPopUpUiViewAnimationController: the opening as an animator asset. SetTarget keeps
//   the seat, the wallet and the completion and enables the animator; PlayAnimation sets the
//   trigger "start". The start clip calls, at its moments, PlayChipMoveAnimation (10 chip items
//   fly from this part's position to `target`: 1.1 s, 0.05 s apart, at scale 10 on the "Game"
//   layer at order -10; right after, the seat's punch (delay 1.75 s, 1.1 s, strength 0.09) and its
//   count-up of the difference to the wallet after 1.5 s, whose end sets the seat to exactly the
//   wallet and runs the completion), FadeBackGround and FadeOverlay (each to alpha 0 over 0.5 s)
//   and the asset's bound image fades (ImageFade). OnViewClosed, for the asset, clears the
//   completion and kills the fades without hiding.
//
// A chip flight outlives the popup: it is held until its last item is back in the pool. The
// seat's count-up runs to its end even when the popup went first: the seat still ends at the
// wallet; only the completion is dropped. A seat destroyed meanwhile is not touched. Scene parts
// are set by the prefab builder (meta/views/welcome_bonus_assets.h); a missing one is skipped.
// Owned by their scene objects; main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/views/mono_ui_view.h"
#include "game/tables/player_ui_view.h"
#include "meta/welcome_bonus/welcome_bonus_popup_controller.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "views/items/move_collect_item_commands.h"

namespace kavrik::platform {
class Animator;
class Image;
class TextLabel;
class Transform;
}  // namespace kavrik::platform

namespace kavrik::meta {

class WelcomeBonusPopUpUiViewAnimationController final : public app::views::MonoUiView {
 public:
  static constexpr float FadeDuration = 0.5f;
  static constexpr const char* Start = "start";

  // The chip flight to the seat.
  static constexpr int kChipItemCount = 10;
  static constexpr float kChipFlightSeconds = 1.1f;
  static constexpr float kChipFlightDelay = 0.05f;
  static constexpr float kChipScale = 10.0f;
  static constexpr const char* kChipSortingLayer = "Game";
  static constexpr int kChipOrderInLayer = -10;
  // The seat's punch and count-up, from the flight's start.
  static constexpr float kPunchDelay = 1.75f;
  static constexpr float kPunchDuration = 1.1f;
  static constexpr float kPunchStrength = 0.09f;
  static constexpr float kCountUpDelay = 1.5f;

  platform::Transform* target = nullptr;
  platform::Image* backgroundImage = nullptr;
  platform::Image* overlayImage = nullptr;
  platform::Animator* animator = nullptr;

  // The flight of the chip items from `from` to `to`, as PlayChipMoveAnimation sends it.
  static views::MoveCollectItemSettings ChipFlight(platform::Vector3 from, platform::Vector3 to);

  void SetTarget(std::shared_ptr<game::tables::IPlayerUiView> playerUiView, std::int64_t walletAmount,
                 std::function<void()> onCompleted);
  void PlayAnimation();

  // Animation events.
  void PlayChipMoveAnimation();
  void FadeBackGround();
  void FadeOverlay();
  void ImageFade(platform::Image* image, float duration);
  void OnViewClosed();
  // Kills every fade this part started.
  void CloseAnimations();

  // The flight last sent; nullptr before it and once it has landed.
  std::shared_ptr<views::MoveCollectItemsCommand> ChipMoveCommand() const { return chipMoveCommand_.lock(); }

 protected:
  void Awake() override;

 private:
  void UpdatePlayerChips();
  void Fade(platform::Image* image, float duration);

  std::shared_ptr<game::tables::IPlayerUiView> playerUiView_;
  platform::ObjectRef<platform::Object> playerUiViewAlive_;
  bool playerUiViewIsSceneObject_ = false;
  std::int64_t walletAmount_ = 0;
  std::function<void()> onCompleted_;
  // Kept in the air by the flights' own list (the popup may close before the chips land).
  std::weak_ptr<views::MoveCollectItemsCommand> chipMoveCommand_;
  std::vector<platform::ObjectRef<platform::Image>> fadedImages_;
};

class WelcomeBonusUiPopUiView final : public app::views::MonoUiView, public IWelcomeBonusPopUpUiView {
 public:
  static constexpr const char* BonusInfoString = "welcomebonus_info";

  platform::TextLabel* welcomeBonusInfoText = nullptr;
  platform::TextLabel* welcomeBonusWalletText = nullptr;
  WelcomeBonusPopUpUiViewAnimationController* welcomeBonusPopUpUiViewAnimationController = nullptr;

  void Initialize() override;
  void Release() override;

  // IWelcomeBonusPopUpUiView
  void SetWalletAmount(std::int64_t walletAmount) override { walletAmount_ = walletAmount; }
  void SetTargetPlayerUiView(std::shared_ptr<game::tables::IPlayerUiView> playerUiView) override {
    playerUiView_ = std::move(playerUiView);
  }
  void ShowWelcomeBonus() override;

  void Close();

 private:
  std::int64_t walletAmount_ = 0;
  std::shared_ptr<game::tables::IPlayerUiView> playerUiView_;
};

}  // namespace kavrik::meta
