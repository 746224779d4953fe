/*
 * Supplies the lookups behind the header's Load template, the asset reference for a name and the
 * canvas transform to parent the view to, and fills the list they search.
 */
#include "app/views/ui_view_loader.h"

#include <fmt/format.h>

#include "app/views/canvas_factory.h"
#include "platform/assets/asset_loader.h"

namespace kavrik::app::views {

std::string UiViewLoader::Where(UiViewName name) {
  return fmt::format("[UiViewLoader]::GetUiViewAsync {0}", ToString(name));
}

// The first entry wins if a name is listed twice. The pointer refers into the vector, so it must
// be used before PanelRefPairs() grows.
const platform::AssetReference* UiViewLoader::Find(UiViewName name) const {
  for (const PanelRefPair& pair : panelRefPairs_) {
    if (pair.name == name) return &pair.reference;
  }
  return nullptr;
}

// Null when there is no CanvasFactory or it gives no canvas; the null is passed on as the parent.
platform::Transform* UiViewLoader::DefaultParent() {
  CanvasFactory* factory = CanvasFactory::Instance();
  platform::Canvas* canvas = factory != nullptr ? factory->GetDefaultCanvas() : nullptr;
  return canvas != nullptr ? &canvas->GetTransform() : nullptr;
}

platform::Transform* UiViewLoader::CanvasParent(int sortingLayerId, int sortingOrder) {
  CanvasFactory* factory = CanvasFactory::Instance();
  platform::Canvas* canvas = factory != nullptr ? factory->GetCanvas(sortingLayerId, sortingOrder) : nullptr;
  return canvas != nullptr ? &canvas->GetTransform() : nullptr;
}

void RegisterPanelPrefabs(platform::AssetLoader& assets, UiViewLoader* uiViewLoader,
                          std::span<const PanelPrefab> prefabs) {
  for (const PanelPrefab& prefab : prefabs) {
    assets.RegisterPrefab(prefab.key, prefab.build);
    if (uiViewLoader != nullptr)
      uiViewLoader->PanelRefPairs().push_back({prefab.name, platform::AssetReference(prefab.key)});
  }
}

}  // namespace kavrik::app::views
