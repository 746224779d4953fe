// CanvasFactory: the single owner of the UI canvases: one default canvas, and one canvas for each
// (sorting layer, sorting order) pair that anybody asked for, created on first demand from the
// canvas template and never destroyed by the factory. The default canvas also answers GetCanvas
// for its own pair. Each canvas's scene object is named "<layer name> Layer Canvas -<order>".
//
// A Singleton made from the resource "CanvasFactory", whose builder sets the template
// (SetCanvasReference: a prefab with a Canvas at its root). Canvases are kept under the factory's
// own object, so they survive scene changes with it. Main thread only.
#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "app/util/singleton.h"
#include "platform/assets/prefab.h"
#include "platform/engine/object.h"
#include "platform/ui/canvas.h"

namespace kavrik::app::views {

class CanvasFactory : public util::Singleton<CanvasFactory> {
 public:
  static constexpr std::string_view kTemplateName = "CanvasFactory";

  void SetCanvasReference(platform::Prefab canvasReference) { canvasReference_ = std::move(canvasReference); }

  // nullptr only when the template carries no canvas.
  platform::Canvas* GetDefaultCanvas() const { return defaultCanvas_.Get(); }
  platform::Canvas* GetCanvas(int sortingLayerId, int sortingOrder);

  platform::Canvas* CreateCanvas();
  platform::Canvas* CreateCanvas(int sortingLayerId, int sortingOrder);
  void AddCanvasToMap(platform::Canvas& canvas);

 protected:
  void OnInitialize() override;

 private:
  static void NameAfterSorting(platform::Canvas& canvas);

  platform::Prefab canvasReference_;
  platform::ObjectRef<platform::Canvas> defaultCanvas_;
  std::map<int, std::vector<platform::ObjectRef<platform::Canvas>>> canvasMap_;
};

}  // namespace kavrik::app::views
