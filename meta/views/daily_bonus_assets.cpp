/*
 * Builds the daily bonus popup as a tree of scene objects and stores pointers to the parts in the
 * fields of DailyBonusUiView and its day cells, which fill and animate them later.
 * BuildDailyBonusView runs the build from the cells through the tap prompt, the offer and the
 * chips burst to the animator. Siblings made later lie over earlier ones, so the order of calls is
 * also the drawing order. The animator's clips reach the components by method name, so a cue's
 * string has to match a registered name. Parts that the view shows later start here inactive,
 * transparent or at scale zero.
 */
#include "meta/views/daily_bonus_assets.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "app/screens/reference_layout.h"
#include "app/views/parts/captions.h"
#include "app/views/parts/popup_parts.h"
#include "app/views/parts/ui_parts.h"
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

using app::views::parts::FadingImage;
using app::views::parts::kCentre;
using platform::Color;
using platform::SceneObject;
using platform::Vector2;

constexpr Color kGold{0.95f, 0.75f, 0.15f, 1.0f};
constexpr Color kTicketBlue{0.3f, 0.5f, 0.95f, 1.0f};
constexpr Color kButtonColor{0.2f, 0.7f, 0.3f, 1.0f};
// The claim, watch and tap buttons are made at this size; BuildDailyBonusView then stretches the
// tap button over its frame.
constexpr Vector2 kButtonSize{153.0f, 44.0f};

using assets::Box;

// Unlike assets::Label, which fixes the rectangle at 300 x 36, this one takes the size and the
// font size, as the texts here differ in both.
platform::TextLabel* Label(SceneObject& parent, const std::string& name, Vector2 position, Vector2 size,
                           float fontSize) {
  return app::views::popup_parts::CentredText(parent, name.c_str(), position, size, fontSize);
}

// `press` is one of the view's own handlers, so hiding a tapped button or ignoring a second press
// is decided in DailyBonusUiView and not here.
SceneObject& Button(SceneObject& parent, DailyBonusUiView* view, const char* name, Vector2 position,
                    void (DailyBonusUiView::*press)()) {
  return app::views::popup_parts::Button(parent, view, name, position, kButtonColor, press, kButtonSize);
}

// Where a day's parts lie on its cell, in the reference layout. The first currency icon starts where
// the cell's form puts it for chips alone; the cell moves it aside on a day with tickets.
struct CellLayout {
  Vector2 size;
  // Positions are offsets from the cell's centre. In the classic cell, 200 high, the top edge is
  // at 100, so a title at 74 has its centre 26 below it.
  Vector2 title;
  float titleFont;
  // Icons are square, so one number gives both sides. The first icon has no position here, because
  // the view supplies it.
  float firstIconSize;
  Vector2 plusIcon;
  Vector2 secondIcon;
  float secondIconSize;
  // Stays where it is on every kind of day: RenderItem moves the first icon aside for tickets, but
  // not its amount.
  Vector2 firstAmount;
  Vector2 secondAmount;
  // The first amount gets nearly the cell's width in FillTexts, while this one has a box of its
  // own. In the classic cell it is 50 wide around x = 59, so it spans 34 to 84 and stays inside
  // the right edge at 85.
  Vector2 secondAmountSize;
};

// Days 1 to 6: the icons side by side across the middle, the ticket count under the ticket.
constexpr CellLayout kClassicCell{.size = {170.0f, 200.0f},
                                  .title = {0.0f, 74.0f},
                                  .titleFont = 18.0f,
                                  .firstIconSize = 44.0f,
                                  .plusIcon = {0.0f, -22.0f},
                                  .secondIcon = {59.0f, -22.0f},
                                  .secondIconSize = 39.0f,
                                  .firstAmount = {0.0f, -78.0f},
                                  .secondAmount = {59.0f, -56.0f},
                                  .secondAmountSize = {50.0f, 20.0f}};
// Day 7: the icons stacked, the chips at the bottom once the tickets take their place.
constexpr CellLayout kSpecialCell{.size = {250.0f, 460.0f},
                                  .title = {0.0f, 206.0f},
                                  .titleFont = 22.0f,
                                  .firstIconSize = 56.0f,
                                  .plusIcon = {0.0f, -130.0f},
                                  .secondIcon = {0.0f, -90.0f},
                                  .secondIconSize = 48.0f,
                                  .firstAmount = {0.0f, -214.0f},
                                  .secondAmount = {60.0f, -90.0f},
                                  .secondAmountSize = {60.0f, 24.0f}};

