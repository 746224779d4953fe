/*
 * Builds the gift panel's tiles for one tab at a time and turns a press on a tile into a purchase.
 * SetAllGifts stores the catalogue and the blocked flag, and every tab switch then rebuilds from
 * those stored copies: old tiles go, the entries are sorted into categories, new tiles are made. A
 * press runs the action held in the tile's item data, which marks the tile and asks the controller
 * about the buy buttons. SendGift and SendGiftToAll read that marked tile, so both depend on a
 * press since the last rebuild.
 */
#include "views/gifts/gift_ui_view.h"

#include <string>
#include <utility>

#include "app/reporting/logger.h"
#include "app/util/util.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"

namespace kavrik::views {

using app::reporting::Logger;
using game::controllers::GiftItemData;
using game::model::Gift;
using game::model::GiftCategory;
using game::model::GiftType;
namespace protocol = net::protocol;

// ---- GiftItemUiView ----

void GiftItemUiView::SetGift(std::shared_ptr<GiftItemData> itemData) {
  // Null data leaves the tile showing what it showed before.
  if (itemData == nullptr) return;
  if (imageHolder != nullptr) imageHolder->SetSprite(itemData->ItemImage());
  giftItem_ = itemData->Gift();
  // The block and unblock items carry cost 0, so they show a text in place of a price.
  if (costText != nullptr) {
    switch (giftItem_->Type()) {
      case GiftType::Unblock: costText->SetText(std::string(kUnblockGiftsText)); break;
      case GiftType::Block: costText->SetText(std::string(kBlockGiftsText)); break;
      default: costText->SetText(app::Util::ChipFormat(giftItem_->GiftCost(), true, true)); break;
    }
  }
  giftItemData_ = std::move(itemData);
}

void GiftItemUiView::PressedItem() {
  // Both a tile without data and data without an action make the press do nothing.
  if (giftItemData_ == nullptr || !giftItemData_->OnPressed()) return;
  // The action may reset the panel, which drops this tile's data: run it from a copy.
  const std::shared_ptr<GiftItemData> data = giftItemData_;
  data->OnPressed()(*data);
}

void GiftItemUiView::SetChosen(bool chosen) {
  if (choseHolder != nullptr) choseHolder->SetActive(chosen);
}

// ---- GiftUiView ----

void GiftUiView::SetController(std::shared_ptr<game::controllers::IGiftController> controller) {
  // Kept as a weak reference: every use locks it through Controller() and must cope with null.
  giftController_ = controller;
}

void GiftUiView::SetAllGifts(const std::vector<protocol::Record<protocol::GiftPrint>>& giftPrints,
                             bool blockedGifts) {
  // Both fields must be set before SetNavigation, which builds the first tab from them.
  giftPrints_ = giftPrints;
  blocked_ = blockedGifts;
  SetNavigation(0);
}

// An index outside the tabs lights no highlight and finds no category, so at most the block item
// is listed. The index is cast straight to GiftCategory, so the tab order has to match the
// enumerators.
void GiftUiView::SetNavigation(int index) {
  if (lastGiftBarSceneObject_ != nullptr) lastGiftBarSceneObject_->SetActive(false);
  lastGiftBarSceneObject_ = nullptr;
  if (index >= 0 && static_cast<std::size_t>(index) < giftBarChooseGameObjects.size() &&
      giftBarChooseGameObjects[static_cast<std::size_t>(index)] != nullptr) {
    lastGiftBarSceneObject_ = giftBarChooseGameObjects[static_cast<std::size_t>(index)];
    lastGiftBarSceneObject_->SetActive(true);
  }
  // The order matters: ResetItems empties gifts_, BuildGifts refills it and MakeItems reads it.
  // Without the reset each switch would append the catalogue again.
  ResetItems();
  BuildGifts();
  MakeItems(index);
}

// The tiles are destroyed rather than only hidden: each tab switch makes its own.
void GiftUiView::ResetItems() {
  // Dropping the choice with the tiles keeps both buys idle until a tile of the new tab is
  // pressed.
  lastChosenGiftItemView_ = {};
  for (auto& [category, views] : giftItemUiViews_) {
    for (auto& ref : views) {
      if (GiftItemUiView* view = ref.Get()) {
        view->GetSceneObject().SetActive(false);
        platform::Engine::Instance().Destroy(view->GetSceneObject());
      }
    }
  }
  giftItemUiViews_.clear();
  gifts_.clear();
}

void GiftUiView::BuildGifts() {
  std::vector<Gift> all;
  for (std::size_t i = 0; i < giftPrints_.size(); ++i) {
    const auto& print = giftPrints_[i];
    // Empty records are passed over without a log entry.
    if (print == nullptr) continue;
    const std::string typeName = print->Type.value_or("");
    const std::string categoryName = print->Category.value_or("");
    const auto type = game::model::GiftTypeFromServerName(typeName);
    const auto category = game::model::GiftCategoryFromServerName(categoryName);
    if (!type || !category) {
      // One unknown name leaves that gift out, not the whole catalogue.
      Logger::Error("[GiftUiView]::SetGifts: unknown gift type \"{0}\" or category \"{1}\" at {2}; skipped",
                    typeName, categoryName, i);
      continue;
    }
    // The id is the position in the server's list, not a count of accepted gifts. With entry 1
    // skipped, entries 0 and 2 keep the ids 0 and 2, so purchases and icons still match the list.
    all.emplace_back(static_cast<int>(i), *type, *category, print->Cost);
  }
  // Luxury is taken as the last category; one added after it would get no list here. Within a
  // category the gifts keep catalogue order.
  for (int c = 0; c <= static_cast<int>(GiftCategory::Luxury); ++c) {
    const auto category = static_cast<GiftCategory>(c);
    for (const Gift& gift : all)
      if (gift.GiftCategory() == category) gifts_[category].push_back(gift);
  }
}

std::shared_ptr<const platform::Sprite> GiftUiView::SpriteAt(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= giftSprites.size() ||
      giftSprites[static_cast<std::size_t>(index)] == nullptr) {
    Logger::Error("[GiftUiView]::MakeItems: no gift sprite at {0} (the panel has {1})", index,
                  giftSprites.size());
    return nullptr;
  }
  return giftSprites[static_cast<std::size_t>(index)];
}

