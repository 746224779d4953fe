// The store screen (asset "InAppPurchaser", layer "UI", order 10): the tab records
// (StoreNavigation; the first is the free tab, the second the chips tab), the tiles the controller
// hands it, the wallet figures, and chips and tickets flying into the wallet and counting up.
//
// The view stays hidden from Initialize until OpenCurrentNavigationTab; Show only asks the
// controller for the current tab's content. RenderItems destroys every tile and makes the new
// ones under the current tab's content parent. The premium-coin tab is never selected.
//
// StoreChipsDemo: the decorative chips-into-the-area effect, run by the asset.
//
// Owned by their scene objects; main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/views/mono_ui_view.h"
#include "app/views/widgets/buttons/scale_buttons.h"
#include "meta/store/store_controller.h"
#include "meta/views/store_item_ui_view.h"
#include "platform/assets/prefab.h"
#include "platform/engine/enumerator.h"
#include "platform/engine/object.h"
#include "platform/tween/ease.h"
#include "platform/tween/tweener.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "views/items/collect_item_view.h"

namespace kavrik::game::commands {
// A forward declaration is enough because flights_ holds these commands only through shared_ptr,
// which can be declared with an incomplete type.
class QueueableCommand;
}

namespace kavrik::meta {

// The scene objects are held as ObjectRef, which owns nothing and gives null once its object is
// gone, while the two sprites are shared and stay alive with the record. BuildStoreView leaves
// GoExtras empty.
struct StoreNavigation {
  NavigationType navigationType = NavigationType::Unknown;
  platform::ObjectRef<platform::SceneObject> GoTab;
  std::vector<platform::ObjectRef<platform::SceneObject>> GoExtras;
  platform::ObjectRef<platform::RectTransform> Viewport;
  platform::ObjectRef<app::ScaleButton> ButtonTab;
  // BuildStoreView puts the gold picture named "TabCurrent" here and starts each button on
  // imageBtnNormal.
  std::shared_ptr<const platform::Sprite> imageBtnDisable;
  std::shared_ptr<const platform::Sprite> imageBtnNormal;
  platform::ObjectRef<platform::RectTransform> NavigationIconHolder;
  // Parent for tiles only. StoreRowViewport counts the children in LateUpdate, and a changed count
  // lays the row out again and moves it to its first tile, so a stray child would be treated as a
  // tile.
  platform::ObjectRef<platform::RectTransform> TfContent;
};

struct FreeTabImage {
  // The field has the same name as its type, so inside the struct the type must be written with
  // its namespace.
  net::rest::RewardType RewardType = net::rest::RewardType::Unknown;
  std::shared_ptr<const platform::Sprite> Sprite;
};

// MonoUiView supplies the scene life cycle and IStoreUiView is the side the controller calls.
class StoreUiView final : public app::views::MonoUiView, public IStoreUiView {
 public:
  static constexpr float kSlideSeconds = 0.35f;
  static constexpr int kFlightItems = 20;
  static constexpr int kFlightOrder = 50;
  static constexpr const char* kPurchaseFailedTerm = "purchase_failed_text";

  // Gathered by BuildStoreView while it makes the objects. The raw pointers serve only for that
  // handover; the view's own fields are ObjectRefs, which can be checked after an object is
  // destroyed.
  struct Parts {
    platform::TextLabel* textUserChips = nullptr;
    platform::TextLabel* textUserTicket = nullptr;
    platform::RectTransform* userTicketTransform = nullptr;
    platform::RectTransform* tfChipAnimationTarget = nullptr;
    std::vector<StoreNavigation> navigations;
    platform::Prefab storeItemUiView;
    std::vector<std::shared_ptr<const platform::Sprite>> storeItemChipImages;
    std::vector<FreeTabImage> freeTabImages;
    // OutQuad applies only if the builder sets nothing; BuildStoreView chooses OutCubic.
    platform::Ease startAnimationEaseType = platform::Ease::OutQuad;
  };
  // BuildStoreView calls this after the tab buttons have been bound to the view. That order works
  // because each click handler captures just an ObjectRef and the tab type, not the parts.
  void SetParts(Parts parts);

  void Initialize() override;
  void Show() override;

  // IStoreUiView.
  NavigationType CurrentNavigation() const override { return currentNavigationType_; }
  void SetInitializeNavigation(NavigationType navigationType) override;
  void RenderItems(const PurchasableItemList& items) override;
  void RenderItems(const FreeTabItemList& items) override;
  void LockBuyButtons() override;
  void UnLockBuyButtons() override;
  void SetUserChips(std::int64_t chips) override;
  void SetUserTickets(std::int64_t tickets) override;
  void OpenPurchaseCanceled() override;
  void PlayChipAnimation(const std::string& productId, std::int64_t targetChips) override;
  void PlayChipAnimation(const FreeTabItemData& item) override;
  void PlayChipAnimation(const FreeTabItemData& item, std::int64_t targetChips) override;
  void PlayBonusCollectAnimation(const FreeTabItemData& item) override;
  // A call has no effect in this view, so nothing may wait on it for a landing or a new ticket
  // figure.
  void PlayTicketAnimation() override {}
  void SetStoreController(std::weak_ptr<app::controllers::IStoreController> controller) override;
  void SetFreeTabs(bool enabled) override;
  void OpenCurrentNavigationTab() override;
  void UpdateReward(const std::shared_ptr<FreeTabItemData>& item) override;
  void SetEarnedExperience(int amount) override;
  void MoveTicketAnimation(std::int64_t tickets) override;

