#include "tutorial/views/tutorial_view_assets.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "app/reporting/logger.h"
#include "app/views/scene_view_factory.h"
#include "app/views/ui_view_loader.h"
#include "app/views/view_loader.h"
#include "app/views/view_names.h"
#include "app/views/widgets/buttons/scale_buttons.h"
#include "platform/anim/animator.h"
#include "platform/assets/asset_loader.h"
#include "platform/assets/asset_reference.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/shine_effect.h"
#include "platform/ui/sorting_group.h"
#include "platform/ui/text_label.h"
#include "tutorial/views/bubble_ui_views.h"
#include "tutorial/views/tutorial_player_ui_view.h"
#include "tutorial/views/tutorial_table_views.h"
#include "tutorial/views/tutorial_ui_view.h"
#include "views/mono_view_factory.h"
#include "views/table_assets.h"

namespace kavrik::tutorial::views {

namespace {

using app::views::ObjectName;
using app::views::UiViewName;
using kavrik::views::PlaceRect;
using kavrik::views::SolidSprite;
using platform::Color;
using platform::SceneObject;
using platform::Vector2;

constexpr double kBubbleClipSeconds = 0.3;

constexpr std::pair<ObjectName, const char*> kSceneViews[] = {
    {ObjectName::BasicTutorialTable, "BasicTutorialTable"},
    {ObjectName::BasicTutorialPlayerDeck, "BasicTutorialPlayerDeck"},
    {ObjectName::BasicTutorialRemoteDeck, "BasicTutorialRemoteDeck"},
};

// The first object named `name` at or below `root`, or nullptr.
SceneObject* FindNamed(SceneObject& root, std::string_view name) {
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
    if (object == nullptr) continue;
    auto* group = object->AddComponent<platform::SortingGroup>();
    group->SetEnabled(false);
    groups.push_back(group);
  }
  return groups;
}

// A disabled nested canvas on `object`: it draws with its parent until it is lifted.
platform::Canvas* LiftCanvas(SceneObject* object) {
  if (object == nullptr) return nullptr;
  auto* canvas = object->AddComponent<platform::Canvas>();
  canvas->SetEnabled(false);
  return canvas;
}

SceneObject& Rect(SceneObject& parent, std::string name, Vector2 position, Vector2 size, Color color) {
  SceneObject& object = platform::CreateChild(parent, std::move(name));
  PlaceRect(object, {0.5f, 0.5f}, position, size);
  object.AddComponent<platform::Image>()->SetSprite(SolidSprite(object.Name(), size, color));
  return object;
}

platform::TextLabel* Label(SceneObject& parent, std::string name, Vector2 position, Vector2 size,
                           float fontSize) {
  SceneObject& object = platform::CreateChild(parent, std::move(name));
  PlaceRect(object, {0.5f, 0.5f}, position, size);
  auto* label = object.AddComponent<platform::TextLabel>();
  label->SetFontSize(fontSize);
  return label;
}

app::ScaleButton* ButtonAt(SceneObject& parent, std::string name, Vector2 position, Color color,
                           platform::TextLabel** caption) {
  SceneObject& object = Rect(parent, std::move(name), position, {170.0f, 54.0f}, color);
  if (caption != nullptr)
    *caption = Label(object, object.Name() + "Text", {0.0f, 0.0f}, {160.0f, 40.0f}, 22.0f);
  return object.AddComponent<app::ScaleButton>();
}

void SetButtonSprites(BubbleUiViewBase& view) {
  view.spriteBtnGray = SolidSprite("BubbleButtonGray", {170.0f, 54.0f}, {0.55f, 0.55f, 0.58f, 1.0f});
  view.spriteBtnGreen = SolidSprite("BubbleButtonGreen", {170.0f, 54.0f}, {0.25f, 0.75f, 0.35f, 1.0f});
  view.spriteBtnRed = SolidSprite("BubbleButtonRed", {170.0f, 54.0f}, {0.85f, 0.25f, 0.25f, 1.0f});
}

std::shared_ptr<const platform::AnimatorController> SmallBubbleClips() {
  auto clips = std::make_shared<platform::AnimatorController>();
  platform::AnimatorLayer layer{"Base Layer", "Closed", {}, {}};
  layer.states.push_back({"Closed", {0.0, false, {}}, {}});
  layer.states.push_back({"Opening", {kBubbleClipSeconds, false, {{kBubbleClipSeconds, "OnOpened"}}}, {}});
  layer.states.push_back({"Closing", {kBubbleClipSeconds, false, {{kBubbleClipSeconds, "OnClosed"}}}, {}});
  using Condition = platform::AnimatorCondition;
  layer.anyState.push_back(
      {"Opening", {{Condition::Kind::Trigger, SmallWomanBubbleUiView::ParameterOpen}}, false});
  layer.anyState.push_back(
      {"Closing", {{Condition::Kind::Trigger, SmallWomanBubbleUiView::ParameterClose}}, false});
  clips->layers.push_back(std::move(layer));
  clips->triggers = {SmallWomanBubbleUiView::ParameterOpen, SmallWomanBubbleUiView::ParameterClose};
  return clips;
}

class Registration final : public kavrik::views::ViewRegistration {
 public:
  ~Registration() override { kavrik::views::MonoViewFactory::SetTutorialDeckViewLoader(nullptr); }
};

}  // namespace

