/*
 * Builds the tutorial's scene and interface prefabs in code and makes them loadable by name. Each
 * builder fills the root it is given: it adds the view component, creates the child objects and
 * stores pointers to them in the view's fields. Elements that pages may lift above the dark layer
 * get their own canvas or sorting group here, disabled until a highlight enables it. Registration
 * stores the builders under string keys first and then lists the same keys with the view loaders,
 * so a key has to match on both sides. The returned registration object clears the tutorial deck
 * loader when it is destroyed.
 */
#include "tutorial/views/tutorial_view_assets.h"

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "app/reporting/logger.h"
#include "app/views/parts/captions.h"
#include "app/views/parts/popup_parts.h"
#include "app/views/parts/ui_parts.h"
#include "app/views/scene_view_factory.h"
#include "app/views/ui_view_loader.h"
#include "app/views/view_loader.h"
#include "app/views/view_names.h"
#include "app/views/widgets/buttons/scale_buttons.h"
#include "platform/anim/animator.h"
#include "platform/assets/asset_loader.h"
#include "platform/assets/asset_reference.h"
#include "platform/assets/cloneable.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/shine_effect.h"
#include "platform/ui/sorting_group.h"
#include "platform/ui/text_label.h"
#include "tutorial/views/bubble_ui_views.h"
#include "tutorial/views/tutorial_player_ui_view.h"
#include "tutorial/views/tutorial_table_views.h"
#include "tutorial/views/tutorial_text_sprites.h"
#include "tutorial/views/tutorial_ui_view.h"
#include "views/mono_view_factory.h"
#include "views/table_assets.h"

