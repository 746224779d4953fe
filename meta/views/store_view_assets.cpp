#include "meta/views/store_view_assets.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/controllers/i_controller.h"
#include "app/views/parts/popup_parts.h"
#include "meta/views/asset_parts.h"
#include "meta/views/store_ui_view.h"
#include "platform/fx/particle_system.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/shine_effect.h"
#include "platform/ui/slider.h"

namespace kavrik::meta {

namespace {

using app::views::parts::kTop;
using app::views::parts::kTopLeft;
using app::views::parts::kTopRight;
using app::views::popup_parts::Caption;
using assets::Area;
using assets::Box;
using assets::Cover;
using assets::kScreen;
using assets::Pin;
using assets::Solid;
using assets::Words;
using platform::Color;
using platform::SceneObject;
using platform::TextAnchor;
using platform::Vector2;

constexpr Vector2 kTile{208.0f, 292.0f};
constexpr Vector2 kTab{195.0f, 56.0f};
// The pages fill the safe area's width below the tabs.
constexpr Vector2 kPage{1334.0f, 528.0f};
constexpr float kTabsFromTop = 72.0f;
constexpr float kPagesFromTop = 140.0f;
constexpr Color kGold{0.95f, 0.78f, 0.20f, 1.0f};
constexpr Color kTicketPurple{0.7f, 0.4f, 0.85f, 1.0f};

platform::Image* Picture(SceneObject& parent, const std::string& name, Vector2 position, Vector2 size,
                         Color color) {
  return Box(parent, name, position, size, color).GetComponent<platform::Image>();
}

SceneObject& Hidden(SceneObject& object) {
  object.SetActive(false);
  return object;
}

platform::ShineEffect* Shine(SceneObject& parent, const std::string& name, Vector2 position) {
  return Box(parent, name, position, {42.0f, 42.0f}, {1.0f, 1.0f, 0.8f, 0.8f})
      .AddComponent<platform::ShineEffect>();
}

// A mark across the tile's top edge: a ribbon with its words.
SceneObject& Mark(SceneObject& root, const std::string& name, const char* words, Color color) {
  SceneObject& mark = Box(root, name, {0.0f, 128.0f}, {150.0f, 26.0f}, color);
  Caption(mark, "Caption", words, 15.0f);
  return Hidden(mark);
}

// A tab's row of tiles as its viewport shows it. The viewport's mask clips the row to it: a tile is
// drawn and takes taps only where it shows, so a tile half in view shows its half and a touch on the
// hidden half reaches nothing. A tile with no part in view is also left out of the screen (its group
// transparent and letting rays through), so that nothing counts it as shown until the row is
// dragged to it. The row never slides past its ends: a row narrower than the viewport stays
// centred, a wider one starts at its first tile and stops at its last.
class StoreRowViewport final : public platform::Component {
 public:
  void SetRow(platform::HorizontalLayoutGroup* row) { row_ = row; }

 protected:
  void LateUpdate() override {
    platform::HorizontalLayoutGroup* row = row_.Get();
    if (row == nullptr) return;
    platform::RectTransform& content = platform::RectTransform::Of(row->GetSceneObject());
    const std::size_t tiles = content.GetTransform().ChildCount();
    // A new row is laid out before it is shown.
    if (tiles != tiles_) row->Rebuild();
    const float reach = std::max(
        0.0f, (content.SizeDelta().x - platform::RectTransform::Of(GetSceneObject()).GetRect().width) / 2);
    platform::Vector2 at = content.AnchoredPosition();
    if (tiles != tiles_) at.x = reach;
    tiles_ = tiles;
    at.x = std::clamp(at.x, -reach, reach);
    content.SetAnchoredPosition(at);
    ShowTilesInView(content);
  }

 private:
  void ShowTilesInView(platform::RectTransform& content) const {
    const auto view = platform::RectTransform::Of(GetSceneObject()).GetWorldCorners();
    for (std::size_t i = 0; i < content.GetTransform().ChildCount(); ++i) {
      platform::SceneObject& tile = content.GetTransform().GetChild(i)->GetSceneObject();
      auto* group = tile.GetComponent<platform::CanvasGroup>();
      if (group == nullptr) continue;
      const auto corners = platform::RectTransform::Of(tile).GetWorldCorners();
      const bool inView = corners[2].x > view[0].x && corners[0].x < view[2].x;
      group->SetAlpha(inView ? 1.0f : 0.0f);
      group->SetBlocksRaycasts(inView);
    }
  }

