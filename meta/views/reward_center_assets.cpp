/*
 * Builds the reward center's object tree in code and wires its buttons and animation callbacks to
 * the views. BuildRewardCenterView makes the screen first, then the cards, the effect and the
 * popup, because each later step needs objects the earlier ones made: the vault cards take the
 * shared overlay and stage, and the effect and popup take the two counters' rects. Child order
 * matters throughout, since later siblings are drawn over earlier ones. Each view gets its parts
 * as one filled struct, and index 0 stands for the level card and 1 to 3 for the vaults, both in
 * the card list and in OpenRewardPopUp.
 */
#include "meta/views/reward_center_assets.h"

#include <array>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/screens/reference_layout.h"
#include "app/views/parts/captions.h"
#include "app/views/parts/popup_parts.h"
#include "app/views/parts/ui_parts.h"
#include "app/views/widgets/buttons/scale_buttons.h"
#include "meta/views/reward_center_popup_ui_view.h"
#include "meta/views/reward_center_ui_view.h"
#include "platform/assets/prefab.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/fx/particle_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text_label.h"
#include "views/panel_parts.h"
#include "views/view_assets.h"

namespace kavrik::meta {

namespace {

using app::views::parts::Area;
using app::views::parts::kCentre;
using platform::Color;
using platform::SceneObject;
using platform::Vector2;

// In the reference layout: the counters and the close button along the top of the safe area, the
// four cards side by side in the middle, the reward popup over the whole screen.
constexpr Vector2 kCard{250.0f, 361.0f};
// Centre to centre, so 250-wide cards keep a gap of 28. The row spans 3 * 278 + 250 = 1084 units,
// which fits the 1251-wide viewport; a larger spacing or a fifth card has to be checked against
// that width.
constexpr float kCardSpacing = 278.0f;
constexpr Vector2 kCardText{170.0f, 25.0f};
constexpr Vector2 kClaimSize{153.0f, 39.0f};
constexpr Vector2 kInfoButtonSize{28.0f, 28.0f};
// The information button sits in the card's top right corner, beside its header texts.
constexpr Vector2 kInfoButtonAt{104.0f, 160.0f};
// The vault is built at this size but shown on the card at half scale, about 70 units across. The
// lock and door frames use the smaller kVaultFrame and so stay inside the vault's picture.
constexpr Vector2 kVault{139.0f, 139.0f};
constexpr Vector2 kVaultFrame{111.0f, 111.0f};
constexpr Color kButton{0.2f, 0.7f, 0.3f, 1.0f};

// Positions count from the parent's centre with y upwards, so on a 361-high card the header at y
// 153 is near the top and the claim button at -153 near the bottom.
SceneObject& Place(SceneObject& parent, const std::string& name, Vector2 position, Vector2 size) {
  return Area(parent, name, kCentre, position, size);
}

// The images' own colours carry their alpha, so that fades of them show.
platform::Image* Box(SceneObject& parent, const std::string& name, Vector2 position, Vector2 size,
                     Color color) {
  return &app::views::parts::FadingImage(parent, name, position, size, color);
}

// A shade over the whole of `parent`, clear until it fades in. It darkens what lies under it but
// takes no taps: the claims it shades are switched off while it shows.
platform::Image* Shade(SceneObject& parent, const std::string& name) {
  SceneObject& object = platform::CreateChild(parent, name);
  app::views::parts::FillParent(object);
  auto* image = object.AddComponent<platform::Image>();
  image->SetSprite(views::SolidSprite(name, app::screens::kReferenceResolution, {0.0f, 0.0f, 0.0f, 1.0f}));
  // The sprite is already opaque black, so the white tint leaves its colour alone and the zero
  // alpha hides it. A fade has to change only the image's alpha.
  image->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
  image->SetRaycastTarget(false);
  return image;
}

platform::TextLabel* Text(SceneObject& parent, const std::string& name, Vector2 position,
                          Vector2 size = kCardText, float fontSize = 14.0f) {
  return app::views::popup_parts::CentredText(parent, name.c_str(), position, size, fontSize);
}

// The target's type decides what `press` is called with: the screen for the level claim, the
// card's item for the flip and the vault claim, the popup for its own claim.
template <typename Target, typename Press>
app::ScaleButton* Button(SceneObject& parent, Target* target, const std::string& name, Vector2 position,
                         Vector2 size, Press press) {
  return views::panel_parts::Button(parent, target, name, position, size, kButton, std::move(press));
}

// Calls `act` on the target while it lives.
template <typename Target, typename Act>
std::function<void()> On(Target* target, Act act) {
  // The listener holds an ObjectRef instead of the bare pointer, so a callback that arrives after
  // the target is destroyed does nothing. `act` is captured by copy and must not hold references
  // to locals of the builder.
  return [self = platform::ObjectRef<Target>(target), act] {
    if (Target* t = self.Get()) act(*t);
  };
}

// Makes stand-alone frames by darkening `base`: the factors run 0.6, 0.68, 0.76, 0.84, 0.92, so a
// red of 0.80 goes from 0.48 to about 0.74 and the frames can be told apart. With more than six
// frames the factor would pass 1.
void Frames(SpriteAnimation& animation, platform::Image* image, const std::string& name, Color base) {
  animation.Image = image;
  for (int i = 0; i < kVaultAnimationFrames; ++i) {
    const float shade = 0.6f + 0.08f * static_cast<float>(i);
    animation.Sprites.push_back(views::SolidSprite(name + std::to_string(i), kVaultFrame,
                                                   {base.r * shade, base.g * shade, base.b * shade, 1.0f}));
  }
  animation.Duration = 1.0f;
  animation.LoopCount = 1;
  animation.UseDurationFrameRate = true;
  // Sets the first frame as the resting picture, so the image has a sprite before the animation is
  // played. It needs the loop above to have added at least one frame.
  image->SetSprite(animation.Sprites.front());
}

// Puts both sides at the same place on the card and hands them back through the reference
// parameters. The information side starts with an x scale of 0, so it has no width and only the
// front is seen, although both objects stay active.
SceneObject& Sides(SceneObject& card, SceneObject*& front, SceneObject*& info) {
  front = &Place(card, "Front", {0.0f, 0.0f}, kCard);
  front->AddComponent<platform::Image>()->SetSprite(
      views::SolidSprite("CardFront", kCard, {0.16f, 0.18f, 0.28f, 1.0f}));
  info = &Place(card, "InfoSide", {0.0f, 0.0f}, kCard);
  info->AddComponent<platform::Image>()->SetSprite(
      views::SolidSprite("CardInfo", kCard, {0.12f, 0.14f, 0.22f, 1.0f}));
  info->GetTransform().SetLocalScale({0.0f, 1.0f, 1.0f});
  return *front;
}

// Card `index` of the row, 0 on the left.
SceneObject& Card(SceneObject& content, const std::string& name, int index) {
  // With a spacing of 278 the indices 0 to 3 give x = -417, -139, 139 and 417. The 1.5 is the
  // middle of those four indices and keeps the row centred; it has to change if the number of
  // cards does.
  return Place(content, name, {kCardSpacing * (static_cast<float>(index) - 1.5f), 0.0f}, kCard);
}

// What both kinds of card end with: the flip button in the corner and the card's shade over all.
void Finish(SceneObject& card, RewardCenterItemUiView* item) {
  // The button hangs on the card itself and not on a side, so it stays in place whichever side is
  // showing. Call Finish after Sides: built earlier, the button would lie under the sides.
  app::views::parts::SymbolCaption(Button(card, item, "InfoButton", kInfoButtonAt, kInfoButtonSize,
                                          [](RewardCenterItemUiView& c) { c.Flip(); })
                                       ->GetSceneObject(),
                                   "InfoGlyph", app::views::parts::kInfoSymbol, 20.0f);
  // Added as the card's last child so that it darkens the sides and the information button alike.
  item->overlayImage = Shade(card, "CardOverlay");
}

// Builds the leftmost card, which has no vault and therefore no animation controller. Its claim
// leads straight to the popup.
RewardCenterItemUiView* LevelCard(SceneObject& content, RewardCenterUiView* screen) {
  SceneObject& card = Card(content, "LevelCard", 0);
  auto* item = card.AddComponent<RewardCenterItemUiView>();
  SceneObject* front = nullptr;
  SceneObject* info = nullptr;
  Sides(card, front, info);
  RewardCenterItemUiView::LevelItem level;
  level.LevelFront = front;
  level.LevelInfoObject = info;
  level.LevelHeaderText = Text(*front, "LevelHeaderText", {0.0f, 153.0f});
  level.LevelHeaderSecondaryText = Text(*front, "LevelHeaderSecondaryText", {0.0f, 125.0f});
  level.LevelText = Text(*front, "LevelText", {0.0f, 42.0f}, {111.0f, 63.0f}, 40.0f);
  SceneObject& holder = Place(*front, "FillImageHolder", {0.0f, -42.0f}, {208.0f, 17.0f});
  holder.AddComponent<platform::Image>()->SetSprite(
      views::SolidSprite("LevelBarBack", {208.0f, 17.0f}, {0.2f, 0.2f, 0.25f, 1.0f}));
  level.FillImageHolder = &holder;
  platform::Image* fill = Box(holder, "FillImage", {0.0f, 0.0f}, {208.0f, 17.0f}, {0.3f, 0.85f, 0.35f, 1.0f});
  // The filled type shows only a share of the picture, from 0 for an empty bar to 1 for the full
  // 208 units; 0.25 would show 52. The back is the holder's own image, so it stays visible behind
  // the unfilled part.
  fill->SetType(platform::ImageType::Filled);
  fill->SetFillMethod(platform::FillMethod::Horizontal);
  fill->SetFillAmount(0.0f);
  level.FillImage = fill;
  level.ChipCountText = Text(*front, "ChipCountText", {0.0f, -83.0f}, {222.0f, 25.0f});
  level.TicketCountText = Text(*front, "TicketCountText", {0.0f, -111.0f}, {222.0f, 25.0f});
  // The target is the screen, not the card, as there is no opening animation to play first. Claims
  // are disabled before the popup opens, so a second tap cannot start another claim in between.
  level.ClaimButton =
      Button(*front, screen, "LevelClaimButton", {0.0f, -153.0f}, kClaimSize, [](RewardCenterUiView& view) {
        view.DisableClaimButtons();
        view.OpenRewardPopUp(0);
      });
  app::views::parts::TranslatedCaption(level.ClaimButton->GetSceneObject(), "Caption", "button_claim");
  level.InfoHeaderText = Text(*info, "InfoHeaderText", {0.0f, 153.0f});
  level.InfoHeaderSecondaryText = Text(*info, "InfoHeaderSecondaryText", {0.0f, 125.0f});
  // The struct is copied into the item, so it is assigned once every field is set; a later change
  // to `level` would not reach the card.
  item->levelItem = level;
  Finish(card, item);
  return item;
}

// `index` counts the vaults only, 0 to 2, and is used unchecked to read both tables. The card's
// place and its reward number are both index + 1, because the level card holds 0.
RewardCenterItemUiView* VaultCard(SceneObject& content, SceneObject& stage, platform::Image* vaultOverlay,
                                  RewardCenterUiView* screen, int index) {
  // The kinds and the colours are parallel tables: an entry added or moved in one needs the same
  // change in the other.
  static constexpr std::array<VaultType, 3> kKinds{VaultType::Bronze, VaultType::Silver, VaultType::Gold};
  static constexpr std::array<Color, 3> kColors{
      Color{0.80f, 0.50f, 0.25f, 1.0f}, Color{0.75f, 0.78f, 0.82f, 1.0f}, Color{0.95f, 0.80f, 0.25f, 1.0f}};
  const VaultType kind = kKinds[static_cast<std::size_t>(index)];
  const Color color = kColors[static_cast<std::size_t>(index)];
  const std::string name(VaultTypeName(kind));
  SceneObject& card = Card(content, name + "Card", index + 1);
  auto* item = card.AddComponent<RewardCenterItemUiView>();
  SceneObject* front = nullptr;
  SceneObject* info = nullptr;
  Sides(card, front, info);

  // The vault: its holder on the card, the vault rect, its image with the lock and the door.
  SceneObject& home = Place(*front, "VaultHolder", {0.0f, 28.0f}, kVault);
  // The vault is a child of its holder and not of the front directly, so the holder keeps marking
  // the resting place on the card while the vault itself is moved or scaled.
  SceneObject& vault = Place(home, "Vault", {0.0f, 0.0f}, kVault);
  vault.GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
  platform::Image* vaultImage = Box(vault, "VaultImage", {0.0f, 0.0f}, kVault, color);
  // The lock, the door and the still lock are children of the vault's image, so they follow it
  // when it moves. They share one position and overlap in the order they are made, with the still
  // lock topmost.
  platform::Image* lockFrames =
      Box(vaultImage->GetSceneObject(), "Lock", {0.0f, 0.0f}, kVaultFrame, Color::White());
  platform::Image* door =
      Box(vaultImage->GetSceneObject(), "Door", {0.0f, 0.0f}, kVaultFrame, Color::White());
  platform::Image* lockStill =
      Box(vaultImage->GetSceneObject(), "LockStill", {0.0f, 0.0f}, kVaultFrame, Color::White());
  // Switched off at the start, as it would otherwise cover the frames of the lock and the door.
  lockStill->SetEnabled(false);

  auto* animation = card.AddComponent<RewardCenterVaultAnimationController>();
  animation->vaultType = kind;
  Frames(animation->vaultLockAnimation, lockFrames, name + "LockFrame", color);
  Frames(animation->openVaultAnimation, door, name + "DoorFrame", color);
  // The controller gets the vault, the stage and the holder as separate rects. The stage is a
  // child of the screen's root, outside the scroll's mask, so a vault placed there is not cut off
  // at the viewport's edge.
  animation->vaultParent = &platform::RectTransform::Of(vault);
  animation->vaultAnimationParent = &platform::RectTransform::Of(stage);
  animation->vaultMainParent = &platform::RectTransform::Of(home);
  animation->vaultParentImage = vaultImage;
  // All three vault cards share this one overlay and the one stage, so only one vault may animate
  // at a time. The vault claim keeps to that by disabling the claim buttons first.
  animation->overlayImage = vaultOverlay;
  animation->vaultLockImage = lockStill;
  animation->particleSystemGlow =
      Place(vault, "Glow", {0.0f, 0.0f}, kVault).AddComponent<platform::ParticleSystem>();
  animation->particleSystemEnd =
      Place(vault, "End", {0.0f, 0.0f}, kVault).AddComponent<platform::ParticleSystem>();
  // The listeners go through On because the controller could be destroyed while an animation is
  // still due to report.
  animation->vaultLockAnimation.CompleteCallback.AddListener(
      On(animation, [](auto& a) { a.PlayVaultAnimation(); }));
  animation->openVaultAnimation.OnMiddleCallback.AddListener(On(animation, [](auto& a) {
    a.ShakeVault();
    a.SetVaultDoorMove();
  }));
  animation->openVaultAnimation.CompleteCallback.AddListener(
      On(animation, [](auto& a) { a.AnimationEnd(); }));
  // The captured index picks the reward: Silver has index 1 and opens reward 2. OpenScroll here is
  // the counterpart of the CloseScroll in the claim button's press, so the row stays locked if
  // this callback never comes.
  animation->completeAnimationCallback.AddListener(On(screen, [index](RewardCenterUiView& view) {
    view.OpenScroll();
    view.OpenRewardPopUp(index + 1);
  }));
  // The claim button below reaches the controller through this field, so without it a tap would
  // darken the card and open nothing.
  item->vaultAnimationController = animation;

  RewardCenterItemUiView::VaultItem parts;
  parts.VaultFront = front;
  parts.VaultInfoSide = info;
  parts.VaultTypeText = Text(*front, "VaultTypeText", {0.0f, 153.0f});
  parts.TicketCountText = Text(*front, "TicketCountText", {0.0f, -76.0f});
  SceneObject& timer = Place(*front, "TimerPanel", {0.0f, -111.0f}, {208.0f, 28.0f});
  timer.AddComponent<platform::Image>()->SetSprite(
      views::SolidSprite("TimerPanel", {208.0f, 28.0f}, {0.05f, 0.05f, 0.08f, 0.9f}));
  parts.TimerPanel = &timer;
  parts.CollectInText = Text(timer, "CollectInText", {0.0f, 0.0f}, {208.0f, 28.0f});
  // The panel starts hidden, and the countdown text is hidden with it because it is the panel's
  // child.
  timer.SetActive(false);
  // This press needs two objects. The card's item is the button's target and arrives as `c`, while
  // the screen is captured as its own ObjectRef and checked apart.
  parts.ClaimButton =
      Button(*front, item, name + "ClaimButton", {0.0f, -153.0f}, kClaimSize,
             [screen = platform::ObjectRef<RewardCenterUiView>(screen)](RewardCenterItemUiView& c) {
               if (RewardCenterUiView* view = screen.Get()) {
                 // Claims and scrolling stop before the lock opens, so neither another vault nor a
                 // drag of the row can disturb the running animation.
                 view->DisableClaimButtons();
                 view->CloseScroll();
               }
               c.SetFadeOverlay();
               // Starts the chain of callbacks wired above, which ends by opening the popup; the
               // popup is not opened here.
               if (RewardCenterVaultAnimationController* a = c.vaultAnimationController.Get()) a->OpenLock();
             });
  app::views::parts::TranslatedCaption(parts.ClaimButton->GetSceneObject(), "Caption", "button_claim");
  parts.InfoHeaderText = Text(*info, "InfoHeaderText", {0.0f, 153.0f});
  parts.InfoHeaderSecondaryText = Text(*info, "InfoHeaderSecondaryText", {0.0f, 125.0f});
  parts.InfoText = Text(*info, "InfoText", {0.0f, -14.0f}, {222.0f, 222.0f});
  item->vaultItem = parts;
  Finish(card, item);
  return item;
}

// The reward popup covers the whole screen with its dimmer; what it shows lies in its safe area.
RewardCenterPopUpUiView* PopUp(SceneObject& root, platform::RectTransform* chipCounter,
                               platform::RectTransform* ticketCounter) {
  SceneObject& object = platform::CreateChild(root, "RewardPopUp");
  app::views::parts::FillParent(object);
  object.AddComponent<platform::Image>()->SetSprite(views::SolidSprite(
      "RewardPopUpBackground", app::screens::kReferenceResolution, {0.0f, 0.0f, 0.0f, 0.75f}));
  auto* popup = object.AddComponent<RewardCenterPopUpUiView>();
  SceneObject& frame = app::views::parts::SafeArea(object);
  RewardCenterPopUpUiView::Parts parts;
  parts.rewardTitleText = Text(frame, "RewardTitleText", {0.0f, 208.0f}, {556.0f, 42.0f}, 28.0f);
  // The order is fixed by the popup view, which treats item 0 as the chips and item 1 as the
  // tickets. Names, resting places and both rect lists must keep it.
  const char* names[] = {"Chips", "Tickets"};
  const Vector2 rests[] = {{-125.0f, 0.0f}, {125.0f, 0.0f}};
  for (int i = 0; i < 2; ++i) {
    // An empty object that only marks where the reward comes to rest. It shares its parent with
    // the reward, so the popup can use its local position directly as the end of the reward's
    // jump.
    SceneObject& rest = Place(frame, std::string(names[i]) + "Rest", rests[i], {167.0f, 167.0f});
    parts.rewardRectTargetTransforms.push_back(&platform::RectTransform::Of(rest));
    SceneObject& reward = Place(frame, std::string(names[i]) + "Reward", {0.0f, 0.0f}, {167.0f, 167.0f});
    reward.AddComponent<platform::Image>()->SetSprite(
        views::SolidSprite(std::string(names[i]) + "Reward", {167.0f, 167.0f},
                           i == 0 ? Color{0.95f, 0.8f, 0.25f, 1.0f} : Color{0.55f, 0.35f, 0.95f, 1.0f}));
    // Invisible at the centre until the popup's jump scales it up.
    reward.GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
    parts.rewardRectTransforms.push_back(&platform::RectTransform::Of(reward));
    platform::TextLabel* amount = Text(reward, "AmountText", {0.0f, -104.0f}, {222.0f, 25.0f}, 18.0f);
    (i == 0 ? parts.rewardChipText : parts.rewardTicketText) = amount;
  }
  // One tap asks for both flights. Each command ignores the call when its reward is zero or
  // already claimed, so the button need not know which rewards there are.
  app::ScaleButton* claim = Button(frame, popup, "ClaimButton", {0.0f, -208.0f}, {181.0f, 49.0f},
                                   [](RewardCenterPopUpUiView& view) {
                                     view.PlayChipMoveCommand();
                                     view.PlayTicketMoveCommand();
                                   });
  app::views::parts::TranslatedCaption(claim->GetSceneObject(), "Caption", "button_claim", 22.0f);
  // Stays at zero scale until an item's jump has finished, so the reward cannot be claimed while
  // it is still appearing.
  claim->GetSceneObject().GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
  parts.claimButtonRectTransform = &platform::RectTransform::Of(claim->GetSceneObject());
  // The screen's own counters are where the flying items land, so these rects must belong to the
  // labels that will show the new balances.
  parts.chipMoveTransform = chipCounter;
  parts.ticketMoveTransform = ticketCounter;
  popup->SetParts(parts);
  // Hidden by scale and left active, because the popup starts its coroutines only while its object
  // is active in the hierarchy.
  object.GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
  return popup;
}

// Builds the pictures for the counters' effect: five for chips and five for tickets, all starting
// transparent, with the two counters' rects as the areas it works on.
RewardCenter* Effect(SceneObject& root, platform::RectTransform* chipArea,
                     platform::RectTransform* ticketArea) {
  SceneObject& object = platform::CreateChild(root, "RewardCenterEffect");
  app::views::parts::FillParent(object);
  auto* effect = object.AddComponent<RewardCenter>();
  effect->chipArea_ = chipArea;
  effect->ticketArea_ = ticketArea;
  for (int i = 0; i < 5; ++i) {
    // Gives x = -42, -21, 0, 21 and 42. The pictures are 28 wide, so neighbours overlap by 7.
    const Vector2 at{-42.0f + 21.0f * static_cast<float>(i), 0.0f};
    // Each tuple carries a pointer to the list to fill, so one body builds both kinds. The alpha
    // of 0 in the colours is what keeps the pictures hidden.
    for (auto [images, name, color] :
         {std::tuple{&effect->buyChips_, "BuyChip", Color{0.95f, 0.8f, 0.25f, 0.0f}},
          std::tuple{&effect->buyTickets_, "BuyTicket", Color{0.55f, 0.35f, 0.95f, 0.0f}}}) {
      platform::Image* image = Box(object, name + std::to_string(i), at, {28.0f, 28.0f}, color);
      image->SetRaycastTarget(false);
      images->emplace_back(image);
    }
  }
  return effect;
}

}  // namespace

// Assembles the whole screen under `root`. The order of the root's children sets what covers what:
// safe area, vault overlay, stage, general overlay, effect, and the popup on top.
void BuildRewardCenterView(SceneObject& root) {
  app::views::parts::CoverScreen(root);
  root.AddComponent<platform::Image>()->SetSprite(views::SolidSprite(
      "RewardCenterBackground", app::screens::kReferenceResolution, {0.07f, 0.08f, 0.14f, 0.98f}));
  auto* view = root.AddComponent<RewardCenterUiView>();
  SceneObject& frame = app::views::parts::SafeArea(root);
  RewardCenterUiView::Parts parts;

  // The counters and the close button keep their margins from the top of the safe area.
  using app::views::parts::kTop;
  using app::views::parts::Pin;
  parts.ChipText = Text(frame, "ChipText", {0.0f, 0.0f}, {222.0f, 32.0f}, 22.0f);
  // Text places the label from the centre; Pin then anchors it to the top edge, 24 units below it
  // and 347 left of the middle. The zero position passed to Text is only provisional.
  Pin(parts.ChipText->GetSceneObject(), kTop, {-347.0f, -24.0f}, {222.0f, 32.0f});
  parts.TicketText = Text(frame, "TicketText", {0.0f, 0.0f}, {222.0f, 32.0f}, 22.0f);
  Pin(parts.TicketText->GetSceneObject(), kTop, {347.0f, -24.0f}, {222.0f, 32.0f});
  app::ScaleButton* close = Button(frame, view, "CloseButton", {0.0f, 0.0f}, {56.0f, 56.0f},
                                   [](RewardCenterUiView& v) { v.OnCloseButtonPressed(); });
  app::views::parts::SymbolCaption(close->GetSceneObject(), "CloseButtonGlyph",
                                   app::views::parts::kCloseSymbol, 32.0f);
  Pin(close->GetSceneObject(), app::views::parts::kTopRight, {-28.0f, -20.0f}, {56.0f, 56.0f});

  SceneObject& scroll = Place(frame, "Scroll", {0.0f, -14.0f}, {1251.0f, 417.0f});
  auto* scrollRect = scroll.AddComponent<platform::ScrollRect>();
  scrollRect->SetHorizontal(true);
  scrollRect->SetVertical(false);
  // The four cards fit the viewport: a drag pulls the row only as far as the elastic lets it and
  // the row springs back when let go, so every card's claim and flip stay where the player finds
  // them.
  scrollRect->SetMovement(platform::ScrollRect::MovementType::Elastic);
  SceneObject& viewport = Place(scroll, "Viewport", {0.0f, 0.0f}, {1251.0f, 417.0f});
  // The whole viewport takes the drags that scroll the row, between the cards too; the row shows
  // and takes touches only inside it.
  viewport.AddComponent<platform::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
  viewport.AddComponent<platform::RectMask>();
  // The row is a child of the viewport, which carries the mask, and has the viewport's size. The
  // cards are placed from its centre.
  SceneObject& content = Place(viewport, "Content", {0.0f, 0.0f}, {1251.0f, 417.0f});
  scrollRect->SetViewport(&platform::RectTransform::Of(viewport));
  scrollRect->SetContent(&platform::RectTransform::Of(content));
  parts.scrollRect = scrollRect;
  parts.viewportRectTransform = &platform::RectTransform::Of(viewport);
  parts.startAnimationEaseType = platform::Ease::OutBack;

  // The stage a vault animates on: over the cards, under the vault's dark overlay's centre.
  platform::Image* vaultOverlay = Shade(root, "VaultOverlay");
  // Made after the vault overlay, so a vault on the stage is drawn over that shade while the cards
  // are darkened beneath it.
  SceneObject& stage = Place(root, "VaultStage", {0.0f, 0.0f}, kVault);
  // The list's order is part of the contract: level first, then the three vaults, matching the
  // numbers the claims pass to OpenRewardPopUp.
  parts.rewardCenterItemUiViews.push_back(LevelCard(content, view));
  for (int i = 0; i < 3; ++i)
    parts.rewardCenterItemUiViews.push_back(VaultCard(content, stage, vaultOverlay, view, i));

  parts.overlay = Shade(root, "Overlay");
  RewardCenter* effect = Effect(root, &platform::RectTransform::Of(parts.ChipText->GetSceneObject()),
                                &platform::RectTransform::Of(parts.TicketText->GetSceneObject()));
  // Built last so that its dimmer covers everything else, the effect's pictures included.
  parts.rewardCenterPopUpUiView = PopUp(root, &platform::RectTransform::Of(parts.ChipText->GetSceneObject()),
                                        &platform::RectTransform::Of(parts.TicketText->GetSceneObject()));
  // The popup raises this once for each item that jumps, so a reward of both chips and tickets
  // calls TicketShake twice.
  parts.rewardCenterPopUpUiView->claimCallback.AddListener(
      On(effect, [](RewardCenter& e) { e.TicketShake(); }));
  // Handed over once every part exists, since parts added to the local struct afterwards would not
  // be in the view.
  view->SetParts(parts);
}

}  // namespace kavrik::meta
