#include "app/views/ui_view_loader.h"

#include <fmt/format.h>

#include "app/views/canvas_factory.h"

namespace kavrik::app::views {

std::string UiViewLoader::Where(UiViewName name) {
  return fmt::format("[UiViewLoader]::GetUiViewAsync {0}", ToString(name));
}

const platform::AssetReference* UiViewLoader::Find(UiViewName name) const {
  for (const PanelRefPair& pair : panelRefPairs_) {
    if (pair.name == name) return &pair.reference;
  }
  return nullptr;
}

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

}  // namespace kavrik::app::views
