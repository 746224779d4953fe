// The building blocks every UI prefab is made of, in the reference layout (app/screens/
// reference_layout.h): solid-colour sprites, rectangles anchored at a point of their parent or
// stretched over it, and the safe-area frame.
//
// A screen's root covers its canvas, which is the whole screen at every resolution; its backdrop
// lies on the root, so it fills the screen. What the player reads and taps goes in the root's
// SafeArea frame, which follows the screen's safe area: content anchored to the frame's edges stays
// clear of notches and rounded corners, and content at its centre stays whole on every phone.
//
// For prefab builders; main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/math.h"
#include "platform/ui/sprite.h"

namespace kavrik::platform {
class Image;
class RectTransform;
class SceneObject;
}  // namespace kavrik::platform

namespace kavrik::app::views::parts {

// Anchors of a point of the parent's rectangle.
inline constexpr platform::Vector2 kCentre{0.5f, 0.5f};
inline constexpr platform::Vector2 kTop{0.5f, 1.0f};
inline constexpr platform::Vector2 kBottom{0.5f, 0.0f};
inline constexpr platform::Vector2 kLeft{0.0f, 0.5f};
inline constexpr platform::Vector2 kRight{1.0f, 0.5f};
inline constexpr platform::Vector2 kTopLeft{0.0f, 1.0f};
inline constexpr platform::Vector2 kTopRight{1.0f, 1.0f};
inline constexpr platform::Vector2 kBottomLeft{0.0f, 0.0f};
inline constexpr platform::Vector2 kBottomRight{1.0f, 0.0f};

// The headless engine's sprite of one colour, `pixels` in size.
std::shared_ptr<const platform::Sprite> SolidSprite(std::string name, platform::Vector2 pixels,
                                                    platform::Color tint);
// Anchors `object`'s rectangle at one point of its parent and places and sizes it there: `position`
// is the offset of the rectangle's pivot (its centre, unless set before) from that point.
platform::RectTransform& PlaceRect(platform::SceneObject& object, platform::Vector2 anchor,
                                   platform::Vector2 position, platform::Vector2 size);
// Pins `object`'s rectangle to one point of its parent, the pivot on the same point of the
// rectangle: `offset` is how far that point of the rectangle lies from the parent's (a rectangle
// pinned at the top right with offset (-10, -10) has its top right corner 10 units in from the
// parent's), so content pinned to an edge keeps its margin at every size of the parent.
platform::RectTransform& Pin(platform::SceneObject& object, platform::Vector2 anchor,
                             platform::Vector2 offset, platform::Vector2 size);
// Stretches `object`'s rectangle over its parent's.
platform::RectTransform& FillParent(platform::SceneObject& object);
// A new child of `parent` placed as PlaceRect places it.
platform::SceneObject& Area(platform::SceneObject& parent, const std::string& name, platform::Vector2 anchor,
                            platform::Vector2 position, platform::Vector2 size);

// Makes `root` a screen's root: stretched over its canvas, whatever the resolution.
platform::RectTransform& CoverScreen(platform::SceneObject& root);
// The frame named "SafeArea" below `root` that keeps the screen's safe area: stretched over `root`
// and re-anchored onto the safe area whenever the screen changes.
platform::SceneObject& SafeArea(platform::SceneObject& root);

// A new child image of `parent`, placed as PlaceRect places it at the centre, that fades in and
// out: its sprite is opaque in `color` and its own colour carries `color`'s alpha, which fades and
// alpha settings change. (A sprite made transparent would leave the image unseen whatever its
// alpha became.)
platform::Image& FadingImage(platform::SceneObject& parent, const std::string& name,
                             platform::Vector2 position, platform::Vector2 size, platform::Color color);

}  // namespace kavrik::app::views::parts
