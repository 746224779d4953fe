// TutorialUtils: lifts one interface element above the tutorial's dark layer by its drawing order,
// and puts it back.
//   HighLightUiElement (canvas): enables the canvas, makes it override the sorting and gives it the
//     sorting order and layer; ResetHighLightUiElement (canvas) enables it and stops the override,
//     so it draws with its parent again.
//   HighLightUiElement (sorting group): enables the group and gives it the order and layer;
//     ResetHighLightUiElement (sorting group) disables it.
// A missing element logs an error and changes nothing. Callers lift to "Tutorial" with order 2
// (3 for a seat's game state and trick counter). Main thread only.
#pragma once

#include <string>

namespace kavrik::platform {
class Canvas;
class SortingGroup;
}  // namespace kavrik::platform

namespace kavrik::tutorial::views {

class TutorialUtils {
 public:
  static constexpr const char* TutorialSortingLayerName = "Tutorial";

  static void HighLightUiElement(platform::Canvas* canvas, int sortingOrder,
                                 const std::string& sortingLayerName);
  static void ResetHighLightUiElement(platform::Canvas* canvas);
  static void HighLightUiElement(platform::SortingGroup* sortingGroup, int sortingOrder,
                                 const std::string& sortingLayerName);
  static void ResetHighLightUiElement(platform::SortingGroup* sortingGroup);
};

}  // namespace kavrik::tutorial::views
