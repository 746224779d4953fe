// The seat HUD's animation settings, set in the scene and read by the seat HUD and by the seat
// state commands: the expand-and-shrink of the profile, and the discard and fold looks built on
// it. The scene elements are owned by the HUD's scene; these records only point at them.
// Plain data; main thread only, like the scene they point into.
#pragma once

#include <vector>

#include "platform/engine/math.h"

namespace kavrik::platform {
class Image;
class RectTransform;
class TextLabel;
}  // namespace kavrik::platform

namespace kavrik::game::model {

struct PlayerUiViewExpandShrinkAnimationData {
  platform::Image* profileRawImage = nullptr;        // the avatar image
  std::vector<platform::Image*> ImageList;           // images to tint
  std::vector<platform::TextLabel*> TextList;        // texts to tint
  platform::RectTransform* RectTransform = nullptr;  // the element to scale
  platform::Color FadeColor;                         // colour to fade to
  float Duration = 0.0F;                             // seconds
};

struct PlayerUiViewDiscardAnimationData {
  PlayerUiViewExpandShrinkAnimationData DiscardAnimationData;
  platform::TextLabel* DiscardCountText = nullptr;
  platform::TextLabel* CounterText = nullptr;
  platform::Color CounterTextColor;
};

struct PlayerUiViewFoldAnimationData {
  PlayerUiViewExpandShrinkAnimationData FoldAnimationData;
  float FadeScale = 0.0F;
  float ChipTextPositionY = 0.0F;
  float ResetPositionY = 0.0F;
};

}  // namespace kavrik::game::model