// The block or unblock item is made first and on every tab, though it is filed under FoodAndDrink.
// ResetItems walks all categories, so it goes away with the others whichever tab was open.
void GiftUiView::MakeItems(int category) {
  const auto controller = Controller();
  if (controller != nullptr && controller->GetMyUser()) {
    const Gift block = blocked_ ? Gift(kUnblockGiftId, GiftType::Unblock, GiftCategory::FoodAndDrink, 0)
                                : Gift(kBlockGiftId, GiftType::Block, GiftCategory::FoodAndDrink, 0);
    MakeItem(block, SpriteAt(static_cast<int>(block.Type())));
  }
  const auto found = gifts_.find(static_cast<GiftCategory>(category));
  if (found == gifts_.end()) return;
  // Catalogue icons start at sprite 1 because sprite 0 is the block icon: the gift with id 4 takes
  // sprite 5.
  for (const Gift& gift : found->second) MakeItem(gift, SpriteAt(gift.Id() + 1));
}

void GiftUiView::MakeItem(const Gift& gift, std::shared_ptr<const platform::Sprite> icon) {
  if (giftItemHolder == nullptr) return;
  platform::SceneObject* object = giftItemView.Instantiate(&giftItemHolder->GetSceneObject().GetTransform());
  GiftItemUiView* itemView = object != nullptr ? object->GetComponent<GiftItemUiView>() : nullptr;
  if (itemView == nullptr) {
    Logger::Error("[GiftUiView]::MakeItems: the item template made no GiftItemUiView");
    return;
  }
  platform::ObjectRef<GiftUiView> self(this);
  platform::ObjectRef<GiftItemUiView> itemRef(itemView);
  // The data is held by the tile and may outlive it while a press runs, so the action keeps object
  // references and checks both before use.
  auto data = std::make_shared<GiftItemData>(gift, [self, itemRef](GiftItemData&) {
    GiftUiView* panel = self.Get();
    GiftItemUiView* item = itemRef.Get();
    if (panel != nullptr && item != nullptr) panel->OnItemPressed(item);
  });
  // The icon goes in before SetGift, which reads the item image straight away.
  data->SetIcon(std::move(icon));
  itemView->SetGift(std::move(data));
  itemView->SetChosen(false);
  giftItemUiViews_[gift.GiftCategory()].push_back(itemRef);
}