namespace kavrik::tutorial::views {

namespace {

using app::views::ObjectName;
using app::views::UiViewName;
namespace parts = app::views::parts;
namespace popup_parts = app::views::popup_parts;
using kavrik::views::SolidSprite;
using platform::Color;
using platform::SceneObject;
using platform::Vector2;

// Serves both as the length of a clip and as the time of its cue, so a new value keeps the cue at
// the clip's end.
constexpr double kBubbleClipSeconds = 0.3;

// The keys must equal the names RegisterTutorialViews passes to RegisterPrefab for the three scene
// prefabs; the loader entries refer to the builders by these strings alone.
constexpr std::pair<ObjectName, const char*> kSceneViews[] = {
    {ObjectName::BasicTutorialTable, "BasicTutorialTable"},
    {ObjectName::BasicTutorialPlayerDeck, "BasicTutorialPlayerDeck"},
    {ObjectName::BasicTutorialRemoteDeck, "BasicTutorialRemoteDeck"},
};

// The first object named `name` at or below `root`, or nullptr.
SceneObject* FindNamed(SceneObject& root, std::string_view name) {
  // Depth first: a child's whole subtree is searched before its next sibling, so with duplicate
  // names a deep match under an earlier child wins over a shallow one under a later child.
  if (root.Name() == name) return &root;
  const platform::Transform& transform = root.GetTransform();
  for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
    if (SceneObject* found = FindNamed(transform.GetChild(i)->GetSceneObject(), name)) return found;
  }
  return nullptr;
}

// A disabled sorting group on each named object that exists.
std::vector<platform::SortingGroup*> Groups(SceneObject& root,
                                            std::initializer_list<std::string_view> names) {
  std::vector<platform::SortingGroup*> groups;
  for (std::string_view name : names) {
    SceneObject* object = FindNamed(root, name);
    // A missing name is skipped, so the result can be shorter than the list and an index into it
    // does not identify a name.
    if (object == nullptr) continue;
    auto* group = object->AddComponent<platform::SortingGroup>();
    group->SetEnabled(false);
    groups.push_back(group);
  }
  return groups;
}

// A disabled nested canvas on `object`: it draws with its parent until it is lifted.
platform::Canvas* LiftCanvas(SceneObject* object) {
  // Passing null through lets callers hand over optional parts unchecked. The view's field is then
  // null, which TutorialUtils answers with a logged error.
  if (object == nullptr) return nullptr;
  auto* canvas = object->AddComponent<platform::Canvas>();
  canvas->SetEnabled(false);
  return canvas;
}

// Shared by the buttons and their three state sprites, so changing a sprite keeps the button's
// size.
constexpr Vector2 kBubbleButtonSize{170.0f, 54.0f};
// Just holds its contents: across, tutor 80 + gap 10 + bubble 440 = 530; down, bubble 160 + gap 8
// + button 54 = 222. Changing one of those sizes means changing this one and the positions in
// BuildSmallWomanBubble.
constexpr Vector2 kSmallHolderSize{530.0f, 222.0f};
constexpr Vector2 kSmallHolderMargin{-12.0f, -12.0f};
constexpr Vector2 kSmallBubbleSize{440.0f, 160.0f};
// Leaves a margin inside the bubble of (440 - 410) / 2 = 15 at each side and (160 - 142) / 2 = 9
// above and below.
constexpr Vector2 kSmallTextSize{410.0f, 142.0f};
constexpr Vector2 kSmallTutorSize{80.0f, 160.0f};
constexpr Vector2 kBigBubbleSize{560.0f, 220.0f};
// This place and the next are used twice, for building the big bubble's parts and for the default
// figure's place markers, so the initial layout equals the default one.
constexpr Vector2 kDefaultBubblePlace{120.0f, 80.0f};
constexpr Vector2 kDefaultButtonsPlace{120.0f, -130.0f};
constexpr Vector2 kExitButtonSize{60.0f, 60.0f};
constexpr Vector2 kPageNumberSize{120.0f, 40.0f};
constexpr Vector2 kTooltipSize{300.0f, 40.0f};
constexpr Color kTutorColor{0.95f, 0.75f, 0.6f, 1.0f};
constexpr Color kBubbleTextColor{0.1f, 0.1f, 0.15f, 1.0f};
constexpr Color kExitButtonColor{0.8f, 0.8f, 0.85f, 1.0f};
// Dark on the light exit button.
constexpr Color kExitGlyphColor{0.12f, 0.12f, 0.18f, 1.0f};
constexpr Color kRed{0.85f, 0.25f, 0.25f, 1.0f};
constexpr Color kGreen{0.25f, 0.75f, 0.35f, 1.0f};

// What the small bubble's open and close clips show: it grows in and fades in over the opening
// clip and out over the closing one, and a bubble that is closed (or was never opened) is neither
// drawn nor in the way of a tap. It follows the animator's state and time each frame, so the look
// never runs ahead of the clips' cues.
class SmallBubbleClipLook final : public platform::Cloneable<SmallBubbleClipLook> {
 public:
  // Expects a non-null animator whose states are those of SmallBubbleClips. The closing Show(0)
  // hides the holder at once, so nothing flashes up before the first Update.
  void SetParts(platform::Animator* animator, SceneObject& holder) {
    animator_ = animator;
    group_ = holder.AddComponent<platform::CanvasGroup>();
    holder_ = &holder.GetTransform();
    Show(0.0f);
  }
  // The pointers refer to objects in the hierarchy being cloned. Without the remap a copy would
  // follow the original's animator and fade the original's holder, so a new pointer of this kind
  // has to be added here too.
  void RemapReferences(const platform::CloneMap& map) override {
    map.Remap(animator_);
    map.Remap(group_);
    map.Remap(holder_);
  }

 protected:
  void Update() override {
    if (animator_ == nullptr) return;
    const std::string state = animator_->CurrentStateName();
    // The clamp keeps alpha and scale in range when the reported time runs past the clip's end.
    const float time = std::clamp(animator_->NormalizedTime(), 0.0f, 1.0f);
    // Halfway through Opening gives 0.5; a quarter into Closing gives 1 - 0.25 = 0.75. An open
    // bubble rests at the end of Opening with the value 1, since there is no separate open state.
    // Other states, Closed among them, give 0. The strings must match the state names in
    // SmallBubbleClips.
    Show(state == "Opening" ? time : state == "Closing" ? 1.0f - time : 0.0f);
  }

