/*
 * Builds the coached practice table's prefabs, mostly by running the ordinary game screen's
 * builders with a factory that adds the practice subclass in place of the plain view. The bar's
 * builder then looks up parts by name in the finished panel and adds two buttons, and the seat
 * HUD's builder switches one part off; the dark overlay alone is put together here from its parts.
 * RegisterPracticeViews files each builder under its name's string form and gives the loaders a
 * reference with the same key, which is how a view name leads to its builder.
 */
#include "views/practice/practice_view_assets.h"

#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "app/screens/camera_controller.h"
#include "app/screens/safe_area_components.h"
#include "app/views/parts/captions.h"
#include "app/views/parts/ui_parts.h"
#include "app/views/ui_view_loader.h"
#include "app/views/view_loader.h"
#include "app/views/view_names.h"
#include "app/views/widgets/buttons/scale_buttons.h"
#include "platform/assets/asset_loader.h"
#include "platform/assets/asset_reference.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite_renderer.h"
#include "views/game_screen/game_screen_assets.h"
#include "views/practice/practice_views.h"
#include "views/table_assets.h"
#include "views/view_assets.h"

namespace kavrik::views {

namespace {

using app::views::ObjectName;
using app::views::UiViewName;
using platform::Color;
using platform::SceneObject;
using platform::Vector2;

// Below the game screen's bar (order 41 on "UI"), so that the options button stays lit; the
// pointing hand (on "Tutorial", above "UI") lies above both.
constexpr int kDarkSortingOrder = 40;
constexpr Vector2 kDarkPixels{4000.0f, 2400.0f};
constexpr Vector2 kCloseButtonPixels{80.0f, 80.0f};

// The direct child of `root` named `name`, or nullptr.
SceneObject* ChildNamed(SceneObject& root, std::string_view name) {
  const platform::Transform& transform = root.GetTransform();
  // Takes the first match in child order and does not descend, which is why the options button is
  // reached in two steps, through \"SafeArea\" first.
  for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
    SceneObject& child = transform.GetChild(i)->GetSceneObject();
    if (child.Name() == name) return &child;
  }
  return nullptr;
}

// Both the prefab registration and the asset reference take their key from here, so the two
// spellings cannot drift apart. The overloads let both registration loops read alike.
std::string Key(ObjectName name) { return std::string(app::views::ToString(name)); }
std::string Key(UiViewName name) { return std::string(app::views::ToString(name)); }

}  // namespace

void BuildVariantPracticeGameTableView(SceneObject& root) {
  // The shared builder sets up the table and the lambda chooses the component type, so changes to
  // the ordinary table's prefab reach the practice table too.
  BuildTableView(root, MakeHandProfile(),
                 [](SceneObject& object) { return object.AddComponent<VariantPracticeGameTableView>(); });
}

void BuildVariantPracticeGamePlayerDeckView(SceneObject& root) {
  // Uses the same hand profile as the table's builder above; the two should be changed together.
  BuildPlayerDeckView(root, MakeHandProfile(), MakeDiscardTargetCardTransforms(), [](SceneObject& object) {
    return object.AddComponent<VariantPracticeGamePlayerDeckView>();
  });
}

void BuildDarkView(SceneObject& root) {
  auto* dark = root.AddComponent<platform::SpriteRenderer>();
  // The sprite itself is opaque black; the translucency comes from the renderer's colour. At alpha
  // 0.7 the picture beneath keeps 30 percent of its brightness, so a white pixel of 1.0 shows as
  // 0.3.
  dark->SetSprite(SolidSprite("PracticeDarkLayer", kDarkPixels, {0.0f, 0.0f, 0.0f, 1.0f}));
  dark->SetColor({0.0f, 0.0f, 0.0f, 0.7f});
  dark->SetSortingLayerName("UI");
  dark->SetSortingOrder(kDarkSortingOrder);
  auto* view = root.AddComponent<DarkView>();

  // At the right edge of the safe area, under the bar's store and skip buttons (their canvas draws
  // above the overlay) and clear of the seat on the right. It lies on a canvas of its own just above
  // the dark layer, so that it carries its close symbol as drawn text.
  SceneObject& canvasObject = platform::CreateChild(root, "CloseCanvas");
  app::views::parts::FillParent(canvasObject);
  auto* canvas = canvasObject.AddComponent<platform::Canvas>();
  canvas->SetRenderMode(platform::RenderMode::ScreenSpaceCamera);
  // The build also works without a camera controller; the canvas is then simply given no world
  // camera here.
  if (const auto* camera = app::screens::CameraController::Instance())
    canvas->SetWorldCamera(camera->Camera());
  canvas->SetSortingLayerName("UI");
  // One above the dark sprite's 40 on the same layer, so that the close button is not dimmed by
  // the overlay it closes.
  canvas->SetSortingOrder(kDarkSortingOrder + 1);
  canvasObject.AddComponent<app::screens::CanvasScaler>();
  SceneObject& close = platform::CreateChild(app::views::parts::SafeArea(canvasObject), "CloseButton");
  // The offset of -10 keeps the button ten units inside the safe area's right edge. It hangs under
  // the safe area, not the canvas, so a screen cutout does not cover it.
  app::views::parts::Pin(close, app::views::parts::kRight, {-10.0f, 160.0f}, kCloseButtonPixels);
  close.AddComponent<platform::Image>()->SetSprite(
      SolidSprite("PracticeDarkClose", kCloseButtonPixels, {0.85f, 0.85f, 0.9f, 1.0f}));
  app::views::parts::SymbolCaption(close, "CloseButtonGlyph", app::views::parts::kCloseSymbol, 44.0f)
      ->SetColor({0.12f, 0.12f, 0.18f, 1.0f});
  // The button stores this click, so it holds a reference that turns null with the view rather
  // than a raw pointer.
  const platform::ObjectRef<DarkView> self(view);
  close.AddComponent<app::ScaleButton>()->SetOnClickEvent([self] {
    if (DarkView* overlay = self.Get()) overlay->OnCloseButtonPressed();
  });
}

