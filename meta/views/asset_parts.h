// The small building blocks of the meta-game's view assets on the headless engine: solid-colour
// sprites, areas anchored at their parent's centre, full-cover areas, image boxes and text labels,
// and the named methods that cues and buttons call.
// Main thread only, as every prefab build.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/assets/prefab.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text_label.h"
#include "views/view_assets.h"

namespace kavrik::meta::assets {

inline constexpr platform::Vector2 kScreen{1920.0f, 1080.0f};

inline std::shared_ptr<const platform::Sprite> Solid(std::string name, platform::Vector2 size,
                                                     platform::Color tint) {
  platform::Sprite::Settings settings;
  settings.name = std::move(name);
  settings.size = size;
  settings.tint = tint;
  return platform::Sprite::Create(std::move(settings));
}

// Stretches `object` over its parent (the whole screen for a root).
inline void Cover(platform::SceneObject& object) {
  platform::RectTransform& rect = platform::RectTransform::Of(object);
  rect.SetAnchorMin({0.0f, 0.0f});
  rect.SetAnchorMax({1.0f, 1.0f});
  rect.SetSizeDelta(kScreen);
}

inline platform::SceneObject& Area(platform::SceneObject& parent, const std::string& name,
                                   platform::Vector2 position, platform::Vector2 size) {
  platform::SceneObject& object = platform::CreateChild(parent, name);
  platform::RectTransform& rect = platform::RectTransform::Of(object);
  rect.SetAnchorMin({0.5f, 0.5f});
  rect.SetAnchorMax({0.5f, 0.5f});
  rect.SetAnchoredPosition(position);
  rect.SetSizeDelta(size);
  return object;
}

inline platform::TextLabel* Text(platform::SceneObject& parent, const std::string& name,
                                 platform::Vector2 position, platform::Vector2 size = {300.0f, 40.0f}) {
  return Area(parent, name, position, size).AddComponent<platform::TextLabel>();
}

inline platform::SceneObject& Box(platform::SceneObject& parent, const std::string& name,
                                  platform::Vector2 position, platform::Vector2 size, platform::Color color) {
  platform::SceneObject& object = platform::CreateChild(parent, name);
  views::PlaceRect(object, {0.5f, 0.5f}, position, size);
  object.AddComponent<platform::Image>()->SetSprite(views::SolidSprite(name, size, color));
  return object;
}

// Registers `view`'s `operation` as the named method `name`, for the asset's cues and buttons.
template <typename View>
void Bind(View& view, const char* name, void (View::*operation)()) {
  View* self = &view;
  view.RegisterMethod(name, std::function<void()>([self, operation] { (self->*operation)(); }));
}

inline platform::TextLabel* Label(platform::SceneObject& parent, const std::string& name,
                                  platform::Vector2 position) {
  platform::SceneObject& object = platform::CreateChild(parent, name);
  views::PlaceRect(object, {0.5f, 0.5f}, position, {300.0f, 36.0f});
  return object.AddComponent<platform::TextLabel>();
}

}  // namespace kavrik::meta::assets