 private:
  static constexpr float kClosedScale = 0.8f;

  // Maps 0..1 to alpha, tap blocking and scale. With 0.5 the alpha is 0.5 and the scale 0.8 + 0.2
  // * 0.5 = 0.9. At 0 the scale is still 0.8, so it is the zero alpha that hides the bubble, and
  // taps are blocked from the first value above 0.
  void Show(float shown) {
    if (group_ == nullptr || holder_ == nullptr) return;
    group_->SetAlpha(shown);
    group_->SetBlocksRaycasts(shown > 0.0f);
    const float scale = kClosedScale + (1.0f - kClosedScale) * shown;
    holder_->SetLocalScale({scale, scale, 1.0f});
  }

  platform::Animator* animator_ = nullptr;
  platform::CanvasGroup* group_ = nullptr;
  platform::Transform* holder_ = nullptr;
};

// A bubble button with its centred caption; the bubble's Initialize binds its click.
app::ScaleButton* BubbleButton(SceneObject& parent, const char* name, const char* captionName,
                               Vector2 position, Color color, platform::TextLabel** caption) {
  // Gives two results: the button as the return value and its label through `caption`, which is
  // written without a check and so must not be null.
  SceneObject& object = popup_parts::Button<BubbleUiViewBase>(parent, nullptr, name, position, color, nullptr,
                                                              kBubbleButtonSize);
  *caption = popup_parts::Caption(object, captionName, {}, 22.0f);
  return object.GetComponent<app::ScaleButton>();
}

// Used by both bubbles. The green and red values equal kGreen and kRed, so the sprites agree with
// the colours the buttons are built with.
void SetButtonSprites(BubbleUiViewBase& view) {
  view.spriteBtnGray = SolidSprite("BubbleButtonGray", kBubbleButtonSize, {0.55f, 0.55f, 0.58f, 1.0f});
  view.spriteBtnGreen = SolidSprite("BubbleButtonGreen", kBubbleButtonSize, {0.25f, 0.75f, 0.35f, 1.0f});
  view.spriteBtnRed = SolidSprite("BubbleButtonRed", kBubbleButtonSize, {0.85f, 0.25f, 0.25f, 1.0f});
}

// Makes a new controller on each call, with three states and two triggers. No transition leaves
// Opening or Closing when its clip ends, so the bubble stays in the last state reached until the
// view fires the other trigger.
std::shared_ptr<const platform::AnimatorController> SmallBubbleClips() {
  auto clips = std::make_shared<platform::AnimatorController>();
  platform::AnimatorLayer layer{"Base Layer", "Closed", {}, {}};
  layer.states.push_back({"Closed", {0.0, false, {}}, {}});
  // The cue sits at the very end of the clip, when the bubble is fully shown; Closing mirrors this
  // with the bubble fully hidden.
  layer.states.push_back({"Opening", {kBubbleClipSeconds, false, {{kBubbleClipSeconds, "OnOpened"}}}, {}});
  layer.states.push_back({"Closing", {kBubbleClipSeconds, false, {{kBubbleClipSeconds, "OnClosed"}}}, {}});
  using Condition = platform::AnimatorCondition;
  // Entered from any state, so the same trigger opens the bubble the first time from Closed and
  // later from Closing.
  layer.anyState.push_back(
      {"Opening", {{Condition::Kind::Trigger, SmallWomanBubbleUiView::ParameterOpen}}, false});
  layer.anyState.push_back(
      {"Closing", {{Condition::Kind::Trigger, SmallWomanBubbleUiView::ParameterClose}}, false});
  clips->layers.push_back(std::move(layer));
  // Both names are declared as triggers in addition to their use in the conditions above; the two
  // places share the view's constants so that they cannot drift apart.
  clips->triggers = {SmallWomanBubbleUiView::ParameterOpen, SmallWomanBubbleUiView::ParameterClose};
  return clips;
}

// Carries no data; its lifetime is what counts. The destructor clears the deck loader and leaves
// the prefabs and the view loaders' entries in place.
class Registration final : public kavrik::views::ViewRegistration {
 public:
  ~Registration() override { kavrik::views::MonoViewFactory::SetTutorialDeckViewLoader(nullptr); }
};

}  // namespace

