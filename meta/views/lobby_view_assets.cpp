/*
 * Builds the lobby screen and three transition covers in code as trees of scene objects, then
 * registers each builder as a prefab. Small helpers make the pieces: one places a child, others
 * add a solid picture, a label or a pressable button to it. BuildLobbyView creates the LobbyUiView
 * first, because the buttons need it as their press target, and then writes the finished parts
 * straight into its public fields. The cover builders add the component that animates or fades,
 * hand it to their view and switch the root off as their last step.
 */
#include "meta/views/lobby_view_assets.h"

#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "app/views/ui_view_loader.h"
#include "app/views/view_names.h"
#include "app/views/widgets/buttons/scale_buttons.h"
#include "meta/views/lobby_ui_view.h"
#include "meta/views/transition_ui_views.h"
#include "platform/anim/animator.h"
#include "platform/assets/asset_loader.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_snap.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text_label.h"

namespace kavrik::meta {

namespace {

using app::views::UiViewName;
using platform::Color;
using platform::SceneObject;
using platform::Vector2;

// The reference size that the roots, the overlay and their sprites share. Children are placed from
// the centre, so x runs from -640 to 640 and y from -360 to 360.
constexpr Vector2 kScreen{1280.0f, 720.0f};
constexpr Color kBackground{0.06f, 0.22f, 0.14f, 1.0f};
constexpr Color kGold{0.95f, 0.78f, 0.25f, 1.0f};
constexpr Color kGrey{0.45f, 0.45f, 0.50f, 1.0f};
constexpr Color kBlue{0.23f, 0.35f, 0.60f, 1.0f};
// The tile clips' length: long enough to read as a sweep, short enough not to hold the passage.
constexpr double kTileClipSeconds = 0.6;

std::shared_ptr<const platform::Sprite> Solid(std::string name, Vector2 size, Color tint) {
  platform::Sprite::Settings settings;
  settings.name = std::move(name);
  settings.size = size;
  settings.tint = tint;
  return platform::Sprite::Create(std::move(settings));
}

// Both anchors sit at the parent's centre, so `position` is an offset from that centre and the
// size delta is the size itself. A part therefore keeps its size when its parent is resized.
SceneObject& Part(SceneObject& parent, const std::string& name, Vector2 position, Vector2 size) {
  SceneObject& object = platform::CreateChild(parent, name);
  platform::RectTransform& rect = platform::RectTransform::Of(object);
  rect.SetAnchorMin({0.5f, 0.5f});
  rect.SetAnchorMax({0.5f, 0.5f});
  rect.SetAnchoredPosition(position);
  rect.SetSizeDelta(size);
  return object;
}

// The sprite takes the object's own name. `size` goes to the sprite alone and does not touch the
// object's rect, so callers pass the same value here as they gave the rect.
platform::Image* Picture(SceneObject& object, Vector2 size, Color color) {
  auto* image = object.AddComponent<platform::Image>();
  image->SetSprite(Solid(object.Name(), size, color));
  return image;
}

platform::TextLabel* Label(SceneObject& parent, const std::string& name, Vector2 position, Vector2 size) {
  return Part(parent, name, position, size).AddComponent<platform::TextLabel>();
}

// A button whose press reaches `view` while it lives.
SceneObject& Button(SceneObject& parent, LobbyUiView* view, const std::string& name, Vector2 position, Vector2 size,
                    Color color, void (LobbyUiView::*press)()) {
  SceneObject& object = Part(parent, name, position, size);
  Picture(object, size, color);
  // The handler keeps an ObjectRef, not the raw pointer, and asks it again at each press, so a
  // press that comes after the view is gone does nothing. Passing the method as a member pointer
  // lets one helper serve all the lobby's buttons.
  object.AddComponent<app::ScaleButton>()->SetOnClickEvent([self = platform::ObjectRef<LobbyUiView>(view), press] {
    if (LobbyUiView* target = self.Get()) (target->*press)();
  });
  // The label is a child as large as the button and is named after it: "StoreButton" gets
  // "StoreButtonText".
  Label(object, name + "Text", {0.0f, 0.0f}, size);
  return object;
}

// Gives the root a fixed size around its parent's centre; it does not stretch with the parent.
void FullScreen(SceneObject& root, Color color) {
  platform::RectTransform& rect = platform::RectTransform::Of(root);
  rect.SetAnchorMin({0.5f, 0.5f});
  rect.SetAnchorMax({0.5f, 0.5f});
  rect.SetSizeDelta(kScreen);
  Picture(root, kScreen, color);
}

// The PromoView sits on the holder and the scroll control on a child, so hiding the carousel
// leaves the view's own object active.
void BuildPromoView(SceneObject& parent, LobbyUiView& lobby) {
  SceneObject& holder = Part(parent, "PromoView", {420.0f, 120.0f}, {360.0f, 220.0f});
  auto* promo = holder.AddComponent<PromoView>();
  SceneObject& carousel = Part(holder, "SimpleScrollSnap", {0.0f, 10.0f}, {340.0f, 180.0f});
  SceneObject& content = Part(carousel, "Content", {0.0f, 0.0f}, {340.0f, 180.0f});
  SceneObject& pagination = Part(carousel, "Pagination", {0.0f, -100.0f}, {120.0f, 16.0f});
  auto* snap = carousel.AddComponent<platform::ScrollSnap>();
  snap->SetContent(&content);
  snap->SetPagination(&pagination);
  // Equal to the cards' width, so pages lie edge to edge: the first card ends at 170 and the next,
  // centred at 340, begins there.
  snap->SetPanelWidth(340.0f);
  promo->simpleScrollSnap = snap;
  carousel.SetActive(false);

  // The card templates stay hidden; the carousel shows copies.
  SceneObject& templates = Part(holder, "Templates", {0.0f, 0.0f}, {340.0f, 180.0f});
  // Switching off the parent hides the cards and the dot together, while their own active flags
  // stay untouched.
  templates.SetActive(false);
  const std::tuple<PromoItemType, Color> cards[] = {{PromoItemType::WelcomeChallenge, kGold},
                                                    {PromoItemType::Invite, kBlue}};
  for (const auto& [type, color] : cards) {
    SceneObject& card = Part(templates, std::string(ToString(type)), {0.0f, 0.0f}, {340.0f, 180.0f});
    Picture(card, {340.0f, 180.0f}, color);
    auto* item = card.AddComponent<PromoItem>();
    item->promoItemType = type;
    // The list keeps the order of `cards`, so WelcomeChallenge comes before Invite.
    promo->promoItemList.push_back(item);
  }
  SceneObject& dot = Part(templates, "Toggle", {0.0f, 0.0f}, {14.0f, 14.0f});
  Picture(dot, {14.0f, 14.0f}, Color::White());
  // The dot shares the hidden parent with the cards but stays out of promoItemList, as it is a
  // page marker and not a card.
  promo->togglePrefab = &dot;

  // Half of the holder's height of 220 is 110, so the line lies on its bottom edge.
  SceneObject& line = Part(holder, "Line", {0.0f, -110.0f}, {340.0f, 2.0f});
  Picture(line, {340.0f, 2.0f}, kGrey);
  line.SetActive(false);
  promo->goLine = &line;
  lobby.goPromoView = promo;
}

// Builds what the play-now hint works with: the overlay, the row of cards and the hint text. The
// overlay and the hint start switched off; the row stays visible.
void BuildPlayNowRow(SceneObject& root, LobbyUiView& view) {
  SceneObject& overlay = Part(root, "Overlay", {0.0f, 0.0f}, kScreen);
  platform::Image* overlayImage = Picture(overlay, kScreen, {0.0f, 0.0f, 0.0f, 0.0f});
  overlay.SetActive(false);
  SceneObject& row = Part(root, "Cards", {-160.0f, -60.0f}, {760.0f, 300.0f});
  // The cards are 240 wide and 250 apart, which leaves gaps of 10 and a total of 740 inside the
  // row's 760.
  auto* layout = row.AddComponent<platform::HorizontalLayoutGroup>();
  SceneObject& playNow =
      Button(row, &view, "PlayNowCard", {-250.0f, 0.0f}, {240.0f, 280.0f}, kGold, &LobbyUiView::OnPlayNowButtonPressed);
  Button(row, &view, "SelectTableCard", {0.0f, 0.0f}, {240.0f, 280.0f}, kBlue, &LobbyUiView::OnSelectTableButtonPressed);
  Button(row, &view, "HowToPlayCard", {250.0f, 0.0f}, {240.0f, 280.0f}, kGrey, &LobbyUiView::OnHowToPlayButtonPressed);
  SceneObject& hint = Part(root, "PlayNowHint", {-410.0f, 180.0f}, {400.0f, 60.0f});
  auto* hintGroup = hint.AddComponent<platform::CanvasGroup>();
  // The hint is hidden twice, by zero alpha and by being inactive, so both must change before it
  // can be seen.
  hintGroup->SetAlpha(0.0f);
  Label(hint, "PlayNowHintText", {0.0f, 0.0f}, {400.0f, 60.0f});
  hint.SetActive(false);
  // Filled by position, so the order must match the struct's members. Four of the entries are
  // SceneObject pointers, and swapping two of those would still compile.
  view.playNowAnimationReferences = {&overlay, overlayImage, &playNow, &hint, hintGroup, &row, layout};
}

}  // namespace

void BuildLobbyView(SceneObject& root) {
  FullScreen(root, kBackground);
  // Must come before the buttons, since each of them captures this pointer.
  auto* view = root.AddComponent<LobbyUiView>();

  SceneObject& profile = Button(root, view, "ProfileButton", {-560.0f, 310.0f}, {120.0f, 80.0f}, kGrey,
                                &LobbyUiView::OnProfileButtonPressed);
  view->imgAvatar = nullptr;  // the headless engine has no remote pictures: the frame shows as drawn
  // The level label and bar are children of the profile button, so they are placed from its
  // centre: the bar at -70 lies at 310 - 70 = 240 on the screen.
  view->txtLevelAmount = Label(profile, "LevelText", {0.0f, -50.0f}, {120.0f, 24.0f});
  SceneObject& bar = Part(profile, "LevelSlider", {0.0f, -70.0f}, {120.0f, 10.0f});
  view->sliderLevel = bar.AddComponent<platform::Slider>();
  // The bar takes the level progress as a fraction, from 0 for empty to 1 for full.
  view->sliderLevel->SetMinValue(0.0f);
  view->sliderLevel->SetMaxValue(1.0f);

  SceneObject& chips = Button(root, view, "StoreButton", {-260.0f, 310.0f}, {260.0f, 60.0f}, kGold,
                              &LobbyUiView::OnStoreButtonPressed);
  view->txtChipAmount = Label(chips, "ChipAmount", {20.0f, 0.0f}, {200.0f, 40.0f});
  // A child of the store button, so its place on the screen is -260 - 100 = -360 across and 310
  // up, and it moves along with the button.
  view->txtChipTarget = &platform::RectTransform::Of(Part(chips, "ChipTarget", {-100.0f, 0.0f}, {40.0f, 40.0f}));

  view->freeChipsButton = &Button(root, view, "FreeChipsButton", {40.0f, 310.0f}, {160.0f, 60.0f}, kGold,
                                  &LobbyUiView::OnFreeChipsButtonPressed);
  view->freeChipsButton->SetActive(false);
  Button(root, view, "FreeSpinButton", {220.0f, 310.0f}, {160.0f, 60.0f}, kBlue, &LobbyUiView::OnFreeSpinButtonPressed);
  SceneObject& rewards = Button(root, view, "RewardsButton", {400.0f, 310.0f}, {160.0f, 60.0f}, kBlue,
                                &LobbyUiView::OnRewardsButtonPressed);
  // The rewards button's own rect serves as the reward centre; no separate marker is made.
  view->tfRewardCenter = &platform::RectTransform::Of(rewards);
  Button(root, view, "WelcomeEventButton", {-560.0f, 180.0f}, {120.0f, 120.0f}, kGold,
         &LobbyUiView::OnWelcomeEventButtonPressed);
  Button(root, view, "SettingsButton", {580.0f, 310.0f}, {80.0f, 60.0f}, kGrey, &LobbyUiView::OnSettingsButtonPressed);

  BuildPromoView(root, *view);
  BuildPlayNowRow(root, *view);
}

// Builds the clips in code: an idle state, plus "Open" and "Close", which can be entered from any
// state when their trigger is set.
void BuildTileTransition(SceneObject& root) {
  FullScreen(root, {0.10f, 0.10f, 0.12f, 1.0f});
  auto clips = std::make_shared<platform::AnimatorController>();
  platform::AnimatorLayer layer{"Base Layer", "Idle", {}, {}};
  // The default state: zero length and no events, so nothing is cued before a trigger is set.
  layer.states.push_back({"Idle", {0.0, false, {}}, {}});
  // The event time equals the clip length, so the cue comes at the end of the sweep, at 0.6
  // seconds. If the clip's length changes, the event must move with it.
  layer.states.push_back({"Open", {kTileClipSeconds, false, {{kTileClipSeconds, "OnOpenAnimationEnded"}}}, {}});
  layer.states.push_back({"Close", {kTileClipSeconds, false, {{kTileClipSeconds, "OnCloseAnimationEnded"}}}, {}});
  using Kind = platform::AnimatorCondition::Kind;
  layer.anyState.push_back({"Open", {{Kind::Trigger, TileTransitionUiView::Open}}, false});
  layer.anyState.push_back({"Close", {{Kind::Trigger, TileTransitionUiView::Close}}, false});
  clips->layers.push_back(std::move(layer));
  // Declares the triggers that the any-state conditions above refer to; both places use the same
  // constants.
  clips->triggers = {TileTransitionUiView::Open, TileTransitionUiView::Close};
  auto* animator = root.AddComponent<platform::Animator>();
  animator->SetController(std::move(clips));
  auto* view = root.AddComponent<TileTransitionUiView>();
  view->animator = animator;
  root.SetActive(false);
}

// The fade group sits on the root beside the picture, so its alpha governs the whole cover, and
// zero makes it start clear.
void BuildImageTransition(SceneObject& root) {
  FullScreen(root, {0.12f, 0.08f, 0.20f, 1.0f});
  auto* group = root.AddComponent<platform::CanvasGroup>();
  group->SetAlpha(0.0f);
  root.AddComponent<ImageTransitionUiView>()->canvasGroup = group;
  root.SetActive(false);
}

void BuildTransition(SceneObject& root) {
  platform::RectTransform& rect = platform::RectTransform::Of(root);
  rect.SetSizeDelta(kScreen);
  // A white sprite leaves the shade to the image's colour, so the view can fade by changing that
  // colour alone.
  auto* image = Picture(root, kScreen, Color::White());
  image->SetColor(TransitionUiView::FadeOut);
  root.AddComponent<TransitionUiView>()->image = image;
  root.SetActive(false);
}

// Works from one table, so a new view needs just one more row. The same key names the prefab and
// the reference given to the view loader; that match is what lets the loader find it.
void RegisterLobbyViews(platform::AssetLoader& assets, app::views::UiViewLoader* uiViewLoader) {
  const std::tuple<const char*, UiViewName, void (*)(SceneObject&)> views[] = {
      {"Lobby", UiViewName::Lobby, BuildLobbyView},
      {"TileTransition", UiViewName::TileTransition, BuildTileTransition},
      {"ImageTransition", UiViewName::ImageTransition, BuildImageTransition},
      {"Transition", UiViewName::Transition, BuildTransition},
  };
  for (const auto& [key, name, build] : views) {
    assets.RegisterPrefab(key, build);
    if (uiViewLoader != nullptr) uiViewLoader->PanelRefPairs().push_back({name, platform::AssetReference(key)});
  }
}

}  // namespace kavrik::meta
