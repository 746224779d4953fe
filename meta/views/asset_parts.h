// The small building blocks of the meta-game's view assets, on the shared UI parts
// (app/views/parts/ui_parts.h) and in the reference layout (kScreen, 1334 x 750 canvas units):
// areas anchored at their parent's centre, image boxes, text labels, and the named methods that
// cues and buttons call. A screen's root covers its canvas (Cover) and lays what the player reads
// and taps in its SafeArea frame.
// Main thread only, as every prefab build.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/screens/reference_layout.h"
#include "app/views/parts/popup_parts.h"
#include "app/views/parts/ui_parts.h"
#include "app/views/widgets/buttons/scale_buttons.h"
#include "platform/assets/prefab.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text_label.h"

namespace kavrik::meta::assets {

using app::views::parts::FillParent;
using app::views::parts::Pin;
using app::views::parts::PlaceRect;
using app::views::parts::SafeArea;
using app::views::parts::SolidSprite;

// The size every prefab is laid out for.
inline constexpr platform::Vector2 kScreen = app::screens::kReferenceResolution;

// The names the meta builders know these parts by.
inline constexpr auto Solid = &app::views::parts::SolidSprite;
// Stretches `object` over its parent: a root over its canvas, so over the whole screen.
inline constexpr auto Cover = &app::views::parts::CoverScreen;

// A new child of `parent` anchored at its centre, `position` from it.
inline platform::SceneObject& Area(platform::SceneObject& parent, const std::string& name,
                                   platform::Vector2 position, platform::Vector2 size) {
  return app::views::parts::Area(parent, name, app::views::parts::kCentre, position, size);
}

inline platform::TextLabel* Text(platform::SceneObject& parent, const std::string& name,
                                 platform::Vector2 position, platform::Vector2 size = {300.0f, 40.0f}) {
  return Area(parent, name, position, size).AddComponent<platform::TextLabel>();
}

inline platform::SceneObject& Box(platform::SceneObject& parent, const std::string& name,
                                  platform::Vector2 position, platform::Vector2 size, platform::Color color) {
  platform::SceneObject& object = Area(parent, name, position, size);
  object.AddComponent<platform::Image>()->SetSprite(SolidSprite(name, size, color));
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
  return Text(parent, name, position, {300.0f, 36.0f});
}

// A label that is read, not touched: `fontSize` units high, aligned in its rectangle by
// `alignment`, and taking no rays, so it never stops a tap meant for what lies under it.
inline platform::TextLabel* Words(platform::SceneObject& parent, const std::string& name,
                                  platform::Vector2 position, platform::Vector2 size, float fontSize,
                                  platform::TextAnchor alignment = platform::TextAnchor::MiddleCenter) {
  platform::TextLabel* label = Text(parent, name, position, size);
  label->SetFontSize(fontSize);
  label->SetAlignment(alignment);
  label->SetRaycastTarget(false);
  return label;
}

inline constexpr platform::Color kButtonGreen{0.2f, 0.7f, 0.3f, 1.0f};
inline constexpr platform::Color kButtonDisabled{0.35f, 0.35f, 0.38f, 1.0f};
inline constexpr platform::Vector2 kButtonSize{167.0f, 44.0f};
inline constexpr float kCaptionSize = 18.0f;

// Makes the image of `object` a scale button's (of the kind `Button`): its colour while enabled,
// grey while disabled, so that a white caption stays readable either way.
template <typename Button = app::ScaleButton>
Button* ScaleButtonOn(platform::SceneObject& object) {
  auto* button = object.AddComponent<Button>();
  button->defaultSprite = object.GetComponent<platform::Image>()->GetSprite();
  button->disabledSprite = SolidSprite(object.Name() + "Disabled",
                                       platform::RectTransform::Of(object).SizeDelta(), kButtonDisabled);
  return button;
}

// A scale button of `size` at `position` from `parent`'s centre, painted `color`, with `caption`
// centred on it (none when null); its click runs `press` on `view` while the view lives.
template <typename View, typename Press>
app::ScaleButton* PressButton(platform::SceneObject& parent, View* view, const std::string& name,
                              platform::Vector2 position, const char* caption, Press press,
                              platform::Vector2 size = kButtonSize, platform::Color color = kButtonGreen) {
  platform::SceneObject& object = Box(parent, name, position, size, color);
  if (caption != nullptr) app::views::popup_parts::Caption(object, "Caption", caption, kCaptionSize);
  app::ScaleButton* button = ScaleButtonOn(object);
  button->SetOnClickEvent([self = platform::ObjectRef<View>(view), press] {
    if (View* target = self.Get()) press(*target);
  });
  return button;
}

}  // namespace kavrik::meta::assets
