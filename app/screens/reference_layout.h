// The one resolution every UI prefab of the game is laid out in, in canvas units: 1334 x 750, the
// landscape phone the game was designed on (its ratio is the screen handler's widest safe area).
// The screen handler's scene sets it as its reference and every UI canvas scales its safe area's
// width to it, so the safe area is always at least 1334 x 750 units: exactly that on phones at or
// above that ratio, taller on tablets. A prefab lays its backdrop over the whole canvas and its
// content inside the safe area (app/views/parts/ui_parts.h).
#pragma once

#include "platform/engine/math.h"

namespace kavrik::app::screens {

inline constexpr platform::Vector2 kReferenceResolution{1334.0f, 750.0f};

}  // namespace kavrik::app::screens