// A wash of `color` over the whole cell, unseen until its alpha rises; at full alpha it tints the
// cell by `color`'s own alpha, so the day's white texts stay readable on it.
platform::Image* Wash(SceneObject& parent, const char* name, Vector2 size, Color color) {
  auto* image = Box(parent, name, {0.0f, 0.0f}, size, color).GetComponent<platform::Image>();
  // The sprite holds the colour and the white tint leaves it unchanged, so a fade has to move only
  // the tint's alpha. The two alphas multiply: the 0.6 of "GlowBg" at a tint alpha of 0.5 shows as
  // 0.3.
  image->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
  return image;
}

// The glow lies behind the day's icons and texts.
void FillGlow(SceneObject& cell, DailyBonusItemViewBase& view, Vector2 size) {
  SceneObject& glow = platform::CreateChild(cell, "Glow");
  app::views::parts::FillParent(glow);
  view.goGlow = &glow;
  view.imgGlowBg = Wash(glow, "GlowBg", size, {0.95f, 0.65f, 0.15f, 0.6f});
  // SetAvailableAnimation turns the whole object on. The frame that ClassicCell adds under it
  // later is hidden and shown with it.
  glow.SetActive(false);
}

// `firstAt` has to be the view's default position, since RenderItem puts the icon back there on a
// day without tickets. The plus and ticket icons are left active here; RenderItem hides them when
// the day has no tickets.
void FillIcons(SceneObject& cell, DailyBonusItemViewBase& view, const CellLayout& layout, Vector2 firstAt) {
  SceneObject& first =
      Box(cell, "FirstCurrencyIcon", firstAt, {layout.firstIconSize, layout.firstIconSize}, kGold);
  view.imgFirstCurrencyIcon = first.GetComponent<platform::Image>();
  // The transform is kept beside the image because RenderItem moves the icon through it.
  view.tfFirstCurrencyIcon = &first.GetTransform();
  view.goPlusIcon = &Box(cell, "PlusIcon", layout.plusIcon, {17.0f, 17.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
  SceneObject& second = Box(cell, "SecondCurrencyIcon", layout.secondIcon,
                            {layout.secondIconSize, layout.secondIconSize}, kTicketBlue);
  view.goSecondCurrencyIcon = &second;
  view.imgSecondCurrencyIcon = second.GetComponent<platform::Image>();
}

// The texts come last, so nothing of the cell draws over them.
void FillTexts(SceneObject& cell, DailyBonusItemViewBase& view, const CellLayout& layout) {
  // Leaves ten units free on either side: 170 gives 150 in a classic cell, and 250 gives 230 in
  // the day-7 cell.
  const float width = layout.size.x - 20.0f;
  view.txtTitle = Label(cell, "Title", layout.title, {width, 28.0f}, layout.titleFont);
  view.txtFirstCurrencyAmount = Label(cell, "FirstCurrencyAmount", layout.firstAmount, {width, 24.0f}, 16.0f);
  view.txtSecondCurrencyAmount =
      Label(cell, "SecondCurrencyAmount", layout.secondAmount, layout.secondAmountSize, 14.0f);
}

// `id` counts from zero and is the key by which RenderItems finds the day's data, while the
// object's name counts from one: id 0 makes "Day1".
ClassicDailyBonusItemView* ClassicCell(SceneObject& parent, int id, Vector2 position) {
  const CellLayout& layout = kClassicCell;
  SceneObject& cell =
      Box(parent, "Day" + std::to_string(id + 1), position, layout.size, {0.25f, 0.15f, 0.45f, 1.0f});
  auto* view = cell.AddComponent<ClassicDailyBonusItemView>();
  view->id = id;
  FillGlow(cell, *view, layout.size);
  // Needs FillGlow to have run, because it hangs the frame under the `goGlow` set there.
  view->imgGlow = Wash(*view->goGlow, "GlowFrame", layout.size, {1.0f, 1.0f, 1.0f, 0.15f});
  // The view is asked for the position, so the component has to be on the cell before the icons
  // are made.
  const platform::Vector3 first = view->FirstCurrencyDefaultPos();
  FillIcons(cell, *view, layout, {first.x, first.y});
  // The check covers the icons of a taken day; its amounts stay readable over it.
  view->imgOverlay = &FadingImage(cell, "Overlay", {0.0f, 0.0f}, layout.size, {0.0f, 0.0f, 0.0f, 0.0f});
  // The check is made as a child of the overlay, so switching this one object on or off shows or
  // hides both.
  SceneObject& overlay = view->imgOverlay->GetSceneObject();
  app::views::parts::FillParent(overlay);
  view->goOverlay = &overlay;
  view->tfCheckIcon =
      &Box(overlay, "CheckIcon", {0.0f, -22.0f}, {50.0f, 50.0f}, {0.3f, 0.9f, 0.3f, 1.0f}).GetTransform();
  // Scale zero hides the check even while the overlay is active: SetChecked sets it to one at
  // once, and SetCheckedWithAnimation lets it grow after the overlay has faded in.
  view->tfCheckIcon->SetLocalScale({0.0f, 0.0f, 0.0f});
  overlay.SetActive(false);
  FillTexts(cell, *view, layout);
  return view;
}

// This cell has no overlay and no check. What it adds to the base cell is the two columns of
// lights.
SpecialDailyBonusItemView* SpecialCell(SceneObject& parent, Vector2 position) {
  const CellLayout& layout = kSpecialCell;
  SceneObject& cell = Box(parent, "Day7", position, layout.size, {0.45f, 0.15f, 0.25f, 1.0f});
  auto* view = cell.AddComponent<SpecialDailyBonusItemView>();
  // Ids count from zero, so day 7 follows the classic cells' 0 to 5.
  view->id = 6;
  FillGlow(cell, *view, layout.size);
  const platform::Vector3 first = view->FirstCurrencyDefaultPos();
  FillIcons(cell, *view, layout, {first.x, first.y});
  FillTexts(cell, *view, layout);
  // Addresses of the view's own fields, left 1 to 3 and then right 1 to 3. The loop below relies
  // on this order to derive each light's side and number from its index.
  platform::Image** lights[] = {&view->imgLightLeft1,  &view->imgLightLeft2,  &view->imgLightLeft3,
                                &view->imgLightRight1, &view->imgLightRight2, &view->imgLightRight3};
  for (int i = 0; i < 6; ++i) {
    const bool left = i < 3;
    // Ten units inside the side edges: with a width of 250, x is -115 or 115.
    const float x = left ? -layout.size.x / 2 + 10.0f : layout.size.x / 2 - 10.0f;
    // The rows lie at 100, 0 and -100, with number 1 at the top, and start again for the right
    // side. Index 4, for example, becomes "LightRight2" at (115, 0).
    const float y = 100.0f - 100.0f * static_cast<float>(i % 3);
    *lights[i] =
        &FadingImage(cell, std::string(left ? "LightLeft" : "LightRight") + std::to_string(i % 3 + 1), {x, y},
                     {12.0f, 12.0f}, {1.0f, 1.0f, 0.8f, 0.0f});
  }
  return view;
}

// The ad's part of the offer, which the two offer states show or hide: the watch button and the
// line of the ad's chips. Without a loaded ad the player sees the claim button alone.
class AdOfferParts final : public platform::Component {
 public:
  // PopupAnimations puts these constants in the cues at second 0 of the offer clips and Awake
  // registers the same ones, so both sides change together.
  static constexpr const char* kShow = "ShowAdOffer";
  static constexpr const char* kHide = "HideAdOffer";

  // Plain pointers to objects of the popup, filled by ClaimPopup once the component exists; the
  // component does not own them.
  std::vector<SceneObject*> parts;

 protected:
  void Awake() override {
    RegisterMethod(kShow, std::function<void()>([this] { SetShown(true); }));
    RegisterMethod(kHide, std::function<void()>([this] { SetShown(false); }));
  }

 private:
  void SetShown(bool shown) {
    for (SceneObject* part : parts)
      if (part != nullptr) part->SetActive(shown);
  }
};

// The offer: the day, the chips with their currency icons, the ad offer and the claimed amount
// above the claim and watch buttons.
SceneObject& ClaimPopup(SceneObject& parent, DailyBonusUiView* view) {
  // Spans x from 262 to 562 in the frame. The day-7 cell ends at 238, which leaves 24 units
  // between them.
  SceneObject& popup = Box(parent, "ClaimPopup", {412.0f, 0.0f}, {300.0f, 400.0f}, {0.15f, 0.1f, 0.3f, 1.0f});
  view->txtDay = Label(popup, "Day", {0.0f, 167.0f}, {260.0f, 30.0f}, 22.0f);
  view->goChipIconInPopup = &Box(popup, "ChipIconInPopup", {-80.0f, 104.0f}, {28.0f, 28.0f}, kGold);
  view->goTicketIconInPopup = &Box(popup, "TicketIconInPopup", {80.0f, 104.0f}, {28.0f, 28.0f}, kTicketBlue);
  // Follows the day and not the claim: RenderPopup shows it only when the current day has tickets.
  view->goFirstRewardTicketIcon =
      &Box(popup, "FirstRewardTicketIcon", {115.0f, 104.0f}, {28.0f, 28.0f}, kTicketBlue);
  view->txtRewardAmount = Label(popup, "RewardAmount", {0.0f, 104.0f}, {120.0f, 28.0f}, 20.0f);
  view->txtSecondRewardTitle = Label(popup, "SecondRewardTitle", {0.0f, 56.0f}, {260.0f, 28.0f}, 18.0f);
  view->txtSecondRewardAmount = Label(popup, "SecondRewardAmount", {0.0f, 21.0f}, {200.0f, 28.0f}, 20.0f);
  SceneObject& claimed = Box(popup, "ClaimedReward", {-83.0f, -28.0f}, {33.0f, 33.0f}, kGold);
  view->imgClaimedReward = claimed.GetComponent<platform::Image>();
  // Both sprites are kept on the view so that SetClaimedAmount can swap them. It then gives the
  // image the sprite's native size, so the different sizes here matter.
  view->spriteChipIcon = views::SolidSprite("ChipIcon", {33.0f, 33.0f}, kGold);
  view->spriteTicketIcon = views::SolidSprite("TicketIcon", {39.0f, 28.0f}, kTicketBlue);
  view->txtClaimedRewardAmount = Label(popup, "ClaimedRewardAmount", {0.0f, -28.0f}, {120.0f, 28.0f}, 20.0f);
  app::views::parts::TranslatedCaption(
      Button(popup, view, "ClaimButton", {0.0f, -104.0f}, &DailyBonusUiView::OnPressedClaimButton), "Caption",
      "button_claim");
  SceneObject& watch =
      Button(popup, view, "WatchButton", {0.0f, -160.0f}, &DailyBonusUiView::OnPressedWatchButton);
  watch.AddComponent<WatchButtonView>();
  app::views::parts::TranslatedCaption(watch, "Caption", "dailybonus_button_watch", 16.0f);
  // Sits on the view's own object, the root, where the animator whose cues name its methods is
  // added later.
  auto* adOffer = view->GetSceneObject().AddComponent<AdOfferParts>();
  adOffer->parts = {&watch, &view->txtSecondRewardTitle->GetSceneObject(),
                    &view->txtSecondRewardAmount->GetSceneObject()};
  // Until the offer with an ad shows them.
  for (SceneObject* part : adOffer->parts) part->SetActive(false);
  // The caller aims the chips at this icon and reaches the popup through its parent, so the icon
  // has to stay a direct child of the popup.
  return claimed;
}

// Builds a state from its name, its clip's length in seconds and its cues, each with the second at
// which it calls a method.
platform::AnimatorState State(const char* name, double length, std::vector<platform::AnimationCue> cues) {
  return {name, {length, false, std::move(cues)}, {}};
}

// Each state but "Idle" calls an OnFinished method of the view at its full length. That call runs
// FinishState, which disables the animator and releases the state's command, so a new state needs
// such a cue and a registered method for it.
std::shared_ptr<platform::AnimatorController> PopupAnimations() {
  auto controller = std::make_shared<platform::AnimatorController>();
  platform::AnimatorLayer layer;
  layer.name = "Base Layer";
  // The default state has no cues, so enabling the animator calls nothing on the view until a
  // state is played.
  layer.defaultState = "Idle";
  layer.states.push_back(State("Idle", 0.0, {}));
  layer.states.push_back(State(DailyBonusUiView::StateNameDailyBonusStart, kDailyBonusStartSeconds,
                               {{kDailyBonusStartSeconds, "OnFinishedDailyBonusStartAnimation"}}));
  // The ad parts start hidden, but an offer with an ad played earlier leaves them shown, so this
  // clip hides them again at its start.
  layer.states.push_back(State(DailyBonusUiView::StateNameDailyBonusPopupNoAds, kDailyBonusOfferSeconds,
                               {{0.0, AdOfferParts::kHide},
                                {0.2, "OnShowedFirstRewardItem"},
                                {kDailyBonusOfferSeconds, "OnFinishedDailyBonusPopupNoAdsAnimation"}}));
  // The three sounds come 0.15 s apart, at 0.1, 0.25 and 0.4 s, and the end cue at 0.5 s. These
  // times are fixed, so kDailyBonusOfferSeconds has to stay above 0.4 for the last sound to come
  // before the end.
  layer.states.push_back(State(DailyBonusUiView::StateNameDailyBonusPopupWithAds, kDailyBonusOfferSeconds,
                               {{0.0, AdOfferParts::kShow},
                                {0.1, "OnShowedFirstRewardItem"},
                                {0.25, "OnShowedPlusIconItem"},
                                {0.4, "OnShowedSecondRewardItem"},
                                {kDailyBonusOfferSeconds, "OnFinishedDailyBonusPopupWithAdsAnimation"}}));
  // The claim clips: the burst leaves at a quarter, past the replay's start point.
  const double burst = kDailyBonusClaimSeconds * 0.25;
  // A quarter of 1.2 s puts the burst at 0.3 s. PlayDailyBonusClaimItemAnimation enters this same
  // state part of the way in, so a burst cue placed before that point would be missed on the
  // replay.
  layer.states.push_back(State(
      DailyBonusUiView::StateNameDailyBonusNoAdsClickClaim, kDailyBonusClaimSeconds,
      {{burst, "ChipsFly02"}, {kDailyBonusClaimSeconds, "OnFinishedPlayDailyBonusCollectNoAdsAnimation"}}));
  layer.states.push_back(State(
      DailyBonusUiView::StateNameDailyBonusWithAdsClickClaim, kDailyBonusClaimSeconds,
      {{burst, "ChipsFly02"}, {kDailyBonusClaimSeconds, "OnFinishedDailyBonusWithAdsClickClaimAnimation"}}));
  // Two cues share the time 0.3 s: the chips leave while the view plays the crowd's sound.
  layer.states.push_back(
      State(DailyBonusUiView::StateNameDailyBonusWithAdsClickWatch, kDailyBonusClaimSeconds,
            {{burst, "ChipsFly02"},
             {burst, "OnShowedParticleExplodeForWatchAds"},
             {kDailyBonusClaimSeconds, "OnFinishedPlayDailyBonusCollectWithAdsAnimation"}}));
  controller->layers.push_back(std::move(layer));
  return controller;
}

}  // namespace

// The three lists grow in step, so one index gives a chip, its trail and its place on the circle.
// They are appended to and not cleared, so each burst is meant to be filled once.
void FillChipsBurst(DailyBonusFreeChipsClaimed& burst, SceneObject& popup, platform::Transform& target,
                    int chips) {
  burst.chipTarget = &target;
  for (int i = 0; i < chips; ++i) {
    SceneObject& chip = platform::CreateChild(popup, "Chip" + std::to_string(i));
    views::PlaceRect(chip, kCentre, {0.0f, 0.0f}, {28.0f, 28.0f});
    // The visible coin is a child of the chip, as is the trail, so moving the chip's transform
    // carries both.
    FadingImage(chip, "ChipItem", {0.0f, 0.0f}, {28.0f, 28.0f}, {0.95f, 0.8f, 0.2f, 0.0f});
    SceneObject& trail = Box(chip, "Trail", {0.0f, 0.0f}, {8.0f, 28.0f}, {1.0f, 1.0f, 1.0f, 0.5f});
    trail.SetActive(false);
    burst.ChipsItems.push_back(&chip.GetTransform());
    burst.ChipsItemTrails.push_back(&trail);
    // Chip i's place on the circle around the chips' start, beside them under the popup.
    const double angle = 2.0 * std::numbers::pi * i / chips;
    // Eight chips stand 45 degrees apart: chip 0 at (111, 0), chip 1 near (78.5, 78.5), chip 2 at
    // (0, 111). With zero chips the loop does not run, so the division by `chips` is not reached.
    const Vector2 onCircle{static_cast<float>(kChipsBurstRadius * std::cos(angle)),
                           static_cast<float>(kChipsBurstRadius * std::sin(angle))};
    // An empty object marks the place, so the burst gets a transform that follows the popup and
    // not a fixed offset.
    SceneObject& spreadTo = platform::CreateChild(popup, "ChipSpread" + std::to_string(i));
    views::PlaceRect(spreadTo, kCentre, onCircle, {1.0f, 1.0f});
    burst.CircularPositions.push_back(&spreadTo.GetTransform());
  }
}

void BuildDailyBonusView(SceneObject& root) {
  // The popup's backdrop covers the screen; the calendar and the offer lie in the safe area.
  app::views::parts::CoverScreen(root);
  root.AddComponent<platform::Image>()->SetSprite(
      views::SolidSprite("DailyBonus", app::screens::kReferenceResolution, {0.05f, 0.02f, 0.12f, 0.9f}));
  // Has to come before the parts: the cells, buttons and offer are stored in this view or call its
  // handlers.
  auto* view = root.AddComponent<DailyBonusUiView>();
  SceneObject& frame = app::views::parts::SafeArea(root);
  // Days 1 to 6 in two rows of three, day 7 beside them, the offer on the right.
  for (int id = 0; id < 6; ++id) {
    // Columns at -477, -295 and -113 leave 12 units between cells 170 wide, and rows at 108 and
    // -108 leave 16 between cells 200 high. Id 5 lands at (-113, -108).
    const float x = -477.0f + 182.0f * static_cast<float>(id % 3);
    const float y = id < 3 ? 108.0f : -108.0f;
    view->itemViews.push_back(ClassicCell(frame, id, {x, y}));
  }
  // Comes last, so its animation step is queued after those of days 1 to 6. At x = 113 the cell
  // spans -12 to 238, clear of the third column, which ends at -28.
  view->itemViews.push_back(SpecialCell(frame, {113.0f, 0.0f}));

  view->txtTapToCollect = Label(frame, "TapToCollect", {0.0f, -300.0f}, {400.0f, 32.0f}, 22.0f);
  view->txtTapToCollect->SetText("TAP TO COLLECT");
  // OnCompletedItemsChain fades the prompt in once the cells' steps are done.
  views::SetAlpha(view->txtTapToCollect, 0.0f);
  // A tap anywhere in the safe area collects.
  SceneObject& tap =
      Button(frame, view, "TapToCollectButton", {0.0f, 0.0f}, &DailyBonusUiView::OnPressedTapToCollect);
  // Replaces the small rectangle that Button gave it with the whole frame.
  app::views::parts::FillParent(tap);
  // Made unseen through its alpha and not by removing the image, which the button still needs as
  // its touch area.
  tap.GetComponent<platform::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
  view->goTapToCollectButton = &tap;
  // Stays inactive until the prompt has faded in, so an earlier tap does nothing.
  tap.SetActive(false);

  // Made after the tap area and so lying over it, which keeps the claim and watch buttons within
  // reach.
  SceneObject& claimed = ClaimPopup(frame, view);
  FillChipsBurst(*root.AddComponent<DailyBonusFreeChipsClaimed>(),
                 claimed.GetTransform().Parent()->GetSceneObject(), claimed.GetTransform(),
                 kDailyBonusBurstChips);

  auto* animator = root.AddComponent<platform::Animator>();
  animator->SetController(PopupAnimations());
  // The animator rests disabled between states: PlayState's command enables it and FinishState
  // disables it again.
  animator->SetEnabled(false);
  view->animator = animator;
}

}  // namespace kavrik::meta
