// The headless scene the table views run in, for the views' tests and benchmarks: ResetViewsScene
// gives a fresh engine, asset catalogue, resources, tweens, sorting layers, screen and view pools;
// PrepareViewsScene adds the sorting layers "Game", "Jackpot" and "UI", the canvas factory's
// template and a main camera over the table (orthographic size 5, 72 pixels per world unit on the
// 1280 x 720 screen). Main thread only.
#pragma once

#include "app/views/canvas_factory.h"
#include "platform/assets/asset_loader.h"
#include "platform/assets/prefab.h"
#include "platform/assets/resources.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/screen.h"
#include "platform/ui/sorting_layers.h"
#include "views/cards/card_view_pool.h"
#include "views/chat/chat_view_pool.h"
#include "views/chips/chip_view.h"
#include "views/gifts/gift_view.h"
#include "views/items/collect_item_view.h"

namespace kavrik::views::testing {

inline void ResetViewsScene() {
  platform::Engine::Instance().ResetForTests();
  platform::AssetLoader::Instance().ResetForTests();
  platform::Resources::Instance().ResetForTests();
  platform::TweenManager::Instance().ResetForTests();
  platform::SortingLayers::Instance().ResetForTests();
  platform::Screen::Instance().ResetForTests();
  CardViewPool::ResetForTests();
  ChipViewPool::ResetForTests();
  CollectItemViewPool::ResetForTests();
  GiftViewPool::ResetForTests();
  ChatViewPool::ResetForTests();
}

// Returns the main camera's object.
inline platform::SceneObject& PrepareViewsScene() {
  for (const char* layer : {"Game", "Jackpot", "UI"}) platform::SortingLayers::Instance().Add(layer);
  platform::Resources::Instance().RegisterPrefab("CanvasFactory", [](platform::SceneObject& root) {
    root.AddComponent<app::views::CanvasFactory>()->SetCanvasReference(platform::Prefab(
        "Canvas", [](platform::SceneObject& canvas) { canvas.AddComponent<platform::Canvas>(); }));
  });
  platform::SceneObject& camera = platform::Engine::Instance().CreateSceneObject("Main Camera");
  camera.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
  camera.AddComponent<platform::Camera>()->SetOrthographicSize(5.0f);
  return camera;
}

}  // namespace kavrik::views::testing