  // Bound to the tab buttons.
  void OnPressedTabNavigationButton(NavigationType navigationType);

  // Gives the live list, not a copy. A render replaces the tiles, so keep no iterator across one,
  // and test each ref before use.
  const std::vector<platform::ObjectRef<StoreItemUiView>>& Tiles() const { return goStoreItemUiViewList_; }
  const std::vector<StoreNavigation>& Navigations() const { return navigations_; }
  std::int64_t CurrentUserChip() const { return currentUserChip_; }
  std::int64_t CurrentUserTickets() const { return currentUserTickets_; }
  // The controller, for the asset's close button.
  std::shared_ptr<app::controllers::IController> ViewControllerForAssets() const { return ViewController(); }

 private:
  // One body can serve both kinds of list, with overload resolution choosing the PictureFor that
  // fits the item type.
  template <typename Item>
  void Render(const std::vector<std::shared_ptr<Item>>& items);
  std::shared_ptr<const platform::Sprite> PictureFor(std::size_t index,
                                                     const PurchasableItemData& item) const;
  std::shared_ptr<const platform::Sprite> PictureFor(std::size_t index, const FreeTabItemData& item) const;
  void DestroyTiles();
  // The pointer is borrowed from the scene: use it at once, since the next render destroys the
  // tile.
  StoreItemUiView* FindTile(const std::function<bool(const StoreItemUiView&)>& match) const;
  // Returns a position by value, so a flight under way need not depend on a tile that a render may
  // destroy.
  platform::Vector3 FlightStart(const std::function<bool(const StoreItemUiView&)>& match) const;
  void Fly(platform::Vector3 from, platform::RectTransform* target, views::ItemType type, double duration,
           float scale, std::function<void()> onLanded);
  void FlyChipsAndCountUp(platform::Vector3 from, std::int64_t targetChips);
  void SlidePage(const StoreNavigation& navigation);
  // The flag picks the figure: true for chips, false for tickets.
  platform::Enumerator CountUp(std::int64_t target, bool chips);

  platform::ObjectRef<platform::TextLabel> textUserChips_, textUserTicket_;
  platform::ObjectRef<platform::RectTransform> userTicketTransform_, tfChipAnimationTarget_;
  std::vector<StoreNavigation> navigations_;
  platform::Prefab storeItemUiView_;
  std::vector<std::shared_ptr<const platform::Sprite>> storeItemChipImages_;
  std::vector<FreeTabImage> freeTabImages_;
  platform::Ease startAnimationEaseType_ = platform::Ease::OutQuad;
  std::vector<platform::ObjectRef<StoreItemUiView>> goStoreItemUiViewList_;
  // Compared by type, not by position in navigations_. Until a tab is set, CurrentNavigation()
  // answers Chips, the second record that BuildStoreView adds.
  NavigationType currentNavigationType_ = NavigationType::Chips;
  platform::ObjectRef<platform::RectTransform> currentNavigationTfContent_;
  // 64 bits wide, as a wallet may pass 2,147,483,647, the most a 32-bit int can hold.
  std::int64_t currentUserChip_ = 0;
  std::int64_t currentUserTickets_ = 0;
  platform::Vector3 viewPortResetPosition_{};
  // Weak, so the view does not keep its controller alive; lock it for each use and accept null.
  std::weak_ptr<app::controllers::IStoreController> storeController_;
  std::shared_ptr<platform::Tweener> viewportTweener_;
  // Shared ownership keeps each command alive for as long as it stays in this list.
  std::vector<std::shared_ptr<game::commands::QueueableCommand>> flights_;
};

// BuildStoreView makes the four chips with alpha 0, so they stay unseen until something raises it.
// They are children of the safe area, not of the object that carries this component.
class StoreChipsDemo final : public platform::Component {
 public:
  struct Parts {
    std::vector<platform::Image*> buyChips;
    platform::RectTransform* chipArea = nullptr;
    // Separate curves per axis allow a bent path. With out-quad on x and linear on y, half time
    // gives 0.75 of the way across but 0.5 of the way up; one shared curve would keep the path
    // straight.
    platform::EaseFunction chipEaseX;
    platform::EaseFunction chipEaseY;
  };
  void SetParts(Parts parts);
  void ChipScaleAndFadeAnim();
  void ChipAnim();
  platform::Vector3 ChipPosition() const { return chipPosition_; }

 private:
  std::vector<platform::ObjectRef<platform::Image>> buyChips_;
  platform::ObjectRef<platform::RectTransform> chipArea_;
  platform::Vector3 chipPosition_{};
  platform::EaseFunction chipEaseX_;
  platform::EaseFunction chipEaseY_;
};

}  // namespace kavrik::meta
