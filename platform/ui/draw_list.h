// DrawList: the one walk of the scene that the renderer and the pointer raycaster share, so that
// what is drawn on top is exactly what a tap hits first.
//
// Collect(Render) lists what paints: the graphics of every live root canvas (hierarchy order,
// canvas-group alpha folded into their colour, nothing whose alpha ends at 0) and the live sprite
// renderers seen through the main camera. Collect(Raycast) lists what takes rays: graphics that
// are raycast targets and not under a canvas group that stops blocking raycasts (alpha does not
// matter), and the live box colliders seen through the main camera, each in the drawing order of
// what its object draws (its own sprite, else the highest sprite drawn below it). Each item has
// its area on the screen (pixels) and its DrawOrder; Collect returns them sorted in drawing order,
// first drawn first. Without a main camera there are no world items.
//
// Below a RectMask (rect_mask.h) an item carries the mask's clip, the screen rectangle it may
// show in: only its part inside is painted, it takes rays only there, and an item with nothing
// inside is not listed at all (nor is it found at a point the clip leaves out).
//
// Main thread only; the items point at live components and are valid until the scene changes.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/math.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_types.h"

namespace kavrik::platform {

class Camera;
class SceneObject;

// A parallelogram on the screen: the image of a local rectangle, spanned from `origin` (its
// lower-left corner) by `u` (along its local x) and `v` (along its local y).
struct ScreenQuad {
  Vector2 origin;
  Vector2 u;
  Vector2 v;

  // (0, 0) at the origin, (1, 1) at the opposite corner; nullopt for a quad without area.
  std::optional<Vector2> ToUnit(Vector2 point) const;
  // Half-open like Rect::Contains.
  bool Contains(Vector2 point) const;
  bool IsAxisAligned() const { return u.y == 0.0f && v.x == 0.0f; }
  Rect Bounds() const;
};

struct DrawOrder {
  int tier = 0;  // 1 for screen-space-overlay canvases, drawn above everything else
  int layerValue = 0;
  int sortingOrder = 0;
  // Inside a sorting group (sorting_group.h): the member's own layer value and order, which rank it
  // only among the group's members; 0 outside a group.
  int innerLayerValue = 0;
  int innerOrder = 0;
  float distance = 0.0f;  // along the camera's view; farther draws first
  std::uint64_t sequence = 0;
  std::uint32_t index = 0;  // hierarchy order inside a canvas

  // True when `a` is drawn before (below) `b`.
  friend bool DrawsBefore(const DrawOrder& a, const DrawOrder& b);
};

struct DrawItem {
  SceneObject* object = nullptr;
  ScreenQuad area;
  Color color;
  std::optional<RadialMask> radial;
  DrawOrder order;
  int sortingLayerId = 0;
  // The camera that maps the item to the screen; nullptr for overlay canvases.
  const Camera* camera = nullptr;
  const TextBlock* text = nullptr;     // see Paint
  const Texture2D* texture = nullptr;  // see Paint; for a sprite renderer, its sprite's picture
  // The screen rectangle the masks above it leave; nullopt outside every mask.
  std::optional<Rect> clip = std::nullopt;

  // The bounds of what shows of the area: its bounds inside the clip; nullopt when none shows.
  std::optional<Rect> VisibleBounds() const;
};

class DrawList {
 public:
  enum class Purpose { Render, Raycast };

  // With `onlyAt`, just the items whose area contains that screen point.
  static std::vector<DrawItem> Collect(Purpose purpose, std::optional<Vector2> onlyAt = std::nullopt);
};

}  // namespace kavrik::platform