void GiftUiView::OnItemPressed(GiftItemUiView* itemView) {
  // Unmarking comes first so that pressing the same tile twice leaves it marked.
  if (GiftItemUiView* last = lastChosenGiftItemView_.Get()) last->SetChosen(false);
  itemView->SetChosen(true);
  lastChosenGiftItemView_ = platform::ObjectRef<GiftItemUiView>(itemView);
  CheckButtons();
}

void GiftUiView::CheckButtons() {
  GiftItemUiView* chosen = lastChosenGiftItemView_.Get();
  const auto controller = Controller();
  if (chosen == nullptr || !chosen->GiftItem() || controller == nullptr) return;
  // Both checks get the price of a single gift; any reckoning for the whole table is left to the
  // controller.
  const std::int64_t cost = chosen->GiftItem()->GiftCost();
  if (buyGiftButton != nullptr) {
    const bool enabled = controller->CheckForEnableBuyGiftButton(cost);
    buyGiftButton->SetButtonEnabled(enabled);
    buyGiftButton->SetInteractable(enabled);
  }
  if (buyAllGiftButton != nullptr) {
    const bool enabled = controller->CheckForEnableBuyAllGiftButton(cost);
    buyAllGiftButton->SetButtonEnabled(enabled);
    buyAllGiftButton->SetInteractable(enabled);
  }
}

namespace {
bool IsBlockItem(const Gift& gift) {
  return gift.Type() == GiftType::Block || gift.Type() == GiftType::Unblock;
}
}  // namespace

void GiftUiView::SendGift() {
  GiftItemUiView* chosen = lastChosenGiftItemView_.Get();
  const auto controller = Controller();
  if (chosen == nullptr || !chosen->GiftItem() || controller == nullptr) return;
  // Copied by value, so the gift stays valid even if the controller's call resets the panel and
  // its tiles.
  const Gift gift = *chosen->GiftItem();
  // The block item toggles blocking. An ordinary gift on the player's own blocked seat takes the
  // unblock route, and any other gift goes to the seat's player.
  if (IsBlockItem(gift)) {
    controller->TriggerBlockGift();
  } else if (blocked_ && controller->GetMyUser()) {
    controller->SendGiftMyUserAfterUnblockGift(gift);
  } else {
    controller->SendGiftToPlayer(gift);
  }
  Hide();
}

void GiftUiView::SendGiftToAll() {
  GiftItemUiView* chosen = lastChosenGiftItemView_.Get();
  const auto controller = Controller();
  if (chosen == nullptr || !chosen->GiftItem() || controller == nullptr) return;
  const Gift gift = *chosen->GiftItem();
  // The block item does the same here as in SendGift; it is not sent to the table.
  if (IsBlockItem(gift)) {
    controller->TriggerBlockGift();
  } else {
    controller->SendGiftToAll(gift);
  }
  Hide();
}

// The raw pointers hold only until the next tab switch or Release, which destroy the tiles.
std::vector<GiftItemUiView*> GiftUiView::ItemViews() const {
  std::vector<GiftItemUiView*> views;
  for (const auto& [category, refs] : giftItemUiViews_)
    for (const auto& ref : refs)
      if (GiftItemUiView* view = ref.Get()) views.push_back(view);
  return views;
}

void GiftUiView::Release() {
  // Tiles go before the base class's release. With the prints cleared too, a later tab switch
  // lists no catalogue gifts until SetAllGifts runs again.
  ResetItems();
  giftPrints_.clear();
  lastChosenGiftItemView_ = {};
  MonoUiView::Release();
}

}  // namespace kavrik::views
