// The road from the game model's scene-view operations to the view loader. The game's abstract
// view factory names twelve awaitable operations (CreateTableView, ... CreateVariantPracticeGameDark-
// View); its implementation, MonoViewFactory, lives beside the table view classes and answers each
// with LoadSceneView<Interface, Component>(operation): a new, initialised instance of the
// operation's asset at the scene's root, taken as `Component` (a subclass found too) and delivered
// as `Interface`. Nothing is cached: every call makes a view that the caller owns.
//
// A failed load (no loader, no entry, failed instantiation, no Component at the asset's root)
// faults the task; the loader logs it. Main thread only.
#pragma once

#include <array>
#include <stdexcept>
#include <string_view>
#include <type_traits>

#include "app/views/view_loader.h"
#include "app/views/view_names.h"
#include "platform/tasks/task.h"

namespace kavrik::app::views {

// The operations in the game's slot order.
enum class SceneViewOperation {
  CreateTableView,
  CreateTableViewForTutorial,
  CreateDeckView,
  CreatePlayerDeckView,
  CreatePlayerDeckSkinView,
  CreateTutorialPlayerDeckView,
  CreateTutorialDeckView,
  CreateJackpotView,
  CreateHand,
  CreateVariantPracticeGameTableView,
  CreateVariantPracticeGamePlayerDeckView,
  CreateVariantPracticeGameDarkView,
};

struct SceneViewEntry {
  SceneViewOperation operation;
  std::string_view operationName;
  std::string_view componentName;  // the view class taken from the asset
  ObjectName objectName;
};

// One entry per operation, in slot order.
const std::array<SceneViewEntry, 12>& SceneViewEntries();
const SceneViewEntry& SceneViewEntryOf(SceneViewOperation operation);

template <typename Interface, typename Component>
platform::Task<Interface*> LoadSceneView(SceneViewOperation operation) {
  static_assert(std::is_convertible_v<Component*, Interface*>, "the view must deliver the interface");
  ViewLoader* loader = ViewLoader::Instance();
  if (loader == nullptr) throw std::runtime_error("[MonoViewFactory]: no view loader");
  Component* view = co_await loader->GetMonoView<Component>(SceneViewEntryOf(operation).objectName);
  co_return static_cast<Interface*>(view);
}

}  // namespace kavrik::app::views
