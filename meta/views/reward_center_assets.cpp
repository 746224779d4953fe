#include "meta/views/reward_center_assets.h"

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/views/widgets/buttons/scale_buttons.h"
#include "meta/views/reward_center_popup_ui_view.h"
#include "meta/views/reward_center_ui_view.h"
#include "platform/assets/prefab.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/fx/particle_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text_label.h"
#include "views/panel_parts.h"
#include "views/view_assets.h"

namespace kavrik::meta {

namespace {

using platform::Color;
using platform::SceneObject;
using platform::Vector2;

constexpr Vector2 kScreen{1920.0f, 1080.0f};
constexpr Vector2 kCard{360.0f, 520.0f};
constexpr Color kClear{0.0f, 0.0f, 0.0f, 0.0f};
constexpr Color kButton{0.2f, 0.7f, 0.3f, 1.0f};

// An empty rect child placed at its centre anchor.
SceneObject& Area(SceneObject& parent, const std::string& name, Vector2 position, Vector2 size) {
  SceneObject& object = platform::CreateChild(parent, name);
  views::PlaceRect(object, {0.5f, 0.5f}, position, size);
  return object;
}

// The image's own colour carries the alpha, so that fades of it show.
platform::Image* Box(SceneObject& parent, const std::string& name, Vector2 position, Vector2 size,
                     Color color) {
  auto* image = views::panel_parts::Box(parent, name, position, size, {color.r, color.g, color.b, 1.0f})
                    .GetComponent<platform::Image>();
  image->SetColor({1.0f, 1.0f, 1.0f, color.a});
  return image;
}

platform::TextLabel* Text(SceneObject& parent, const std::string& name, Vector2 position,
                          Vector2 size = {320.0f, 36.0f}) {
  return views::panel_parts::Label(parent, name, position, size);
}

template <typename Target, typename Press>
app::ScaleButton* Button(SceneObject& parent, Target* target, const std::string& name, Vector2 position,
                         Vector2 size, Press press) {
  return views::panel_parts::Button(parent, target, name, position, size, kButton, std::move(press));
}

// Calls `act` on the target while it lives.
template <typename Target, typename Act>
std::function<void()> On(Target* target, Act act) {
  return [self = platform::ObjectRef<Target>(target), act] {
    if (Target* t = self.Get()) act(*t);
  };
}

void Frames(SpriteAnimation& animation, platform::Image* image, const std::string& name, Color base) {
  animation.Image = image;
  for (int i = 0; i < kVaultAnimationFrames; ++i) {
    const float shade = 0.6f + 0.08f * static_cast<float>(i);
    animation.Sprites.push_back(views::SolidSprite(name + std::to_string(i), {160.0f, 160.0f},
                                                   {base.r * shade, base.g * shade, base.b * shade, 1.0f}));
  }
  animation.Duration = 1.0f;
  animation.LoopCount = 1;
  animation.UseDurationFrameRate = true;
  image->SetSprite(animation.Sprites.front());
}

SceneObject& Sides(SceneObject& card, SceneObject*& front, SceneObject*& info) {
  front = &Area(card, "Front", {0.0f, 0.0f}, kCard);
  front->AddComponent<platform::Image>()->SetSprite(
      views::SolidSprite("CardFront", kCard, {0.16f, 0.18f, 0.28f, 1.0f}));
  info = &Area(card, "InfoSide", {0.0f, 0.0f}, kCard);
  info->AddComponent<platform::Image>()->SetSprite(
      views::SolidSprite("CardInfo", kCard, {0.12f, 0.14f, 0.22f, 1.0f}));
  info->GetTransform().SetLocalScale({0.0f, 1.0f, 1.0f});
  return *front;
}

RewardCenterItemUiView* LevelCard(SceneObject& content, RewardCenterUiView* screen) {
  SceneObject& card = Area(content, "LevelCard", {-600.0f, 0.0f}, kCard);
  auto* item = card.AddComponent<RewardCenterItemUiView>();
  SceneObject* front = nullptr;
  SceneObject* info = nullptr;
  Sides(card, front, info);
  RewardCenterItemUiView::LevelItem level;
  level.LevelFront = front;
  level.LevelInfoObject = info;
  level.LevelHeaderText = Text(*front, "LevelHeaderText", {0.0f, 220.0f});
  level.LevelHeaderSecondaryText = Text(*front, "LevelHeaderSecondaryText", {0.0f, 180.0f});
  level.LevelText = Text(*front, "LevelText", {0.0f, 60.0f}, {160.0f, 90.0f});
  SceneObject& holder = Area(*front, "FillImageHolder", {0.0f, -60.0f}, {300.0f, 24.0f});
  holder.AddComponent<platform::Image>()->SetSprite(
      views::SolidSprite("LevelBarBack", {300.0f, 24.0f}, {0.2f, 0.2f, 0.25f, 1.0f}));
  level.FillImageHolder = &holder;
  platform::Image* fill = Box(holder, "FillImage", {0.0f, 0.0f}, {300.0f, 24.0f}, {0.3f, 0.85f, 0.35f, 1.0f});
  fill->SetType(platform::ImageType::Filled);
  fill->SetFillMethod(platform::FillMethod::Horizontal);
  fill->SetFillAmount(0.0f);
  level.FillImage = fill;
  level.ChipCountText = Text(*front, "ChipCountText", {0.0f, -120.0f});
  level.TicketCountText = Text(*front, "TicketCountText", {0.0f, -160.0f});
  level.ClaimButton = Button(*front, screen, "LevelClaimButton", {0.0f, -220.0f}, {220.0f, 56.0f},
                             [](RewardCenterUiView& view) {
                               view.DisableClaimButtons();
                               view.OpenRewardPopUp(0);
                             });
  level.InfoHeaderText = Text(*info, "InfoHeaderText", {0.0f, 220.0f});
  level.InfoHeaderSecondaryText = Text(*info, "InfoHeaderSecondaryText", {0.0f, 180.0f});
  item->levelItem = level;
  Button(card, item, "InfoButton", {150.0f, 230.0f}, {40.0f, 40.0f},
         [](RewardCenterItemUiView& c) { c.Flip(); });
  platform::Image* overlay = Box(card, "CardOverlay", {0.0f, 0.0f}, kCard, kClear);
  item->overlayImage = overlay;
  return item;
}

RewardCenterItemUiView* VaultCard(SceneObject& content, SceneObject& stage, platform::Image* vaultOverlay,
                                  RewardCenterUiView* screen, int index) {
  static constexpr std::array<VaultType, 3> kKinds{VaultType::Bronze, VaultType::Silver, VaultType::Gold};
  static constexpr std::array<Color, 3> kColors{
      Color{0.80f, 0.50f, 0.25f, 1.0f}, Color{0.75f, 0.78f, 0.82f, 1.0f}, Color{0.95f, 0.80f, 0.25f, 1.0f}};
  const VaultType kind = kKinds[static_cast<std::size_t>(index)];
  const Color color = kColors[static_cast<std::size_t>(index)];
  const std::string name(VaultTypeName(kind));
  SceneObject& card =
      Area(content, name + "Card", {-200.0f + 400.0f * static_cast<float>(index), 0.0f}, kCard);
  auto* item = card.AddComponent<RewardCenterItemUiView>();
  SceneObject* front = nullptr;
  SceneObject* info = nullptr;
  Sides(card, front, info);

  // The vault: its holder on the card, the vault rect, its image with the lock and the door.
  SceneObject& home = Area(*front, "VaultHolder", {0.0f, 40.0f}, {200.0f, 200.0f});
  SceneObject& vault = Area(home, "Vault", {0.0f, 0.0f}, {200.0f, 200.0f});
  vault.GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
  platform::Image* vaultImage = Box(vault, "VaultImage", {0.0f, 0.0f}, {200.0f, 200.0f}, color);
  platform::Image* lockFrames =
      Box(vaultImage->GetSceneObject(), "Lock", {0.0f, 0.0f}, {160.0f, 160.0f}, Color::White());
  platform::Image* door =
      Box(vaultImage->GetSceneObject(), "Door", {0.0f, 0.0f}, {160.0f, 160.0f}, Color::White());
  platform::Image* lockStill =
      Box(vaultImage->GetSceneObject(), "LockStill", {0.0f, 0.0f}, {160.0f, 160.0f}, Color::White());
  lockStill->SetEnabled(false);

  auto* animation = card.AddComponent<RewardCenterVaultAnimationController>();
  animation->vaultType = kind;
  Frames(animation->vaultLockAnimation, lockFrames, name + "LockFrame", color);
  Frames(animation->openVaultAnimation, door, name + "DoorFrame", color);
  animation->vaultParent = &platform::RectTransform::Of(vault);
  animation->vaultAnimationParent = &platform::RectTransform::Of(stage);
  animation->vaultMainParent = &platform::RectTransform::Of(home);
  animation->vaultParentImage = vaultImage;
  animation->overlayImage = vaultOverlay;
  animation->vaultLockImage = lockStill;
  animation->particleSystemGlow =
      Area(vault, "Glow", {0.0f, 0.0f}, {200.0f, 200.0f}).AddComponent<platform::ParticleSystem>();
  animation->particleSystemEnd =
      Area(vault, "End", {0.0f, 0.0f}, {200.0f, 200.0f}).AddComponent<platform::ParticleSystem>();
  animation->vaultLockAnimation.CompleteCallback.AddListener(
      On(animation, [](auto& a) { a.PlayVaultAnimation(); }));
  animation->openVaultAnimation.OnMiddleCallback.AddListener(On(animation, [](auto& a) {
    a.ShakeVault();
    a.SetVaultDoorMove();
  }));
  animation->openVaultAnimation.CompleteCallback.AddListener(
      On(animation, [](auto& a) { a.AnimationEnd(); }));
  animation->completeAnimationCallback.AddListener(On(screen, [index](RewardCenterUiView& view) {
    view.OpenScroll();
    view.OpenRewardPopUp(index + 1);
  }));
  item->vaultAnimationController = animation;

  RewardCenterItemUiView::VaultItem parts;
  parts.VaultFront = front;
  parts.VaultInfoSide = info;
  parts.VaultTypeText = Text(*front, "VaultTypeText", {0.0f, 220.0f});
  parts.TicketCountText = Text(*front, "TicketCountText", {0.0f, -110.0f});
  SceneObject& timer = Area(*front, "TimerPanel", {0.0f, -160.0f}, {300.0f, 40.0f});
  timer.AddComponent<platform::Image>()->SetSprite(
      views::SolidSprite("TimerPanel", {300.0f, 40.0f}, {0.05f, 0.05f, 0.08f, 0.9f}));
  parts.TimerPanel = &timer;
  parts.CollectInText = Text(timer, "CollectInText", {0.0f, 0.0f}, {300.0f, 40.0f});
  timer.SetActive(false);
  parts.ClaimButton =
      Button(*front, item, name + "ClaimButton", {0.0f, -220.0f}, {220.0f, 56.0f},
             [screen = platform::ObjectRef<RewardCenterUiView>(screen)](RewardCenterItemUiView& c) {
               if (RewardCenterUiView* view = screen.Get()) {
                 view->DisableClaimButtons();
                 view->CloseScroll();
               }
               c.SetFadeOverlay();
               if (RewardCenterVaultAnimationController* a = c.vaultAnimationController.Get()) a->OpenLock();
             });
  parts.InfoHeaderText = Text(*info, "InfoHeaderText", {0.0f, 220.0f});
  parts.InfoHeaderSecondaryText = Text(*info, "InfoHeaderSecondaryText", {0.0f, 180.0f});
  parts.InfoText = Text(*info, "InfoText", {0.0f, 0.0f}, {320.0f, 240.0f});
  item->vaultItem = parts;
  Button(card, item, "InfoButton", {150.0f, 230.0f}, {40.0f, 40.0f},
         [](RewardCenterItemUiView& c) { c.Flip(); });
  item->overlayImage = Box(card, "CardOverlay", {0.0f, 0.0f}, kCard, kClear);
  return item;
}

RewardCenterPopUpUiView* PopUp(SceneObject& root, platform::RectTransform* chipCounter,
                               platform::RectTransform* ticketCounter) {
  SceneObject& object = Area(root, "RewardPopUp", {0.0f, 0.0f}, kScreen);
  object.AddComponent<platform::Image>()->SetSprite(
      views::SolidSprite("RewardPopUpBackground", kScreen, {0.0f, 0.0f, 0.0f, 0.75f}));
  auto* popup = object.AddComponent<RewardCenterPopUpUiView>();
  RewardCenterPopUpUiView::Parts parts;
  parts.rewardTitleText = Text(object, "RewardTitleText", {0.0f, 300.0f}, {800.0f, 60.0f});
  const char* names[] = {"Chips", "Tickets"};
  const Vector2 rests[] = {{-180.0f, 0.0f}, {180.0f, 0.0f}};
  for (int i = 0; i < 2; ++i) {
    SceneObject& rest = Area(object, std::string(names[i]) + "Rest", rests[i], {240.0f, 240.0f});
    parts.rewardRectTargetTransforms.push_back(&platform::RectTransform::Of(rest));
    SceneObject& reward = Area(object, std::string(names[i]) + "Reward", {0.0f, 0.0f}, {240.0f, 240.0f});
    reward.AddComponent<platform::Image>()->SetSprite(
        views::SolidSprite(std::string(names[i]) + "Reward", {240.0f, 240.0f},
                           i == 0 ? Color{0.95f, 0.8f, 0.25f, 1.0f} : Color{0.55f, 0.35f, 0.95f, 1.0f}));
    reward.GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
    parts.rewardRectTransforms.push_back(&platform::RectTransform::Of(reward));
    platform::TextLabel* amount = Text(reward, "AmountText", {0.0f, -150.0f});
    (i == 0 ? parts.rewardChipText : parts.rewardTicketText) = amount;
  }
  app::ScaleButton* claim = Button(object, popup, "ClaimButton", {0.0f, -300.0f}, {260.0f, 70.0f},
                                   [](RewardCenterPopUpUiView& view) {
                                     view.PlayChipMoveCommand();
                                     view.PlayTicketMoveCommand();
                                   });
  claim->GetSceneObject().GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
  parts.claimButtonRectTransform = &platform::RectTransform::Of(claim->GetSceneObject());
  parts.chipMoveTransform = chipCounter;
  parts.ticketMoveTransform = ticketCounter;
  popup->SetParts(parts);
  object.GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
  return popup;
}

RewardCenter* Effect(SceneObject& root, platform::RectTransform* chipArea,
                     platform::RectTransform* ticketArea) {
  SceneObject& object = Area(root, "RewardCenterEffect", {0.0f, 0.0f}, kScreen);
  auto* effect = object.AddComponent<RewardCenter>();
  effect->chipArea_ = chipArea;
  effect->ticketArea_ = ticketArea;
  for (int i = 0; i < 5; ++i) {
    const Vector2 at{-60.0f + 30.0f * static_cast<float>(i), 0.0f};
    effect->buyChips_.emplace_back(
        Box(object, "BuyChip" + std::to_string(i), at, {40.0f, 40.0f}, {0.95f, 0.8f, 0.25f, 0.0f}));
    effect->buyTickets_.emplace_back(
        Box(object, "BuyTicket" + std::to_string(i), at, {40.0f, 40.0f}, {0.55f, 0.35f, 0.95f, 0.0f}));
  }
  return effect;
}

}  // namespace

void BuildRewardCenterView(SceneObject& root) {
  platform::RectTransform& rootRect = platform::RectTransform::Of(root);
  rootRect.SetAnchorMin({0.0f, 0.0f});
  rootRect.SetAnchorMax({1.0f, 1.0f});
  rootRect.SetSizeDelta(kScreen);
  root.AddComponent<platform::Image>()->SetSprite(
      views::SolidSprite("RewardCenterBackground", kScreen, {0.07f, 0.08f, 0.14f, 0.98f}));
  auto* view = root.AddComponent<RewardCenterUiView>();
  RewardCenterUiView::Parts parts;

  parts.ChipText = Text(root, "ChipText", {-500.0f, 470.0f});
  parts.TicketText = Text(root, "TicketText", {500.0f, 470.0f});
  Button(root, view, "CloseButton", {880.0f, 470.0f}, {80.0f, 80.0f},
         [](RewardCenterUiView& v) { v.OnCloseButtonPressed(); });

  SceneObject& scroll = Area(root, "Scroll", {0.0f, -20.0f}, {1800.0f, 600.0f});
  auto* scrollRect = scroll.AddComponent<platform::ScrollRect>();
  scrollRect->SetHorizontal(true);
  scrollRect->SetVertical(false);
  SceneObject& viewport = Area(scroll, "Viewport", {0.0f, 0.0f}, {1800.0f, 600.0f});
  SceneObject& content = Area(viewport, "Content", {0.0f, 0.0f}, {1800.0f, 600.0f});
  scrollRect->SetContent(&platform::RectTransform::Of(content));
  parts.scrollRect = scrollRect;
  parts.viewportRectTransform = &platform::RectTransform::Of(viewport);
  parts.startAnimationEaseType = platform::Ease::OutBack;

  // The stage a vault animates on: over the cards, under the vault's dark overlay's centre.
  platform::Image* vaultOverlay = Box(root, "VaultOverlay", {0.0f, 0.0f}, kScreen, kClear);
  SceneObject& stage = Area(root, "VaultStage", {0.0f, 0.0f}, {200.0f, 200.0f});
  parts.rewardCenterItemUiViews.push_back(LevelCard(content, view));
  for (int i = 0; i < 3; ++i)
    parts.rewardCenterItemUiViews.push_back(VaultCard(content, stage, vaultOverlay, view, i));

  platform::Image* overlay = Box(root, "Overlay", {0.0f, 0.0f}, kScreen, kClear);
  parts.overlay = overlay;
  RewardCenter* effect = Effect(root, &platform::RectTransform::Of(parts.ChipText->GetSceneObject()),
                                &platform::RectTransform::Of(parts.TicketText->GetSceneObject()));
  parts.rewardCenterPopUpUiView = PopUp(root, &platform::RectTransform::Of(parts.ChipText->GetSceneObject()),
                                        &platform::RectTransform::Of(parts.TicketText->GetSceneObject()));
  parts.rewardCenterPopUpUiView->claimCallback.AddListener(
      On(effect, [](RewardCenter& e) { e.TicketShake(); }));
  view->SetParts(parts);
}

}  // namespace kavrik::meta