// --- Scene views -------------------------------------------------------------------------------

void BuildTutorialTableView(SceneObject& root) {
  BasicTutorialTableView* table = nullptr;
  // The shared builder creates the table and calls back for the component to put on it. The lambda
  // also keeps the pointer with its concrete type, because the tutorial's own fields are filled
  // below; the callback must therefore have run before BuildTableView returns.
  kavrik::views::BuildTableView(root, kavrik::views::MakeHandProfile(), [&table](SceneObject& object) {
    table = object.AddComponent<BasicTutorialTableView>();
    return table;
  });
  // The groups are found by object name, so this has to follow BuildTableView, which creates those
  // objects. Renaming one there drops it from its group without an error.
  table->sortingAnteGroup = Groups(root, {"AnteText"});
  table->sortingTrumpGroup = Groups(root, {"TrumpIcon", "TrumpGlowIcon", "TrumpIconText"});
  table->sortingPotGroup = Groups(root, {"PotText", "PotTitleText"});
  const auto potLimit = Groups(root, {"PotLimitBackground"});
  // The view takes a single group here, not a list, so a missing background becomes null.
  table->sortingPotLimit = potLimit.empty() ? nullptr : potLimit.front();
}

void BuildTutorialPlayerDeckView(SceneObject& root) {
  kavrik::views::BuildPlayerDeckView(
      root, kavrik::views::MakeHandProfile(), kavrik::views::MakeDiscardTargetCardTransforms(),
      [](SceneObject& object) { return object.AddComponent<BasicTutorialPlayerDeckView>(); });
}

void BuildTutorialRemoteDeckView(SceneObject& root) {
  kavrik::views::BuildRemoteDeckView(root, kavrik::views::MakeHandProfile(), [](SceneObject& object) {
    return object.AddComponent<BasicTutorialRemoteDeckView>();
  });
}

void BuildTutorialPlayerUiView(SceneObject& root) {
  BasicTutorialPlayerUiView* seat = nullptr;
  // Same pattern as the table: the callback keeps the concrete seat view, and the canvases are
  // added once the shared builder has filled its parts.
  kavrik::views::BuildPlayerUiView(root, kavrik::views::MakePlayerThemeProfiles(),
                                   kavrik::views::MakeGiftSprites(), [&seat](SceneObject& object) {
                                     seat = object.AddComponent<BasicTutorialPlayerUiView>();
                                     return seat;
                                   });
  // Most elements come from the parts the builder recorded; the speech balloon is looked up by
  // name instead.
  const auto& parts = seat->GetParts();
  seat->canvasPlayerHolder = LiftCanvas(parts.profileHolder);
  seat->canvasWinLoseChipText =
      LiftCanvas(parts.chipWinLoseText != nullptr ? &parts.chipWinLoseText->GetSceneObject() : nullptr);
  seat->canvasPlayerSpeechBalloon = LiftCanvas(FindNamed(root, "PlayerSpeechBalloon"));
  // This field is a list, so an absent trick box is left out, while the single canvas fields
  // around it may simply be null.
  if (parts.tfTrickBox != nullptr)
    seat->canvasCounterGroup.push_back(LiftCanvas(&parts.tfTrickBox->GetSceneObject()));
  seat->canvasWinner = LiftCanvas(parts.stateGameObjects.WinnerImage);
  seat->canvasTie = LiftCanvas(parts.stateGameObjects.TieImage);
  seat->canvasKavrik = LiftCanvas(parts.stateGameObjects.KavrikImage);
}

// --- The overlay -------------------------------------------------------------------------------

