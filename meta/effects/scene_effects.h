// Small scene effects whose operations the scene's animation events and buttons call (each is also
// registered as a named method under its own name):
//
// - CardsTrump::CardsTrumpAnim: the three trump glows light up along `cardGlowCurve`, dim to 0.6
//   and go out after five durations.
// - InfoTooltipAnimation::ShowTooltip / HideTooltip: the tooltip slides 2 units down and fades in,
//   or 2 units up and fades out, over `tooltipShowDuration` with the out-back ease.
// - PlayNowOverlay::OverlayPlayNowCard: the overlay darkens, the play-now card wiggles and pulses
//   and the overlay fades away again (the lobby's play-now hint choreography).
// - CreateNewTable::SliderMinus / SliderPlus: the slider one tenth down or up.
// - AnimationItem: one chip of the welcome challenge widget's win flight.
//
// Fields are set by the scene's builder; a missing one is skipped. Owned by their scene objects;
// main thread only.
#pragma once

#include "platform/assets/cloneable.h"
#include "platform/tween/ease.h"

namespace kavrik::platform {
class Animator;
class CanvasGroup;
class Image;
class SceneObject;
class Slider;
class SpriteRenderer;
class TextLabel;
class Transform;
}  // namespace kavrik::platform

namespace kavrik::meta {

class CardsTrump final : public platform::Cloneable<CardsTrump> {
 public:
  platform::SpriteRenderer* trumpGlow00 = nullptr;
  platform::SpriteRenderer* trumpGlow01 = nullptr;
  platform::SpriteRenderer* tableTrumpArea = nullptr;
  platform::EaseFunction cardGlowCurve;  // empty: linear
  float animDuration = 0.5f;

  void CardsTrumpAnim();
  void RemapReferences(const platform::CloneMap& map) override;

 protected:
  void Awake() override;
};

class InfoTooltipAnimation final : public platform::Cloneable<InfoTooltipAnimation> {
 public:
  static constexpr float kSlideUnits = 2.0f;

  platform::Image* imageTooltipBg = nullptr;
  platform::TextLabel* textTooltipInfo = nullptr;
  float tooltipShowDuration = 0.75f;

  void ShowTooltip();
  void HideTooltip();
  void RemapReferences(const platform::CloneMap& map) override;

 protected:
  void Awake() override;

 private:
  void Slide(float dy, float alpha);
};

class PlayNowOverlay final : public platform::Cloneable<PlayNowOverlay> {
 public:
  static constexpr float kOverlayAlpha = 0.85f;
  static constexpr double kOverlayFadeSeconds = 0.5;

  platform::Image* overlayObject = nullptr;
  platform::Transform* playNowCard = nullptr;
  platform::CanvasGroup* tutorialObject = nullptr;
  float animDuration = 0.2f;
  float rotateValue = 3.0f;
  float scaleValue = 1.04f;
  float animStartDelay = 0.5f;

  void OverlayPlayNowCard();
  void RemapReferences(const platform::CloneMap& map) override;

 protected:
  void Awake() override;
};

class CreateNewTable final : public platform::Cloneable<CreateNewTable> {
 public:
  static constexpr float kSliderStep = 0.1f;

  platform::Slider* slider_ = nullptr;
  platform::Animator* animator_ = nullptr;

  void SliderMinus();
  void SliderPlus();
  void RemapReferences(const platform::CloneMap& map) override;

 protected:
  void Awake() override;
};

// One chip of the welcome challenge widget's win animation (parts of the widget's own scene).
struct AnimationItem {
  platform::Transform* tfChipItem = nullptr;
  platform::Image* imgChipItem = nullptr;
  platform::SceneObject* goChipItemTrail = nullptr;
  platform::Transform* tfCircularPosition = nullptr;

  void RemapReferences(const platform::CloneMap& map);
};

}  // namespace kavrik::meta
