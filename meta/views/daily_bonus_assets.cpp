#include "meta/views/daily_bonus_assets.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "app/views/widgets/buttons/scale_buttons.h"
#include "meta/effects/free_chips_claimed.h"
#include "meta/views/asset_parts.h"
#include "meta/views/daily_bonus_ui_view.h"
#include "platform/anim/animator.h"
#include "platform/assets/prefab.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "views/view_assets.h"
#include "views/view_tweens.h"

namespace kavrik::meta {

namespace {

using platform::Color;
using platform::SceneObject;
using platform::Vector2;

constexpr Color kGold{0.95f, 0.75f, 0.15f, 1.0f};
constexpr Color kTicketBlue{0.3f, 0.5f, 0.95f, 1.0f};

using assets::Box;
using assets::Label;

template <typename Press>
SceneObject& Button(SceneObject& parent, DailyBonusUiView* view, const std::string& name, Vector2 position,
                    Press press) {
  SceneObject& object = Box(parent, name, position, {220.0f, 64.0f}, {0.2f, 0.7f, 0.3f, 1.0f});
  object.AddComponent<app::ScaleButton>()->SetOnClickEvent(
      [self = platform::ObjectRef<DailyBonusUiView>(view), press] {
        if (DailyBonusUiView* target = self.Get()) press(*target);
      });
  return object;
}

// What both cell forms share.
void FillCell(SceneObject& cell, DailyBonusItemViewBase& view, int id, Vector2 size) {
  view.id = id;
  view.txtTitle = Label(cell, "Title", {0.0f, size.y / 2 - 24.0f});
  SceneObject& first = Box(cell, "FirstCurrencyIcon", {0.0f, 0.0f}, {64.0f, 64.0f}, kGold);
  view.imgFirstCurrencyIcon = first.GetComponent<platform::Image>();
  view.tfFirstCurrencyIcon = &first.GetTransform();
  view.txtFirstCurrencyAmount = Label(cell, "FirstCurrencyAmount", {0.0f, -size.y / 2 + 50.0f});
  view.goPlusIcon = &Box(cell, "PlusIcon", {0.0f, -22.0f}, {24.0f, 24.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
  SceneObject& second = Box(cell, "SecondCurrencyIcon", {59.0f, -22.0f}, {56.0f, 56.0f}, kTicketBlue);
  view.goSecondCurrencyIcon = &second;
  view.imgSecondCurrencyIcon = second.GetComponent<platform::Image>();
  view.txtSecondCurrencyAmount = Label(cell, "SecondCurrencyAmount", {59.0f, -size.y / 2 + 50.0f});
  SceneObject& glow = platform::CreateChild(cell, "Glow");
  views::PlaceRect(glow, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
  view.goGlow = &glow;
  view.imgGlowBg =
      Box(glow, "GlowBg", {0.0f, 0.0f}, size, {1.0f, 0.95f, 0.6f, 0.0f}).GetComponent<platform::Image>();
  glow.SetActive(false);
}

ClassicDailyBonusItemView* ClassicCell(SceneObject& parent, int id, Vector2 position) {
  const Vector2 size{180.0f, 220.0f};
  SceneObject& cell =
      Box(parent, "Day" + std::to_string(id + 1), position, size, {0.25f, 0.15f, 0.45f, 1.0f});
  auto* view = cell.AddComponent<ClassicDailyBonusItemView>();
  FillCell(cell, *view, id, size);
  view->imgGlow = Box(*view->goGlow, "GlowFrame", {0.0f, 0.0f}, size, {1.0f, 1.0f, 1.0f, 0.0f})
                      .GetComponent<platform::Image>();
  SceneObject& overlay = Box(cell, "Overlay", {0.0f, 0.0f}, size, {0.0f, 0.0f, 0.0f, 0.0f});
  view->goOverlay = &overlay;
  view->imgOverlay = overlay.GetComponent<platform::Image>();
  view->tfCheckIcon =
      &Box(overlay, "CheckIcon", {0.0f, 0.0f}, {72.0f, 72.0f}, {0.3f, 0.9f, 0.3f, 1.0f}).GetTransform();
  view->tfCheckIcon->SetLocalScale({0.0f, 0.0f, 0.0f});
  overlay.SetActive(false);
  return view;
}

SpecialDailyBonusItemView* SpecialCell(SceneObject& parent, Vector2 position) {
  const Vector2 size{300.0f, 460.0f};
  SceneObject& cell = Box(parent, "Day7", position, size, {0.45f, 0.15f, 0.25f, 1.0f});
  auto* view = cell.AddComponent<SpecialDailyBonusItemView>();
  FillCell(cell, *view, 6, size);
  platform::Image** lights[] = {&view->imgLightLeft1,  &view->imgLightLeft2,  &view->imgLightLeft3,
                                &view->imgLightRight1, &view->imgLightRight2, &view->imgLightRight3};
  for (int i = 0; i < 6; ++i) {
    const bool left = i < 3;
    const float x = left ? -size.x / 2 + 12.0f : size.x / 2 - 12.0f;
    const float y = 120.0f - 120.0f * static_cast<float>(i % 3);
    *lights[i] = Box(cell, std::string(left ? "LightLeft" : "LightRight") + std::to_string(i % 3 + 1), {x, y},
                     {16.0f, 16.0f}, {1.0f, 1.0f, 0.8f, 0.0f})
                     .GetComponent<platform::Image>();
  }
  return view;
}

platform::AnimatorState State(const char* name, double length, std::vector<platform::AnimationCue> cues) {
  return {name, {length, false, std::move(cues)}, {}};
}

std::shared_ptr<platform::AnimatorController> PopupAnimations() {
  auto controller = std::make_shared<platform::AnimatorController>();
  platform::AnimatorLayer layer;
  layer.name = "Base Layer";
  layer.defaultState = "Idle";
  layer.states.push_back(State("Idle", 0.0, {}));
  layer.states.push_back(State(DailyBonusUiView::StateNameDailyBonusStart, kDailyBonusStartSeconds,
                               {{kDailyBonusStartSeconds, "OnFinishedDailyBonusStartAnimation"}}));
  layer.states.push_back(State(DailyBonusUiView::StateNameDailyBonusPopupNoAds, kDailyBonusOfferSeconds,
                               {{0.2, "OnShowedFirstRewardItem"},
                                {kDailyBonusOfferSeconds, "OnFinishedDailyBonusPopupNoAdsAnimation"}}));
  layer.states.push_back(State(DailyBonusUiView::StateNameDailyBonusPopupWithAds, kDailyBonusOfferSeconds,
                               {{0.1, "OnShowedFirstRewardItem"},
                                {0.25, "OnShowedPlusIconItem"},
                                {0.4, "OnShowedSecondRewardItem"},
                                {kDailyBonusOfferSeconds, "OnFinishedDailyBonusPopupWithAdsAnimation"}}));
  // The claim clips: the burst leaves at a quarter, past the replay's start point.
  const double burst = kDailyBonusClaimSeconds * 0.25;
  layer.states.push_back(State(
      DailyBonusUiView::StateNameDailyBonusNoAdsClickClaim, kDailyBonusClaimSeconds,
      {{burst, "ChipsFly02"}, {kDailyBonusClaimSeconds, "OnFinishedPlayDailyBonusCollectNoAdsAnimation"}}));
  layer.states.push_back(State(
      DailyBonusUiView::StateNameDailyBonusWithAdsClickClaim, kDailyBonusClaimSeconds,
      {{burst, "ChipsFly02"}, {kDailyBonusClaimSeconds, "OnFinishedDailyBonusWithAdsClickClaimAnimation"}}));
  layer.states.push_back(
      State(DailyBonusUiView::StateNameDailyBonusWithAdsClickWatch, kDailyBonusClaimSeconds,
            {{burst, "ChipsFly02"},
             {burst, "OnShowedParticleExplodeForWatchAds"},
             {kDailyBonusClaimSeconds, "OnFinishedPlayDailyBonusCollectWithAdsAnimation"}}));
  controller->layers.push_back(std::move(layer));
  return controller;
}

}  // namespace

void FillChipsBurst(DailyBonusFreeChipsClaimed& burst, SceneObject& popup, platform::Transform& target,
                    int chips) {
  burst.chipTarget = &target;
  for (int i = 0; i < chips; ++i) {
    SceneObject& chip = platform::CreateChild(popup, "Chip" + std::to_string(i));
    views::PlaceRect(chip, {0.5f, 0.5f}, {0.0f, 0.0f}, {40.0f, 40.0f});
    Box(chip, "ChipItem", {0.0f, 0.0f}, {40.0f, 40.0f}, {0.95f, 0.8f, 0.2f, 0.0f});
    SceneObject& trail = Box(chip, "Trail", {0.0f, 0.0f}, {12.0f, 40.0f}, {1.0f, 1.0f, 1.0f, 0.5f});
    trail.SetActive(false);
    burst.ChipsItems.push_back(&chip.GetTransform());
    burst.ChipsItemTrails.push_back(&trail);
    const double angle = 2.0 * std::numbers::pi * i / chips;
    burst.CircularPositions.push_back(
        {static_cast<float>(160.0 * std::cos(angle)), static_cast<float>(160.0 * std::sin(angle)), 0.0f});
  }
}

void BuildDailyBonusView(SceneObject& root) {
  views::PlaceRect(root, {0.5f, 0.5f}, {0.0f, 0.0f}, {1600.0f, 900.0f});
  root.AddComponent<platform::Image>()->SetSprite(
      views::SolidSprite("DailyBonus", {1600.0f, 900.0f}, {0.05f, 0.02f, 0.12f, 0.9f}));
  auto* view = root.AddComponent<DailyBonusUiView>();
  // Days 1 to 6 in two rows of three, day 7 beside them.
  for (int id = 0; id < 6; ++id) {
    const float x = -520.0f + 200.0f * static_cast<float>(id % 3);
    const float y = id < 3 ? 120.0f : -120.0f;
    view->itemViews.push_back(ClassicCell(root, id, {x, y}));
  }
  view->itemViews.push_back(SpecialCell(root, {220.0f, 0.0f}));

  view->txtTapToCollect = Label(root, "TapToCollect", {0.0f, -380.0f});
  view->txtTapToCollect->SetText("TAP TO COLLECT");
  views::SetAlpha(view->txtTapToCollect, 0.0f);
  SceneObject& tap = Button(root, view, "TapToCollectButton", {0.0f, 0.0f},
                            [](DailyBonusUiView& v) { v.OnPressedTapToCollect(); });
  views::PlaceRect(tap, {0.5f, 0.5f}, {0.0f, 0.0f}, {1600.0f, 900.0f});
  tap.GetComponent<platform::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
  view->goTapToCollectButton = &tap;
  tap.SetActive(false);

  SceneObject& popup = Box(root, "ClaimPopup", {520.0f, 0.0f}, {420.0f, 560.0f}, {0.15f, 0.1f, 0.3f, 1.0f});
  view->txtDay = Label(popup, "Day", {0.0f, 240.0f});
  view->txtRewardAmount = Label(popup, "RewardAmount", {0.0f, 150.0f});
  view->goFirstRewardTicketIcon =
      &Box(popup, "FirstRewardTicketIcon", {120.0f, 150.0f}, {40.0f, 40.0f}, kTicketBlue);
  view->txtSecondRewardTitle = Label(popup, "SecondRewardTitle", {0.0f, 80.0f});
  view->txtSecondRewardAmount = Label(popup, "SecondRewardAmount", {0.0f, 30.0f});
  view->txtClaimedRewardAmount = Label(popup, "ClaimedRewardAmount", {0.0f, -40.0f});
  SceneObject& claimed = Box(popup, "ClaimedReward", {-120.0f, -40.0f}, {48.0f, 48.0f}, kGold);
  view->imgClaimedReward = claimed.GetComponent<platform::Image>();
  view->spriteChipIcon = views::SolidSprite("ChipIcon", {48.0f, 48.0f}, kGold);
  view->spriteTicketIcon = views::SolidSprite("TicketIcon", {56.0f, 40.0f}, kTicketBlue);
  view->goChipIconInPopup = &Box(popup, "ChipIconInPopup", {-60.0f, 150.0f}, {40.0f, 40.0f}, kGold);
  view->goTicketIconInPopup = &Box(popup, "TicketIconInPopup", {60.0f, 150.0f}, {40.0f, 40.0f}, kTicketBlue);
  Button(popup, view, "ClaimButton", {0.0f, -150.0f}, [](DailyBonusUiView& v) { v.OnPressedClaimButton(); });
  SceneObject& watch = Button(popup, view, "WatchButton", {0.0f, -230.0f},
                              [](DailyBonusUiView& v) { v.OnPressedWatchButton(); });
  watch.AddComponent<WatchButtonView>();
  FillChipsBurst(*root.AddComponent<DailyBonusFreeChipsClaimed>(), popup, claimed.GetTransform(),
                 kDailyBonusBurstChips);

  auto* animator = root.AddComponent<platform::Animator>();
  animator->SetController(PopupAnimations());
  animator->SetEnabled(false);
  view->animator = animator;
}

}  // namespace kavrik::meta
