/*
 * Computes clip rectangles as plain overlaps, which callers can chain from outer masks to inner
 * ones.
 */
#include "platform/ui/rect_mask.h"

#include <algorithm>

#include "platform/ui/rect_transform.h"

namespace kavrik::platform {

void RectMask::Awake() { RectTransform::Of(GetSceneObject()); }

Rect RectMask::Narrow(const std::optional<Rect>& outer, Rect maskArea) {
  if (!outer) return maskArea;
  const float xMin = std::max(outer->XMin(), maskArea.XMin());
  const float yMin = std::max(outer->YMin(), maskArea.YMin());
  // Clamping to xMin keeps disjoint areas from giving a negative width: 0 to 10 against 20 to 30
  // yields 20 to 20.
  const float xMax = std::max(xMin, std::min(outer->XMax(), maskArea.XMax()));
  const float yMax = std::max(yMin, std::min(outer->YMax(), maskArea.YMax()));
  return Rect::MinMax(xMin, yMin, xMax, yMax);
}

std::optional<Rect> RectMask::Visible(Rect area, const std::optional<Rect>& clip) {
  if (!clip) return area;
  const Rect shown = Narrow(clip, area);
  if (!(shown.width > 0.0f) || !(shown.height > 0.0f)) return std::nullopt;
  return shown;
}

}  // namespace kavrik::platform
