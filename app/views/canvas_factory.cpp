/*
 * Turns a sorting layer and order into one shared canvas by searching that layer's list of handles
 * and instantiating the template on a miss. The default canvas is filed in the same map at
 * initialisation, so a later request for its pair finds it. CreateCanvas itself files nothing; its
 * caller does.
 */
#include "app/views/canvas_factory.h"

#include <fmt/format.h>

#include "core/logging/log.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/camera.h"
#include "platform/ui/sorting_layers.h"

namespace kavrik::app::views {

void CanvasFactory::OnInitialize() {
  platform::Canvas* canvas = CreateCanvas();
  if (canvas == nullptr) return;
  defaultCanvas_ = canvas;
  NameAfterSorting(*canvas);
  AddCanvasToMap(*canvas);
}

platform::Canvas* CanvasFactory::CreateCanvas() {
  platform::SceneObject* object = canvasReference_.Instantiate(&GetTransform());
  platform::Canvas* canvas = object != nullptr ? object->GetComponent<platform::Canvas>() : nullptr;
  if (canvas == nullptr) {
    core::Log<CanvasFactory>::Error("[CanvasFactory]::CreateCanvas: the canvas template carries no canvas");
    return nullptr;
  }
  canvas->SetWorldCamera(platform::Camera::Main());
  return canvas;
}

platform::Canvas* CanvasFactory::CreateCanvas(int sortingLayerId, int sortingOrder) {
  platform::Canvas* canvas = CreateCanvas();
  if (canvas == nullptr) return nullptr;
  canvas->SetSortingLayerId(sortingLayerId);
  canvas->SetSortingOrder(sortingOrder);
  NameAfterSorting(*canvas);
  return canvas;
}

void CanvasFactory::NameAfterSorting(platform::Canvas& canvas) {
  const std::string layer = platform::SortingLayers::Instance().IdToName(canvas.SortingLayerId());
  canvas.GetSceneObject().SetName(fmt::format("{0} Layer Canvas -{1}", layer, canvas.SortingOrder()));
}

// The key is the layer at the moment of filing, so set the sorting first: a canvas moved to
// another layer afterwards stays under the old key.
void CanvasFactory::AddCanvasToMap(platform::Canvas& canvas) {
  canvasMap_[canvas.SortingLayerId()].emplace_back(&canvas);
}

platform::Canvas* CanvasFactory::GetCanvas(int sortingLayerId, int sortingOrder) {
  auto& canvases = canvasMap_[sortingLayerId];
  for (const auto& handle : canvases) {
    // The order is read from the live canvas, not stored; an entry whose canvas is gone yields
    // null and is passed over.
    platform::Canvas* canvas = handle.Get();
    if (canvas != nullptr && canvas->SortingOrder() == sortingOrder) return canvas;
  }
  platform::Canvas* created = CreateCanvas(sortingLayerId, sortingOrder);
  // A failed creation is not filed, so the next request for the pair tries again.
  if (created != nullptr) canvases.emplace_back(created);
  return created;
}

}  // namespace kavrik::app::views