// --- Scene views -------------------------------------------------------------------------------

void BuildTutorialTableView(SceneObject& root) {
  BasicTutorialTableView* table = nullptr;
  kavrik::views::BuildTableView(root, kavrik::views::MakeHandProfile(), [&table](SceneObject& object) {
    table = object.AddComponent<BasicTutorialTableView>();
    return table;
  });
  table->sortingAnteGroup = Groups(root, {"AnteText"});
  table->sortingTrumpGroup = Groups(root, {"TrumpIcon", "TrumpGlowIcon", "TrumpIconText"});
  table->sortingPotGroup = Groups(root, {"PotText", "PotTitleText"});
  const auto potLimit = Groups(root, {"PotLimitBackground"});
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
  kavrik::views::BuildPlayerUiView(root, kavrik::views::MakePlayerThemeProfiles(),
                                   kavrik::views::MakeGiftSprites(), [&seat](SceneObject& object) {
                                     seat = object.AddComponent<BasicTutorialPlayerUiView>();
                                     return seat;
                                   });
  const auto& parts = seat->GetParts();
  seat->canvasPlayerHolder = LiftCanvas(parts.profileHolder);
  seat->canvasWinLoseChipText =
      LiftCanvas(parts.chipWinLoseText != nullptr ? &parts.chipWinLoseText->GetSceneObject() : nullptr);
  seat->canvasPlayerSpeechBalloon = LiftCanvas(FindNamed(root, "PlayerSpeechBalloon"));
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
  panel->canvasGoCheckButton = LiftCanvas(&panel->btnRight->GetSceneObject());
  object.SetActive(false);
  return panel;
}

template <typename Panel>
Panel* BuildDiscard(SceneObject& parent) {
  SceneObject& object = platform::CreateChild(parent, "DiscardCard");
  auto* panel = object.AddComponent<Panel>();
  kavrik::views::BuildStandOrDiscardPanel(object, panel);
  panel->canvasGoDiscardButton = LiftCanvas(&panel->btnRight->GetSceneObject());
  panel->canvasGoStandButton = LiftCanvas(&panel->btnLeft->GetSceneObject());
  SceneObject& tooltip =
      Rect(object, "StandOrSelect", {0.0f, 110.0f}, {300.0f, 40.0f}, {0.1f, 0.1f, 0.15f, 0.9f});
  Label(tooltip, "StandOrSelectText", {0.0f, 0.0f}, {290.0f, 36.0f}, 18.0f)
      ->SetText("Stand or select cards to discard");
  tooltip.SetActive(false);
  panel->goStandOrSelect = &tooltip;
  panel->canvasGoStandOrSelect = LiftCanvas(&tooltip);
  object.SetActive(false);
  return panel;
}

}  // namespace

