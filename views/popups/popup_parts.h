// What the popup and panel views share: the scene parts their prefabs are made of (labels, solid
// panels, scale buttons whose press reaches their view while it lives), writing a label that may
// be missing, and fading an image's alpha. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "app/views/widgets/buttons/scale_buttons.h"
#include "platform/assets/prefab.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"
#include "platform/tween/tweener.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "views/view_assets.h"

namespace kavrik::views::popup_parts {

inline void ShowPart(platform::SceneObject* object, bool shown) {
  if (object != nullptr) object->SetActive(shown);
}

inline void Write(platform::TextLabel* label, const std::string& text) {
  if (label != nullptr) label->SetText(text);
}

// The image's alpha to `alpha` in `seconds`; the tween dies with the image, so it may hold it raw.
inline std::shared_ptr<platform::Tweener> FadeAlpha(platform::Image& image, float alpha, double seconds) {
  platform::Image* target = &image;
  return platform::Tweens::Fade(
      platform::TweenTarget(image), [target] { return target->GetColor(); },
      [target](platform::Color value) { target->SetColor(value); }, alpha, seconds);
}

inline platform::TextLabel* Text(platform::SceneObject& parent, const char* name, platform::Vector2 position,
                                 platform::Vector2 size = {440.0f, 40.0f}) {
  platform::SceneObject& object = platform::CreateChild(parent, name);
  PlaceRect(object, {0.5f, 0.5f}, position, size);
  return object.AddComponent<platform::TextLabel>();
}

inline platform::Image* Panel(platform::SceneObject& object, const char* name, platform::Vector2 size,
                              platform::Color color) {
  auto* image = object.AddComponent<platform::Image>();
  image->SetSprite(SolidSprite(name, size, color));
  return image;
}

// A scale button at `position` of `root`; its click runs `press` on `view` while the view lives.
template <typename View>
platform::SceneObject& Button(platform::SceneObject& root, View* view, const char* name,
                              platform::Vector2 position, platform::Color color, void (View::*press)()) {
  platform::SceneObject& object = platform::CreateChild(root, name);
  PlaceRect(object, {0.5f, 0.5f}, position, {160.0f, 50.0f});
  Panel(object, name, {160.0f, 50.0f}, color);
  auto* button = object.AddComponent<app::ScaleButton>();
  if (press != nullptr) {
    platform::ObjectRef<View> self(view);
    button->SetOnClickEvent([self, press] {
      if (View* popup = self.Get()) (popup->*press)();
    });
  }
  return object;
}

}  // namespace kavrik::views::popup_parts