  platform::ObjectRef<platform::HorizontalLayoutGroup> row_;
  std::size_t tiles_ = 0;
};

StoreNavigation Tab(SceneObject& safe, StoreUiView* view, NavigationType type, const std::string& name,
                    const char* caption, float x) {
  StoreNavigation navigation;
  navigation.navigationType = type;
  SceneObject& buttonObject = Area(safe, name + "TabButton", {0.0f, 0.0f}, kTab);
  Pin(buttonObject, kTop, {x, -kTabsFromTop}, kTab);
  navigation.imageBtnNormal = Solid(name + "TabNormal", kTab, {0.25f, 0.30f, 0.45f, 1.0f});
  navigation.imageBtnDisable = Solid(name + "TabCurrent", kTab, {0.85f, 0.65f, 0.20f, 1.0f});
  buttonObject.AddComponent<platform::Image>()->SetSprite(navigation.imageBtnNormal);
  Caption(buttonObject, "Caption", caption, 22.0f);
  auto* button = buttonObject.AddComponent<app::ScaleButton>();
  button->SetOnClickEvent([self = platform::ObjectRef<StoreUiView>(view), type] {
    if (StoreUiView* target = self.Get()) target->OnPressedTabNavigationButton(type);
  });
  navigation.ButtonTab = button;
  navigation.NavigationIconHolder =
      &platform::RectTransform::Of(Area(buttonObject, "IconHolder", {-62.0f, 0.0f}, {42.0f, 42.0f}));
  SceneObject& page = Hidden(Area(safe, name + "Page", {0.0f, 0.0f}, kPage));
  Pin(page, kTop, {0.0f, -kPagesFromTop}, kPage);
  navigation.GoTab = &page;
  SceneObject& viewport = Area(page, "Viewport", {0.0f, 0.0f}, kPage);
  navigation.Viewport = &platform::RectTransform::Of(viewport);
  // The whole viewport takes the drags that scroll the row, between the tiles too; the row shows
  // only inside it.
  viewport.AddComponent<platform::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
  viewport.AddComponent<platform::RectMask>();
  // The tiles side by side in the middle of the page, the row as wide as they are.
  SceneObject& content = Area(viewport, "Content", {0.0f, 0.0f}, kPage);
  auto* row = content.AddComponent<platform::HorizontalLayoutGroup>();
  row->SetSpacing(8.0f);
  row->SetChildAlignment(TextAnchor::MiddleCenter);
  content.AddComponent<platform::ContentSizeFitter>()->SetHorizontalFit(
      platform::ContentSizeFitter::FitMode::PreferredSize);
  navigation.TfContent = &platform::RectTransform::Of(content);
  auto* scroll = page.AddComponent<platform::ScrollRect>();
  scroll->SetHorizontal(true);
  scroll->SetVertical(false);
  scroll->SetContent(&platform::RectTransform::Of(content));
  viewport.AddComponent<StoreRowViewport>()->SetRow(row);
  return navigation;
}

// The tile's texts from the picture down to the buy button, which the count-down text replaces.
void TileTexts(SceneObject& root, StoreItemUiView::Parts& parts) {
  parts.textPackPrize = Words(root, "TextPackPrize", {0.0f, -50.0f}, {194.0f, 28.0f}, 22.0f);
  parts.textVipPoint = Words(root, "TextVipPoint", {0.0f, -75.0f}, {194.0f, 20.0f}, 15.0f);
  parts.bonusText = Words(root, "BonusText", {0.0f, -75.0f}, {194.0f, 20.0f}, 15.0f);
  parts.bonusCollectText = Words(root, "BonusCollectText", {0.0f, -95.0f}, {194.0f, 18.0f}, 13.0f);
  parts.nextInText = Words(root, "NextInText", {0.0f, -125.0f}, {194.0f, 30.0f}, 16.0f);
  parts.nextInText->GetSceneObject().SetActive(false);
}

// A button in a scrolling row: a drag of the row that starts on it buys nothing.
void BuyButton(SceneObject& root, StoreItemUiView::Parts& parts) {
  SceneObject& buttonObject = Box(root, "BuyButton", {0.0f, -125.0f}, {160.0f, 38.0f}, assets::kButtonGreen);
  parts.buyButton = assets::ScaleButtonOn<app::ScrollScaleButton>(buttonObject);
  parts.textPackFee = Caption(buttonObject, "TextPackFee", {}, assets::kCaptionSize);
  parts.watchIcon =
      &Hidden(Box(buttonObject, "WatchIcon", {-62.0f, 0.0f}, {24.0f, 24.0f}, {1.0f, 1.0f, 1.0f, 1.0f}));
}

// The bonus star over the picture with its shines, and the expiry bar under the texts.
void BonusParts(SceneObject& root, StoreItemUiView::Parts& parts) {
  for (int i = 0; i < 3; ++i) {
    auto* star =
        Shine(root, "StarShine" + std::to_string(i), {-69.0f + 69.0f * static_cast<float>(i), 92.0f});
    star->GetSceneObject().SetActive(false);
    parts.starShineEffects.push_back(star);
  }
  parts.spriteShineEffects.push_back(Shine(root, "SpriteShine", {0.0f, 32.0f}));
  // The empty star shows through only where the bonus's animations put it.
  parts.starImageSprite =
      Picture(root, "StarImage", {0.0f, 32.0f}, {100.0f, 100.0f}, {0.6f, 0.6f, 0.6f, 0.0f});
  parts.starFilledImage =
      Picture(root, "StarFilled", {0.0f, 32.0f}, {100.0f, 100.0f}, {1.0f, 0.85f, 0.25f, 0.0f});
  parts.starFilledImageShine =
      Shine(parts.starFilledImage->GetSceneObject(), "StarFilledShine", {0.0f, 0.0f});
  SceneObject& holder = Hidden(Area(root, "FillSliderHolder", {0.0f, -118.0f}, {181.0f, 14.0f}));
  parts.fillSliderHolder = &holder;
  parts.fillSlider =
      Area(holder, "FillSlider", {0.0f, 0.0f}, {181.0f, 14.0f}).AddComponent<platform::Slider>();
  parts.expireText = Words(root, "ExpireText", {0.0f, -136.0f}, {194.0f, 18.0f}, 13.0f);
  parts.bonusParticleSystem1 =
      Area(root, "BonusParticles1", {0.0f, 32.0f}, {10.0f, 10.0f}).AddComponent<platform::ParticleSystem>();
  parts.bonusParticleSystem2 =
      Area(root, "BonusParticles2", {0.0f, 32.0f}, {10.0f, 10.0f}).AddComponent<platform::ParticleSystem>();
  parts.bonusParticleSystem1->GetSceneObject().SetActive(false);
}

// The lock over the picture and its shines, clear of the texts under it, which stay readable.
void Lock(SceneObject& root, StoreItemUiView::Parts& parts) {
  SceneObject& locked =
      Hidden(Box(root, "Locked", {0.0f, 55.0f}, {kTile.x, 182.0f}, {0.0f, 0.0f, 0.0f, 0.6f}));
  parts.locked = &locked;
  parts.textLock = Words(locked, "TextLock", {0.0f, 0.0f}, {194.0f, 42.0f}, 18.0f);
}

// The wallet along the top of the safe area: chips and tickets with their landing points.
void Wallet(SceneObject& safe, StoreUiView::Parts& parts) {
  SceneObject& chips = Box(safe, "ChipTarget", {0.0f, 0.0f}, {36.0f, 36.0f}, kGold);
  parts.tfChipAnimationTarget = &Pin(chips, kTopLeft, {16.0f, -16.0f}, {36.0f, 36.0f});
  parts.textUserChips =
      Words(safe, "TextUserChips", {0.0f, 0.0f}, {300.0f, 40.0f}, 26.0f, TextAnchor::MiddleLeft);
  Pin(parts.textUserChips->GetSceneObject(), kTopLeft, {60.0f, -14.0f}, {300.0f, 40.0f});
  SceneObject& tickets = Box(safe, "TicketTarget", {0.0f, 0.0f}, {36.0f, 36.0f}, kTicketPurple);
  parts.userTicketTransform = &Pin(tickets, kTopLeft, {380.0f, -16.0f}, {36.0f, 36.0f});
  parts.textUserTicket =
      Words(safe, "TextUserTicket", {0.0f, 0.0f}, {140.0f, 40.0f}, 26.0f, TextAnchor::MiddleLeft);
  Pin(parts.textUserTicket->GetSceneObject(), kTopLeft, {424.0f, -14.0f}, {140.0f, 40.0f});
}

// The decorative chips that fly into their area beside the close button.
void ChipsDemo(SceneObject& safe) {
  SceneObject& demoArea = Area(safe, "ChipsDemo", {0.0f, 0.0f}, {83.0f, 42.0f});
  Pin(demoArea, kTopRight, {-96.0f, -14.0f}, {83.0f, 42.0f});
  StoreChipsDemo::Parts demo;
  demo.chipArea = &platform::RectTransform::Of(demoArea);
  for (int i = 0; i < 4; ++i) {
    demo.buyChips.push_back(Picture(safe, "DemoChip" + std::to_string(i),
                                    {347.0f + 21.0f * static_cast<float>(i), 278.0f}, {28.0f, 28.0f},
                                    {1.0f, 0.8f, 0.2f, 0.0f}));
  }
  demoArea.AddComponent<StoreChipsDemo>()->SetParts(std::move(demo));
}

void CloseButton(SceneObject& safe, StoreUiView* view) {
  SceneObject& close = Box(safe, "CloseButton", {0.0f, 0.0f}, {56.0f, 56.0f}, {0.8f, 0.2f, 0.2f, 1.0f});
  Pin(close, kTopRight, {-16.0f, -8.0f}, {56.0f, 56.0f});
  Caption(close, "Caption", app::views::popup_parts::kCloseGlyph, 32.0f);
  close.AddComponent<app::ScaleButton>()->SetOnClickEvent([self = platform::ObjectRef<StoreUiView>(view)] {
    StoreUiView* target = self.Get();
    const auto controller = target != nullptr ? target->ViewControllerForAssets() : nullptr;
    if (controller != nullptr) controller->Close({});
  });
}

}  // namespace

void BuildStoreItemView(SceneObject& root) {
  platform::RectTransform::Of(root).SetSizeDelta(kTile);
  root.AddComponent<platform::Image>()->SetSprite(Solid("StoreTile", kTile, {0.14f, 0.18f, 0.30f, 1.0f}));
  // Through it the row's viewport leaves the tile out while no part of it lies in view.
  root.AddComponent<platform::CanvasGroup>();
  StoreItemUiView::Parts parts;
  parts.imagePack = Picture(root, "ImagePack", {0.0f, 32.0f}, {120.0f, 120.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
  parts.shine = Picture(root, "Shine", {0.0f, 32.0f}, {160.0f, 160.0f}, {1.0f, 0.9f, 0.5f, 0.4f});
  TileTexts(root, parts);
  BuyButton(root, parts);
  parts.goBestDeal = &Mark(root, "BestDeal", "BEST DEAL", {0.85f, 0.25f, 0.25f, 1.0f});
  parts.goMostPopular = &Mark(root, "MostPopular", "MOST POPULAR", {0.25f, 0.55f, 0.85f, 1.0f});
  BonusParts(root, parts);
  Lock(root, parts);
  auto* view = root.AddComponent<StoreItemUiView>();
  view->SetParts(parts);
  // The bar shows the bonus's share left: once it is empty on screen, the bonus has expired.
  parts.fillSlider->OnValueChanged().Subscribe(
      [self = platform::ObjectRef<StoreItemUiView>(view),
       bar = platform::ObjectRef<platform::Slider>(parts.fillSlider),
       shown = platform::ObjectRef<SceneObject>(parts.fillSliderHolder)](float value) {
        StoreItemUiView* tile = self.Get();
        const platform::Slider* slider = bar.Get();
        const SceneObject* holderObject = shown.Get();
        if (tile == nullptr || slider == nullptr || holderObject == nullptr) return;
        if (value <= slider->MinValue() && holderObject->ActiveInHierarchy()) tile->OnCompletedSlider();
      });
}

void BuildStoreView(SceneObject& root) {
  Cover(root);
  root.AddComponent<platform::Image>()->SetSprite(
      Solid("StoreBackground", kScreen, {0.05f, 0.07f, 0.12f, 0.98f}));
  SceneObject& safe = assets::SafeArea(root);
  auto* view = root.AddComponent<StoreUiView>();
  StoreUiView::Parts parts;
  Wallet(safe, parts);
  parts.navigations.push_back(Tab(safe, view, NavigationType::Free, "Free", "FREE", -222.0f));
  parts.navigations.push_back(Tab(safe, view, NavigationType::Chips, "Chips", "CHIPS", 0.0f));
  parts.navigations.push_back(Tab(safe, view, NavigationType::KpCoin, "KpCoin", "KP COINS", 222.0f));
  parts.storeItemUiView = platform::Prefab("StoreItemUiView", BuildStoreItemView);
  for (std::size_t i = 0; i < kStoreChipPictures; ++i) {
    const float shade = 0.4f + 0.1f * static_cast<float>(i);
    parts.storeItemChipImages.push_back(
        Solid("ChipPack" + std::to_string(i), {120.0f, 120.0f}, {shade, 0.8f, 0.3f, 1.0f}));
  }
  parts.freeTabImages = {
      {net::rest::RewardType::Chips, Solid("FreeChips", {120.0f, 120.0f}, {0.3f, 0.8f, 0.4f, 1.0f})},
      {net::rest::RewardType::Ticket, Solid("FreeTicket", {120.0f, 120.0f}, {0.8f, 0.4f, 0.8f, 1.0f})},
      {net::rest::RewardType::ExpBonus, Solid("FreeExpBonus", {120.0f, 120.0f}, {0.9f, 0.8f, 0.2f, 1.0f})},
  };
  parts.startAnimationEaseType = platform::Ease::OutCubic;
  ChipsDemo(safe);
  CloseButton(safe, view);
  view->SetParts(std::move(parts));
  root.SetActive(false);
}

}  // namespace kavrik::meta
