// UiViewLoader: turns a UiViewName into a new, initialised UI view placed on a canvas of the
// CanvasFactory: the default canvas, or the canvas of a sorting layer and order. Every request
// makes a new instance (two requests for one name give two views); the view is given back with
// its Release. T is the view interface asked of the component at the asset's root.
//
// Failures (no entry for the name, failed instantiation, no T at the root) are logged at Error;
// the callback forms then never call back, the task form faults. A Singleton made from the
// resource "UiViewLoader", whose builder fills PanelRefPairs. Main thread only.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/util/singleton.h"
#include "app/views/i_ui_view.h"
#include "app/views/view_instantiation.h"
#include "app/views/view_names.h"
#include "platform/assets/asset_reference.h"
#include "platform/tasks/task.h"
#include "platform/tasks/task_completion_source.h"

namespace kavrik::platform {
class AssetLoader;
class SceneObject;
}  // namespace kavrik::platform

namespace kavrik::app::views {

struct PanelRefPair {
  UiViewName name = UiViewName::BasicPopup;
  platform::AssetReference reference;
};

class UiViewLoader : public util::Singleton<UiViewLoader> {
 public:
  static constexpr std::string_view kTemplateName = "UiViewLoader";

  std::vector<PanelRefPair>& PanelRefPairs() { return panelRefPairs_; }

  // On the default canvas.
  template <typename T>
  void GetUiViewAsync(std::function<void(T*)> onCreated, UiViewName uiViewName) {
    Load<T>(uiViewName, DefaultParent(), std::move(onCreated), {});
  }

  template <typename T>
  void GetUiViewAsync(std::function<void(T*)> onCreated, UiViewName uiViewName, int sortingLayerId,
                      int sortingOrder) {
    Load<T>(uiViewName, CanvasParent(sortingLayerId, sortingOrder), std::move(onCreated), {});
  }

  template <typename T>
  platform::Task<T*> GetUiViewAsync(UiViewName uiViewName, int sortingLayerId, int sortingOrder) {
    platform::TaskCompletionSource<T*> source;
    Load<T>(
        uiViewName, CanvasParent(sortingLayerId, sortingOrder),
        [source](T* view) mutable { source.TrySetResult(view); },
        [source](std::exception_ptr error) mutable { source.TrySetException(std::move(error)); });
    return source.Task();
  }

 private:
  template <typename T>
  void Load(UiViewName name, platform::Transform* parent, std::function<void(T*)> onCreated,
            ViewFailure onFailed) {
    std::string where = Where(name);
    InstantiateView(
        Find(name), where, parent,
        [where, onCreated = std::move(onCreated), onFailed](platform::SceneObject& object) {
          T* view = TakeView<T>(object, where, onFailed, [](T& v) { static_cast<IUiView&>(v).Initialize(); });
          if (view != nullptr && onCreated) onCreated(view);
        },
        onFailed);
  }

  static std::string Where(UiViewName name);
  const platform::AssetReference* Find(UiViewName name) const;
  static platform::Transform* DefaultParent();
  static platform::Transform* CanvasParent(int sortingLayerId, int sortingOrder);

  std::vector<PanelRefPair> panelRefPairs_;
};

// A panel's prefab: its asset key, the view name the UI view loader lists it under and the builder
// of its scene.
struct PanelPrefab {
  const char* key;
  UiViewName name;
  void (*build)(platform::SceneObject&);
};

// Registers each prefab with `assets` and lists it with `uiViewLoader` (when there is one).
void RegisterPanelPrefabs(platform::AssetLoader& assets, UiViewLoader* uiViewLoader,
                          std::span<const PanelPrefab> prefabs);

}  // namespace kavrik::app::views
