#include "meta/views/store_view_assets.h"

#include <string>
#include <utility>

#include "app/controllers/i_controller.h"
#include "meta/views/asset_parts.h"
#include "meta/views/store_ui_view.h"
#include "platform/fx/particle_system.h"
#include "platform/ui/image.h"
#include "platform/ui/shine_effect.h"
#include "platform/ui/slider.h"

namespace kavrik::meta {

namespace {

using assets::Area;
using assets::Cover;
using assets::kScreen;
using assets::Solid;
using assets::Text;
using platform::Color;
using platform::SceneObject;
using platform::Vector2;

constexpr Vector2 kTile{300.0f, 420.0f};

platform::Image* Picture(SceneObject& parent, const std::string& name, Vector2 position, Vector2 size,
                         Color color) {
  auto* image = Area(parent, name, position, size).AddComponent<platform::Image>();
  image->SetSprite(Solid(name, size, color));
  return image;
}

SceneObject& Hidden(SceneObject& object) {
  object.SetActive(false);
  return object;
}

platform::ShineEffect* Shine(SceneObject& parent, const std::string& name, Vector2 position) {
  SceneObject& object = Area(parent, name, position, {60.0f, 60.0f});
  object.AddComponent<platform::Image>()->SetSprite(Solid(name, {60.0f, 60.0f}, {1.0f, 1.0f, 0.8f, 0.8f}));
  return object.AddComponent<platform::ShineEffect>();
}

StoreNavigation Tab(SceneObject& root, StoreUiView* view, NavigationType type, const std::string& name,
                    float x) {
  StoreNavigation navigation;
  navigation.navigationType = type;
  SceneObject& buttonObject = Area(root, name + "TabButton", {x, 380.0f}, {280.0f, 80.0f});
  navigation.imageBtnNormal = Solid(name + "TabNormal", {280.0f, 80.0f}, {0.25f, 0.30f, 0.45f, 1.0f});
  navigation.imageBtnDisable = Solid(name + "TabCurrent", {280.0f, 80.0f}, {0.85f, 0.65f, 0.20f, 1.0f});
  buttonObject.AddComponent<platform::Image>()->SetSprite(navigation.imageBtnNormal);
  auto* button = buttonObject.AddComponent<app::ScaleButton>();
  button->SetOnClickEvent([self = platform::ObjectRef<StoreUiView>(view), type] {
    if (StoreUiView* target = self.Get()) target->OnPressedTabNavigationButton(type);
  });
  navigation.ButtonTab = button;
  navigation.NavigationIconHolder =
      &platform::RectTransform::Of(Area(buttonObject, "IconHolder", {-90.0f, 0.0f}, {60.0f, 60.0f}));
  SceneObject& page = Hidden(Area(root, name + "Page", {0.0f, -60.0f}, {1800.0f, 760.0f}));
  navigation.GoTab = &page;
  SceneObject& viewport = Area(page, "Viewport", {0.0f, 0.0f}, {1800.0f, 760.0f});
  navigation.Viewport = &platform::RectTransform::Of(viewport);
  navigation.TfContent =
      &platform::RectTransform::Of(Area(viewport, "Content", {0.0f, 0.0f}, {1800.0f, 760.0f}));
  return navigation;
}

}  // namespace

void BuildStoreItemView(SceneObject& root) {
  platform::RectTransform::Of(root).SetSizeDelta(kTile);
  root.AddComponent<platform::Image>()->SetSprite(Solid("StoreTile", kTile, {0.14f, 0.18f, 0.30f, 1.0f}));
  StoreItemUiView::Parts parts;
  parts.imagePack = Picture(root, "ImagePack", {0.0f, 60.0f}, {200.0f, 200.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
  parts.shine = Picture(root, "Shine", {0.0f, 60.0f}, {260.0f, 260.0f}, {1.0f, 0.9f, 0.5f, 0.4f});
  parts.textPackPrize = Text(root, "TextPackPrize", {0.0f, -70.0f}, {280.0f, 40.0f});
  parts.textVipPoint = Text(root, "TextVipPoint", {0.0f, -110.0f}, {280.0f, 30.0f});
  parts.bonusText = Text(root, "BonusText", {0.0f, -110.0f}, {280.0f, 30.0f});
  parts.bonusCollectText = Text(root, "BonusCollectText", {0.0f, -140.0f}, {280.0f, 30.0f});
  parts.nextInText = Text(root, "NextInText", {0.0f, -180.0f}, {280.0f, 40.0f});
  parts.nextInText->GetSceneObject().SetActive(false);
  SceneObject& buttonObject = Area(root, "BuyButton", {0.0f, -180.0f}, {240.0f, 64.0f});
  buttonObject.AddComponent<platform::Image>()->SetSprite(
      Solid("BuyButton", {240.0f, 64.0f}, {0.2f, 0.7f, 0.3f, 1.0f}));
  parts.buyButton = buttonObject.AddComponent<app::ScaleButton>();
  parts.textPackFee = Text(buttonObject, "TextPackFee", {20.0f, 0.0f}, {180.0f, 40.0f});
  parts.watchIcon = &Hidden(Area(buttonObject, "WatchIcon", {-90.0f, 0.0f}, {40.0f, 40.0f}));
  parts.goBestDeal = &Hidden(Area(root, "BestDeal", {0.0f, 190.0f}, {200.0f, 40.0f}));
  parts.goMostPopular = &Hidden(Area(root, "MostPopular", {0.0f, 190.0f}, {200.0f, 40.0f}));
  SceneObject& locked = Hidden(Area(root, "Locked", {0.0f, 0.0f}, kTile));
  locked.AddComponent<platform::Image>()->SetSprite(Solid("Locked", kTile, {0.0f, 0.0f, 0.0f, 0.6f}));
  parts.locked = &locked;
  parts.textLock = Text(locked, "TextLock", {0.0f, 0.0f}, {280.0f, 60.0f});
  for (int i = 0; i < 3; ++i) {
    auto* star =
        Shine(root, "StarShine" + std::to_string(i), {-100.0f + 100.0f * static_cast<float>(i), 150.0f});
    star->GetSceneObject().SetActive(false);
    parts.starShineEffects.push_back(star);
  }
  parts.spriteShineEffects.push_back(Shine(root, "SpriteShine", {0.0f, 60.0f}));
  parts.starImageSprite =
      Picture(root, "StarImage", {0.0f, 60.0f}, {160.0f, 160.0f}, {0.6f, 0.6f, 0.6f, 1.0f});
  parts.starFilledImage =
      Picture(root, "StarFilled", {0.0f, 60.0f}, {160.0f, 160.0f}, {1.0f, 0.85f, 0.25f, 0.0f});
  parts.starFilledImageShine =
      Shine(parts.starFilledImage->GetSceneObject(), "StarFilledShine", {0.0f, 0.0f});
  SceneObject& holder = Hidden(Area(root, "FillSliderHolder", {0.0f, -150.0f}, {260.0f, 24.0f}));
  parts.fillSliderHolder = &holder;
  parts.fillSlider =
      Area(holder, "FillSlider", {0.0f, 0.0f}, {260.0f, 24.0f}).AddComponent<platform::Slider>();
  parts.expireText = Text(root, "ExpireText", {0.0f, -120.0f}, {280.0f, 30.0f});
  parts.bonusParticleSystem1 =
      Area(root, "BonusParticles1", {0.0f, 60.0f}, {10.0f, 10.0f}).AddComponent<platform::ParticleSystem>();
  parts.bonusParticleSystem2 =
      Area(root, "BonusParticles2", {0.0f, 60.0f}, {10.0f, 10.0f}).AddComponent<platform::ParticleSystem>();
  parts.bonusParticleSystem1->GetSceneObject().SetActive(false);
  auto* view = root.AddComponent<StoreItemUiView>();
  view->SetParts(parts);
  // The bar shows the bonus's share left: once it is empty on screen, the bonus has expired.
  parts.fillSlider->OnValueChanged().Subscribe(
      [self = platform::ObjectRef<StoreItemUiView>(view),
       bar = platform::ObjectRef<platform::Slider>(parts.fillSlider),
       shown = platform::ObjectRef<SceneObject>(&holder)](float value) {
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
  auto* view = root.AddComponent<StoreUiView>();
  StoreUiView::Parts parts;
  parts.textUserChips = Text(root, "TextUserChips", {-600.0f, 480.0f});
  parts.textUserTicket = Text(root, "TextUserTicket", {-200.0f, 480.0f});
  parts.tfChipAnimationTarget =
      &platform::RectTransform::Of(Area(root, "ChipTarget", {-780.0f, 480.0f}, {48.0f, 48.0f}));
  parts.userTicketTransform =
      &platform::RectTransform::Of(Area(root, "TicketTarget", {-360.0f, 480.0f}, {48.0f, 48.0f}));
  parts.navigations.push_back(Tab(root, view, NavigationType::Free, "Free", -320.0f));
  parts.navigations.push_back(Tab(root, view, NavigationType::Chips, "Chips", 0.0f));
  parts.navigations.push_back(Tab(root, view, NavigationType::KpCoin, "KpCoin", 320.0f));
  parts.storeItemUiView = platform::Prefab("StoreItemUiView", BuildStoreItemView);
  for (std::size_t i = 0; i < kStoreChipPictures; ++i) {
    const float shade = 0.4f + 0.1f * static_cast<float>(i);
    parts.storeItemChipImages.push_back(
        Solid("ChipPack" + std::to_string(i), {200.0f, 200.0f}, {shade, 0.8f, 0.3f, 1.0f}));
  }
  parts.freeTabImages = {
      {net::rest::RewardType::Chips, Solid("FreeChips", {200.0f, 200.0f}, {0.3f, 0.8f, 0.4f, 1.0f})},
      {net::rest::RewardType::Ticket, Solid("FreeTicket", {200.0f, 200.0f}, {0.8f, 0.4f, 0.8f, 1.0f})},
      {net::rest::RewardType::ExpBonus, Solid("FreeExpBonus", {200.0f, 200.0f}, {0.9f, 0.8f, 0.2f, 1.0f})},
  };
  parts.startAnimationEaseType = platform::Ease::OutCubic;
  SceneObject& demoArea = Area(root, "ChipsDemo", {700.0f, 480.0f}, {120.0f, 60.0f});
  StoreChipsDemo::Parts demo;
  demo.chipArea = &platform::RectTransform::Of(demoArea);
  for (int i = 0; i < 4; ++i) {
    demo.buyChips.push_back(Picture(root, "DemoChip" + std::to_string(i),
                                    {500.0f + 30.0f * static_cast<float>(i), 400.0f}, {40.0f, 40.0f},
                                    {1.0f, 0.8f, 0.2f, 0.0f}));
  }
  demoArea.AddComponent<StoreChipsDemo>()->SetParts(std::move(demo));
  SceneObject& close = Area(root, "CloseButton", {880.0f, 480.0f}, {80.0f, 80.0f});
  close.AddComponent<platform::Image>()->SetSprite(Solid("Close", {80.0f, 80.0f}, {0.8f, 0.2f, 0.2f, 1.0f}));
  close.AddComponent<app::ScaleButton>()->SetOnClickEvent([self = platform::ObjectRef<StoreUiView>(view)] {
    StoreUiView* target = self.Get();
    const auto controller = target != nullptr ? target->ViewControllerForAssets() : nullptr;
    if (controller != nullptr) controller->Close({});
  });
  view->SetParts(std::move(parts));
  root.SetActive(false);
}

}  // namespace kavrik::meta
