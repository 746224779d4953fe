/*
 * Converts the safe area from screen pixels to anchor fractions, and remembers the last applied
 * area so that the check made each frame usually ends early.
 */
#include "ads/debugmenu/safe_area_panel.h"

#include "platform/engine/console.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"

namespace kavrik::ads::debugmenu {

void SafeAreaPanel::Awake() {
  panel_ = GetSceneObject().GetComponent<platform::RectTransform>();
  if (!panel_) {
    platform::Console::Instance().LogError("Cannot apply safe area - no RectTransform found on " +
                                           GetSceneObject().Name());
    platform::Engine::Instance().Destroy(GetSceneObject());
    return;
  }
  ApplySafeArea();
}

void SafeAreaPanel::ApplySafeArea() {
  auto* panel = panel_.Get();
  if (panel == nullptr) return;
  const auto& screen = platform::Screen::Instance();
  const platform::Rect area = screen.SafeArea();
  // The remembered area starts as all zeros, so the first area that differs from that is applied.
  if (area.x == LastSafeArea.x && area.y == LastSafeArea.y && area.width == LastSafeArea.width &&
      area.height == LastSafeArea.height) {
    return;
  }
  LastSafeArea = area;
  const auto w = static_cast<float>(screen.Width());
  const auto h = static_cast<float>(screen.Height());
  // On a screen of 1000 by 2000, an area at (0, 100) measuring 1000 by 1800 gives anchors (0,
  // 0.05) and (1, 0.95).
  panel->SetAnchorMin({area.x / w, area.y / h});
  panel->SetAnchorMax({(area.x + area.width) / w, (area.y + area.height) / h});
}

}  // namespace kavrik::ads::debugmenu
