#include "views/gifts/gift_chat_assets.h"

#include <string>
#include <utility>

#include "app/views/parts/captions.h"
#include "app/views/parts/popup_parts.h"
#include "app/views/parts/ui_parts.h"
#include "app/views/ui_view_loader.h"
#include "app/views/view_names.h"
#include "app/views/widgets/buttons/scale_buttons.h"
#include "game/model/in_game_chat_controller.h"
#include "platform/assets/asset_loader.h"
#include "platform/assets/prefab.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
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
constexpr int kTilesARow = 6;
// Between the tab highlights and the buy buttons, as wide as a row of tiles with their marks.
constexpr Vector2 kViewport{688.0f, 292.0f};
constexpr float kGridPadding = 6.0f;

using app::views::parts::Area;
using app::views::parts::Pin;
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
  // A drag of the grid that starts on the tile picks nothing.
  auto* button = root.AddComponent<app::ScrollScaleButton>();
  button->SetOnClickEvent([self = platform::ObjectRef<GiftItemUiView>(view)] {
    if (GiftItemUiView* item = self.Get()) item->PressedItem();
  });
}

// A tab's new tiles are laid out before they show and start at the top of the viewport; the
// viewport's scroll rect keeps the grid between its ends from then on.
class GiftItemViewport final : public platform::Component {
 public:
  void SetGrid(platform::GridLayoutGroup* grid) { grid_ = grid; }

 protected:
  void LateUpdate() override {
    platform::GridLayoutGroup* grid = grid_.Get();
    if (grid == nullptr) return;
    platform::RectTransform& content = platform::RectTransform::Of(grid->GetSceneObject());
    const platform::ObjectRef<SceneObject> first(FirstTile(content));
    if (first == firstTile_) return;
    firstTile_ = first;
    grid->Rebuild();
    Vector2 at = content.AnchoredPosition();
    at.y = 0.0f;
    content.SetAnchoredPosition(at);
  }

 private:
  // The first tile laid out: the tiles of the tab left are hidden before they go.
  static SceneObject* FirstTile(const platform::RectTransform& content) {
    for (std::size_t i = 0; i < content.GetTransform().ChildCount(); ++i) {
      SceneObject& tile = content.GetTransform().GetChild(i)->GetSceneObject();
      if (tile.ActiveSelf()) return &tile;
    }
    return nullptr;
  }

  platform::ObjectRef<platform::GridLayoutGroup> grid_;
  platform::ObjectRef<SceneObject> firstTile_;
};

// The tiles of a tab fill the grid six a row, from the top, centred; the viewport shows two rows
// and the top of a third, which says there is more to drag into view. The whole viewport takes the
// drags, between the tiles too; the picked mark rims a tile inside the grid's padding.
platform::RectTransform* BuildGiftItemHolder(SceneObject& panel) {
  SceneObject& viewport =
      Area(panel, "GiftItemViewport", app::views::parts::kCentre, {0.0f, 0.0f}, kViewport);
  viewport.AddComponent<platform::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
  viewport.AddComponent<platform::RectMask>();
  SceneObject& holder = platform::CreateChild(viewport, "GiftItemHolder");
  platform::RectTransform& rect = Pin(holder, app::views::parts::kTop, {0.0f, 0.0f}, kViewport);
  auto* grid = holder.AddComponent<platform::GridLayoutGroup>();
  grid->SetCellSize(kTileSize);
  grid->SetSpacing({kTileSpacing, kTileSpacing});
  grid->SetConstraint(platform::GridLayoutGroup::Constraint::FixedColumnCount);
  grid->SetConstraintCount(kTilesARow);
  grid->SetPadding({0.0f, 0.0f, kGridPadding, kGridPadding});
  grid->SetChildAlignment(platform::TextAnchor::UpperCenter);
  holder.AddComponent<platform::ContentSizeFitter>()->SetVerticalFit(
      platform::ContentSizeFitter::FitMode::PreferredSize);
  auto* scroll = viewport.AddComponent<platform::ScrollRect>();
  scroll->SetHorizontal(false);
  scroll->SetVertical(true);
  // A grid no taller than the viewport stays at its top; a taller one stops with its first row at
  // the viewport's top or its last at the viewport's bottom.
  scroll->SetMovement(platform::ScrollRect::MovementType::Clamped);
  scroll->SetContent(&rect);
  viewport.AddComponent<GiftItemViewport>()->SetGrid(grid);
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
