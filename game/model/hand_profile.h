// HandProfile: the layout of the local player's hand (fanned or in a row, step, bend, tilt, scale,
// offsets), fed to CardsUtils::CalculateCardTransform. A plain value: the hand view keeps the
// project's profile, and the hand profile editor edits a copy of it. The values below are those of
// a profile newly created; the project's profile asset sets its own.
//
// In the fanned layout the step and the centre x come from the lists, by how many cards the hand
// misses (entry 0 for a full hand); the row layout uses Spacing and ScreenOffsetX themselves.
#pragma once

#include <vector>

namespace kavrik::game::model {

enum class HandPositionType { Fanned = 0, Horizontal = 1 };

struct HandProfile {
  float RadialOffset = -0.06f;
  float Spacing = 0.8f;
  float ScreenOffsetX = 0.0f;
  float ScreenOffsetY = 2.0f;
  float RotationScaleFactor = 0.15f;
  int MaxCardsInHand = 5;
  float Scale = 1.1f;
  float DealScale = 0.8f;
  float HandScale = 1.25f;
  float Offset = 0.0f;
  bool RotateCardsToOffset = true;
  HandPositionType Type = HandPositionType::Fanned;
  std::vector<float> SpacingList{0.7f, 0.78f, 0.86f, 0.94f, 0.94f};
  std::vector<float> ScreenOffsetXList{0.54f, 0.32f, 0.32f, 0.02f, 0.02f};
};

}  // namespace kavrik::game::model
