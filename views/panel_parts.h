// The parts the panel prefab builders share: a solid-colour box, a text label and a button whose
// press reaches its panel while the panel lives, each a new child placed at its centre anchor.
// For prefab builders only; main thread only.
#pragma once

#include <string>
#include <utility>

#include "app/views/widgets/buttons/scale_buttons.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "views/view_assets.h"

namespace kavrik::views::panel_parts {

inline platform::SceneObject& Box(platform::SceneObject& parent, const std::string& name,
                                  platform::Vector2 position, platform::Vector2 size, platform::Color color) {
  platform::SceneObject& object =
      app::views::parts::Area(parent, name, app::views::parts::kCentre, position, size);
  object.AddComponent<platform::Image>()->SetSprite(SolidSprite(name, size, color));
  return object;
}

inline platform::TextLabel* Label(platform::SceneObject& parent, const std::string& name,
                                  platform::Vector2 position, platform::Vector2 size) {
  return app::views::parts::Area(parent, name, app::views::parts::kCentre, position, size)
      .AddComponent<platform::TextLabel>();
}

// A button whose press reaches the panel `View` while it lives; grey while disabled.
template <typename View, typename Press>
app::ScaleButton* Button(platform::SceneObject& parent, View* view, const std::string& name,
                         platform::Vector2 position, platform::Vector2 size, platform::Color color,
                         Press press) {
  platform::SceneObject& object = Box(parent, name, position, size, color);
  auto* button = object.AddComponent<app::ScaleButton>();
  button->defaultSprite = object.GetComponent<platform::Image>()->GetSprite();
  button->disabledSprite = SolidSprite(name + "Disabled", size, {0.35f, 0.35f, 0.38f, 1.0f});
  button->SetOnClickEvent([self = platform::ObjectRef<View>(view), press = std::move(press)] {
    if (View* panel = self.Get()) press(*panel);
  });
  return button;
}

}  // namespace kavrik::views::panel_parts
