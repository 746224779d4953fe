// RectMask: clips a UI subtree to its own rectangle, as a scroll view's viewport or a carousel's
// frame shows its content. Every graphic below the mask's object (its own graphic included) is
// drawn only where it lies inside the mask's rectangle on the screen, and takes a touch only
// there: a tap on a part that the mask hides reaches nothing of it and goes on to what lies
// beneath. A graphic wholly outside is neither drawn nor hit. The rectangle is read each frame, so
// a mask that moves or scales clips where it is now; a rotated mask clips to the screen bounds of
// its turned rectangle. Masks inside masks clip to the overlap of all of them.
//
// It only clips while it is enabled on an active object; it adds a RectTransform when its object
// has none. World sprites and box colliders are not UI and are never clipped. The draw list, and
// through it the renderer, the screen capture and the event system's raycasts, honour it.
//
// A clone copies nothing but the mask itself. Owned by its scene object; main thread only.
#pragma once

#include <optional>

#include "platform/assets/cloneable.h"
#include "platform/ui/ui_types.h"

namespace kavrik::platform {

class RectMask final : public Cloneable<RectMask> {
 public:
  // The clip below a mask whose rectangle covers `maskArea` on the screen, inside the clip
  // `outer` of the masks above it (none: nullopt). An empty overlap is a zero-sized rectangle,
  // which hides everything.
  static Rect Narrow(const std::optional<Rect>& outer, Rect maskArea);
  // What of `area` shows through `clip`; nullopt when nothing does.
  static std::optional<Rect> Visible(Rect area, const std::optional<Rect>& clip);

 protected:
  void Awake() override;
};

}  // namespace kavrik::platform
