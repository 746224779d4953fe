// Fades of the views' coloured parts (sprite renderers, images, text labels, canvas groups): the
// part's alpha tweened to a value, its other channels left as they are. The tween targets the
// part, so it dies with it. Main thread only, as every tween.
#pragma once

#include <memory>

#include "platform/engine/math.h"
#include "platform/tween/tweens.h"

namespace kavrik::views {

// `Part` has GetColor and SetColor.
template <typename Part>
std::shared_ptr<platform::Tweener> FadeTo(Part& part, float alpha, double duration) {
  Part* target = &part;
  return platform::Tweens::Fade(
      platform::TweenTarget(part), [target] { return target->GetColor(); },
      [target](platform::Color color) { target->SetColor(color); }, alpha, duration);
}

// A canvas group's alpha; the tween targets the group.
template <typename Group>
std::shared_ptr<platform::Tweener> FadeGroupTo(Group& group, float alpha, double duration) {
  Group* target = &group;
  auto tween =
      platform::Tweens::To<float>([target] { return target->Alpha(); },
                                  [target](float value) { target->SetAlpha(value); }, alpha, duration);
  tween->SetTarget(platform::TweenTarget(group));
  return tween;
}

template <typename Part>
void SetAlpha(Part* part, float alpha) {
  if (part == nullptr) return;
  platform::Color color = part->GetColor();
  color.a = alpha;
  part->SetColor(color);
}

}  // namespace kavrik::views
