// The gift panel opened on one seat, and its item tiles.
//
// GiftUiView lists the catalogue by category (one tab per GiftCategory), lets the player pick one
// tile and buy it for that seat (SendGift) or for everyone at the table (SendGiftToAll), and on the
// local player's own seat puts the block or unblock item first. Catalogue entries whose type or
// category names no value are left out with an Error; the rest is listed. A tile's icon is the
// sprite at the server's gift id (Block and Unblock at their type); a missing sprite leaves the
// tile without an icon, with an Error. The buy buttons follow the controller's verdicts for the
// picked tile only; with nothing picked, both buys do nothing. Each buy hides the panel.
//
// GiftItemUiView shows one tile: icon, price (or "Block Gifts" / "Unblock Gifts") and the picked
// mark; a press runs its item data's press action.
//
// Scene parts are set by the prefab builder; a missing part is skipped. Components owned by their
// scene object; main thread only.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "app/views/mono_ui_view.h"
#include "app/views/widgets/buttons/scale_buttons.h"
#include "game/controllers/gift_item_data.h"
#include "game/model/gift.h"
#include "game/tables/gift_chat_panels.h"
#include "platform/assets/prefab.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"

namespace kavrik::views {

class GiftItemUiView : public app::views::MonoUiView {
 public:
  static constexpr std::string_view kBlockGiftsText = "Block Gifts";
  static constexpr std::string_view kUnblockGiftsText = "Unblock Gifts";

  // Scene parts.
  platform::Image* imageHolder = nullptr;
  platform::SceneObject* choseHolder = nullptr;
  platform::TextLabel* costText = nullptr;

  void SetGift(std::shared_ptr<game::controllers::GiftItemData> itemData);
  // Bound to the tile's button.
  void PressedItem();
  void SetChosen(bool chosen);

  const std::optional<game::model::Gift>& GiftItem() const { return giftItem_; }
  const std::shared_ptr<game::controllers::GiftItemData>& ItemData() const { return giftItemData_; }

 private:
  std::optional<game::model::Gift> giftItem_;
  std::shared_ptr<game::controllers::GiftItemData> giftItemData_;
};

class GiftUiView : public app::views::MonoUiView, public game::tables::IGiftUiView {
 public:
  // The block item's ids: Block at 0 and Unblock at 39 name their sprites too.
  static constexpr int kBlockGiftId = 0;
  static constexpr int kUnblockGiftId = 40;

  // Scene parts.
  platform::Prefab giftItemView;
  platform::RectTransform* giftItemHolder = nullptr;
  std::vector<platform::SceneObject*> giftBarChooseGameObjects;
  std::vector<std::shared_ptr<const platform::Sprite>> giftSprites;
  app::ScaleButton* buyGiftButton = nullptr;
  app::ScaleButton* buyAllGiftButton = nullptr;

  using MonoUiView::SetController;
  void SetController(std::shared_ptr<game::controllers::IGiftController> controller) override;
  void SetAllGifts(const std::vector<net::protocol::Record<net::protocol::GiftPrint>>& giftPrints,
                   bool blockedGifts) override;
  void Release() override;

  // Bound to the tabs and the two buy buttons.
  void SetNavigation(int index);
  void SendGift();
  void SendGiftToAll();

  // The tiles of the tab shown, in order.
  std::vector<GiftItemUiView*> ItemViews() const;

 private:
  void ResetItems();
  void BuildGifts();
  void MakeItems(int category);
  void MakeItem(const game::model::Gift& gift, std::shared_ptr<const platform::Sprite> icon);
  void OnItemPressed(GiftItemUiView* itemView);
  void CheckButtons();
  std::shared_ptr<const platform::Sprite> SpriteAt(int index) const;
  std::shared_ptr<game::controllers::IGiftController> Controller() const { return giftController_.lock(); }

  std::weak_ptr<game::controllers::IGiftController> giftController_;
  platform::SceneObject* lastGiftBarSceneObject_ = nullptr;
  std::map<game::model::GiftCategory, std::vector<platform::ObjectRef<GiftItemUiView>>> giftItemUiViews_;
  std::map<game::model::GiftCategory, std::vector<game::model::Gift>> gifts_;
  std::vector<net::protocol::Record<net::protocol::GiftPrint>> giftPrints_;
  platform::ObjectRef<GiftItemUiView> lastChosenGiftItemView_;
  bool blocked_ = false;
};

}  // namespace kavrik::views
