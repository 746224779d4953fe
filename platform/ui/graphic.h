// Graphic: the base of the UI elements that draw on a canvas (Image, TextLabel). It has a colour,
// a raycast-target flag (whether pointer rays stop at it, whatever its colour or alpha: a fully
// transparent raycast target still catches taps) and a RectTransform, added when missing.
//
// What a graphic paints is given by GetPaint: a part of its rectangle (in its own local space), a
// colour, and for radial fills a mask; or, for a text, the laid-out text whose glyphs the renderer
// draws over that area; or a picture stretched over it; nullopt paints nothing. The renderer multiplies the
// colour's alpha by the canvas groups above the element.
//
// Cloning copies the colour and the raycast-target flag (and, in subclasses, their settings); the
// copy finds its own RectTransform and registers with it when it awakes. A subclass takes part by
// deriving from Cloneable<Self, Graphic>; one that does not is copied as its nearest cloneable base.
//
// Owned by its scene object; main thread only.
#pragma once

#include <optional>

#include "platform/assets/cloneable.h"
#include "platform/engine/math.h"
#include "platform/ui/material_floats.h"
#include "platform/ui/ui_types.h"

namespace kavrik::platform {

class Canvas;
class RectTransform;

// A pie slice of the painted area, for radial fills: `amount` (0..1) of the full turn, starting
// in direction `startDegrees` (counter-clockwise from +x) and turning clockwise or not.
struct RadialMask {
  float startDegrees = 90.0f;
  float amount = 1.0f;
  bool clockwise = true;
};

class Texture2D;
class TextBlock;

struct Paint {
  Rect area;
  Color color;
  std::optional<RadialMask> radial;
  // The glyphs to draw instead of a solid area; owned by the graphic, valid until it changes.
  const TextBlock* text = nullptr;
  // A picture stretched over the area, multiplied by the colour; owned by a sprite the graphic holds.
  const Texture2D* texture = nullptr;
};

class Graphic : public Cloneable<Graphic> {
 public:
  Graphic() = default;
  Graphic(const Graphic& other);

  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target) { raycastTarget_ = target; }

  RectTransform& GetRectTransform() const;
  // The root canvas the element is drawn on; nullptr when it is on none.
  Canvas* GetCanvas() const;

  virtual std::optional<Paint> GetPaint() const;
  // The size the element would like in a layout that controls it; 0 x 0 unless a subclass knows.
  virtual Vector2 PreferredSize() const { return {}; }
  // This element's own shader floats (material_floats.h).
  MaterialFloats& Material() { return material_; }
  const MaterialFloats& Material() const { return material_; }

 protected:
  // Registers with the element's RectTransform; subclasses use Start or OnEnable instead.
  void Awake() final;

 private:
  Color color_ = Color::White();
  bool raycastTarget_ = true;
  MaterialFloats material_;
  mutable RectTransform* rect_ = nullptr;  // the object's, which lives as long as this
};

}  // namespace kavrik::platform
