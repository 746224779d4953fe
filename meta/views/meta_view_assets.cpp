/*
 * Builds the lobby, the table selection, its two information screens and the three transition
 * covers, and registers them together with the settings, feedback and store screens. A screen's
 * builder covers the canvas with a backdrop, puts the view component on the root and hangs the
 * controls in a safe-area frame inside it. Helpers create the controls and the larger screens
 * collect them in a Parts struct, which goes to the view in one SetParts call at the end. Presses
 * travel back from the buttons to methods of the view. The stakes slider needs a strict order: it
 * is wired while inactive and switched on once its labels and listeners are in place.
 */
#include "meta/views/meta_view_assets.h"

#include <iterator>
#include <memory>
#include <string>
#include <utility>

#include "app/views/ui_view_loader.h"
#include "app/views/view_names.h"
#include "app/views/widgets/buttons/scale_buttons.h"
#include "app/views/widgets/buttons/ui_sprite_buttons.h"
#include "app/views/widgets/sliders/step_color_slider.h"
#include "meta/views/asset_parts.h"
#include "meta/views/free_spin_assets.h"
#include "meta/views/free_spin_ui_views.h"
#include "meta/views/lobby_ui_view.h"
#include "meta/views/select_table_ui_view.h"
#include "meta/views/store_view_assets.h"
#include "meta/views/transition_ui_views.h"
#include "platform/anim/animator.h"
#include "platform/assets/asset_loader.h"
#include "platform/assets/prefab.h"
#include "platform/engine/scene_object.h"
#include "platform/fx/particle_system.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_snap.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text_label.h"

