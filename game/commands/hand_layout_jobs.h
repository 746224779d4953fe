// The two hand layout jobs: index-parallel jobs (platform JobRunner) that compute the pose of card
// i (0 = first) into Result[i], each index independent of the others. All arithmetic is in single
// precision. With a = i - (Offset + (CardsInHand - 1) x 0.5), the card's signed distance in card
// steps from the hand's centre:
//   fanned      x = ScreenOffsetX + Scale x (Spacing x a)
//               y = Scale x (ScreenOffsetY + a x (RadialOffset x (Spacing x a)))   (bends by a^2)
//               tilt about z by -(a x RotationScaleFactor) degrees when RotateCardsToOffset
//   horizontal  x as above, y = Scale x ScreenOffsetY, no tilt
// and in both z = i x -0.001 and scale (Scale, Scale, Scale). ScreenOffsetX is not scaled while
// ScreenOffsetY is. Execute only reads the inputs and writes Result[i]: safe on worker threads.
#pragma once

#include <cstddef>

#include "game/commands/card_transform.h"

namespace kavrik::game::commands {

struct CalculateFannedTransformJob {
  int CardsInHand = 0;
  float Offset = 0.0f;
  float Spacing = 0.0f;
  float Scale = 1.0f;
  bool RotateCardsToOffset = true;
  float RadialOffset = 0.0f;
  float RotationScaleFactor = 0.0f;
  float ScreenOffsetX = 0.0f;
  float ScreenOffsetY = 0.0f;
  CardTransform* Result = nullptr;

  void Execute(std::size_t index) const;
};

struct CalculateHorizontalTransformJob {
  int CardsInHand = 0;
  float Offset = 0.0f;
  float Spacing = 0.0f;
  float Scale = 1.0f;
  float ScreenOffsetX = 0.0f;
  float ScreenOffsetY = 0.0f;
  CardTransform* Result = nullptr;

  void Execute(std::size_t index) const;
};

}  // namespace kavrik::game::commands
