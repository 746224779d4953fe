#include "views/gifts/gift_chat_assets.h"

#include <string>
#include <utility>

#include "app/views/parts/captions.h"
#include "app/views/parts/popup_parts.h"
#include "app/views/ui_view_loader.h"
#include "app/views/view_names.h"
#include "app/views/widgets/buttons/scale_buttons.h"
#include "game/model/in_game_chat_controller.h"
#include "platform/assets/asset_loader.h"
#include "platform/assets/prefab.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "views/chat/chat_ui_view.h"
#include "views/gifts/gift_ui_view.h"
#include "views/panel_parts.h"
#include "views/view_assets.h"

namespace kavrik::views {

namespace {

using platform::Color;
using platform::SceneObject;
using platform::Vector2;

constexpr const char* kGiftPanelKey = "GiftPanel";
constexpr const char* kGiftItemKey = "GiftItem";
constexpr const char* kChatKey = "Chat";
constexpr Color kPanelColor{0.10f, 0.08f, 0.18f, 0.95f};
constexpr Color kTabColor{0.30f, 0.25f, 0.55f, 1.0f};
constexpr Color kButtonColor{0.20f, 0.70f, 0.35f, 1.0f};
constexpr int kTabCount = 4;
// The tabs' captions, in the order of the gift categories they show.
constexpr const char* kTabCaptions[kTabCount] = {"gift_tab_food_and_drink", "gift_tab_fun", "gift_tab_flirt",
                                                 "gift_tab_luxury"};
constexpr int kEmojiCount = 12;
constexpr Vector2 kTileSize{104.0f, 124.0f};
constexpr float kTileSpacing = 10.0f;

using panel_parts::Box;
using panel_parts::Button;

void BuildGiftItem(SceneObject& root) {
  PlaceRect(root, {0.5f, 0.5f}, {0.0f, 0.0f}, kTileSize);
  root.AddComponent<platform::Image>()->SetSprite(
      SolidSprite("GiftItemBackground", kTileSize, {0.2f, 0.2f, 0.3f, 1.0f}));
  auto* view = root.AddComponent<GiftItemUiView>();
  // The mark rims the tile, inside the grid's spacing.
  SceneObject& chose = Box(root, "ChoseHolder", {0.0f, 0.0f}, {kTileSize.x + 8.0f, kTileSize.y + 8.0f},
                           {1.0f, 0.85f, 0.2f, 0.6f});
  chose.SetActive(false);
  view->choseHolder = &chose;
  SceneObject& icon = platform::CreateChild(root, "ImageHolder");
  PlaceRect(icon, {0.5f, 0.5f}, {0.0f, 16.0f}, {64.0f, 64.0f});
  view->imageHolder = icon.AddComponent<platform::Image>();
  view->costText =
      popup_parts::CentredText(root, "CostText", {0.0f, -44.0f}, {kTileSize.x - 8.0f, 24.0f}, 14.0f);
  auto* button = root.AddComponent<app::ScaleButton>();
  button->SetOnClickEvent([self = platform::ObjectRef<GiftItemUiView>(view)] {
    if (GiftItemUiView* item = self.Get()) item->PressedItem();
  });
}

// The tiles of a tab fill the holder's grid row by row, centred.
platform::RectTransform* BuildGiftItemHolder(SceneObject& panel) {
  SceneObject& holder = platform::CreateChild(panel, "GiftItemHolder");
  platform::RectTransform& rect = PlaceRect(holder, {0.5f, 0.5f}, {0.0f, 20.0f}, {680.0f, 260.0f});
  auto* grid = holder.AddComponent<platform::GridLayoutGroup>();
  grid->SetCellSize(kTileSize);
  grid->SetSpacing({kTileSpacing, kTileSpacing});
  grid->SetChildAlignment(platform::TextAnchor::UpperCenter);
  return &rect;
}

void BuildGiftPanel(SceneObject& root, const std::vector<std::shared_ptr<const platform::Sprite>>& sprites) {
  SceneObject& panel = popup_parts::CentredPanel(root, "GiftPanelBackground", {720.0f, 440.0f}, kPanelColor);
  auto* view = root.AddComponent<GiftUiView>();
  view->giftSprites = sprites;
  view->giftItemView = platform::Prefab(kGiftItemKey, BuildGiftItem);
  for (int tab = 0; tab < kTabCount; ++tab) {
    const std::string name = "Tab" + std::to_string(tab);
    const Vector2 at{-270.0f + 180.0f * static_cast<float>(tab), 180.0f};
    app::ScaleButton* tabButton = Button(panel, view, name, at, {170.0f, 48.0f}, kTabColor,
                                         [tab](GiftUiView& v) { v.SetNavigation(tab); });
    app::views::parts::TranslatedCaption(tabButton->GetSceneObject(), "Caption", kTabCaptions[tab], 18.0f);
    SceneObject& highlight =
        Box(panel, name + "Highlight", {at.x, at.y - 28.0f}, {170.0f, 6.0f}, {1.0f, 0.85f, 0.2f, 1.0f});
    highlight.SetActive(false);
    view->giftBarChooseGameObjects.push_back(&highlight);
  }
  view->giftItemHolder = BuildGiftItemHolder(panel);
  view->buyGiftButton = Button(panel, view, "BuyGiftButton", {-120.0f, -180.0f}, {200.0f, 52.0f},
                               kButtonColor, [](GiftUiView& v) { v.SendGift(); });
  app::views::parts::TranslatedCaption(view->buyGiftButton->GetSceneObject(), "Caption", "gift_button_send");
  view->buyAllGiftButton = Button(panel, view, "BuyAllGiftButton", {120.0f, -180.0f}, {200.0f, 52.0f},
                                  kButtonColor, [](GiftUiView& v) { v.SendGiftToAll(); });
  app::views::parts::TranslatedCaption(view->buyAllGiftButton->GetSceneObject(), "Caption",
                                       "gift_button_send_to_all");
}

void BuildChat(SceneObject& root) {
  SceneObject& panel = popup_parts::CentredPanel(root, "ChatBackground", {560.0f, 480.0f}, kPanelColor);
  auto* view = root.AddComponent<ChatUiView>();
  const auto& names = game::model::kChatMessageEnumNames;
  int row = 0;
  for (const auto& entry : names.Entries()) {
    const auto member = entry.value;
    const std::string_view key = entry.name;
    const std::string name = "Phrase" + std::to_string(static_cast<int>(member));
    const int line = row / 2;  // two phrases a line
    const Vector2 at{-140.0f + 280.0f * static_cast<float>(row % 2),
                     200.0f - 48.0f * static_cast<float>(line)};
    ChatUiMessage message;
    message.MessageId = static_cast<int>(member);
    message.Message = std::string(key);
    auto* button = Button(panel, view, name, at, {260.0f, 40.0f}, kTabColor, [](ChatUiView&) {});
    message.MessageText = popup_parts::Caption(button->GetSceneObject(), (name + "Text").c_str(), {}, 18.0f);
    button->SetOnClickEvent([self = platform::ObjectRef<ChatUiView>(view), text = message.MessageText] {
      if (ChatUiView* chat = self.Get()) chat->SendChatMessage(text);
    });
    view->chatMessages.push_back(std::move(message));
    ++row;
  }
  for (int emoji = 0; emoji < kEmojiCount; ++emoji) {
    const int line = emoji / 6;  // six emojis a line
    const Vector2 at{-220.0f + 88.0f * static_cast<float>(emoji % 6),
                     -120.0f - 70.0f * static_cast<float>(line)};
    const float hue = static_cast<float>(emoji) / static_cast<float>(kEmojiCount);
    Button(panel, view, "Emoji" + std::to_string(emoji), at, {60.0f, 60.0f}, {1.0f, hue, 0.2f, 1.0f},
           [emoji](ChatUiView& v) { v.SendEmojiMessage(emoji); });
  }
}

}  // namespace

void RegisterGiftAndChatPanels(platform::AssetLoader& assets, app::views::UiViewLoader* uiViewLoader,
                               std::vector<std::shared_ptr<const platform::Sprite>> giftSprites) {
  assets.RegisterPrefab(kGiftItemKey, BuildGiftItem);
  assets.RegisterPrefab(kGiftPanelKey, [sprites = std::move(giftSprites)](SceneObject& root) {
    BuildGiftPanel(root, sprites);
  });
  assets.RegisterPrefab(kChatKey, BuildChat);
  if (uiViewLoader == nullptr) return;
  uiViewLoader->PanelRefPairs().push_back(
      {app::views::UiViewName::Gift, platform::AssetReference(kGiftPanelKey)});
  uiViewLoader->PanelRefPairs().push_back({app::views::UiViewName::Chat, platform::AssetReference(kChatKey)});
}

}  // namespace kavrik::views
