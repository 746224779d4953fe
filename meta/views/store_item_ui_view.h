// One store tile: a chip pack (prize, VIP points, price, best-deal and most-popular marks with
// their shine and stars) or a rewarded-ad offer (ready to watch, counting down to the next reward,
// locked below a level, or a running experience bonus with its expiry bar).
//
// A free tile changes state only when it is handed new offer data (SetItem or UpdateReward); its
// count-down text does not tick by itself. A locked tile's button never acts. A running bonus's
// expiry bar starts full and fills to expires_in / duration in 2 s, then empties, to be empty
// once expires_in seconds have passed since the tile began to animate the offer (its collect
// animation included); a bonus whose duration is 0 has no share to show, so its bar stays full
// until then. The asset ends the bonus (OnCompletedSlider) once the bar is empty. A new running
// animation replaces the tile's earlier one: one expiry run per bar. Tweens target the tile's own
// objects, so they die with the tile. Owned by its scene object; main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/views/mono_ui_view.h"
#include "app/views/widgets/buttons/scale_buttons.h"
#include "meta/store/store_controller.h"
#include "platform/engine/object.h"
#include "platform/fx/particle_system.h"
#include "platform/tween/tweener.h"
#include "platform/ui/image.h"
#include "platform/ui/shine_effect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"

namespace kavrik::meta {

class StoreItemUiView final : public app::views::MonoUiView {
 public:
  static constexpr double kExpiryFillSeconds = 2.0;
  static constexpr const char* kVipPoints = "10000";
  static constexpr const char* kWatchText = "Watch";
  static constexpr const char* kBonusOnText = "Bonus is ON!";
  static constexpr const char* kLockTerm = "minlevel_to_xp_bonus";

  // The tile's objects, bound by its asset.
  struct Parts {
    app::ScaleButton* buyButton = nullptr;
    platform::TextLabel* textPackPrize = nullptr;
    platform::TextLabel* textVipPoint = nullptr;
    platform::TextLabel* textPackFee = nullptr;
    platform::TextLabel* textLock = nullptr;
    platform::Image* imagePack = nullptr;
    platform::SceneObject* goBestDeal = nullptr;
    platform::SceneObject* goMostPopular = nullptr;
    platform::Image* shine = nullptr;
    platform::SceneObject* locked = nullptr;
    std::vector<platform::ShineEffect*> starShineEffects;
    std::vector<platform::ShineEffect*> spriteShineEffects;
    platform::Image* starImageSprite = nullptr;
    platform::Image* starFilledImage = nullptr;
    platform::ShineEffect* starFilledImageShine = nullptr;
    platform::SceneObject* watchIcon = nullptr;
    platform::Slider* fillSlider = nullptr;
    platform::SceneObject* fillSliderHolder = nullptr;
    platform::TextLabel* bonusText = nullptr;
    platform::TextLabel* expireText = nullptr;
    platform::TextLabel* bonusCollectText = nullptr;
    platform::TextLabel* nextInText = nullptr;
    platform::ParticleSystem* bonusParticleSystem1 = nullptr;
    platform::ParticleSystem* bonusParticleSystem2 = nullptr;
  };
  void SetParts(const Parts& parts);

  void SetItem(const PurchasableItemData& item);
  void SetItem(const FreeTabItemData& item);
  void SetPurchasableItem(const PurchasableItemData& item);
  void SetFreeTabItem(const FreeTabItemData& item, bool updatedForCollect);
  void UpdateReward(const FreeTabItemData& item) { SetFreeTabItem(item, true); }
  void LockBuyButton();
  void UnLockBuyButton();
  platform::Vector3 GetCenterPosition() const;
  void SetXPRewardText(int amount);
  // The asset's end of the expiry bar.
  void OnCompletedSlider();

  const std::optional<PurchasableItemData>& PurchasableItem() const { return purchasableItem_; }
  const std::optional<FreeTabItemData>& FreeTabItem() const { return freeTabItemData_; }

  // The bonus animations, run by the offer's state.
  void PlayBonusCollectAnimation(const FreeTabItemData& item);
  void PlayBonusRunningAnimation(const FreeTabItemData& item);

 private:
  void SetRewardTexts(const std::optional<net::rest::Reward>& reward);
  void SetCountDownText(const net::rest::AdInfo& adInfo);
  void SetLock(const net::rest::AdInfo& adInfo);
  void PlayShineEffects();
  void PlayStarEffects();
  void RotateShine();
  void SetWatchButton(const FreeTabItemData& item);
  // The running animation of a bonus whose chain began `secondsSpent` ago (its time left counts
  // from then).
  void RunBonus(const FreeTabItemData& item, double secondsSpent);
  static void RunExpiryBar(platform::Slider& slider, double secondsLeft, std::int32_t expiresIn,
                           std::int32_t duration);

  platform::ObjectRef<app::ScaleButton> buyButton_;
  platform::ObjectRef<platform::TextLabel> textPackPrize_, textVipPoint_, textPackFee_, textLock_;
  platform::ObjectRef<platform::Image> imagePack_;
  platform::ObjectRef<platform::SceneObject> goBestDeal_, goMostPopular_;
  platform::ObjectRef<platform::Image> shine_;
  platform::ObjectRef<platform::SceneObject> locked_;
  std::vector<platform::ObjectRef<platform::ShineEffect>> starShineEffects_, spriteShineEffects_;
  platform::ObjectRef<platform::Image> starImageSprite_, starFilledImage_;
  platform::ObjectRef<platform::ShineEffect> starFilledImageShine_;
  platform::ObjectRef<platform::SceneObject> watchIcon_;
  platform::ObjectRef<platform::Slider> fillSlider_;
  platform::ObjectRef<platform::SceneObject> fillSliderHolder_;
  platform::ObjectRef<platform::TextLabel> bonusText_, expireText_, bonusCollectText_, nextInText_;
  platform::ObjectRef<platform::ParticleSystem> bonusParticleSystem1_, bonusParticleSystem2_;
  std::shared_ptr<platform::Tweener> currentRotationTween_;
  std::optional<PurchasableItemData> purchasableItem_;
  std::optional<FreeTabItemData> freeTabItemData_;
};

}  // namespace kavrik::meta