namespace {

BasicTutorialCheckOrFoldUiView* BuildCheckOrFold(SceneObject& parent) {
  SceneObject& object = platform::CreateChild(parent, "CheckOrFold");
  auto* panel = object.AddComponent<BasicTutorialCheckOrFoldUiView>();
  kavrik::views::BuildCheckOrFoldPanel(object, panel);
  // btnRight is dereferenced here, so the shared panel builder must have set it first.
  panel->canvasGoCheckButton = LiftCanvas(&panel->btnRight->GetSceneObject());
  object.SetActive(false);
  return panel;
}

// One body for the basic and the variant panel: `Panel` needs the button, canvas and tooltip
// fields used below and must be accepted by BuildStandOrDiscardPanel.
template <typename Panel>
Panel* BuildDiscard(SceneObject& parent) {
  SceneObject& object = platform::CreateChild(parent, "DiscardCard");
  auto* panel = object.AddComponent<Panel>();
  kavrik::views::BuildStandOrDiscardPanel(object, panel);
  // Each button has its own canvas, as does the tooltip below, so that one can be lifted while the
  // other stays under the dark layer.
  panel->canvasGoDiscardButton = LiftCanvas(&panel->btnRight->GetSceneObject());
  panel->canvasGoStandButton = LiftCanvas(&panel->btnLeft->GetSceneObject());
  SceneObject& tooltip = parts::Area(object, "StandOrSelect", parts::kCentre, {0.0f, 110.0f}, kTooltipSize);
  popup_parts::Panel(tooltip, "StandOrSelect", kTooltipSize, {0.1f, 0.1f, 0.15f, 0.9f});
  popup_parts::CentredText(tooltip, "StandOrSelectText", {0.0f, 0.0f}, {290.0f, 36.0f}, 18.0f)
      ->SetText("Stand or select cards to discard");
  tooltip.SetActive(false);
  panel->goStandOrSelect = &tooltip;
  panel->canvasGoStandOrSelect = LiftCanvas(&tooltip);
  object.SetActive(false);
  return panel;
}

// The overlay's exit button: pinned to the top left corner of the safe area, clear of the seats.
SceneObject& OverlayExitButton(SceneObject& safeArea, TutorialUiView* view) {
  SceneObject& exit = platform::CreateChild(safeArea, "ExitButton");
  parts::Pin(exit, parts::kTopLeft, {20.0f, -10.0f}, kExitButtonSize);
  popup_parts::Panel(exit, "ExitButton", kExitButtonSize, kExitButtonColor);
  parts::SymbolCaption(exit, "ExitButtonGlyph", parts::kCloseSymbol, 34.0f)->SetColor(kExitGlyphColor);
  // The handler holds an object reference and not a bare pointer, and asks for the view at each
  // click; if the reference yields null, the click does nothing.
  const platform::ObjectRef<TutorialUiView> self(view);
  exit.AddComponent<app::ScaleButton>()->SetOnClickEvent([self] {
    if (TutorialUiView* overlay = self.Get()) overlay->OnPressedExitButton();
  });
  exit.SetActive(false);
  return exit;
}

}  // namespace

// `variant` picks the view class and its discard panel together; the rest of the overlay is common
// to both. Children are created from back to front, so moving a block changes what covers what.
void BuildTutorialUiView(SceneObject& root, bool variant) {
  parts::CoverScreen(root);
  TutorialUiView* view = nullptr;
  if (variant) {
    view = root.AddComponent<VariantTutorialUiView>();
  } else {
    view = root.AddComponent<BasicTutorialUiView>();
  }
  // The panels follow the player's info bar, which the skin gives as an offset from the middle of
  // the screen: they lie at the centre of the root, which covers the screen, not of the safe area.
  view->checkOrFoldUiView = BuildCheckOrFold(root);
  if (variant) {
    // The cast holds because the same flag created a VariantTutorialUiView above. The variant
    // panel goes into that class's own field, and discardCardsUiView is not set here.
    auto* variantView = static_cast<VariantTutorialUiView*>(view);
    variantView->variantBasicTutorialDiscardCardsUiView =
        BuildDiscard<VariantBasicTutorialDiscardCardsUiView>(root);
  } else {
    view->discardCardsUiView = BuildDiscard<BasicTutorialDiscardCardsUiView>(root);
  }
  // Over the panels, so that it dims them and the whole screen; what the pages lift draws above it,
  // and the page number and the exit button lie over it.
  SceneObject& dark = platform::CreateChild(root, "DarkLayer");
  parts::FillParent(dark);
  // With an alpha of 0.65 a white pixel underneath keeps 0.35 of its brightness.
  dark.AddComponent<platform::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.65f});
  dark.SetActive(false);
  view->goDarkLayer = &dark;
  SceneObject& safeArea = parts::SafeArea(root);
  view->txtPageNumber = popup_parts::Text(safeArea, "PageNumber", {0.0f, 0.0f}, kPageNumberSize);
  parts::Pin(view->txtPageNumber->GetSceneObject(), parts::kTopRight, {-20.0f, -20.0f}, kPageNumberSize);
  view->txtPageNumber->SetFontSize(24.0f);
  view->txtPageNumber->GetSceneObject().SetActive(false);
  view->goButtonExit = &OverlayExitButton(safeArea, view);
}

