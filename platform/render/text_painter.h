// PaintText: draws a TextBlock's glyphs into a texture. The block's area (its settings' areaSize,
// in the block's units) is mapped onto `area`, a parallelogram of target pixels from the area's
// lower-left corner (see ScreenQuad); glyphs are rasterised at the area's vertical scale, so text
// is drawn at the resolution of the target. Each glyph takes its character's colour (a <color>
// tag's, else `color`) with `color`'s alpha folded in, its face from <b> (bold) and <i> (slanted),
// and is blended source-over by its coverage; <u> and <s> draw their bars. Whitespace and line
// breaks draw nothing, and neither does anything in an area squeezed to a line. An inline sprite
// (<sprite="asset" name="n">) draws the picture of entry "n" of the sprite asset that Resources
// holds under "asset" (its tint where the entry has no texture), untinted but with `color`'s alpha,
// in a square of its size over its advance, centred in its line's height; a tag without an asset or
// a name, or naming what is not registered, draws nothing. A block laid out without a font draws
// nothing: its owner paints the block estimate instead. With `clip` (target pixels), only the
// pixels whose centres lie inside it are painted.
//
// Main thread for textures in the scene; otherwise any thread, one target per call.
#pragma once

#include <optional>

#include "platform/engine/math.h"
#include "platform/richtext/text_block.h"
#include "platform/ui/draw_list.h"

namespace kavrik::platform {

class Texture2D;

void PaintText(Texture2D& target, const TextBlock& block, const ScreenQuad& area, Color color,
               const std::optional<Rect>& clip = std::nullopt);

}  // namespace kavrik::platform
