// SceneRenderer: the headless engine's picture of the scene, drawn in software into a texture.
//
// Render(target) maps the whole screen (Screen's pixels) onto the target at the target's size,
// clears it to the main camera's background colour (black without a camera), opaque, and paints
// every item of DrawList's render list in drawing order (canvases and sprites, see draw_list.h),
// each as a solid area of its colour blended over what is beneath (source over, in 8-bit
// channels). A pixel is painted when its centre lies inside the item's area (half-open edges, so
// adjoining areas never overlap). What is painted: images and sprites as their colour x tint over
// their area (filled images over the filled part); a sprite that holds a picture (its texture)
// shows that picture stretched over its area (nearest texel) times the colour; text labels as
// their glyphs (text_painter.h), or as blocks of their measured extent when no font could be
// opened. Rotated and scaled elements paint their true parallelogram.
//
// Main thread only (it reads the scene).
#pragma once

namespace kavrik::platform {

class Texture2D;

class SceneRenderer {
 public:
  static void Render(Texture2D& target);
};

}  // namespace kavrik::platform
