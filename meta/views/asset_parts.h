// The small parts the meta-game's prefab builders put together: a solid-colour image box and a
// text label, both centred on their parent at `position`. Headless solid-colour sprites. Main
// thread only, as every prefab build.
#pragma once

#include <string>

#include "platform/assets/prefab.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "views/view_assets.h"

namespace kavrik::meta::assets {

inline platform::SceneObject& Box(platform::SceneObject& parent, const std::string& name, platform::Vector2 position,
                                  platform::Vector2 size, platform::Color color) {
  platform::SceneObject& object = platform::CreateChild(parent, name);
  views::PlaceRect(object, {0.5f, 0.5f}, position, size);
  object.AddComponent<platform::Image>()->SetSprite(views::SolidSprite(name, size, color));
  return object;
}

inline platform::TextLabel* Label(platform::SceneObject& parent, const std::string& name, platform::Vector2 position) {
  platform::SceneObject& object = platform::CreateChild(parent, name);
  views::PlaceRect(object, {0.5f, 0.5f}, position, {300.0f, 36.0f});
  return object.AddComponent<platform::TextLabel>();
}

}  // namespace kavrik::meta::assets