void BuildVariantPracticeGameUiView(SceneObject& root) {
  // The downcast is unchecked: it relies on the shared builder handing back the view the factory
  // lambda made, so the cast and the type added in the lambda must change together.
  auto* view = static_cast<VariantPracticeGameUiView*>(BuildBasicGamePanel(
      root,
      [](SceneObject& object) -> BasicGameUiView* {
        return object.AddComponent<VariantPracticeGameUiView>();
      },
      false));
  // These strings must match the names the shared panel builder gives its children. If the frame
  // is not found, the option transform is not set here and the skip buttons below go straight on
  // the root.
  SceneObject* frame = ChildNamed(root, "SafeArea");
  if (SceneObject* options = frame != nullptr ? ChildNamed(*frame, "OptionsButton") : nullptr)
    view->tfButtonOptionMenu = &options->GetTransform();
  const platform::ObjectRef<VariantPracticeGameUiView> self(view);
  // Each row holds the object's name, the translation key of its caption and the handler its press
  // runs.
  const std::tuple<const char*, const char*, std::function<void(VariantPracticeGameUiView&)>> skips[] = {
      {"ShowSkipButton", "practice_button_show_skip",
       [](VariantPracticeGameUiView& v) { v.OnPressedShowSkipButton(); }},
      {"HideSkipButton", "practice_button_hide_skip",
       [](VariantPracticeGameUiView& v) { v.OnPressedHideSkipButton(); }},
  };
  // A column under the store button, as the debug buttons stand under the options button.
  float y = -64.0f;
  for (const auto& [name, caption, press] : skips) {
    SceneObject& object = platform::CreateChild(frame != nullptr ? *frame : root, name);
    app::views::parts::Pin(object, app::views::parts::kTopRight, {-10.0f, y}, {140.0f, 44.0f});
    object.AddComponent<platform::Image>()->SetSprite(
        SolidSprite(name, {140.0f, 44.0f}, {0.75f, 0.20f, 0.65f, 1.0f}));
    // The init capture copies the handler out of the local array, which no longer exists when the
    // button is pressed.
    object.AddComponent<app::ScaleButton>()->SetOnClickEvent([self, press = press] {
      if (VariantPracticeGameUiView* bar = self.Get()) press(*bar);
    });
    app::views::parts::TranslatedCaption(object, "Caption", caption, 16.0f);
    // Being in this list makes the button appear and disappear with the debug tools, like the
    // bar's other debug buttons.
    view->debugButtons.push_back(&object);
    // The step is the button's height of 44 plus a gap of 10, which puts the two buttons at -64
    // and -118.
    y -= 54.0f;
  }
}

void BuildVariantPracticeGamePlayerUiView(SceneObject& root) {
  VariantPracticeGamePlayerUiView* hud = nullptr;
  // The lambda captures `hud` by reference to get hold of the view with its own type. That is
  // valid only because the factory runs before this call returns; had it not run, `hud` would stay
  // null and the step below would be skipped.
  BuildPlayerUiView(root, MakePlayerThemeProfiles(), MakeGiftSprites(), [&hud](SceneObject& object) {
    hud = object.AddComponent<VariantPracticeGamePlayerUiView>();
    return hud;
  });
  // A practice table has no free seat to offer: its HUD never shows the sit holder, which would
  // lie over the profile it never switches away from.
  if (hud != nullptr && hud->GetParts().sitHolder != nullptr) hud->GetParts().sitHolder->SetActive(false);
}

void RegisterPracticeViews(platform::AssetLoader& assets, app::views::ViewLoader* viewLoader,
                           app::views::UiViewLoader* uiViewLoader) {
  // The table pairs each scene object name with its builder; a name missing here is neither
  // registered nor listed by this function.
  const std::pair<ObjectName, std::function<void(SceneObject&)>> sceneViews[] = {
      {ObjectName::VariantPracticeGameTable, BuildVariantPracticeGameTableView},
      {ObjectName::VariantPracticeGamePlayerDeck, BuildVariantPracticeGamePlayerDeckView},
      {ObjectName::VariantPracticeGameDarkView, BuildDarkView},
  };
  const std::pair<UiViewName, std::function<void(SceneObject&)>> uiViews[] = {
      {UiViewName::VariantPracticeGame, BuildVariantPracticeGameUiView},
      {UiViewName::VariantPracticeGameInGameProfile, BuildVariantPracticeGamePlayerUiView},
  };
  // The loader lists are appended to without looking for an existing entry, so a second run with
  // the same loaders would list each name twice.
  for (const auto& [name, build] : sceneViews) {
    assets.RegisterPrefab(Key(name), build);
    if (viewLoader != nullptr)
      viewLoader->ObjectRefPairs().push_back({name, platform::AssetReference(Key(name))});
  }
  // The same steps for the UI views; they have a table of their own because their names are of
  // another enum type and go to another loader's list.
  for (const auto& [name, build] : uiViews) {
    assets.RegisterPrefab(Key(name), build);
    if (uiViewLoader != nullptr)
      uiViewLoader->PanelRefPairs().push_back({name, platform::AssetReference(Key(name))});
  }
}

}  // namespace kavrik::views
