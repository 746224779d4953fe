#include "meta/views/meta_view_assets.h"

#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "app/views/ui_view_loader.h"
#include "app/views/view_names.h"
#include "meta/views/transition_ui_views.h"
#include "platform/anim/animator.h"
#include "platform/assets/asset_loader.h"
#include "platform/assets/prefab.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"

namespace kavrik::meta {

namespace {

using app::views::UiViewName;
using platform::Color;
using platform::SceneObject;
using platform::Vector2;

constexpr Vector2 kScreen{1920.0f, 1080.0f};

std::shared_ptr<const platform::Sprite> Solid(std::string name, Vector2 size, Color tint) {
  platform::Sprite::Settings settings;
  settings.name = std::move(name);
  settings.size = size;
  settings.tint = tint;
  return platform::Sprite::Create(std::move(settings));
}

// Stretches `object` over its parent (the whole screen for a root).
void Cover(SceneObject& object) {
  platform::RectTransform& rect = platform::RectTransform::Of(object);
  rect.SetAnchorMin({0.0f, 0.0f});
  rect.SetAnchorMax({1.0f, 1.0f});
  rect.SetSizeDelta(kScreen);
}

platform::Image* Picture(SceneObject& parent, const std::string& name, Color color) {
  SceneObject& object = platform::CreateChild(parent, name);
  Cover(object);
  auto* image = object.AddComponent<platform::Image>();
  image->SetSprite(Solid(name, kScreen, color));
  return image;
}

std::shared_ptr<platform::AnimatorController> TileAnimations() {
  auto controller = std::make_shared<platform::AnimatorController>();
  platform::AnimatorLayer layer;
  layer.name = "Base Layer";
  layer.defaultState = "Idle";
  layer.states.push_back({"Idle", {0.0, false, {}}, {}});
  layer.states.push_back({"Open", {kTileAnimationSeconds, false, {{kTileAnimationSeconds, "OnOpenAnimationEnded"}}}, {}});
  layer.states.push_back({"Close", {kTileAnimationSeconds, false, {{kTileAnimationSeconds, "OnCloseAnimationEnded"}}}, {}});
  for (const char* trigger : {TileTransitionUiView::Open, TileTransitionUiView::Close}) {
    layer.anyState.push_back({trigger, {{platform::AnimatorCondition::Kind::Trigger, trigger}}, false});
    controller->triggers.emplace_back(trigger);
  }
  controller->layers.push_back(std::move(layer));
  return controller;
}

}  // namespace

void BuildTileTransition(SceneObject& root) {
  Cover(root);
  SceneObject& tiles = platform::CreateChild(root, "Tiles");
  Cover(tiles);
  for (int i = 0; i < 4; ++i) {
    Picture(tiles, "Tile" + std::to_string(i), {0.12f + 0.04f * static_cast<float>(i), 0.20f, 0.35f, 1.0f});
  }
  auto* animator = root.AddComponent<platform::Animator>();
  animator->SetController(TileAnimations());
  auto* view = root.AddComponent<TileTransitionUiView>();
  view->SetAnimator(animator);
  root.SetActive(false);
}

void BuildImageTransition(SceneObject& root) {
  Cover(root);
  auto* group = root.AddComponent<platform::CanvasGroup>();
  group->SetAlpha(0.0f);
  Picture(root, "Picture", {0.10f, 0.14f, 0.24f, 1.0f});
  root.AddComponent<ImageTransitionUiView>()->SetCanvasGroup(group);
  root.SetActive(false);
}

void BuildTransition(SceneObject& root) {
  Cover(root);
  platform::Image* image = Picture(root, "Image", {0.0f, 0.0f, 0.0f, 0.0f});
  root.AddComponent<TransitionUiView>()->SetImage(image);
  root.SetActive(false);
}

void RegisterMetaViews(platform::AssetLoader& assets, app::views::UiViewLoader* uiViewLoader) {
  const std::tuple<const char*, UiViewName, void (*)(SceneObject&)> views[] = {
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
