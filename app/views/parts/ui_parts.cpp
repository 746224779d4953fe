/*
 * Creates and places the rectangles and images of UI prefabs. PlaceRect and FillParent each write
 * both anchors, the anchored position and the size delta, so nothing set earlier in those four
 * values survives. Pin and CoverScreen add a pivot to that, while Area, SafeArea and FadingImage
 * create a child object first and then place it.
 */
#include "app/views/parts/ui_parts.h"

#include <utility>

#include "app/screens/safe_area_components.h"
#include "platform/assets/prefab.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace kavrik::app::views::parts {

using platform::RectTransform;
using platform::SceneObject;
using platform::Vector2;

std::shared_ptr<const platform::Sprite> SolidSprite(std::string name, Vector2 pixels, platform::Color tint) {
  platform::Sprite::Settings settings;
  settings.name = std::move(name);
  settings.size = pixels;
  settings.tint = tint;
  return platform::Sprite::Create(std::move(settings));
}

// With both anchors on one point, the size delta is the rectangle's own size. For example anchor
// kTop, position (0, -50) and size (200, 80) with a centred pivot cover the strip from 10 to 90
// units below the parent's top edge.
RectTransform& PlaceRect(SceneObject& object, Vector2 anchor, Vector2 position, Vector2 size) {
  RectTransform& rect = RectTransform::Of(object);
  rect.SetAnchorMin(anchor);
  rect.SetAnchorMax(anchor);
  rect.SetAnchoredPosition(position);
  rect.SetSizeDelta(size);
  return rect;
}

RectTransform& Pin(SceneObject& object, Vector2 anchor, Vector2 offset, Vector2 size) {
  // A pivot change keeps the anchored position, so this is PlaceRect with the pivot on the anchor.
  RectTransform& rect = PlaceRect(object, anchor, offset, size);
  rect.SetPivot(anchor);
  return rect;
}

RectTransform& FillParent(SceneObject& object) {
  RectTransform& rect = RectTransform::Of(object);
  rect.SetAnchorMin({0.0f, 0.0f});
  rect.SetAnchorMax({1.0f, 1.0f});
  rect.SetAnchoredPosition({0.0f, 0.0f});
  // Between anchors at opposite corners the size delta is added to the parent's size, so zero
  // means exactly as large as the parent.
  rect.SetSizeDelta({0.0f, 0.0f});
  return rect;
}

SceneObject& Area(SceneObject& parent, const std::string& name, Vector2 anchor, Vector2 position,
                  Vector2 size) {
  SceneObject& object = platform::CreateChild(parent, name);
  PlaceRect(object, anchor, position, size);
  return object;
}

RectTransform& CoverScreen(SceneObject& root) {
  RectTransform& rect = FillParent(root);
  rect.SetPivot({0.5f, 0.5f});
  return rect;
}

SceneObject& SafeArea(SceneObject& root) {
  SceneObject& frame = platform::CreateChild(root, "SafeArea");
  FillParent(frame);
  auto* positioner = frame.AddComponent<screens::UiSafeAreaPositioner>();
  positioner->horizontalConstraintType = screens::Constraint::Snap;
  positioner->horizontalConstraint = screens::HorizontalConstraint::LeftAndRight;
  positioner->verticalConstraintType = screens::Constraint::Snap;
  positioner->verticalConstraint = screens::VerticalConstraint::UpAndDown;
  return frame;
}

platform::Image& FadingImage(SceneObject& parent, const std::string& name, Vector2 position, Vector2 size,
                             platform::Color color) {
  auto* image = Area(parent, name, kCentre, position, size).AddComponent<platform::Image>();
  image->SetSprite(SolidSprite(name, size, {color.r, color.g, color.b, 1.0f}));
  // White leaves the sprite's colour as it is, and only the alpha differs: for `color` (0, 0, 0,
  // 0.6) the sprite is black with alpha 1 and the image holds (1, 1, 1, 0.6).
  image->SetColor({1.0f, 1.0f, 1.0f, color.a});
  return *image;
}

}  // namespace kavrik::app::views::parts