// --- Bubbles -----------------------------------------------------------------------------------

void BuildSmallWomanBubble(SceneObject& root) {
  parts::CoverScreen(root);
  auto* view = root.AddComponent<SmallWomanBubbleUiView>();
  // In the top right corner of the safe area, over the empty seat there: the middle of the table
  // (the trump card, the trick, the pot), the seats the pages lift, the hand with its decision
  // panels and the pointing hand bobbing over their buttons all lie clear of it. The tutor stands
  // beside the bubble, her text clear of her, and the buttons lie under the text.
  SceneObject& holder = platform::CreateChild(parts::SafeArea(root), "Holder");
  // The margin is negative because it is measured from the top right corner: the holder lies 12
  // units in from both edges.
  parts::Pin(holder, parts::kTopRight, kSmallHolderMargin, kSmallHolderSize);
  // Measured from the holder's centre, the tutor spans -265 to -185 across, starting at the
  // holder's left edge; the bubble at 45 spans -175 to 265 and ends at its right edge.
  popup_parts::Panel(parts::Area(holder, "Tutor", parts::kCentre, {-225.0f, 31.0f}, kSmallTutorSize), "Tutor",
                     kSmallTutorSize, kTutorColor);
  SceneObject& bubble = parts::Area(holder, "Bubble", parts::kCentre, {45.0f, 31.0f}, kSmallBubbleSize);
  popup_parts::Panel(bubble, "Bubble", kSmallBubbleSize, {1.0f, 1.0f, 1.0f, 0.96f});
  view->txtBubble = popup_parts::Text(bubble, "BubbleText", {0.0f, 0.0f}, kSmallTextSize);
  view->txtBubble->SetFontSize(22.0f);
  view->txtBubble->SetColor(kBubbleTextColor);
  // At -84 with a height of 54 the buttons span -111 to -57, below the bubble's lower edge at -49.
  // Across they span -135 to 35 and 55 to 225, which leaves 20 between them.
  view->btnLeft =
      BubbleButton(holder, "LeftButton", "LeftButtonText", {-50.0f, -84.0f}, kRed, &view->txtBtnLeft);
  view->btnRight =
      BubbleButton(holder, "RightButton", "RightButtonText", {140.0f, -84.0f}, kGreen, &view->txtBtnRight);
  SetButtonSprites(*view);
  auto* animator = root.AddComponent<platform::Animator>();
  animator->SetController(SmallBubbleClips());
  view->animator = animator;
  // Comes last because it needs both the animator and the holder. It sits on the root with the
  // animator but fades and scales the holder alone.
  root.AddComponent<SmallBubbleClipLook>()->SetParts(animator, holder);
}

