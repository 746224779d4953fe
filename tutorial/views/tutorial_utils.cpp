/*
 * Stateless helpers that set drawing order directly on the element passed in. They keep no record
 * of its earlier order or layer, so a reset switches the lift off instead of restoring old values.
 */
#include "tutorial/views/tutorial_utils.h"

#include "app/reporting/logger.h"
#include "platform/ui/canvas.h"
#include "platform/ui/sorting_group.h"

namespace kavrik::tutorial::views {

using app::reporting::Logger;

void TutorialUtils::HighLightUiElement(platform::Canvas* canvas, int sortingOrder,
                                       const std::string& sortingLayerName) {
  if (canvas == nullptr) {
    Logger::Error("[TutorialUtils]::HighLightUiElement: Canvas is null.");
    return;
  }
  canvas->SetEnabled(true);
  // Order and layer are meant for a canvas that sorts by itself, so the override goes on along
  // with them.
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(sortingOrder);
  canvas->SetSortingLayerName(sortingLayerName);
}

void TutorialUtils::ResetHighLightUiElement(platform::Canvas* canvas) {
  if (canvas == nullptr) {
    Logger::Error("[TutorialUtils]::ResetHighLightUiElement: Canvas is null.");
    return;
  }
  // The canvas stays enabled, unlike a sorting group after its reset, and keeps its last order and
  // layer.
  canvas->SetEnabled(true);
  canvas->SetOverrideSorting(false);
}

void TutorialUtils::HighLightUiElement(platform::SortingGroup* sortingGroup, int sortingOrder,
                                       const std::string& sortingLayerName) {
  if (sortingGroup == nullptr) {
    Logger::Error("[TutorialUtils]::HighLightUiElement: SortingGroup is null.");
    return;
  }
  sortingGroup->SetEnabled(true);
  sortingGroup->SetSortingOrder(sortingOrder);
  sortingGroup->SetSortingLayerName(sortingLayerName);
}

void TutorialUtils::ResetHighLightUiElement(platform::SortingGroup* sortingGroup) {
  if (sortingGroup == nullptr) {
    Logger::Error("[TutorialUtils]::ResetHighLightUiElement: SortingGroup is null.");
    return;
  }
  // Order and layer stay stored on the disabled group; the next highlight overwrites both.
  sortingGroup->SetEnabled(false);
}

}  // namespace kavrik::tutorial::views
