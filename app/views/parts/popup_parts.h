// What every popup and panel view shares, the table's, the shell's and the login screen's: the scene
// panels, scale buttons whose press reaches their view while it lives, their captions, the close
// button, a screen's backdrop over the whole screen, a panel in the middle of the safe area and a
// modal popup's dimmer and panel, writing a label that may be missing, and fading an image's alpha.
// Main thread only.
//
// A modal popup covers the screen with its dimmer, which shades whatever screen lies behind and
// takes the taps meant for it, and lays its texts and buttons on a panel whose colour stands out
// from the screens' dark backgrounds. A caption fills its button's rectangle and is centred in it,
// so it stays on the button at any button size and follows the button's press scale.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "app/screens/reference_layout.h"
#include "app/views/parts/captions.h"
#include "app/views/parts/ui_parts.h"
#include "app/views/widgets/buttons/scale_buttons.h"
#include "platform/assets/prefab.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"
#include "platform/tween/tweener.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"

namespace kavrik::app::views::popup_parts {

using parts::FillParent;
using parts::PlaceRect;
using parts::SolidSprite;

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

inline constexpr platform::Color kDimmerColor{0.0f, 0.0f, 0.0f, 0.6f};
inline constexpr platform::Color kPanelColor{0.20f, 0.24f, 0.36f, 1.0f};
inline constexpr platform::Color kGreen{0.20f, 0.75f, 0.30f, 1.0f};
inline constexpr platform::Color kGrey{0.45f, 0.45f, 0.50f, 1.0f};
inline constexpr platform::Vector2 kButtonSize{160.0f, 50.0f};
inline constexpr platform::Vector2 kCloseButtonSize{44.0f, 44.0f};
// The close button's glyph, the close symbol (a multiplication sign, U+00D7).
inline constexpr const char* kCloseGlyph = parts::kCloseSymbol;

inline platform::TextLabel* Text(platform::SceneObject& parent, const char* name, platform::Vector2 position,
                                 platform::Vector2 size = {440.0f, 40.0f}) {
  platform::SceneObject& object = platform::CreateChild(parent, name);
  PlaceRect(object, {0.5f, 0.5f}, position, size);
  return object.AddComponent<platform::TextLabel>();
}

// A label whose text is centred in its rectangle, at `fontSize`.
inline platform::TextLabel* CentredText(platform::SceneObject& parent, const char* name,
                                        platform::Vector2 position, platform::Vector2 size, float fontSize) {
  platform::TextLabel* label = Text(parent, name, position, size);
  label->SetAlignment(platform::TextAnchor::MiddleCenter);
  label->SetFontSize(fontSize);
  return label;
}

// The caption of `button`: it covers the button and is centred on it. It takes no rays, so a tap on
// it lands on what lies under it, its button.
inline platform::TextLabel* Caption(platform::SceneObject& button, const char* name, std::string text = {},
                                    float fontSize = 20.0f) {
  platform::SceneObject& object = platform::CreateChild(button, name);
  FillParent(object);
  auto* label = object.AddComponent<platform::TextLabel>();
  label->SetRaycastTarget(false);
  label->SetAlignment(platform::TextAnchor::MiddleCenter);
  label->SetFontSize(fontSize);
  label->SetText(std::move(text));
  return label;
}

inline platform::Image* Panel(platform::SceneObject& object, const char* name, platform::Vector2 size,
                              platform::Color color) {
  auto* image = object.AddComponent<platform::Image>();
  image->SetSprite(SolidSprite(name, size, color));
  return image;
}

// Makes `root` a screen's root that paints `color` over the whole screen (a backdrop, a shade or an
// input shield): it covers its canvas at every resolution.
inline platform::Image* Backdrop(platform::SceneObject& root, const char* name, platform::Color color) {
  parts::CoverScreen(root);
  return Panel(root, name, screens::kReferenceResolution, color);
}

// Makes `root` a screen's that covers its canvas (drawing nothing itself) with a panel of `size`
// and `color` in the middle of its safe area, which it returns: a panel over the table that leaves
// the rest of the screen to it.
inline platform::SceneObject& CentredPanel(platform::SceneObject& root, const char* name,
                                           platform::Vector2 size, platform::Color color) {
  parts::CoverScreen(root);
  platform::SceneObject& panel = platform::CreateChild(parts::SafeArea(root), name);
  PlaceRect(panel, parts::kCentre, {0.0f, 0.0f}, size);
  Panel(panel, name, size, color);
  return panel;
}

// Makes `root` a modal popup's: it covers the screen with the dimmer, and in the middle of the safe
// area lies the panel of `size` that the popup's texts and buttons are laid on, which it returns.
inline platform::SceneObject& ModalPanel(platform::SceneObject& root, const char* name,
                                         platform::Vector2 size) {
  Backdrop(root, "PopupDimmer", kDimmerColor);
  return CentredPanel(root, name, size, kPanelColor);
}

// A scale button at `position` of `root`; its click runs `press` on `view` while the view lives.
template <typename View>
platform::SceneObject& Button(platform::SceneObject& root, View* view, const char* name,
                              platform::Vector2 position, platform::Color color, void (View::*press)(),
                              platform::Vector2 size = kButtonSize) {
  platform::SceneObject& object = platform::CreateChild(root, name);
  PlaceRect(object, {0.5f, 0.5f}, position, size);
  Panel(object, name, size, color);
  auto* button = object.AddComponent<app::ScaleButton>();
  if (press != nullptr) {
    platform::ObjectRef<View> self(view);
    button->SetOnClickEvent([self, press] {
      if (View* popup = self.Get()) (popup->*press)();
    });
  }
  return object;
}

// The close button: a small grey square at `position` of `root` carrying the close glyph.
template <typename View>
platform::SceneObject& CloseButton(platform::SceneObject& root, View* view, platform::Vector2 position,
                                   void (View::*press)()) {
  platform::SceneObject& object =
      Button<View>(root, view, "CloseButton", position, kGrey, press, kCloseButtonSize);
  Caption(object, "CloseButtonGlyph", kCloseGlyph, 28.0f);
  return object;
}

}  // namespace kavrik::app::views::popup_parts