namespace kavrik::meta {

namespace {

using app::views::UiViewName;
using app::views::parts::kBottomLeft;
using app::views::parts::kLeft;
using app::views::parts::kRight;
using app::views::parts::kTop;
using app::views::parts::kTopLeft;
using app::views::parts::kTopRight;
using app::views::popup_parts::Caption;
using assets::Area;
using assets::Box;
using assets::Cover;
using assets::kScreen;
using assets::Pin;
using assets::PressButton;
using assets::SafeArea;
using assets::Solid;
using assets::Text;
using assets::Words;
using platform::Color;
using platform::SceneObject;
using platform::TextAnchor;
using platform::Vector2;

constexpr Color kGold{0.95f, 0.78f, 0.20f, 1.0f};
constexpr Color kCardGreen{0.2f, 0.6f, 0.3f, 1.0f};
constexpr Color kTopBarButton{0.25f, 0.45f, 0.75f, 1.0f};
// Shared by the table selection and both information screens; at 0.98 alpha it is not quite
// opaque.
constexpr Color kScreenBackground{0.08f, 0.10f, 0.16f, 0.98f};

// The edge that content pinned to a side or corner of the safe area keeps free.
constexpr float kMargin = 16.0f;

// Adds a child that fills its parent. kScreen is merely the sprite's nominal size; the rect
// follows the parent. `name` serves both the object and its sprite.
platform::Image* Picture(SceneObject& parent, const std::string& name, Color color) {
  SceneObject& object = platform::CreateChild(parent, name);
  assets::FillParent(object);
  auto* image = object.AddComponent<platform::Image>();
  image->SetSprite(Solid(name, kScreen, color));
  return image;
}

// Makes `root` a screen's root over the whole canvas with its backdrop; the safe-area frame that
// holds what the player reads and taps.
SceneObject& Screen(SceneObject& root, const std::string& backdrop, Color color) {
  // The backdrop image goes on the root, so it reaches the canvas edges even where the safe area
  // is smaller. Callers put their view component on `root` and their controls in the returned
  // frame.
  Cover(root);
  root.AddComponent<platform::Image>()->SetSprite(Solid(backdrop, kScreen, color));
  return SafeArea(root);
}

// Makes a controller with an idle default state and two clips, each reachable from any state
// through its trigger. A new controller is made on each call, so no two covers share one.
std::shared_ptr<platform::AnimatorController> TileAnimations() {
  auto controller = std::make_shared<platform::AnimatorController>();
  platform::AnimatorLayer layer;
  layer.name = "Base Layer";
  layer.defaultState = "Idle";
  layer.states.push_back({"Idle", {0.0, false, {}}, {}});
  // The event is set at the clip's full length, so the cue marks the end of the animation. The two
  // values must stay equal if the timing changes.
  layer.states.push_back(
      {"Open", {kTileAnimationSeconds, false, {{kTileAnimationSeconds, "OnOpenAnimationEnded"}}}, {}});
  layer.states.push_back(
      {"Close", {kTileAnimationSeconds, false, {{kTileAnimationSeconds, "OnCloseAnimationEnded"}}}, {}});
  // Each constant is used three times: as the target state, as the condition's trigger and as the
  // declared trigger. Its text must therefore equal the state names "Open" and "Close" above, or
  // the transition would point to no state.
  for (const char* trigger : {TileTransitionUiView::Open, TileTransitionUiView::Close}) {
    layer.anyState.push_back({trigger, {{platform::AnimatorCondition::Kind::Trigger, trigger}}, false});
    controller->triggers.emplace_back(trigger);
  }
  // The layer is moved away here, so its states and transitions must be complete by now.
  controller->layers.push_back(std::move(layer));
  return controller;
}

// ---- Lobby ----

constexpr float kTopBarHeight = 64.0f;
// At 44 high in a bar of 64, a centred button leaves 10 free above and below.
constexpr Vector2 kTopBarButtonSize{150.0f, 44.0f};
// Leaves a border of 7 on all sides inside the carousel's viewport: (445 - 431) / 2 and (167 -
// 153) / 2.
constexpr Vector2 kPromoCard{431.0f, 153.0f};
// Three cards of 250 with two gaps of 28 take 806 of the row's 834.
constexpr Vector2 kLobbyCard{250.0f, 195.0f};

// A card of the promotion carousel: its picture and its title, centred on its button.
SceneObject& PromoCard(SceneObject& holder, PromoItemType type, const char* title, Color color) {
  const std::string name = std::string(ToString(type)) + "Card";
  SceneObject& card = Box(holder, name, {0.0f, 0.0f}, kPromoCard, color);
  Caption(card, "Title", title, 30.0f);
  auto* item = card.AddComponent<PromoItem>();
  item->SetType(type);
  item->SetButton(card.AddComponent<PromoItemButton>());
  // The template is switched off by itself, because the holder it hangs in stays active.
  card.SetActive(false);
  return card;
}

// The templates, dot and line are children of the holder, while the viewport, the page dots and
// the PromoView belong to the carousel. The carousel and the line can thus be shown or hidden
// separately. Returns the view for the lobby's Parts.
PromoView* BuildPromoView(SceneObject& parent) {
  SceneObject& holder = Area(parent, "PromoView", {0.0f, 110.0f}, {445.0f, 181.0f});
  SceneObject& carousel = Area(holder, "Carousel", {0.0f, 0.0f}, {445.0f, 167.0f});
  // The frame the cards show in: a card sliding in or out shows only its part inside it.
  SceneObject& frame = Area(carousel, "Viewport", {0.0f, 0.0f}, {445.0f, 167.0f});
  frame.AddComponent<platform::RectMask>();
  SceneObject& content = Area(frame, "Content", {0.0f, 0.0f}, {445.0f, 167.0f});
  // A child of the carousel and not of the viewport, so the mask does not clip it: the strip spans
  // -94 to -82, across the viewport's lower edge at -83.5.
  SceneObject& pagination = Area(carousel, "Pagination", {0.0f, -88.0f}, {139.0f, 12.0f});
  // The page dots side by side.
  auto* dots = pagination.AddComponent<platform::HorizontalLayoutGroup>();
  // With dots 11 wide, n of them take 19n - 8, so seven fit the strip at 125 and eight would need
  // 144 of its 139.
  dots->SetSpacing(8.0f);
  dots->SetChildAlignment(TextAnchor::MiddleCenter);
  auto* snap = carousel.AddComponent<platform::ScrollSnap>();
  snap->SetContent(&content);
  snap->SetPagination(&pagination);
  // A whole screen apart: the cards not in view wait beyond the edges of the widest screen, and the
  // frame hides them there too.
  snap->SetPanelWidth(kScreen.x);
  // The order here is the order in which the view receives the cards.
  std::vector<SceneObject*> templates = {
      &PromoCard(holder, PromoItemType::WelcomeChallenge, "WELCOME CHALLENGE", {0.9f, 0.6f, 0.2f, 1.0f}),
      &PromoCard(holder, PromoItemType::Invite, "INVITE FRIENDS", {0.3f, 0.5f, 0.9f, 1.0f}),
  };
  SceneObject& dot = Box(holder, "Dot", {0.0f, 0.0f}, {11.0f, 11.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
  dot.SetActive(false);
  SceneObject& line = Box(holder, "Line", {0.0f, -100.0f}, {445.0f, 2.0f}, {1.0f, 1.0f, 1.0f, 0.4f});
  // Beside the carousel control, so that it hears the carousel's drags.
  auto* promo = carousel.AddComponent<PromoView>();
  promo->SetParts(snap, templates, &line, &dot);
  // Done after SetParts. The PromoView sits on this same object, so it too stays inactive until
  // the carousel is switched on.
  carousel.SetActive(false);
  line.SetActive(false);
  return promo;
}

// Makes `object` a button whose press reaches the lobby view's `press` while the view lives.
void LobbyPress(SceneObject& object, LobbyUiView* view, void (LobbyUiView::*press)()) {
  // The ObjectRef is asked at press time and gives null once the view is gone, which turns a late
  // press into nothing. Kept apart from LobbyButton because the large cards use it with a size and
  // caption of their own.
  object.AddComponent<app::ScaleButton>()->SetOnClickEvent(
      [self = platform::ObjectRef<LobbyUiView>(view), press] {
        if (LobbyUiView* target = self.Get()) (target->*press)();
      });
}

// A captioned lobby button pinned at `anchor` of `parent`, `offset` from it.
SceneObject& LobbyButton(SceneObject& parent, LobbyUiView* view, const char* name, const char* caption,
                         Vector2 anchor, Vector2 offset, void (LobbyUiView::*press)()) {
  // The zero position is provisional: Pin then sets the anchor and the real offset. An offset
  // points inwards, so it is negative at the right and top edges.
  SceneObject& object = Box(parent, name, {0.0f, 0.0f}, kTopBarButtonSize, kTopBarButton);
  Pin(object, anchor, offset, kTopBarButtonSize);
  Caption(object, "Caption", caption, assets::kCaptionSize);
  LobbyPress(object, view, press);
  return object;
}

// The bar along the top of the safe area: the chip counter and its landing point, the level, and
// the store, free chips and rewards buttons at the other end.
SceneObject& TopBar(SceneObject& safe, LobbyUiView* view, LobbyUiView::Parts& parts) {
  // Creates the bar and writes the controls the view needs into `parts`; the caller passes them on
  // later.
  SceneObject& bar = platform::CreateChild(safe, "TopBar");
  platform::RectTransform& rect = platform::RectTransform::Of(bar);
  // The anchors span the parent's top edge and the pivot is at the top, so a width delta of 0
  // means exactly the safe area's width, and the bar hangs 64 down from that edge.
  rect.SetAnchorMin({0.0f, 1.0f});
  rect.SetAnchorMax({1.0f, 1.0f});
  rect.SetPivot({0.5f, 1.0f});
  rect.SetSizeDelta({0.0f, kTopBarHeight});
  rect.SetAnchoredPosition({0.0f, 0.0f});
  // Its ground runs on to the screen's edges beside a narrower safe area.
  SceneObject& ground =
      Box(bar, "TopBarBackground", {0.0f, 0.0f}, {kScreen.x, kTopBarHeight}, {0.0f, 0.0f, 0.0f, 0.35f});
  // The delta is added to the parent's width, half on each side: over a safe area 1100 wide the
  // ground is 2380 wide and runs 640 past both ends. The height stays that of the bar.
  assets::FillParent(ground).SetSizeDelta({kScreen.x, 0.0f});
  SceneObject& target = Box(bar, "ChipTarget", {0.0f, 0.0f}, {36.0f, 36.0f}, kGold);
  // Pin returns the rect it has set, and its address is kept as the landing point. From the left
  // edge, the target takes 16 to 52, the chip amount 62 to 292 and the level 310 to 460.
  parts.txtChipTarget = &Pin(target, kLeft, {kMargin, 0.0f}, {36.0f, 36.0f});
  parts.txtChipAmount =
      Words(bar, "ChipAmount", {0.0f, 0.0f}, {230.0f, 40.0f}, 26.0f, TextAnchor::MiddleLeft);
  Pin(parts.txtChipAmount->GetSceneObject(), kLeft, {62.0f, 0.0f}, {230.0f, 40.0f});
  parts.txtLevelAmount =
      Words(bar, "LevelAmount", {0.0f, 0.0f}, {150.0f, 30.0f}, 20.0f, TextAnchor::MiddleLeft);
  Pin(parts.txtLevelAmount->GetSceneObject(), kLeft, {310.0f, 6.0f}, {150.0f, 30.0f});
  SceneObject& level = Area(bar, "LevelSlider", {0.0f, 0.0f}, {150.0f, 10.0f});
  // Same left offset and width as the level text, with a lower centre, so the bar lies under the
  // label.
  Pin(level, kLeft, {310.0f, -18.0f}, {150.0f, 10.0f});
  parts.sliderLevel = level.AddComponent<platform::Slider>();
  // The three buttons are 150 wide and 164 apart, at -344, -180 and -16, which leaves gaps of 14.
  // Each is pinned on its own, so hiding the free chips button does not shift the others.
  LobbyButton(bar, view, "StoreButton", "STORE", kRight, {-344.0f, 0.0f}, &LobbyUiView::OnStoreButtonPressed);
  parts.freeChipsButton = &LobbyButton(bar, view, "FreeChipsButton", "FREE CHIPS", kRight, {-180.0f, 0.0f},
                                       &LobbyUiView::OnFreeChipsButtonPressed);
  // The button's own rect is the reward centre, so it must not be replaced without updating this
  // part.
  parts.tfRewardCenter =
      &platform::RectTransform::Of(LobbyButton(bar, view, "RewardCenterButton", "REWARDS", kRight,
                                               {-kMargin, 0.0f}, &LobbyUiView::OnRewardsButtonPressed));
  return bar;
}

// The dark layer of the play-now hint. It lies in the safe-area frame beside the row of cards,
// which the hint lifts above it, and reaches a whole reference size past the frame on each side,
// so that it darkens the screen around any safe area.
void PlayNowOverlay(SceneObject& safe, views::PlayNowAnimationReferences& refs) {
  SceneObject& overlay = platform::CreateChild(safe, "Overlay");
  // In numbers: a frame 1100 wide gets an overlay of 1100 + 2560 = 3660, that is 1280 more on
  // either side.
  assets::FillParent(overlay).SetSizeDelta({2.0f * kScreen.x, 2.0f * kScreen.y});
  refs.overlayObject = &overlay;
  refs.overlayImage = overlay.AddComponent<platform::Image>();
  // Starts fully transparent as well as inactive, so switching the object on does not darken
  // anything yet.
  refs.overlayImage.Get()->SetSprite(Solid("Overlay", kScreen, {0.0f, 0.0f, 0.0f, 0.0f}));
  overlay.SetActive(false);
}

// The row of the three lobby cards and the hint's text above it.
void LobbyCards(SceneObject& safe, LobbyUiView* view, views::PlayNowAnimationReferences& refs) {
  // Fills the remaining references of the hint: the row, its layout group, the play-now card, the
  // text object and its fade group. The overlay's two are set by PlayNowOverlay.
  SceneObject& cards = Area(safe, "Cards", {0.0f, -170.0f}, {834.0f, 208.0f});
  refs.tfCards = &cards;
  refs.horizontalLayoutGroup = cards.AddComponent<platform::HorizontalLayoutGroup>();
  refs.horizontalLayoutGroup.Get()->SetSpacing(28.0f);
  refs.horizontalLayoutGroup.Get()->SetChildAlignment(TextAnchor::MiddleCenter);
  // One row of the table below: the object's name, the text on the card and the view method its
  // press runs.
  struct Card {
    const char* name;
    const char* caption;
    void (LobbyUiView::*press)();
  };
  const Card all[] = {
      {"PlayNowCard", "PLAY NOW", &LobbyUiView::OnPlayNowButtonPressed},
      {"SelectTableCard", "SELECT TABLE", &LobbyUiView::OnSelectTableButtonPressed},
      {"HowToPlayCard", "HOW TO PLAY", &LobbyUiView::OnHowToPlayButtonPressed},
  };
  for (const Card& card : all) {
    // All cards get position zero; the row's layout group sets them side by side.
    SceneObject& object = Box(cards, card.name, {0.0f, 0.0f}, kLobbyCard, kCardGreen);
    Caption(object, "Caption", card.caption, 28.0f);
    LobbyPress(object, view, card.press);
    // The first card made is taken as the play-now card, so "PlayNowCard" must stay first in the
    // table and the reference must be empty on entry.
    if (refs.playNowCard.Get() == nullptr) refs.playNowCard = &object;
  }
  platform::TextLabel* hint = Words(safe, "PlayNowHint", {0.0f, -40.0f}, {417.0f, 48.0f}, 24.0f);
  hint->SetText("Tap PLAY NOW to join a table");
  // The text's own object carries the fade group too, so one object is both switched on and faded.
  refs.tutorialObject = &hint->GetSceneObject();
  refs.tutorialObjectCanvasGroup = hint->GetSceneObject().AddComponent<platform::CanvasGroup>();
  hint->GetSceneObject().SetActive(false);
}

}  // namespace

// Creates the view before any control, since the buttons hold a reference to it, then lets the
// helpers fill one Parts struct and hands it over when complete.
void BuildLobbyView(SceneObject& root) {
  SceneObject& safe = Screen(root, "LobbyBackground", {0.06f, 0.09f, 0.14f, 1.0f});
  auto* lobbyView = root.AddComponent<LobbyUiView>();
  LobbyUiView::Parts parts;
  TopBar(safe, lobbyView, parts);
  // Anchored at the top, where down is negative: -(64 + 12) = -76 puts the profile and settings
  // buttons 12 below the bar.
  const float belowBar = -(kTopBarHeight + 12.0f);
  LobbyButton(safe, lobbyView, "ProfileButton", "PROFILE", kTopLeft, {kMargin, belowBar},
              &LobbyUiView::OnProfileButtonPressed);
  LobbyButton(safe, lobbyView, "SettingsButton", "SETTINGS", kTopRight, {-kMargin, belowBar},
              &LobbyUiView::OnSettingsButtonPressed);
  parts.goPromoView = BuildPromoView(safe);
  PlayNowOverlay(safe, parts.playNowAnimationReferences);
  LobbyCards(safe, lobbyView, parts.playNowAnimationReferences);
  // The spin button gets a plain callback and needs no knowledge of the lobby view; the ObjectRef
  // inside makes the callback harmless once that view is gone.
  auto* freeSpin = BuildFreeSpinButton(safe, [view = platform::ObjectRef<LobbyUiView>(lobbyView)] {
    if (LobbyUiView* target = view.Get()) target->OnFreeSpinButtonPressed();
  });
  // On the right edge, clear of the bars above and the cards below, whatever size its asset gives it;
  // its countdown lies under the button, inside the view.
  SceneObject& spin = freeSpin->GetSceneObject();
  // Its current size is read and passed back in, so Pin moves the view without resizing it.
  Pin(spin, kRight, {-24.0f, 40.0f}, platform::RectTransform::Of(spin).SizeDelta());
  parts.freeSpinButton = freeSpin;
  // Must stay last: parts filled in after this call would not be in what the view was given.
  lobbyView->SetParts(parts);
}

namespace {

// ---- Table selection and its information screens ----

// A box that takes the touches and, while on, its green check: the toggle hides only the check, so
// it can be turned on again where it lies.
app::UiToggleSpriteButton* Toggle(SceneObject& parent, const std::string& name, Vector2 position,
                                  const char* caption) {
  SceneObject& object = Box(parent, name, position, {44.0f, 44.0f}, {0.15f, 0.15f, 0.2f, 1.0f});
  SceneObject& check = Box(object, name + "Check", {0.0f, 0.0f}, {32.0f, 32.0f}, {0.25f, 0.80f, 0.35f, 1.0f});
  // The check lies over the box, so without this it would catch the touches meant for the toggle.
  check.GetComponent<platform::Image>()->SetRaycastTarget(false);
  auto* toggle = object.AddComponent<app::UiToggleSpriteButton>();
  // The toggle switches this image and not the box's own one, which stays visible in both states.
  toggle->image = check.GetComponent<platform::Image>();
  // The label belongs to `parent`, not to the toggle. Its 220-wide rect is centred 142 to the
  // right, so it starts at 32 and leaves 10 after the box's half width of 22.
  Words(parent, name + "Label", {position.x + 142.0f, position.y}, {220.0f, 32.0f}, 18.0f,
        TextAnchor::MiddleLeft)
      ->SetText(caption);
  return toggle;
}

// A close button at the top right of `safe` that runs `press` on `view`.
template <typename View, typename Press>
void TopRightClose(SceneObject& safe, View* view, Press press) {
  app::ScaleButton* close = PressButton(safe, view, "CloseButton", {0.0f, 0.0f}, "CLOSE", press);
  Pin(close->GetSceneObject(), kTopRight, {-20.0f, -20.0f}, assets::kButtonSize);
}

// The stakes slider: it works in its own units, -100 to 100, drawn 2.8 times as wide: the plus and
// minus buttons move the knob 60 units, which must reach the next type's point even with two types.
app::StepColorSlider* StakesSlider(SceneObject& safe, SelectTableUiView* view) {
  // Wired while inactive, as the buy-in's slider: it subscribes to its knob when enabled.
  SceneObject& sliderObject =
      Box(safe, "StakesSlider", {0.0f, 60.0f}, {200.0f, 17.0f}, {0.15f, 0.15f, 0.2f, 1});
  // Scaling stretches the children as well: the track is drawn 200 * 2.8 = 560 wide, and the
  // 10-wide knob becomes 28, as wide as it is high.
  sliderObject.GetTransform().SetLocalScale({2.8f, 1.0f, 1.0f});
  sliderObject.SetActive(false);
  // The fill lies under the knob.
  SceneObject& fill = Box(sliderObject, "Fill", {0.0f, 0.0f}, {200.0f, 17.0f}, {0.95f, 0.75f, 0.15f, 1.0f});
  auto* handler = sliderObject.AddComponent<app::StepColorSliderHandler>();
  handler->handle = &platform::RectTransform::Of(
      Box(sliderObject, "Knob", {0.0f, 0.0f}, {10.0f, 28.0f}, {1.0f, 1.0f, 1.0f, 1.0f}));
  auto* slider = sliderObject.AddComponent<app::StepColorSlider>();
  slider->fillImage = fill.GetComponent<platform::Image>();
  // A filled image can show part of its width, which lets the fill grow with the knob; a plain one
  // would be drawn whole.
  slider->fillImage->SetType(platform::ImageType::Filled);
  slider->stepColorSliderHandler = handler;
  slider->stepEnabled = true;
  // The range of 200 units equals the track's local width, so one unit of value is one local unit
  // of knob travel.
  slider->minSliderValue = -100.0f;
  slider->maxSliderValue = 100.0f;
  // The step buttons hang in the safe area and not under the slider, so its scale does not stretch
  // them. The track ends at 280 and a button begins at 322 - 28 = 294, a gap of 14.
  PressButton(safe, view, "StepDown", {-322.0f, 60.0f}, "-", [](SelectTableUiView& v) { v.AddStep(false); },
              {56.0f, 44.0f});
  PressButton(safe, view, "StepUp", {322.0f, 60.0f}, "+", [](SelectTableUiView& v) { v.AddStep(true); },
              {56.0f, 44.0f});
  return slider;
}

// The slider's labels in its step order: the chosen type's ante, pot limit, buy-in range and
// jackpot limit, which the jackpot panel shows.
void SliderTexts(SceneObject& safe, app::StepColorSlider& slider, platform::TextLabel* jackpotLimit) {
  const std::pair<const char*, const char*> labels[] = {
      {"AnteText", "Ante "}, {"PotLimitText", "Pot Limit "}, {"MinBuyInText", "Buy-In "}};
  // The centres fall at -330, 0 and 330; labels 320 wide leave gaps of 10.
  float x = -330.0f;
  for (const auto& [name, prefix] : labels) {
    app::SliderText text;
    text.SliderTextField = Words(safe, name, {x, 0.0f}, {320.0f, 32.0f}, 20.0f);
    text.Prefix = prefix;
    slider.sliderTexts.push_back(text);
    x += 330.0f;
  }
  app::SliderText jackpot;
  // No new label is made: the slider writes into the one the jackpot panel already has, so the
  // panel must be built first.
  jackpot.SliderTextField = jackpotLimit;
  jackpot.Prefix = "Jackpot ";
  slider.sliderTexts.push_back(jackpot);
}

// Builds the panel and returns pointers to its parts by value; the objects themselves hang under
// `safe`. The coins and the light are separate child objects, each with a particle system of its
// own.
JackpotPanel Jackpot(SceneObject& safe) {
  SceneObject& jackpot =
      Box(safe, "JackpotPanel", {0.0f, 170.0f}, {320.0f, 100.0f}, {0.9f, 0.7f, 0.1f, 1.0f});
  JackpotPanel panel;
  panel.JackpotImage = jackpot.GetComponent<platform::Image>();
  panel.JackpotLimitText = Words(jackpot, "JackpotLimit", {0.0f, 0.0f}, {300.0f, 44.0f}, 28.0f);
  panel.CoinParticle =
      Area(jackpot, "Coins", {0.0f, 0.0f}, {10.0f, 10.0f}).AddComponent<platform::ParticleSystem>();
  panel.JackpotLight =
      Area(jackpot, "Light", {0.0f, 0.0f}, {10.0f, 10.0f}).AddComponent<platform::ParticleSystem>();
  return panel;
}

// Passes the slider's three events on to the view. Buy-in and buy-chips share one method with
// opposite flags, and the third disables the play button. Each handler holds its own copy of the
// reference and checks it when called, so events after the view's end are ignored.
void ListenToSlider(app::StepColorSlider& slider, SelectTableUiView* view) {
  const platform::ObjectRef<SelectTableUiView> self(view);
  slider.onBuyIn.AddListener([self] {
    if (SelectTableUiView* v = self.Get()) v->SetPlayButtonText(true);
  });
  slider.onBuyChips.AddListener([self] {
    if (SelectTableUiView* v = self.Get()) v->SetPlayButtonText(false);
  });
  slider.onDisablePlay.AddListener([self] {
    if (SelectTableUiView* v = self.Get()) v->SetOnDisablePlayButton();
  });
}

// Returns a factory instead of marks, so they can be made later, one new mark per call. Callers
// must expect null, which comes back once the slider's object is gone.
std::function<app::StepUiView*()> StepMarks(SceneObject& sliderObject) {
  return [marks = platform::ObjectRef<SceneObject>(&sliderObject)]() -> app::StepUiView* {
    SceneObject* track = marks.Get();
    if (track == nullptr) return nullptr;
    // The mark is a child of the track and starts at its centre. The slider's scale applies to it
    // too, so its width of 3 is drawn as 8.4.
    SceneObject& mark = Box(*track, "Step", {0.0f, 0.0f}, {3.0f, 22.0f}, {0.9f, 0.9f, 0.95f, 1.0f});
    return mark.AddComponent<app::StepUiView>();
  };
}

void BuyToggles(SceneObject& safe, SelectTableUiView* view, SelectTableUiView::Parts& parts) {
  parts.autoBuyToggle = Toggle(safe, "AutoBuyInToggle", {-280.0f, -80.0f}, "Auto Buy-In");
  parts.buyAtMaxToggle = Toggle(safe, "BuyAtMaxToggle", {60.0f, -80.0f}, "Buy In at Maximum");
  parts.buyAtMaxToggle->onToggle.AddListener([self = platform::ObjectRef<SelectTableUiView>(view)](bool on) {
    SelectTableUiView* v = self.Get();
    // Turning the toggle off also raises the event, and must not run the maximum check.
    if (v == nullptr || !on) return;
    // A press that turns it on was a press while it was off.
    v->CheckBuyInAtMaxToggle();
  });
}

}  // namespace

// The order matters: the jackpot panel supplies a label for the slider, and the slider must be
// fully wired before it is switched on. The view exists from the start because buttons and
// listeners refer to it.
void BuildSelectTableView(SceneObject& root) {
  SceneObject& safe = Screen(root, "SelectTableBackground", kScreenBackground);
  auto* view = root.AddComponent<SelectTableUiView>();
  SelectTableUiView::Parts parts;
  parts.walletText = Words(safe, "WalletText", {0.0f, 0.0f}, {480.0f, 40.0f}, 26.0f);
  Pin(parts.walletText->GetSceneObject(), kTop, {0.0f, -22.0f}, {480.0f, 40.0f});
  parts.jackpotPanel = Jackpot(safe);
  app::StepColorSlider* slider = StakesSlider(safe, view);
  SliderTexts(safe, *slider, parts.jackpotPanel.JackpotLimitText.Get());
  ListenToSlider(*slider, view);
  // Enabling makes the slider subscribe to its knob, so the handler, labels and listeners above
  // have to be in place first.
  slider->GetSceneObject().SetActive(true);
  parts.stepColorSlider = slider;
  // The view gets the factory, not the marks, and can make as many as it has steps.
  parts.makeStepMark = StepMarks(slider->GetSceneObject());
  BuyToggles(safe, view, parts);
  // No caption is passed because the text is added just below, where its label can be kept for
  // later changes.
  parts.buyButton = PressButton(safe, view, "BuyButton", {0.0f, -180.0f}, nullptr,
                                [](SelectTableUiView& v) { v.OnBuyButtonPressed(); }, {200.0f, 52.0f});
  parts.buyButtonText =
      Caption(parts.buyButton->GetSceneObject(), "BuyButtonText", SelectTableUiView::kPlayNowText, 22.0f);
  // The buy-in is settled before the controller is told to close. If the controller is absent or
  // of another kind, the cast gives null and the screen is not closed from here.
  TopRightClose(safe, view, [](SelectTableUiView& v) {
    v.SetBuyInOnClosed();
    if (auto controller = std::dynamic_pointer_cast<ISelectTableController>(v.ViewControllerForAssets())) {
      controller->CloseSelectTable();
    }
  });
  app::ScaleButton* rules = PressButton(safe, view, "TableFaqButton", {0.0f, 0.0f}, "TABLE RULES",
                                        [](SelectTableUiView& v) { v.OnTableFAQButtonPressed(); });
  Pin(rules->GetSceneObject(), kBottomLeft, {20.0f, 20.0f}, assets::kButtonSize);
  app::ScaleButton* jackpot = PressButton(safe, view, "JackpotFaqButton", {0.0f, 0.0f}, "JACKPOT",
                                          [](SelectTableUiView& v) { v.OnJackpotFAQButtonPressed(); });
  // Placed from the first button's width, 20 + width + 16, so the gap of 16 holds if the common
  // button size changes.
  Pin(jackpot->GetSceneObject(), kBottomLeft, {20.0f + assets::kButtonSize.x + 16.0f, 20.0f},
      assets::kButtonSize);
  view->SetParts(parts);
}

namespace {

// The information screens' text areas: a header line and its explanation under it, `step` apart.
std::vector<std::pair<platform::TextLabel*, platform::TextLabel*>> TextAreas(SceneObject& safe, int count,
                                                                             float top, float step) {
  std::vector<std::pair<platform::TextLabel*, platform::TextLabel*>> areas;
  for (int i = 0; i < count; ++i) {
    const float y = top - step * static_cast<float>(i);
    areas.emplace_back(Words(safe, "Header" + std::to_string(i), {0.0f, y}, {800.0f, 30.0f}, 22.0f),
                       Words(safe, "Info" + std::to_string(i), {0.0f, y - 36.0f}, {900.0f, 44.0f}, 18.0f));
  }
  return areas;
}

// The frame common to the information screens. `view` and `header` are outputs, overwritten
// whatever they held; the type of the pointer passed in selects the view class, which must have
// OnCloseButtonPressed.
template <typename View>
SceneObject& InformationScreen(SceneObject& root, const std::string& backdrop, View*& view,
                               platform::TextLabel*& header) {
  SceneObject& safe = Screen(root, backdrop, kScreenBackground);
  view = root.AddComponent<View>();
  header = Words(safe, "HeaderText", {0.0f, 0.0f}, {600.0f, 44.0f}, 30.0f);
  Pin(header->GetSceneObject(), kTop, {0.0f, -22.0f}, {600.0f, 44.0f});
  TopRightClose(safe, view, [](View& v) { v.OnCloseButtonPressed(); });
  return safe;
}

}  // namespace

void BuildTableFaqView(SceneObject& root) {
  TableFaqUiView* view = nullptr;
  platform::TextLabel* header = nullptr;
  SceneObject& safe = InformationScreen(root, "TableFaqBackground", view, header);
  view->SetTexts(header, TextAreas(safe, 5, 240.0f, 110.0f));
}

// Three text areas above a table of eight rows and six columns. The areas end near y = 6 and the
// first row is centred at -40, so a larger area count or step would run into the table.
void BuildJackpotFaqView(SceneObject& root) {
  JackpotFaqUiView* view = nullptr;
  platform::TextLabel* header = nullptr;
  SceneObject& safe = InformationScreen(root, "JackpotFaqBackground", view, header);
  std::vector<TableOutputText> rows;
  for (int i = 0; i < 8; ++i) {
    // Rows are 36 apart, from -40 down to -292.
    const float y = -40.0f - 36.0f * static_cast<float>(i);
    const std::string n = std::to_string(i);
    // Captures the row's `y` and `n` by reference, so it is valid within this pass of the loop.
    // Columns are centred from -525 to 525 in steps of 210, and cells 200 wide leave gaps of 10.
    // Names carry the row number, such as "Ante0".
    const auto cell = [&](const char* name, int column) {
      return Words(safe, name + n, {-525.0f + 210.0f * static_cast<float>(column), y}, {200.0f, 30.0f},
                   18.0f);
    };
    TableOutputText row;
    row.AnteText = cell("Ante", 0);
    row.MinText = cell("Min", 1);
    row.PotLimitText = cell("PotLimit", 2);
    row.BuyInMinText = cell("BuyInMin", 3);
    row.BuyInMaxText = cell("BuyInMax", 4);
    row.JackpotLimitText = cell("JackpotLimit", 5);
    rows.push_back(row);
  }
  view->SetTexts(header, TextAreas(safe, 3, 240.0f, 88.0f), std::move(rows));
}

// ---- Transitions ----

void BuildTileTransition(SceneObject& root) {
  Cover(root);
  SceneObject& tiles = platform::CreateChild(root, "Tiles");
  assets::FillParent(tiles);
  for (int i = 0; i < 4; ++i) {
    // Each tile fills the container; the red part rises by 0.04 per tile, from 0.12 to 0.24, so
    // that they can be told apart.
    Picture(tiles, "Tile" + std::to_string(i), {0.12f + 0.04f * static_cast<float>(i), 0.20f, 0.35f, 1.0f});
  }
  auto* animator = root.AddComponent<platform::Animator>();
  animator->SetController(TileAnimations());
  auto* view = root.AddComponent<TileTransitionUiView>();
  view->SetAnimator(animator);
  root.SetActive(false);
}

// The fade group is on the root and the picture is its child, so one alpha fades the whole cover.
// It starts at zero.
void BuildImageTransition(SceneObject& root) {
  Cover(root);
  auto* group = root.AddComponent<platform::CanvasGroup>();
  group->SetAlpha(0.0f);
  Picture(root, "Picture", {0.10f, 0.14f, 0.24f, 1.0f});
  root.AddComponent<ImageTransitionUiView>()->SetCanvasGroup(group);
  root.SetActive(false);
}

// Needs no group: the view is given the one image and starts with it transparent.
void BuildTransition(SceneObject& root) {
  Cover(root);
  platform::Image* image = Picture(root, "Image", {0.0f, 0.0f, 0.0f, 0.0f});
  root.AddComponent<TransitionUiView>()->SetImage(image);
  root.SetActive(false);
}

// Each row ties an asset key to a view name and a builder. The names need not agree:
// BuildStoreView is registered as InAppPurchaser, so look the store up under that name.
void RegisterMetaViews(platform::AssetLoader& assets, app::views::UiViewLoader* uiViewLoader) {
  const app::views::PanelPrefab views[] = {
      {"TileTransition", UiViewName::TileTransition, BuildTileTransition},
      {"ImageTransition", UiViewName::ImageTransition, BuildImageTransition},
      {"Transition", UiViewName::Transition, BuildTransition},
      {"Lobby", UiViewName::Lobby, BuildLobbyView},
      {"SelectTable", UiViewName::SelectTable, BuildSelectTableView},
      {"TableFaq", UiViewName::TableFaq, BuildTableFaqView},
      {"JackpotFaq", UiViewName::JackpotFaq, BuildJackpotFaqView},
      {"Settings", UiViewName::Settings, BuildSettingsView},
      {"FeedBack", UiViewName::FeedBack, BuildFeedbackView},
      {"InAppPurchaser", UiViewName::InAppPurchaser, BuildStoreView},
  };
  app::views::RegisterPanelPrefabs(assets, uiViewLoader, views);
}

}  // namespace kavrik::meta