void BuildTutorialUiView(SceneObject& root, bool variant) {
  // The reference screen, centred; the dark layer reaches well past it for wider screens.
  PlaceRect(root, {0.5f, 0.5f}, {0.0f, 0.0f}, {1280.0f, 720.0f});
  TutorialUiView* view = nullptr;
  if (variant) {
    view = root.AddComponent<VariantTutorialUiView>();
  } else {
    view = root.AddComponent<BasicTutorialUiView>();
  }
  view->checkOrFoldUiView = BuildCheckOrFold(root);
  if (variant) {
    auto* variantView = static_cast<VariantTutorialUiView*>(view);
    variantView->variantBasicTutorialDiscardCardsUiView =
        BuildDiscard<VariantBasicTutorialDiscardCardsUiView>(root);
  } else {
    view->discardCardsUiView = BuildDiscard<BasicTutorialDiscardCardsUiView>(root);
  }
  // Over the panels, so that it dims them; what the pages lift draws above it, and the page number
  // and the exit button lie over it.
  SceneObject& dark = platform::CreateChild(root, "DarkLayer");
  PlaceRect(dark, {0.5f, 0.5f}, {0.0f, 0.0f}, {4000.0f, 4000.0f});
  dark.AddComponent<platform::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.65f});
  dark.SetActive(false);
  view->goDarkLayer = &dark;
  view->txtPageNumber = Label(root, "PageNumber", {560.0f, 320.0f}, {120.0f, 40.0f}, 24.0f);
  view->txtPageNumber->GetSceneObject().SetActive(false);
  SceneObject& exit = Rect(root, "ExitButton", {-590.0f, 320.0f}, {60.0f, 60.0f}, {0.8f, 0.8f, 0.85f, 1.0f});
  const platform::ObjectRef<TutorialUiView> self(view);
  exit.AddComponent<app::ScaleButton>()->SetOnClickEvent([self] {
    if (TutorialUiView* overlay = self.Get()) overlay->OnPressedExitButton();
  });
  exit.SetActive(false);
  view->goButtonExit = &exit;
}

// --- Bubbles -----------------------------------------------------------------------------------

void BuildSmallWomanBubble(SceneObject& root) {
  PlaceRect(root, {0.5f, 0.5f}, {0.0f, -40.0f}, {620.0f, 220.0f});
  auto* view = root.AddComponent<SmallWomanBubbleUiView>();
  SceneObject& bubble = Rect(root, "Bubble", {0.0f, 20.0f}, {600.0f, 160.0f}, {1.0f, 1.0f, 1.0f, 0.96f});
  view->txtBubble = Label(bubble, "BubbleText", {0.0f, 10.0f}, {560.0f, 130.0f}, 22.0f);
  view->txtBubble->SetColor({0.1f, 0.1f, 0.15f, 1.0f});
  view->btnLeft =
      ButtonAt(root, "LeftButton", {-120.0f, -80.0f}, {0.85f, 0.25f, 0.25f, 1.0f}, &view->txtBtnLeft);
  view->btnRight =
      ButtonAt(root, "RightButton", {120.0f, -80.0f}, {0.25f, 0.75f, 0.35f, 1.0f}, &view->txtBtnRight);
  SetButtonSprites(*view);
  Rect(root, "Tutor", {-270.0f, 40.0f}, {90.0f, 160.0f}, {0.95f, 0.75f, 0.6f, 1.0f});
  auto* animator = root.AddComponent<platform::Animator>();
  animator->SetController(SmallBubbleClips());
  view->animator = animator;
}