void BuildBigWomanBubble(SceneObject& root) {
  parts::CoverScreen(root);
  auto* view = root.AddComponent<BigWomanBubbleUiView>();
  // The whole view turns about the middle of the safe area, so that it stays inside it either way.
  SceneObject& main =
      parts::Area(parts::SafeArea(root), "Main", parts::kCentre, {0.0f, 0.0f}, {960.0f, 560.0f});
  view->tfMain = &main.GetTransform();
  SceneObject& bubble = parts::Area(main, "Bubble", parts::kCentre, kDefaultBubblePlace, kBigBubbleSize);
  popup_parts::Panel(bubble, "Bubble", kBigBubbleSize, {1.0f, 1.0f, 1.0f, 0.97f});
  view->tfBubble = &bubble.GetTransform();
  view->txtBubble = popup_parts::Text(bubble, "BubbleText", {0.0f, 0.0f}, {530.0f, 190.0f});
  view->txtBubble->SetFontSize(26.0f);
  view->txtBubble->SetColor(kBubbleTextColor);
  // Turned half round and mirrored, the text reads as it is built; the view turns it half round
  // whenever the view itself is not turned, so it reads in both of the tutor's positions.
  view->tfBubbleText = &view->txtBubble->GetTransform();
  // The scale takes x = 10 to -10 and the half turn takes it back to 10, so the two cancel out on
  // screen. Changing one without the other would mirror the text.
  view->tfBubbleText->SetLocalRotation(platform::Quaternion::Euler(0.0f, 180.0f, 0.0f));
  view->tfBubbleText->SetLocalScale({-1.0f, 1.0f, 1.0f});
  SceneObject& buttons = parts::Area(main, "Buttons", parts::kCentre, kDefaultButtonsPlace, {420.0f, 60.0f});
  view->tfButtons = &buttons.GetTransform();
  view->btnLeft =
      BubbleButton(buttons, "LeftButton", "LeftButtonText", {-110.0f, 0.0f}, kRed, &view->txtButtonLeft);
  view->btnRight =
      BubbleButton(buttons, "RightButton", "RightButtonText", {110.0f, 0.0f}, kGreen, &view->txtButtonRight);
  SetButtonSprites(*view);
  view->rightButtonShineEffect = view->btnRight->GetSceneObject().AddComponent<platform::ShineEffect>();
  SceneObject& woman = parts::Area(main, "DefaultWoman", parts::kCentre, {-300.0f, -20.0f}, {160.0f, 360.0f});
  popup_parts::Panel(woman, "DefaultWoman", {160.0f, 360.0f}, kTutorColor);
  // Centred on the same point as the default figure and 20 larger each way. It starts switched
  // off, so the default figure is the one seen at first.
  SceneObject& glow = parts::Area(main, "GlowWoman", parts::kCentre, {-300.0f, -20.0f}, {180.0f, 380.0f});
  popup_parts::Panel(glow, "GlowWoman", {180.0f, 380.0f}, {1.0f, 0.9f, 0.5f, 1.0f});
  glow.SetActive(false);
  view->goDefaultWoman = &woman;
  view->goGlowWoman = &glow;
  // Created after both figures, so it draws over either of them. At y = 120 it lies near the top
  // of the default figure, which spans -200 to 160.
  SceneObject& sad = parts::Area(main, "FaceSad", parts::kCentre, {-300.0f, 120.0f}, {60.0f, 20.0f});
  popup_parts::Panel(sad, "FaceSad", {60.0f, 20.0f}, {0.3f, 0.3f, 0.6f, 1.0f});
  sad.SetActive(false);
  view->goFaceSad = &sad;
  // Makes an empty marker of zero size whose transform is just a position. Being a child of Main,
  // it turns together with the bubble and the buttons.
  const auto place = [&main](const char* name, Vector2 position) {
    return &parts::Area(main, name, parts::kCentre, position, {0.0f, 0.0f}).GetTransform();
  };
  // Ties a figure to the places of its bubble and buttons. A new woman type needs an entry here
  // with both markers.
  view->womanTypeDatas.push_back({WomanType::Default, &woman,
                                  place("DefaultBubblePlace", kDefaultBubblePlace),
                                  place("DefaultButtonsPlace", kDefaultButtonsPlace)});
  // Compared with the default, the larger figure's bubble lies 20 further right and up, and its
  // buttons 20 further right and down.
  view->womanTypeDatas.push_back({WomanType::Glow, &glow, place("GlowBubblePlace", {140.0f, 100.0f}),
                                  place("GlowButtonsPlace", {140.0f, -150.0f})});
  // In the corner of the view, clear of the bubble in both of its places.
  SceneObject& exit = parts::Area(main, "ExitButton", parts::kCentre, {445.0f, 245.0f}, kExitButtonSize);
  popup_parts::Panel(exit, "ExitButton", kExitButtonSize, kExitButtonColor);
  parts::SymbolCaption(exit, "ExitButtonGlyph", parts::kCloseSymbol, 34.0f)->SetColor(kExitGlyphColor);
  view->btnExitButton = exit.AddComponent<app::ScaleButton>();
  view->goExitButton = &exit;
  exit.SetActive(false);
}

