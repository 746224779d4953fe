/*
 * Each component registers its operations by name when it awakes, and each animation is then
 * scheduled whole in one call. Nothing is chained by callbacks: the order of the phases comes only
 * from the start delays, which are multiples of the component's duration. A changed multiple
 * therefore shifts one phase against the others.
 */
#include "meta/effects/scene_effects.h"

#include <functional>
#include <initializer_list>

#include "platform/anim/animator.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/tween/tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/ui/text_label.h"
#include "views/view_tweens.h"

namespace kavrik::meta {

namespace {

using platform::Ease;
using platform::Tweens;
using platform::Vector3;

// The registered callable holds a plain pointer to the component, so it must not be called after
// the component is gone. Binding from Awake gives each instance a callable to itself.
template <typename Component>
void Bind(Component& component, const char* name, void (Component::*operation)()) {
  Component* self = &component;
  component.RegisterMethod(name, std::function<void()>([self, operation] { (self->*operation)(); }));
}

}  // namespace

// ---- CardsTrump ----

void CardsTrump::Awake() { Bind(*this, "CardsTrumpAnim", &CardsTrump::CardsTrumpAnim); }

void CardsTrump::CardsTrumpAnim() {
  const double d = animDuration;
  for (platform::SpriteRenderer* glow : {trumpGlow00, trumpGlow01, tableTrumpArea}) {
    if (glow == nullptr) continue;
    auto lit = views::FadeTo(*glow, 1.0f, d);
    // An empty curve can't be passed on as an ease, so linear takes its place.
    if (cardGlowCurve) {
      lit->SetEase(cardGlowCurve);
    } else {
      lit->SetEase(Ease::Linear);
    }
    views::FadeTo(*glow, 0.6f, d)->SetEase(Ease::Linear).SetDelay(d);
    // With a duration of 0.5 s, the glow is lit at 0.5 s, dimmed to 0.6 at 1 s, held until 2.5 s
    // and dark at 2.75 s.
    views::FadeTo(*glow, 0.0f, d / 2.0)->SetEase(Ease::Linear).SetDelay(5.0 * d);
  }
}

void CardsTrump::RemapReferences(const platform::CloneMap& map) {
  map.Remap(trumpGlow00);
  map.Remap(trumpGlow01);
  map.Remap(tableTrumpArea);
}

// ---- InfoTooltipAnimation ----

void InfoTooltipAnimation::Awake() {
  Bind(*this, "ShowTooltip", &InfoTooltipAnimation::ShowTooltip);
  Bind(*this, "HideTooltip", &InfoTooltipAnimation::HideTooltip);
}

void InfoTooltipAnimation::ShowTooltip() { Slide(-kSlideUnits, 1.0f); }
void InfoTooltipAnimation::HideTooltip() { Slide(kSlideUnits, 0.0f); }

void InfoTooltipAnimation::Slide(float dy, float alpha) {
  const double d = tooltipShowDuration;
  if (imageTooltipBg != nullptr) {
    platform::Transform& background = imageTooltipBg->GetTransform();
    // The target is relative to the position at the call, so showing and hiding cancel out when
    // each slide ends before the next starts: y goes from 10 to 8 and back to 10.
    const Vector3 from = background.Position();
    Tweens::Move(background, Vector3{from.x, from.y + dy, from.z}, d)->SetEase(Ease::OutBack);
    views::FadeTo(*imageTooltipBg, alpha, d)->SetEase(Ease::OutBack);
  }
  if (textTooltipInfo != nullptr) views::FadeTo(*textTooltipInfo, alpha, d)->SetEase(Ease::OutBack);
}

void InfoTooltipAnimation::RemapReferences(const platform::CloneMap& map) {
  map.Remap(imageTooltipBg);
  map.Remap(textTooltipInfo);
}

// ---- PlayNowOverlay ----

void PlayNowOverlay::Awake() { Bind(*this, "OverlayPlayNowCard", &PlayNowOverlay::OverlayPlayNowCard); }

// With the default 0.5 s start delay and 0.2 s duration, the wiggle starts at 0.9 s, the pulse at
// 3.7 s and the final fade at 6.3 s, ending at 6.8 s.
void PlayNowOverlay::OverlayPlayNowCard() {
  const double s = animStartDelay;
  const double a = animDuration;
  auto fadeBoth = [this](float overlayAlpha, float groupAlpha, double delay) {
    if (overlayObject != nullptr)
      views::FadeTo(*overlayObject, overlayAlpha, kOverlayFadeSeconds)->SetDelay(delay);
    if (tutorialObject != nullptr)
      views::FadeGroupTo(*tutorialObject, groupAlpha, kOverlayFadeSeconds)->SetDelay(delay);
  };
  fadeBoth(kOverlayAlpha, 1.0f, 0.0);
  if (playNowCard != nullptr) {
    // The wiggle: +, -, +, -, 0 twice over, each step one duration long.
    struct Turn {
      // Start of the turn, counted in durations after the start delay.
      int at;
      float sign;
    };
    // Turn 6 ends at 7 and the next starts at 9, so the card rests upright for two durations
    // between the two wiggles.
    constexpr Turn kTurns[] = {{2, 1.0f}, {3, -1.0f},  {4, 1.0f},  {5, -1.0f},  {6, 0.0f},
                               {9, 1.0f}, {10, -1.0f}, {11, 1.0f}, {12, -1.0f}, {13, 0.0f}};
    for (const Turn& turn : kTurns) {
      // Angles are targets, not increments: with a rotateValue of 3 the card goes to 3, -3, 3, -3
      // and 0 degrees, so the closing zero is what sets it upright.
      Tweens::LocalRotate(*playNowCard, Vector3{0.0f, 0.0f, turn.sign * rotateValue}, a)
          ->SetEase(Ease::Flash)
          .SetDelay(s + turn.at * a);
    }
    // The pulse: up and back, four times.
    for (const int at : {16, 18, 22, 24}) {
      Tweens::Scale(*playNowCard, scaleValue, a)->SetEase(Ease::InBack).SetDelay(s + at * a);
      // Shrinking starts one duration after growing, just as that ends. The last one starts at 25
      // and ends at 26, which leaves three durations of rest before the overlay fades at 29.
      Tweens::Scale(*playNowCard, 1.0f, a)->SetEase(Ease::InOutBack).SetDelay(s + (at + 1) * a);
    }
  }
  fadeBoth(0.0f, 0.0f, s + 29.0 * a);
}

void PlayNowOverlay::RemapReferences(const platform::CloneMap& map) {
  map.Remap(overlayObject);
  map.Remap(playNowCard);
  map.Remap(tutorialObject);
}

// ---- CreateNewTable ----

void CreateNewTable::Awake() {
  Bind(*this, "SliderMinus", &CreateNewTable::SliderMinus);
  Bind(*this, "SliderPlus", &CreateNewTable::SliderPlus);
}

void CreateNewTable::SliderMinus() {
  if (slider_ != nullptr) slider_->SetValue(slider_->Value() - kSliderStep);
}

void CreateNewTable::SliderPlus() {
  if (slider_ != nullptr) slider_->SetValue(slider_->Value() + kSliderStep);
}

void CreateNewTable::RemapReferences(const platform::CloneMap& map) {
  map.Remap(slider_);
  map.Remap(animator_);
}

// ---- AnimationItem ----

void AnimationItem::RemapReferences(const platform::CloneMap& map) {
  // This struct is no component and overrides nothing, so whoever holds an item has to pass the
  // clone map on to it.
  map.Remap(tfChipItem);
  map.Remap(imgChipItem);
  map.Remap(goChipItemTrail);
  map.Remap(tfCircularPosition);
}

}  // namespace kavrik::meta