void BuildBigWomanBubble(SceneObject& root) {
  PlaceRect(root, {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 520.0f});
  auto* view = root.AddComponent<BigWomanBubbleUiView>();
  view->tfMain = &root.GetTransform();
  SceneObject& bubble = Rect(root, "Bubble", {120.0f, 80.0f}, {560.0f, 220.0f}, {1.0f, 1.0f, 1.0f, 0.97f});
  view->tfBubble = &bubble.GetTransform();
  view->txtBubble = Label(bubble, "BubbleText", {0.0f, 0.0f}, {520.0f, 190.0f}, 26.0f);
  view->txtBubble->SetColor({0.1f, 0.1f, 0.15f, 1.0f});
  view->tfBubbleText = &view->txtBubble->GetTransform();
  SceneObject& buttons = platform::CreateChild(root, "Buttons");
  PlaceRect(buttons, {0.5f, 0.5f}, {120.0f, -130.0f}, {420.0f, 60.0f});
  view->tfButtons = &buttons.GetTransform();
  view->btnLeft =
      ButtonAt(buttons, "LeftButton", {-110.0f, 0.0f}, {0.85f, 0.25f, 0.25f, 1.0f}, &view->txtButtonLeft);
  view->btnRight =
      ButtonAt(buttons, "RightButton", {110.0f, 0.0f}, {0.25f, 0.75f, 0.35f, 1.0f}, &view->txtButtonRight);
  SetButtonSprites(*view);
  auto* shine = view->btnRight->GetSceneObject().AddComponent<platform::ShineEffect>();
  view->rightButtonShineEffect = shine;
  SceneObject& woman =
      Rect(root, "DefaultWoman", {-300.0f, -20.0f}, {160.0f, 360.0f}, {0.95f, 0.75f, 0.6f, 1.0f});
  SceneObject& glow = Rect(root, "GlowWoman", {-300.0f, -20.0f}, {180.0f, 380.0f}, {1.0f, 0.9f, 0.5f, 1.0f});
  glow.SetActive(false);
  view->goDefaultWoman = &woman;
  view->goGlowWoman = &glow;
  SceneObject& sad = Rect(root, "FaceSad", {-300.0f, 120.0f}, {60.0f, 20.0f}, {0.3f, 0.3f, 0.6f, 1.0f});
  sad.SetActive(false);
  view->goFaceSad = &sad;
  const auto place = [&root](const char* name, Vector2 position) {
    SceneObject& object = platform::CreateChild(root, name);
    PlaceRect(object, {0.5f, 0.5f}, position, {0.0f, 0.0f});
    return &object.GetTransform();
  };
  view->womanTypeDatas.push_back({WomanType::Default, &woman, place("DefaultBubblePlace", {120.0f, 80.0f}),
                                  place("DefaultButtonsPlace", {120.0f, -130.0f})});
  view->womanTypeDatas.push_back({WomanType::Glow, &glow, place("GlowBubblePlace", {140.0f, 100.0f}),
                                  place("GlowButtonsPlace", {140.0f, -150.0f})});
  SceneObject& exit = Rect(root, "ExitButton", {410.0f, 220.0f}, {60.0f, 60.0f}, {0.8f, 0.8f, 0.85f, 1.0f});
  view->btnExitButton = exit.AddComponent<app::ScaleButton>();
  view->goExitButton = &exit;
  exit.SetActive(false);
}

// --- Registration ------------------------------------------------------------------------------

std::shared_ptr<kavrik::views::ViewRegistration> RegisterTutorialViews() {
  platform::AssetLoader& assets = platform::AssetLoader::Instance();
  assets.RegisterPrefab("BasicTutorialTable", [](SceneObject& root) { BuildTutorialTableView(root); });
  assets.RegisterPrefab("BasicTutorialPlayerDeck",
                        [](SceneObject& root) { BuildTutorialPlayerDeckView(root); });
  assets.RegisterPrefab("BasicTutorialRemoteDeck",
                        [](SceneObject& root) { BuildTutorialRemoteDeckView(root); });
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
  kavrik::views::MonoViewFactory::SetTutorialDeckViewLoader([] {
    return app::views::LoadSceneView<game::tables::IBasicTutorialRemoteDeckView, BasicTutorialRemoteDeckView>(
        app::views::SceneViewOperation::CreateTutorialDeckView);
  });
  app::views::ViewLoader* viewLoader = app::views::ViewLoader::Instance();
  app::views::UiViewLoader* uiViewLoader = app::views::UiViewLoader::Instance();
  if (viewLoader == nullptr || uiViewLoader == nullptr) {
    app::reporting::Logger::Error(
        "[RegisterTutorialViews]: the view loaders are missing; the table views register them");
    return std::make_shared<Registration>();
  }
  for (const auto& [name, key] : kSceneViews)
    viewLoader->ObjectRefPairs().push_back({name, platform::AssetReference(key)});
  for (const auto& [name, build] : uiViews) {
    uiViewLoader->PanelRefPairs().push_back(
        {name, platform::AssetReference(std::string(app::views::ToString(name)))});
  }
  return std::make_shared<Registration>();
}

}  // namespace kavrik::tutorial::views