// --- Registration ------------------------------------------------------------------------------

std::shared_ptr<kavrik::views::ViewRegistration> RegisterTutorialViews() {
  RegisterTutorialTextSprites();
  platform::AssetLoader& assets = platform::AssetLoader::Instance();
  // The prefabs do not depend on the view loaders, so they are registered before the loaders are
  // looked up.
  assets.RegisterPrefab("BasicTutorialTable", [](SceneObject& root) { BuildTutorialTableView(root); });
  assets.RegisterPrefab("BasicTutorialPlayerDeck",
                        [](SceneObject& root) { BuildTutorialPlayerDeckView(root); });
  assets.RegisterPrefab("BasicTutorialRemoteDeck",
                        [](SceneObject& root) { BuildTutorialRemoteDeckView(root); });
  // This one list feeds both the prefab registration and the loader entries, each through
  // ToString, so the keys agree. The variant bubbles and the variant seat share their builder with
  // the basic ones.
  const std::pair<UiViewName, std::function<void(SceneObject&)>> uiViews[] = {
      {UiViewName::BasicTutorial, [](SceneObject& root) { BuildTutorialUiView(root, false); }},
      {UiViewName::VariantTutorial, [](SceneObject& root) { BuildTutorialUiView(root, true); }},
      {UiViewName::SmallWomanBubble, BuildSmallWomanBubble},
      {UiViewName::VariantSmallWomanBubble, BuildSmallWomanBubble},
      {UiViewName::BigWomanBubble, BuildBigWomanBubble},
      {UiViewName::VariantBigWomanBubble, BuildBigWomanBubble},
      {UiViewName::BasicTutorialInGameProfile, BuildTutorialPlayerUiView},
      {UiViewName::VariantTutorialInGameProfile, BuildTutorialPlayerUiView},
  };
  for (const auto& [name, build] : uiViews)
    assets.RegisterPrefab(std::string(app::views::ToString(name)), build);
  // The lambda runs when the factory asks for the deck, so nothing is loaded during registration.
  kavrik::views::MonoViewFactory::SetTutorialDeckViewLoader([] {
    return app::views::LoadSceneView<game::tables::IBasicTutorialRemoteDeckView, BasicTutorialRemoteDeckView>(
        app::views::SceneViewOperation::CreateTutorialDeckView);
  });
  app::views::ViewLoader* viewLoader = app::views::ViewLoader::Instance();
  app::views::UiViewLoader* uiViewLoader = app::views::UiViewLoader::Instance();
  if (viewLoader == nullptr || uiViewLoader == nullptr) {
    app::reporting::Logger::Error(
        "[RegisterTutorialViews]: the view loaders are missing; the table views register them");
    // A registration is returned here too, because the deck loader set above still has to be
    // cleared when the caller lets go.
    return std::make_shared<Registration>();
  }
  // Entries are appended without a check for existing ones, so a second call would list each view
  // twice.
  for (const auto& [name, key] : kSceneViews)
    viewLoader->ObjectRefPairs().push_back({name, platform::AssetReference(key)});
  for (const auto& [name, build] : uiViews) {
    uiViewLoader->PanelRefPairs().push_back(
        {name, platform::AssetReference(std::string(app::views::ToString(name)))});
  }
  return std::make_shared<Registration>();
}

}  // namespace kavrik::tutorial::views
